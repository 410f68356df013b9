# Benchmarks: every bench/*.cpp becomes a program bench_<name> (built with the rest, run by hand:
# build/release/bin/bench_<name>). They are not tests: timings depend on the machine.
if(benchmark_FOUND)
  file(GLOB KV_BENCH_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS KV_BENCH_SRCS)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE kv_desktop benchmark::benchmark)
    target_compile_options(bench_${name} PRIVATE ${KV_WARNINGS})
    target_compile_definitions(bench_${name} PRIVATE KV_BENCH_ASSET_DIR="${KV_ASSET_DIR}")
  endforeach()
endif()

# korvane-bench: the speed and memory figures of the whole game (bench/korvane), run by hand from the
# release build. It drives the real client with the journey runner's code, which it compiles in.
file(GLOB KV_KORVANE_BENCH_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/korvane/*.cpp)
file(GLOB KV_BENCH_DRIVE_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/drive/*.cpp)
list(FILTER KV_BENCH_DRIVE_SRCS EXCLUDE REGEX "Main\\.cpp$")
if(KV_KORVANE_BENCH_SRCS)
  add_executable(korvane-bench ${KV_KORVANE_BENCH_SRCS} ${KV_BENCH_DRIVE_SRCS})
  target_link_libraries(korvane-bench PRIVATE kv_desktop)
  target_include_directories(korvane-bench PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/drive)
  target_compile_options(korvane-bench PRIVATE ${KV_WARNINGS})
  set_source_files_properties(${CMAKE_SOURCE_DIR}/bench/korvane/KorvaneBenchMain.cpp PROPERTIES
    COMPILE_DEFINITIONS "KV_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")
endif()
