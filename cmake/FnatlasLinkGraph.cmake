# fnatlas_write_link_graph(<file>)
# At the end of the configuration, writes the link graph of every target of the project into <file>, one line per
# target: <target>|<its folder, relative to the source root>|<the targets and libraries it links, ';'-separated>.
# A target's links are its own and those it passes on to its users; CheckFnatlasLayers.cmake follows them.
function(fnatlas_write_link_graph file)
  # A deferred call evaluates its arguments when it runs, so the file name is put into the call now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _fnatlas_write_link_graph_now [[${file}]])")
endfunction()

function(_fnatlas_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _fnatlas_collect_targets(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_fnatlas_write_link_graph_now file)
  _fnatlas_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(content "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${target} LINK_LIBRARIES)
      list(APPEND links ${own})
    endif()
    get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
    list(APPEND links ${passed})
    list(FILTER links EXCLUDE REGEX "-NOTFOUND$")
    # A static library passes its private links on as $<LINK_ONLY:...>; they are links all the same.
    list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:([^>]*)>$" "\\1")
    list(REMOVE_DUPLICATES links)
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(APPEND content "${target}|${folder}|${links}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()
