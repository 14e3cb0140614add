# Every outside dependency, found once for the whole tree.
find_package(Clang 19.1 REQUIRED CONFIG HINTS /usr/lib/llvm-19/lib/cmake/clang)
find_package(Boost 1.81 REQUIRED CONFIG
  COMPONENTS program_options serialization filesystem system log regex date_time)
find_package(jsoncpp REQUIRED CONFIG)
find_package(XercesC 3.2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED CONFIG)
if(FNATLAS_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

# Clang's built-in headers (stddef.h, ...) are not found by LibTooling on its own: every parse gets this.
execute_process(
  COMMAND ${CLANG_INSTALL_PREFIX}/bin/clang -print-resource-dir
  OUTPUT_VARIABLE _clang_resource_dir
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(FNATLAS_CLANG_RESOURCE_DIR "${_clang_resource_dir}" CACHE PATH "Resource directory of the Clang used for parsing")

# Interface targets for code that uses the Clang and LLVM libraries: their headers, and the headers with the
# libraries. A target whose property FNATLAS_STATIC_CLANG is on links their static archives instead of the shared
# libraries: at every start the shared ones cost the binding of hundreds of thousands of relocations, nearly all for
# code a scan never runs, and lld takes from the archives only what is used (in any order), so the list names all
# that may be. A shared library that links the headers only takes Clang from the program that loads it, as a Clang
# plugin does, so that a program with the archives holds one Clang.
add_library(fnatlas_clang_headers INTERFACE)
target_include_directories(fnatlas_clang_headers SYSTEM INTERFACE ${LLVM_INCLUDE_DIRS} ${CLANG_INCLUDE_DIRS})
target_compile_definitions(fnatlas_clang_headers INTERFACE ${LLVM_DEFINITIONS}
  FNATLAS_CLANG_RESOURCE_DIR="${FNATLAS_CLANG_RESOURCE_DIR}"
  FNATLAS_CLANG_INSTALL_DIR="${CLANG_INSTALL_PREFIX}")
set(_clang_archives)
foreach(library clangTooling clangToolingCore clangToolingInclusions clangFrontend clangRewriteFrontend clangDriver
    clangSerialization clangParse clangSema clangAnalysis clangAPINotes clangASTMatchers clangAST clangEdit clangLex
    clangBasic clangRewrite clangFormat clangSupport)
  # The archive alone: the imported targets link the shared LLVM.
  list(APPEND _clang_archives $<TARGET_FILE:${library}>)
endforeach()
llvm_map_components_to_libnames(_llvm_static_libraries analysis asmparser binaryformat bitreader bitstreamreader core
  debuginfodwarf demangle frontendhlsl frontendoffloading frontendopenmp irreader mc mcparser object option
  profiledata remarks scalaropts support targetparser textapi transformutils windowsdriver)
add_library(fnatlas_clang INTERFACE)
target_link_libraries(fnatlas_clang INTERFACE fnatlas_clang_headers
  "$<IF:$<BOOL:$<TARGET_PROPERTY:FNATLAS_STATIC_CLANG>>,${_clang_archives};${_llvm_static_libraries},clang-cpp;LLVM>")
