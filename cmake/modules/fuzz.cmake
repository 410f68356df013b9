# Fuzz targets over the readers of outside data (tests/fuzz/). Each target compiles the few sources it
# reads with, so that the fuzzing build stays small.
#
# KV_FUZZ on (the "fuzz" preset, clang): libFuzzer programs with address and undefined-behaviour checks.
# Otherwise: plain programs that replay the committed seeds and a fixed set of mutations of them, run as
# the tests fuzz.<target>.
option(KV_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)
set(KV_FUZZ_MUTATIONS 20000 CACHE STRING "Seeded mutations each fuzz target replays as a test")

set(KV_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
if(KV_FUZZ)
  add_custom_target(fuzz)
endif()

function(kv_fuzz_target name main)
  cmake_parse_arguments(ARG "" "MUTATIONS" "SOURCES;LINK;INCLUDE" ${ARGN})
  if(NOT ARG_MUTATIONS)
    set(ARG_MUTATIONS ${KV_FUZZ_MUTATIONS})
  endif()
  set(srcs ${KV_FUZZ_DIR}/${main})
  foreach(src IN LISTS ARG_SOURCES)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/${src})
  endforeach()
  if(NOT KV_FUZZ)
    list(APPEND srcs ${KV_FUZZ_DIR}/ReplayMain.cpp)
  endif()
  add_executable(fuzz-${name} ${srcs})
  target_include_directories(fuzz-${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes ${KV_FUZZ_DIR}
                                                  ${ARG_INCLUDE})
  target_link_libraries(fuzz-${name} PRIVATE ${ARG_LINK})
  target_compile_options(fuzz-${name} PRIVATE ${KV_WARNINGS})
  if(KV_FUZZ)
    target_compile_options(fuzz-${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_dependencies(fuzz fuzz-${name})
  else()
    add_test(NAME fuzz.${name}
      COMMAND fuzz-${name} --mutations ${ARG_MUTATIONS} ${KV_FUZZ_DIR}/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES ENVIRONMENT "${KV_TEST_ENV}" TIMEOUT 120)
  endif()
endfunction()

# The readers that build nodes, play effects or save files run inside the libraries they belong to. Under
# libFuzzer those libraries are built with the same checks and with coverage, so that the fuzzer sees into
# them; their warnings stay warnings there (the compiler differs from the one that keeps them clean).
function(kv_fuzz_instrument_libraries)
  if(NOT KV_FUZZ)
    return()
  endif()
  foreach(lib kv_engine kv_cscommon kv_classes kv_sandbox kv_desktop)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                          -fno-sanitize-recover=undefined -fno-sanitize=pointer-overflow
                                          -Wno-error)
  endforeach()
endfunction()

# KV_TEST_ENV is set by the test setup, which comes after the modules.
function(kv_fuzz_targets)
  kv_fuzz_instrument_libraries()
  kv_fuzz_target(frame FrameFuzz.cpp SOURCES Classes/cscommon/FrameCutter.cpp)
  kv_fuzz_target(weblogin WebLoginFuzz.cpp SOURCES Classes/core/login/WebLoginReply.cpp Classes/cscommon/Log.cpp
    INCLUDE ${KV_RAPIDJSON_INCLUDE} LINK fmt::fmt)
  # The JSON library's iterators compare in a way C++20 calls ambiguous, and its value stack adds to a null
  # pointer on its first push (harmless, but clang's check stops there on every object). Our own reader does
  # no pointer arithmetic, so that one check is left out for this target.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(fuzz-weblogin PRIVATE -Wno-ambiguous-reversed-operator)
    if(KV_FUZZ)
      target_compile_options(fuzz-weblogin PRIVATE -fno-sanitize=pointer-overflow)
    endif()
  endif()
  kv_fuzz_target(table TableFuzz.cpp
    SOURCES Classes/cscommon/table/XmlTable.cpp Classes/cscommon/table/ContentFiles.cpp Classes/cscommon/Log.cpp
    LINK tinyxml2::tinyxml2 fmt::fmt)
  kv_fuzz_target(formula FormulaFuzz.cpp
    SOURCES Classes/cscommon/formula/FormulaBinTree.cpp Classes/cscommon/formula/FormulaText.cpp
            Classes/cscommon/battle/Random.cpp Classes/cscommon/Log.cpp
    LINK fmt::fmt)
  kv_fuzz_target(markup MarkupFuzz.cpp SOURCES Classes/ui/tools/GameToolsRichText.cpp)

  # Engine readers that updates can replace: property lists, sprite sheets, layouts, timelines, armatures,
  # the update manifest and its archives.
  foreach(target plist:PlistFuzz sheet:SheetFuzz layout:LayoutFuzz timeline:TimelineFuzz armature:ArmatureFuzz
                 manifest:ManifestFuzz archive:ArchiveFuzz)
    string(REPLACE ":" ";" pair ${target})
    list(GET pair 0 name)
    list(GET pair 1 main)
    kv_fuzz_target(${name} ${main}.cpp LINK kv_engine)
  endforeach()
  # The files the client saves, read back.
  foreach(target settings:SettingsFuzz serverlist:ServerListFuzz campaign:CampaignRecordFuzz)
    string(REPLACE ":" ";" pair ${target})
    list(GET pair 0 name)
    list(GET pair 1 main)
    kv_fuzz_target(${name} ${main}.cpp LINK kv_classes)
  endforeach()
  # The sandbox's account files and web-login forms.
  kv_fuzz_target(account AccountFileFuzz.cpp LINK kv_sandbox)
  kv_fuzz_target(webform WebFormFuzz.cpp LINK kv_sandbox INCLUDE ${KV_HTTPLIB_INCLUDE} ${KV_RAPIDJSON_INCLUDE})
  # Every message type through its handler in a logged-in client: each input draws a frame, so the replay
  # takes fewer mutations.
  file(GLOB drive_sources ${CMAKE_SOURCE_DIR}/tests/drive/*.cpp)
  list(FILTER drive_sources EXCLUDE REGEX "Main\\.cpp$")
  list(TRANSFORM drive_sources REPLACE "^${CMAKE_SOURCE_DIR}/" "")
  kv_fuzz_target(messages MessageFuzz.cpp SOURCES ${drive_sources} LINK kv_desktop
    INCLUDE ${CMAKE_SOURCE_DIR}/tests/drive ${CMAKE_SOURCE_DIR}/tests MUTATIONS 1500)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/fuzz/MessageFuzz.cpp PROPERTIES
    COMPILE_DEFINITIONS "KV_FUZZ_ASSET_DIR=\"${KV_ASSET_DIR}\"")
  if(KV_FUZZ)
    target_compile_options(fuzz-messages PRIVATE -Wno-error) # the journey runner's sources, as the libraries
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(name manifest webform messages)
      target_compile_options(fuzz-${name} PRIVATE -Wno-ambiguous-reversed-operator)
      if(KV_FUZZ)
        target_compile_options(fuzz-${name} PRIVATE -fno-sanitize=pointer-overflow)
      endif()
    endforeach()
  endif()
endfunction()
cmake_language(DEFER CALL kv_fuzz_targets)
