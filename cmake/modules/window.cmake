# The first stage played in a real window under a virtual X display, with real clicks, as a new player
# would: from the launch through the login and the town to a won card battle.
function(kv_window_journeys)
  if(TARGET korvane-drive)
    add_test(NAME window.first-stage
      COMMAND ${CMAKE_SOURCE_DIR}/tests/drive/in-window.sh $<TARGET_FILE:korvane-drive>
              ${CMAKE_SOURCE_DIR}/tests/journeys/road/first-stage.journey)
    set_tests_properties(window.first-stage PROPERTIES ENVIRONMENT "${KV_JOURNEY_ENV}" TIMEOUT 600
      SKIP_RETURN_CODE 77)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_window_journeys)
