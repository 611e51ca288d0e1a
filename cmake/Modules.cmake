# vantor_module(NAME DIR [DEPS...]): a static library of every .cpp under DIR, public headers
# reached as "<module>/<File>.h" from the folder above DIR.
function(vantor_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(vantor_${name} STATIC ${sources})
  get_filename_component(parent ${CMAKE_SOURCE_DIR}/${dir} DIRECTORY)
  target_include_directories(vantor_${name} PUBLIC ${parent})
  target_link_libraries(vantor_${name} PUBLIC ${ARGN})
endfunction()

# vantor_test(NAME DIR [LIBS...]): one GoogleTest binary of every .cpp under DIR.
function(vantor_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} vantor_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    VANTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VANTOR_BINARY="$<TARGET_FILE:vantor>")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
