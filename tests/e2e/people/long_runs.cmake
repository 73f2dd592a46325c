# A hand at the people's table waits for its people's answers: minutes on two loaded cores.
foreach(test IN LISTS e2e_people_test_TESTS)
  set_tests_properties("${test}" PROPERTIES TIMEOUT 1200)
endforeach()
