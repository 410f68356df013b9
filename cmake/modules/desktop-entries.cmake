# The host calls the game's native entries (Classes/core/NativeEntries.h) once the game defines them;
# before that it runs an empty scene, so the host builds and runs on its own.
file(GLOB_RECURSE KV_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Classes/core/*.cpp)
set(KV_HAS_GAME_ENTRIES OFF)
foreach(source IN LISTS KV_CORE_SOURCES)
  file(STRINGS ${source} found REGEX "^std::unique_ptr<eng::Application> korvaneAppInit\\(\\)")
  if(found)
    set(KV_HAS_GAME_ENTRIES ON)
  endif()
endforeach()
if(KV_HAS_GAME_ENTRIES)
  target_compile_definitions(kv_desktop PRIVATE KV_GAME_ENTRIES=1)
endif()
