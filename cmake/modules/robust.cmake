# The strain tests (tests/robust): the thread tests talk to a real local HTTP server, and the "tsan"
# preset builds them once more as one program under ThreadSanitizer, from the engine and the few game
# sources they use, so that the race check needs no sanitised build of the whole game.
option(KV_TSAN "Build the thread tests under ThreadSanitizer (target tsan)" OFF)

function(kv_robust_targets)
  if(TARGET test_robust AND TARGET PkgConfig::KV_HTTPLIB)
    target_link_libraries(test_robust PRIVATE PkgConfig::KV_HTTPLIB)
  endif()
  # The wild-message test logs in through the journey runner's stage, so it has the runner's sources.
  if(TARGET test_robust)
    file(GLOB drive_sources ${CMAKE_SOURCE_DIR}/tests/drive/*.cpp)
    list(FILTER drive_sources EXCLUDE REGEX "Main\\.cpp$")
    target_sources(test_robust PRIVATE ${drive_sources})
    target_include_directories(test_robust PRIVATE ${CMAKE_SOURCE_DIR}/tests/drive)
  endif()
  # A module with a thread-local block, loaded by the leak-check test at run time.
  if(TARGET test_robust)
    add_library(kv_thread_local_module MODULE ${CMAKE_SOURCE_DIR}/tests/support/ThreadLocalModule.cpp)
    add_dependencies(test_robust kv_thread_local_module)
    target_compile_definitions(test_robust PRIVATE
      KV_THREAD_LOCAL_MODULE="$<TARGET_FILE:kv_thread_local_module>")
  endif()
  # The runner's tests build the runner from its sources; its monkey step lives in a file of its own.
  if(TARGET test_driving)
    target_sources(test_driving PRIVATE ${CMAKE_SOURCE_DIR}/tests/drive/Monkey.cpp)
  endif()
  if(NOT KV_TSAN)
    return()
  endif()
  set(game_sources
    Classes/core/net/NetworkMgr.cpp Classes/core/net/NetSocket.cpp Classes/cscommon/FrameCutter.cpp
    Classes/cscommon/Log.cpp Classes/core/Singleton.cpp
    Classes/battle/blow/BlowingCtrlLayer.cpp Classes/battle/blow/BlowDetector.cpp
    Classes/battle/blow/SimpleRecordEngine.cpp)
  list(TRANSFORM game_sources PREPEND ${CMAKE_SOURCE_DIR}/)
  add_executable(tsan-threads ${CMAKE_SOURCE_DIR}/tests/robust/ThreadsTest.cpp ${game_sources})
  target_include_directories(tsan-threads PRIVATE ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(tsan-threads PRIVATE kv_engine protobuf::libprotobuf fmt::fmt GTest::gtest_main
                                             PkgConfig::KV_HTTPLIB)
  target_compile_options(tsan-threads PRIVATE ${KV_WARNINGS})
  add_custom_target(tsan DEPENDS tsan-threads)
endfunction()
cmake_language(DEFER CALL kv_robust_targets)
