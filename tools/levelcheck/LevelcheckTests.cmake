# The checker run on the shipped data and on small broken data sets, and its solver's unit cases.
#
# This folder is read before the top-level list turns testing on, so tests added here directly
# would not reach CTest; they are added at the end of the top-level folder instead. Paths are
# spelt from CMAKE_SOURCE_DIR, which is the same there.

# Unit cases of the solver and the cube checker. The files are not named *Test.cpp so that the
# per-folder test programs of tests/ leave them to this target.
file(GLOB levelcheck_cases CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/levelcheck/*Cases.cpp)
add_executable(levelcheck_cases ${levelcheck_cases})
target_link_libraries(levelcheck_cases PRIVATE levelcheck_lib GTest::gtest_main loopstage_warnings)

function(levelcheck_register_tests)
  set(levelcheck_fixtures ${CMAKE_SOURCE_DIR}/tests/tools/levelcheck/fixtures)

  add_test(NAME levelcheck.shipped_data COMMAND levelcheck --resources ${CMAKE_SOURCE_DIR}/resources)
  set_tests_properties(levelcheck.shipped_data PROPERTIES PASS_REGULAR_EXPRESSION "45 levels and 8 cubes are good")
  add_test(NAME levelcheck.good_fixture COMMAND levelcheck --no-cubes --levels ${levelcheck_fixtures}/good_levels.json
    --layouts ${levelcheck_fixtures}/SortingLayouts.json --catalogue ${levelcheck_fixtures}/Configuration.json)

  # levelcheck_expect_failure(NAME REGEX ARGS...): levelcheck with ARGS exits 1 with REGEX in its output.
  function(levelcheck_expect_failure name regex)
    add_test(NAME levelcheck.${name}
      COMMAND ${CMAKE_COMMAND} "-DEXPECT=${regex}" -P ${CMAKE_SOURCE_DIR}/tools/levelcheck/ExpectFailure.cmake
        -- $<TARGET_FILE:levelcheck> ${ARGN})
  endfunction()

  function(levelcheck_expect_level_failure name regex)
    levelcheck_expect_failure(${name} "${regex}" --no-cubes --levels ${levelcheck_fixtures}/${name}.json
      --layouts ${levelcheck_fixtures}/SortingLayouts.json --catalogue ${levelcheck_fixtures}/Configuration.json)
  endfunction()

  levelcheck_expect_level_failure(unsolvable_level "level 2 \\(index 1\\): FAILED: cannot be won")
  levelcheck_expect_level_failure(over_capacity_level "level 2 \\(index 1\\): FAILED: container 1 holds 5 creatures, more than 4")
  levelcheck_expect_level_failure(unknown_kind_level "level 2 \\(index 1\\): FAILED: container 2: unknown kind 'Purpel'")
  levelcheck_expect_level_failure(missing_layout_level "level 2 \\(index 1\\): FAILED: no container layout for 5 containers")
  levelcheck_expect_level_failure(short_layout_level "level 2 \\(index 1\\): FAILED: the layout for 4 containers has only 3 points")
  levelcheck_expect_level_failure(missing_rows_level "level 2 \\(index 1\\): FAILED: kind Silver has no Scary row.*level 3 \\(index 2\\): FAILED: reward Tan has no Cute row")
  levelcheck_expect_level_failure(wrong_par_level "level 1 \\(index 0\\): FAILED: FewestMoves is 5 but the fewest moves are 7")
  levelcheck_expect_level_failure(bad_par_level "level 1 \\(index 0\\): FAILED: FewestMoves is not a whole number of moves from 1 to 999")
  levelcheck_expect_level_failure(unrewarded_levels "level list: FAILED: kind Gold is locked at first but no level rewards it")
  levelcheck_expect_failure(cycle_cube "cube 0 \\(Ring\\): FAILED: cannot be cleared: 4 blocks hold each other and can never leave: 1 \\(held by 2\\), 2 \\(held by 3\\), 3 \\(held by 4\\), 4 \\(held by 1\\)"
    --no-levels --cube ${levelcheck_fixtures}/cycle_cube.json)
  levelcheck_expect_failure(slide_through_cube "cube 0 \\(Slab\\): FAILED: block 1 would slide through block 2"
    --no-levels --cube ${levelcheck_fixtures}/slide_through_cube.json)

  include(GoogleTest)
  gtest_discover_tests(levelcheck_cases DISCOVERY_MODE PRE_TEST TEST_PREFIX levelcheck.)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL levelcheck_register_tests)
