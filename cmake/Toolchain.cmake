# Compiler settings shared by every target.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Shared libraries must not hide unresolved symbols until load time.
add_link_options(-Wl,--no-undefined)

if(FNATLAS_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "FNATLAS_FUZZ needs Clang as the C++ compiler")
endif()
