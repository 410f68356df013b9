# One library per top folder. Files named *Main.cpp hold a main() and are left to their program.
function(kv_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  list(FILTER result EXCLUDE REGEX "Main\\.cpp$")
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kv_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK;INCLUDE" ${ARGN})
  kv_sources(srcs ${ARG_DIRS})
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  if(KV_SHARED_LIBS)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  target_compile_definitions(${name} PUBLIC KV_VERSION="${PROJECT_VERSION}")
endfunction()

# engine: a 2D layer that knows no game.
kv_library(kv_engine DIRS engine INCLUDE ${CMAKE_SOURCE_DIR} ${KV_GLM_INCLUDE} ${KV_RAPIDJSON_INCLUDE}
  LINK PkgConfig::SDL2 PkgConfig::GLES PkgConfig::AUDIO PkgConfig::ARCHIVE CURL::libcurl
       tinyxml2::tinyxml2 fmt::fmt Threads::Threads)
target_precompile_headers(kv_engine PRIVATE <string> <vector> <memory> <functional> <unordered_map> <map> <algorithm>)

# cscommon: schema, shared rules and tables; no nodes, no windows. Shared with the sandbox.
kv_library(kv_cscommon DIRS Classes/cscommon INCLUDE ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_BINARY_DIR}/generated ${KV_RAPIDJSON_INCLUDE}
  LINK protobuf::libprotobuf tinyxml2::tinyxml2 fmt::fmt PkgConfig::ARCHIVE Threads::Threads)

# Classes: the game client.
kv_library(kv_classes DIRS Classes EXCLUDE Classes/cscommon INCLUDE ${CMAKE_SOURCE_DIR}/Classes
  LINK kv_engine kv_cscommon box2d::box2d)
target_precompile_headers(kv_classes PRIVATE <string> <vector> <memory> <functional> <unordered_map> <map> <algorithm>)

# sandbox: the local stand-in for the account service and the game server.
kv_library(kv_sandbox DIRS sandbox INCLUDE ${CMAKE_SOURCE_DIR} ${KV_HTTPLIB_INCLUDE}
  LINK kv_cscommon OpenSSL::SSL OpenSSL::Crypto)

# desktop: the host and the phone's stand-ins.
kv_library(kv_desktop DIRS desktop INCLUDE ${CMAKE_SOURCE_DIR}
  LINK kv_classes kv_sandbox kv_engine CLI11::CLI11)

function(kv_program name main)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${main})
    add_executable(${name} ${CMAKE_SOURCE_DIR}/${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  endif()
endfunction()

kv_program(korvane desktop/KorvaneMain.cpp kv_desktop)
kv_program(korvane-sandbox sandbox/SandboxMain.cpp kv_sandbox CLI11::CLI11)
