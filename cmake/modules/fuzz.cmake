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
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;INCLUDE" ${ARGN})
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
      COMMAND fuzz-${name} --mutations ${KV_FUZZ_MUTATIONS} ${KV_FUZZ_DIR}/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES ENVIRONMENT "${KV_TEST_ENV}" TIMEOUT 120)
  endif()
endfunction()

# KV_TEST_ENV is set by the test setup, which comes after the modules.
function(kv_fuzz_targets)
  kv_fuzz_target(frame FrameFuzz.cpp SOURCES Classes/cscommon/FrameCutter.cpp)
  kv_fuzz_target(weblogin WebLoginFuzz.cpp SOURCES Classes/core/login/WebLoginReply.cpp
    INCLUDE ${KV_RAPIDJSON_INCLUDE})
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
endfunction()
cmake_language(DEFER CALL kv_fuzz_targets)
