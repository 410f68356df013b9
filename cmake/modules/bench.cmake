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
