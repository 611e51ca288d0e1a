# Our own libraries are always linked whole: components register themselves from static
# initialisers, and content may name a component no code refers to. Every link of a
# vantor_* library goes through vantor_link so that they all use the same feature.
function(vantor_link target scope)
  set(items)
  foreach(lib ${ARGN})
    if(lib MATCHES "^vantor_")
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      list(APPEND items ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${items})
endfunction()

# vantor_module(NAME DIR [DEPS...]): a static library of every .cpp under DIR, public headers
# reached as "<module>/<File>.h" from the folder above DIR.
function(vantor_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(vantor_${name} STATIC ${sources})
  get_filename_component(parent ${CMAKE_SOURCE_DIR}/${dir} DIRECTORY)
  target_include_directories(vantor_${name} PUBLIC ${parent})
  vantor_link(vantor_${name} PUBLIC ${ARGN})
endfunction()

# vantor_test(NAME DIR [LIBS...]): one GoogleTest binary of every .cpp under DIR.
function(vantor_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  vantor_link(test_${name} PRIVATE ${ARGN} vantor_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    VANTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VANTOR_BINARY="$<TARGET_FILE:vantor>")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
