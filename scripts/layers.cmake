# The reader's layers as the build sees them (scripts/layers.txt).

# qv_read_layers(TABLE): sets QV_LAYER_LIBRARIES (every library TABLE names)
# and, for each, QV_LAYER_RANK_<library> and QV_LAYER_NAME_<library>.
macro(qv_read_layers table)
  file(STRINGS ${table} _qv_rows REGEX "^[0-9]+ ")
  set(QV_LAYER_LIBRARIES "")
  foreach(_qv_row ${_qv_rows})
    string(REGEX MATCH "^([0-9]+) +([^ ]+) +([^:]*):" _ "${_qv_row}")
    separate_arguments(_qv_row_libraries UNIX_COMMAND "${CMAKE_MATCH_3}")
    foreach(_qv_library ${_qv_row_libraries})
      set(QV_LAYER_RANK_${_qv_library} ${CMAKE_MATCH_1})
      set(QV_LAYER_NAME_${_qv_library} ${CMAKE_MATCH_2})
      list(APPEND QV_LAYER_LIBRARIES ${_qv_library})
    endforeach()
  endforeach()
endmacro()

# qv_check_layer_links(TABLE): stops the configuration where a library of
# one layer links a library of a higher layer. Libraries the build does not
# make (no Qt, no SWORD) are passed over.
function(qv_check_layer_links table)
  qv_read_layers(${table})
  foreach(library ${QV_LAYER_LIBRARIES})
    if(NOT TARGET ${library})
      continue()
    endif()
    get_target_property(type ${library} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${library} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${library} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      if(DEFINED QV_LAYER_RANK_${link}
         AND QV_LAYER_RANK_${link} GREATER QV_LAYER_RANK_${library})
        message(FATAL_ERROR "${library} (layer ${QV_LAYER_NAME_${library}}) links ${link}, "
                            "which lies above it (layer ${QV_LAYER_NAME_${link}}): see ${table}")
      endif()
    endforeach()
  endforeach()
endfunction()

# qv_add_layer_tests(TABLE): the tests layer_includes (no include line goes
# up a layer, and the check finds those planted in a small tree) and
# layer_links (no library takes a symbol from a higher layer's library).
function(qv_add_layer_tests table)
  qv_read_layers(${table})
  add_test(NAME layer_includes
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh ${CMAKE_SOURCE_DIR})
  # The check itself, on a small tree with upward includes planted.
  add_test(NAME layer_includes_planted
           COMMAND ${CMAKE_SOURCE_DIR}/tests/layers/planted_test.sh ${CMAKE_SOURCE_DIR})
  set(archives "")
  foreach(library ${QV_LAYER_LIBRARIES})
    if(TARGET ${library})
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND archives "${QV_LAYER_RANK_${library}}:${library}:$<TARGET_FILE:${library}>")
      endif()
    endif()
  endforeach()
  add_test(NAME layer_links COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layer-links.sh ${archives})
endfunction()
