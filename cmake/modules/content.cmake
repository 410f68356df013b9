# The content bake: content/ (text) -> ${KV_ASSET_DIR}, before any program or test is built.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

file(GLOB KV_BAKE_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/bake/*.cpp)
list(FILTER KV_BAKE_SRCS EXCLUDE REGEX "Main\\.cpp$")
add_library(kv_bakelib STATIC ${KV_BAKE_SRCS})
target_include_directories(kv_bakelib PUBLIC ${CMAKE_SOURCE_DIR}/tools/bake ${CMAKE_SOURCE_DIR}/Classes)
target_link_libraries(kv_bakelib PUBLIC tinyxml2::tinyxml2 PkgConfig::RSVG PkgConfig::SNDFILE Threads::Threads)
target_compile_options(kv_bakelib PRIVATE ${KV_WARNINGS})
add_executable(kv-bake ${CMAKE_SOURCE_DIR}/tools/bake/BakeMain.cpp)
target_link_libraries(kv-bake PRIVATE kv_bakelib)
target_compile_options(kv-bake PRIVATE ${KV_WARNINGS})
# The bake is a build tool: sanitising it only slows every build and reports the SVG stack's own leaks.
foreach(target kv_bakelib kv-bake)
  foreach(prop COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(opts ${target} ${prop})
    if(opts)
      list(FILTER opts EXCLUDE REGEX "sanitize")
      set_target_properties(${target} PROPERTIES ${prop} "${opts}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE KV_CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
# A file added or renamed keeps its old time, so the list of sources is a dependency of its own: it is
# rewritten (and so newer than the last bake) only when a file comes or goes.
string(REPLACE ";" "\n" KV_CONTENT_LIST "${KV_CONTENT_SOURCES}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/content-sources.txt CONTENT "${KV_CONTENT_LIST}\n")
set(KV_BAKE_STAMP ${CMAKE_BINARY_DIR}/bake.stamp)
add_custom_command(OUTPUT ${KV_BAKE_STAMP}
  COMMAND kv-bake ${CMAKE_SOURCE_DIR}/content ${KV_ASSET_DIR} --quiet --jobs 3 --stamp ${KV_BAKE_STAMP}
  DEPENDS kv-bake ${KV_CONTENT_SOURCES} ${CMAKE_BINARY_DIR}/content-sources.txt
  COMMENT "Baking content into ${KV_ASSET_DIR}"
  VERBATIM)
add_custom_target(kv_bake ALL DEPENDS ${KV_BAKE_STAMP})

# Every program and test reads baked content, so each waits for the bake. Deferred to the end of the
# configuration, so that targets defined after this module are included.
function(kv_bake_attach)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE" AND NOT t STREQUAL "kv-bake")
      add_dependencies(${t} kv_bake)
    endif()
  endforeach()
  # The bake's own tests call it in-process.
  if(TARGET test_bake)
    target_link_libraries(test_bake PRIVATE kv_bakelib)
  endif()
  # The runner's tests play journeys on a fixture stage with the runner's own sources.
  if(TARGET test_driving)
    target_sources(test_driving PRIVATE ${CMAKE_SOURCE_DIR}/tests/drive/Journey.cpp
      ${CMAKE_SOURCE_DIR}/tests/drive/Runner.cpp ${CMAKE_SOURCE_DIR}/tests/drive/RunnerWait.cpp
      ${CMAKE_SOURCE_DIR}/tests/drive/RunnerInput.cpp ${CMAKE_SOURCE_DIR}/tests/drive/Targets.cpp
      ${CMAKE_SOURCE_DIR}/tests/drive/Gallery.cpp)
  endif()
  if(TARGET korvane-drive)
    # Journeys that must fail, each with the report it must give on its first line ("# expect: REGEX").
    file(GLOB fails CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/drive/fails/*.journey)
    foreach(journey IN LISTS fails)
      get_filename_component(name ${journey} NAME_WE)
      file(STRINGS ${journey} expect LIMIT_COUNT 1 REGEX "^# expect: ")
      string(REGEX REPLACE "^# expect: " "" expect "${expect}")
      add_test(NAME drive.fails.${name} COMMAND korvane-drive ${journey})
      set_tests_properties(drive.fails.${name} PROPERTIES ENVIRONMENT "${KV_JOURNEY_ENV}" TIMEOUT 120
        PASS_REGULAR_EXPRESSION "${expect}")
    endforeach()
    # After every journey: each window layout must have been opened by one of them, and each guide
    # shown by one of them, but for those the list says no rule of the game shows.
    file(GLOB_RECURSE journeys CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/journeys/*.journey)
    set(names)
    foreach(journey IN LISTS journeys)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/journeys ${journey})
      string(REGEX REPLACE "\\.journey$" "" rel ${rel})
      string(REPLACE "/" "." rel ${rel})
      list(APPEND names journey.${rel})
    endforeach()
    add_test(NAME journeys.coverage COMMAND korvane-drive --coverage ${CMAKE_BINARY_DIR}/gallery
      ${CMAKE_SOURCE_DIR}/tests/journeys/tutorial/unshown-guides.txt)
    set_tests_properties(journeys.coverage PROPERTIES ENVIRONMENT "${KV_JOURNEY_ENV}" TIMEOUT 60 DEPENDS "${names}")
    # After every journey: no shot held texts that overlap or run off the screen.
    add_test(NAME journeys.overlaps COMMAND korvane-drive --overlaps ${CMAKE_BINARY_DIR}/gallery)
    set_tests_properties(journeys.overlaps PROPERTIES ENVIRONMENT "${KV_JOURNEY_ENV}" TIMEOUT 60 DEPENDS "${names}")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_bake_attach)
