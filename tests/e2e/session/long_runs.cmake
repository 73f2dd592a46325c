# The settlement hold's runs send a flood of frames, and the client writes a state dump after each:
# minutes on two loaded cores.
foreach(test IN LISTS e2e_session_test_TESTS)
  if(test MATCHES "^SettlementHoldRun[.]")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()
