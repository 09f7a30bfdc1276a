# Every dependency comes from Debian's packages, found the standard CMake way.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.10 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)

# Recast/Detour ships neither a CMake config nor a pkg-config file on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

# Only the window build needs these; the headless game and the tests do not.
find_package(SDL2 CONFIG)
find_package(SDL2_ttf CONFIG)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
# Pictures decode headless too (the cross-promotion creatives): SDL2_image with stb's
# header reader in front of it, so these three are needed by every build.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Video files are probed headless too (their header gives the player its clock).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# Local servers (the studio server stand-in, the HTTP tests). Its target carries the
# compile definitions the shared library was built with; without them it crashes.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The game program's allocator: a frame makes and frees many small blocks, which
# tcmalloc's per-thread caches serve faster than glibc's (4 % more game time per second
# in the all-open hour). The sanitizers bring their own allocator.
if(NOT RESTAURANT_SANITIZE)
  pkg_check_modules(TCMALLOC IMPORTED_TARGET libtcmalloc_minimal)
  if(NOT TCMALLOC_FOUND)
    message(STATUS "libtcmalloc_minimal not found: the game uses the C library's allocator")
  endif()
endif()

# Links the allocator into an executable. Nothing calls it by name, so it is kept
# against --as-needed; it replaces malloc and new for the whole process.
function(restaurant_use_fast_malloc target)
  if(TARGET PkgConfig::TCMALLOC)
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" PkgConfig::TCMALLOC "-Wl,--pop-state")
  endif()
endfunction()

if(RESTAURANT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RESTAURANT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
