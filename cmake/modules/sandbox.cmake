# Finds every KV_SANDBOX_FEATURE(name) under sandbox/features and writes the list that the server
# calls at start. A static library would drop self-registering objects nobody refers to; a list
# that names each feature keeps them all.
file(GLOB_RECURSE kv_feature_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sandbox/features/*.cpp)
list(SORT kv_feature_files)
set(kv_feature_names)
foreach(file IN LISTS kv_feature_files)
  file(STRINGS ${file} lines REGEX "^KV_SANDBOX_FEATURE\\(([A-Za-z0-9_]+)\\)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^KV_SANDBOX_FEATURE\\(([A-Za-z0-9_]+)\\).*" "\\1" name "${line}")
    list(APPEND kv_feature_names ${name})
  endforeach()
endforeach()

set(kv_feature_source "// Written by the build from the features found in sandbox/features.\n#include \"sandbox/Feature.h\"\n\n")
foreach(name IN LISTS kv_feature_names)
  string(APPEND kv_feature_source "void kvSandboxFeature_${name}(::sandbox::Registry&);\n")
endforeach()
string(APPEND kv_feature_source "\nnamespace sandbox {\nvoid registerAllFeatures(Registry& registry) {\n")
foreach(name IN LISTS kv_feature_names)
  string(APPEND kv_feature_source "    kvSandboxFeature_${name}(registry);\n")
endforeach()
string(APPEND kv_feature_source "    (void)registry;\n}\n} // namespace sandbox\n")

set(kv_feature_list ${CMAKE_BINARY_DIR}/generated/sandbox/FeatureList.cpp)
file(WRITE ${kv_feature_list}.tmp "${kv_feature_source}")
configure_file(${kv_feature_list}.tmp ${kv_feature_list} COPYONLY)
target_sources(kv_sandbox PRIVATE ${kv_feature_list})

# The system's HTTP library is built as a shared library; its header alone does not link.
pkg_check_modules(KV_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(kv_sandbox PUBLIC PkgConfig::KV_HTTPLIB)
