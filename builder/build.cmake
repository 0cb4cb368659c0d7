# Translation builder, core: tokenizer, book table, compile, atomic writer,
# headless reader session, report; the two console tools. Links no Qt.
add_library(qv_builder_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/alphabet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/booktable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fidelity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tokenizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tokenizer_chars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tokenizer_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/writer.cpp
)
target_link_libraries(qv_builder_core PUBLIC qv_builder_sources qv_textstore pm_core)

add_executable(quorvela-build ${CMAKE_CURRENT_LIST_DIR}/build_main.cpp)
target_link_libraries(quorvela-build PRIVATE qv_builder_core qv_version)
# The verse printer is built from its own sources, without the SWORD reader,
# so it links static (see static_link.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/static_link.cmake)
add_executable(quorvela-text ${CMAKE_CURRENT_LIST_DIR}/text_main.cpp
                             ${CMAKE_CURRENT_LIST_DIR}/text_tool.cpp
                             ${CMAKE_CURRENT_LIST_DIR}/session.cpp)
target_link_libraries(quorvela-text PRIVATE qv_textstore pm_core qv_version)
qv_link_static(quorvela-text)

if(QV_TESTS)
  add_executable(builder_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/booktable_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/build_job_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/kjv_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/osis_module_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/refusal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/roundtrip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tokenizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/writer_test.cpp
  )
  target_link_libraries(builder_tests PRIVATE qv_builder_core qv_textstore_testing GTest::gtest_main)
  # The verse printer is also run as a process.
  target_compile_definitions(builder_tests PRIVATE QV_QUORVELA_TEXT="$<TARGET_FILE:quorvela-text>")
  add_dependencies(builder_tests quorvela-text)
  gtest_discover_tests(builder_tests DISCOVERY_TIMEOUT 60)
endif()
