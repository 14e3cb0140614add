include(GenerateExportHeader)

# Where the delivery is installed, relative to the install prefix, and how each installed binary finds its
# neighbours: in its own folder and in the platform library folder.
set(DELIVERY_LIBRARY_DESTINATION bin/tuxamd64)
set(DELIVERY_PLATFORM_DESTINATION sys/os/tuxamd64)
set(DELIVERY_HEADER_DESTINATION include)
set(DELIVERY_RUNPATH "$ORIGIN:$ORIGIN/../../${DELIVERY_PLATFORM_DESTINATION}")
# In the build tree the deliverables sit in the same layout below layout/ and run with the same run path (bin/ links
# to the programs). A run path that the install rewrote would need room in the build tree, which CMake makes with
# empty entries, and the loader reads an empty entry as the working folder.
set(DELIVERY_BUILD_LAYOUT ${PROJECT_BINARY_DIR}/layout)

# Generated export headers, below the include path of their library.
set(DELIVERY_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)

# What a library may export besides its own namespaces (see the file), as linker version script patterns: the type
# information of the delivery's namespaces and the listed foreign symbols. A "?" stands for each space of a
# demangled name, so every pattern is a wildcard and a library that defines no such symbol still links.
set(DELIVERY_ALLOWED_EXPORTS ${PROJECT_SOURCE_DIR}/delivery/allowed_exports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DELIVERY_ALLOWED_EXPORTS})
file(STRINGS ${DELIVERY_ALLOWED_EXPORTS} _delivery_namespaces REGEX "^namespace ")
file(STRINGS ${DELIVERY_ALLOWED_EXPORTS} _delivery_symbols REGEX "^symbol ")
set(DELIVERY_NAMESPACES "")
set(DELIVERY_SHARED_EXPORT_PATTERNS "")
foreach(line IN LISTS _delivery_namespaces)
  string(REGEX REPLACE "^namespace " "" namespace "${line}")
  list(APPEND DELIVERY_NAMESPACES ${namespace})
  foreach(scope "${namespace}" "${namespace}::*")
    list(APPEND DELIVERY_SHARED_EXPORT_PATTERNS "typeinfo?for?${scope}" "typeinfo?name?for?${scope}")
  endforeach()
endforeach()
foreach(line IN LISTS _delivery_symbols)
  string(REGEX REPLACE "^symbol " "" symbol "${line}")
  string(REPLACE " " "?" pattern "${symbol}")
  list(APPEND DELIVERY_SHARED_EXPORT_PATTERNS "${pattern}")
endforeach()

# The demangled forms of the names that belong to a namespace: its functions and variables, and the type
# information, virtual tables, thunks and guard variables of its classes (and of the class itself when the
# namespace is a class of the global namespace).
set(DELIVERY_NAMESPACE_PATTERNS
  "@NS@::*"
  "typeinfo?for?@NS@"
  "typeinfo?name?for?@NS@"
  "vtable?for?@NS@"
  "typeinfo?for?@NS@::*"
  "typeinfo?name?for?@NS@::*"
  "vtable?for?@NS@::*"
  "VTT?for?@NS@::*"
  "construction?vtable?for?*-in-@NS@::*"
  "non-virtual?thunk?to?@NS@::*"
  "virtual?thunk?to?@NS@::*"
  "covariant?return?thunk?to?@NS@::*"
  "guard?variable?for?@NS@::*")

# Writes the linker version script of lib<name>.so into <file>: it exports the names of <namespaces>, the C symbols
# lib<name>_*, and DELIVERY_SHARED_EXPORT_PATTERNS; every other symbol is local, so the instantiations of standard
# library and Boost templates (which those headers declare with default visibility) stay inside the library.
function(_delivery_write_version_script name file namespaces)
  set(patterns "")
  foreach(namespace IN LISTS namespaces)
    string(REPLACE "@NS@" "${namespace}" own "${DELIVERY_NAMESPACE_PATTERNS}")
    list(APPEND patterns ${own})
  endforeach()
  list(APPEND patterns ${DELIVERY_SHARED_EXPORT_PATTERNS})
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns ";\n      " cxx_patterns)
  string(CONCAT content
    "{\n"
    "  global:\n"
    "    extern \"C++\" {\n"
    "      ${cxx_patterns};\n"
    "    };\n"
    "    lib${name}_*;\n"
    "  local: *;\n"
    "};\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()

# add_deliverable(<name> [PLATFORM | PROGRAM] [NAMESPACES <namespaces...>]
#                 SOURCES <files...> [HEADERS <files...>]
#                 [PUBLIC_LIBS <targets...>] [PRIVATE_LIBS <targets...>])
#
# Declares one shared library of the delivery, lib<name>.so (target <name>), or with PROGRAM the program <name>.
# Deliverables are included from the repository root and installed into bin/tuxamd64 (component
# "deliverables"); PLATFORM stand-ins are included from platform/ and installed into sys/os/tuxamd64
# (component "platform"). Every installed binary gets the run path $ORIGIN:$ORIGIN/../../sys/os/tuxamd64.
#
# A library's symbols are hidden by default. Its export header <folder>/<name>_export.h (the folder as it is
# included, for example "calltrace/calltrace_export.h") defines <NAME>_EXPORT, which marks what the public
# headers declare for callers:
#   class CALLTRACE_EXPORT tracer { ... };           // classes, and every exception type thrown to callers
#   CALLTRACE_EXPORT std::string_view name(int);     // free functions and extern variables
# Nothing in detail/ is marked. Templates and inline functions need no mark. Each exported exception type gets a
# row in delivery/tests/ExceptionCases.h, and its library a line in delivery/tests/CMakeLists.txt.
#
# NAMESPACES (required for a library) are the namespaces the library's interface is declared in. A linker version
# script exports their names and nothing else but what delivery/allowed_exports.txt allows every library (a
# namespace given here is listed there too). Every deliverable links with --as-needed: it needs only the libraries
# it uses a symbol of.
#
# Example (calltrace/CMakeLists.txt), then calltrace/tests links calltrace as any caller does:
#   add_deliverable(calltrace
#     NAMESPACES qk
#     SOURCES tracer.cpp tracer_factory.cpp detail/tracer_format.cpp
#     HEADERS tracer.h tracer_factory.h
#     PUBLIC_LIBS qvfoundation_filesystem
#     PRIVATE_LIBS Boost::program_options qvi18n)
# The name is the library's name without "lib" and ".so", given only here (qvqv_libtooling for
# libqvqv_libtooling.so, included as "qv_libtooling/qvqv_libtooling_export.h"); the program: add_deliverable(fnatlas
# PROGRAM SOURCES main.cpp PRIVATE_LIBS fnatlas_driver).
#
# SOURCES and HEADERS are listed explicitly, relative to the folder; HEADERS are the public headers (never
# detail/), installed below include/ with their include path. The code is compiled once into the object
# library <name>_objects, linked into the shared library; a test of the folder's detail/ helpers links
# <name>_objects instead of <name> (when nothing else it links uses <name>, which would give it a second copy).
# Compile settings added later go on <name>_objects.
function(add_deliverable name)
  cmake_parse_arguments(arg "PLATFORM;PROGRAM" "" "SOURCES;HEADERS;NAMESPACES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_deliverable(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "add_deliverable(${name}): SOURCES is empty")
  endif()
  if(arg_PLATFORM)
    set(include_root ${PROJECT_SOURCE_DIR}/platform)
    set(destination ${DELIVERY_PLATFORM_DESTINATION})
    set(component platform)
  else()
    set(include_root ${PROJECT_SOURCE_DIR})
    set(destination ${DELIVERY_LIBRARY_DESTINATION})
    set(component deliverables)
  endif()

  if(arg_PROGRAM)
    add_executable(${name} ${arg_SOURCES})
    set_property(GLOBAL APPEND PROPERTY DELIVERY_TARGETS ${name})
    target_link_libraries(${name} PRIVATE ${arg_PUBLIC_LIBS} ${arg_PRIVATE_LIBS})
    target_link_options(${name} PRIVATE LINKER:--as-needed)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "${DELIVERY_RUNPATH}" BUILD_WITH_INSTALL_RPATH ON
      RUNTIME_OUTPUT_DIRECTORY ${DELIVERY_BUILD_LAYOUT}/${destination})
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${name}> ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
      VERBATIM)
    install(TARGETS ${name} RUNTIME DESTINATION ${destination} COMPONENT ${component})
    return()
  endif()

  if(NOT arg_NAMESPACES)
    message(FATAL_ERROR "add_deliverable(${name}): NAMESPACES is empty")
  endif()
  foreach(namespace IN LISTS arg_NAMESPACES)
    if(NOT namespace IN_LIST DELIVERY_NAMESPACES)
      message(FATAL_ERROR "add_deliverable(${name}): the namespace ${namespace} is not in ${DELIVERY_ALLOWED_EXPORTS}")
    endif()
  endforeach()
  file(RELATIVE_PATH include_folder ${include_root} ${CMAKE_CURRENT_SOURCE_DIR})
  set(usage_include_dirs ${include_root} ${DELIVERY_GENERATED_INCLUDE_DIR})

  add_library(${name}_objects OBJECT ${arg_SOURCES})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${name}_objects PRIVATE ${name}_EXPORTS)
  target_include_directories(${name}_objects PUBLIC ${usage_include_dirs})
  target_link_libraries(${name}_objects PUBLIC ${arg_PUBLIC_LIBS} PRIVATE ${arg_PRIVATE_LIBS})

  add_library(${name} SHARED)
  set_property(GLOBAL APPEND PROPERTY DELIVERY_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${name}_objects PUBLIC ${arg_PUBLIC_LIBS})
  target_include_directories(${name} PUBLIC ${usage_include_dirs})
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "${DELIVERY_RUNPATH}" BUILD_WITH_INSTALL_RPATH ON
    LIBRARY_OUTPUT_DIRECTORY ${DELIVERY_BUILD_LAYOUT}/${destination})
  set(version_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  _delivery_write_version_script(${name} ${version_script} "${arg_NAMESPACES}")
  target_link_options(${name} PRIVATE LINKER:--as-needed LINKER:--version-script=${version_script})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${version_script})
  set(export_header ${DELIVERY_GENERATED_INCLUDE_DIR}/${include_folder}/${name}_export.h)
  generate_export_header(${name} BASE_NAME ${name} EXPORT_FILE_NAME ${export_header})

  install(TARGETS ${name} LIBRARY DESTINATION ${destination} COMPONENT ${component})
  install(FILES ${export_header} DESTINATION ${DELIVERY_HEADER_DESTINATION}/${include_folder} COMPONENT ${component})
  foreach(header ${arg_HEADERS})
    if(header MATCHES "(^|/)detail/")
      message(FATAL_ERROR "add_deliverable(${name}): ${header} is in detail/ and not a public header")
    endif()
    get_filename_component(header_folder ${header} DIRECTORY)
    install(FILES ${header}
      DESTINATION ${DELIVERY_HEADER_DESTINATION}/${include_folder}/${header_folder}
      COMPONENT ${component})
  endforeach()
endfunction()
