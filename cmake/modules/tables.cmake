# The table tests read the baked starter content. The asset folder is also compiled in, for runs that do
# not pass KV_ASSET_DIR through the environment.
cmake_language(DEFER CALL target_compile_definitions test_tables PRIVATE KV_TEST_ASSET_DIR="${KV_ASSET_DIR}")
