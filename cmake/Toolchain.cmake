# Compiler settings shared by every target.
add_compile_options(-Wall -Wextra -Wpedantic)
if(FNATLAS_WERROR)
  add_compile_options(-Werror)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

if(FNATLAS_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FNATLAS_SANITIZE needs Clang as the C++ compiler")
  endif()
  add_compile_options(-fsanitize=${FNATLAS_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${FNATLAS_SANITIZE})
endif()

if(FNATLAS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FNATLAS_FUZZ needs Clang as the C++ compiler")
  endif()
  # The code under test is instrumented too, so the fuzzers see its coverage and its memory errors.
  add_compile_options(-fsanitize=fuzzer-no-link,address)
  add_link_options(-fsanitize=address)
endif()

# Shared libraries must not hide unresolved symbols until load time; a sanitizer's runtime is linked into the
# executables only, so sanitized shared libraries leave its symbols to load time.
if(NOT FNATLAS_FUZZ AND NOT FNATLAS_SANITIZE)
  add_link_options(-Wl,--no-undefined)
endif()
