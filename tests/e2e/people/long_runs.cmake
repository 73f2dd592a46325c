# A hand at the people's table waits for its people's answers: minutes on two loaded cores. Each
# run starts up to four clients, so CTest counts it as four tests when it fills its parallel jobs.
foreach(test IN LISTS e2e_people_test_TESTS)
  set_tests_properties("${test}" PROPERTIES TIMEOUT 1200 PROCESSORS 4)
endforeach()
