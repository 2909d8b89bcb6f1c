# loopstage_library(NAME PURPOSE DEPS...): a static library made of every .cpp file of the
# calling folder, with src/ as the include root.
function(loopstage_library name purpose)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # The browser build adds the folder's web/ sources; one named like a desktop source replaces it.
  if(EMSCRIPTEN)
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    foreach(web_source ${web_sources})
      get_filename_component(web_name ${web_source} NAME)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${web_name})
    endforeach()
    list(APPEND sources ${web_sources})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE loopstage_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set_property(TARGET ${name} PROPERTY PURPOSE "${purpose}")
endfunction()

# loopstage_test(NAME DEPS...): one GoogleTest program made of every .cpp of the calling
# folder, registered with CTest case by case.
function(loopstage_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} loopstage_testkit GTest::gtest GTest::gmock loopstage_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MESA_SHADER_CACHE_DISABLE=true;SDL_AUDIODRIVER=dummy")
endfunction()
