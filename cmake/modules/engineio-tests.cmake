# The engine IO tests run a real local HTTP server (cpp-httplib, a compiled library on Debian with its
# TLS and compression switches, which must match its build). Test targets are made after the modules, so
# the link is added once the directory is processed.
pkg_check_modules(KV_HTTPLIB IMPORTED_TARGET cpp-httplib)
function(kv_engineio_test_links)
  if(TARGET test_engineio AND TARGET PkgConfig::KV_HTTPLIB)
    target_link_libraries(test_engineio PRIVATE PkgConfig::KV_HTTPLIB)
  endif()
endfunction()
cmake_language(DEFER CALL kv_engineio_test_links)
