# Fails when a library links a layer above its own, or when a library below the windows links
# Qt Widgets, or when code outside platform/ calls SQLite itself; and when the folder map of
# docs/ARCHITECTURE.md no longer matches the folders (see check_folder_map.cmake).
# cmake -DLINKS_FILE=library_links.txt -DSOURCE_DIR=<repository> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${LINKS_FILE} lines)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${line}")
  set(links_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(faults "")
macro(forbid library linked)
  if(NOT DEFINED links_${library})
    list(APPEND faults "${library} is missing from ${LINKS_FILE}")
  elseif("${linked}" IN_LIST links_${library})
    list(APPEND faults "${library} links ${linked}")
  endif()
endmacro()

foreach(upper kestran_results kestran_run)
  forbid(kestran_engine ${upper})
endforeach()
forbid(kestran_results kestran_run)
forbid(kestran_policy kestran_policy_calc)
foreach(library kestran_platform kestran_core kestran_admin kestran_engine kestran_results
                kestran_run kestran_search kestran_wizard kestran_policy kestran_data_editor
                kestran_policy_calc
                kestran_reports kestran_settings kestran_shell)
  forbid(${library} Qt6::Widgets)
endforeach()
forbid(kestran_admin_calcs Qt6::Widgets)
forbid(kestran_admin_modifiers Qt6::Widgets)
forbid(kestran_admin_editors Qt6::Widgets)

foreach(folder core admin engine results run search policy data_editor wizard settings shell
               policy_calc)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} calls REGEX "sqlite3_[a-z]")
    if(calls)
      list(APPEND faults "${source} calls SQLite outside platform/")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/check_folder_map.cmake)
check_folder_map(${SOURCE_DIR} faults)

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Library layers or folder map broken:\n  ${text}")
endif()
message(STATUS "Library layers are one-way and the folder map is whole")
