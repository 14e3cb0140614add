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

# Interface target for code that uses the Clang and LLVM libraries.
add_library(fnatlas_clang INTERFACE)
target_include_directories(fnatlas_clang SYSTEM INTERFACE ${LLVM_INCLUDE_DIRS} ${CLANG_INCLUDE_DIRS})
target_compile_definitions(fnatlas_clang INTERFACE ${LLVM_DEFINITIONS}
  FNATLAS_CLANG_RESOURCE_DIR="${FNATLAS_CLANG_RESOURCE_DIR}"
  FNATLAS_CLANG_INSTALL_DIR="${CLANG_INSTALL_PREFIX}")
target_link_libraries(fnatlas_clang INTERFACE clang-cpp LLVM)
