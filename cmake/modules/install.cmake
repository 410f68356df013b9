# `cmake --install build/<preset> --prefix DIR` gives a game that runs from DIR: the program in bin/,
# the game's own shared libraries (checked and quick builds) in lib/, found relative to the program,
# the baked content in share/korvane/assets (found relative to the program too), a desktop entry and an
# icon. Nothing of the build tree is named by what is installed.
include(GNUInstallDirs)

set(KV_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS korvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(korvane PROPERTIES INSTALL_RPATH "${KV_INSTALL_RPATH}")
if(KV_SHARED_LIBS)
  set(KV_INSTALLED_LIBS kv_engine kv_cscommon kv_classes kv_sandbox kv_desktop)
  install(TARGETS ${KV_INSTALLED_LIBS} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${KV_INSTALLED_LIBS} PROPERTIES INSTALL_RPATH "${KV_INSTALL_RPATH}")
endif()
install(DIRECTORY ${KV_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvane/assets)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/install/korvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/install/korvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The check: install into a fresh prefix, look at what arrived, and start the installed game headless for
# a few frames from another folder, with nothing pointing it at the build. Test properties are set after
# the test files are read, hence the deferred call.
function(kv_install_test)
  add_test(NAME install.prefix COMMAND ${CMAKE_SOURCE_DIR}/tools/check-install.sh ${CMAKE_BINARY_DIR})
  string(REPLACE ";KV_ASSET_DIR=${KV_ASSET_DIR}" "" env "${KV_JOURNEY_ENV}")
  set_tests_properties(install.prefix PROPERTIES ENVIRONMENT "${env}" TIMEOUT 180)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_install_test)
