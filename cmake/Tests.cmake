# tests/<area>/*.cpp becomes one GoogleTest program per area; tests/drive is the journey runner;
# every tests/journeys/**/*.journey is a test of its own process.
include(GoogleTest)

# intercept_tls_get_addr=0: the runtime's guess at the bounds of a thread-local block from the heap (the
# graphics driver's compiler keeps one in every game process) now and then read the allocator's chunk header
# and crashed the leak check ("Tracer caught signal 11"); unguessed, such a block is still scanned as the heap
# chunk it is (tests/robust/LeakCheckTest.cpp). The programs set the same default themselves.
set(KV_TEST_ENV "SDL_VIDEODRIVER=offscreen;LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;KV_ASSET_DIR=${KV_ASSET_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0;MESA_SHADER_CACHE_DISABLE=true")
# Journeys and the other whole-game runs: the same, leak check included (the runner checks once the game
# has ended, see tests/drive/DriveMain.cpp).
set(KV_JOURNEY_ENV "${KV_TEST_ENV}")
# Tests find the files they read from the checkout and the baked assets through one source each
# (tests/support/SourceTree.h for the test programs, tests/drive/SourceTree.h for the journey runner's), so
# that they run from any folder and every other source compiles the same in any checkout: the compiler cache
# then serves one checkout's objects to another.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp PROPERTIES
  COMPILE_DEFINITIONS "KV_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";KV_TEST_ASSET_DIR=\"${KV_ASSET_DIR}\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/drive/SourceTree.cpp PROPERTIES
  COMPILE_DEFINITIONS "KV_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")

file(GLOB KV_TEST_AREAS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(area_dir IN LISTS KV_TEST_AREAS)
  get_filename_component(area ${area_dir} NAME)
  if(NOT IS_DIRECTORY ${area_dir} OR area MATCHES "^(drive|journeys|fuzz|support|data)$")
    continue()
  endif()
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  if(NOT test_srcs)
    continue()
  endif()
  add_executable(test_${area} ${test_srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_link_libraries(test_${area} PRIVATE kv_desktop GTest::gtest_main GTest::gmock)
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(test_${area} PRIVATE ${KV_WARNINGS})
  # The environment comes from tests/support/TestEnvironment.cpp, so a test program run by hand behaves
  # as under ctest.
  gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${area}." PROPERTIES TIMEOUT 120)
endforeach()

file(GLOB_RECURSE KV_DRIVE_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/drive/*.cpp)
if(KV_DRIVE_SRCS)
  add_executable(korvane-drive ${KV_DRIVE_SRCS})
  target_link_libraries(korvane-drive PRIVATE kv_desktop)
  target_include_directories(korvane-drive PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(korvane-drive PRIVATE ${KV_WARNINGS})
  file(GLOB_RECURSE KV_JOURNEYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/journeys/*.journey)
  foreach(journey IN LISTS KV_JOURNEYS)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/journeys ${journey})
    string(REGEX REPLACE "\\.journey$" "" rel ${rel})
    string(REPLACE "/" "." test_name ${rel})
    add_test(NAME journey.${test_name}
      COMMAND korvane-drive --gallery ${CMAKE_BINARY_DIR}/gallery ${journey})
    # A journey longer than most may ask for more time in a line of its own: "# timeout SECONDS".
    set(journey_timeout 300)
    file(STRINGS ${journey} timeout_line REGEX "^# timeout [0-9]+$" LIMIT_COUNT 1)
    if(timeout_line)
      string(REGEX REPLACE "^# timeout " "" journey_timeout "${timeout_line}")
    endif()
    set_tests_properties(journey.${test_name} PROPERTIES ENVIRONMENT "${KV_JOURNEY_ENV}" TIMEOUT ${journey_timeout})
  endforeach()
endif()
