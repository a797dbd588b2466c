# The third-party libraries, all from Debian's packages (tools/setup/packages.txt).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PACKAGED REQUIRED
  bullet egl freetype2 glesv2 imgui libcrypto libcurl ogg openal sdl2 stb theoradec theoraenc)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(TINYGLTF_LIBRARY tinygltf REQUIRED)

# Any layer may link these; tools/setup/check_layers.py says which folder may include which.
add_library(third_party INTERFACE)
target_include_directories(third_party SYSTEM INTERFACE
  ${PACKAGED_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
target_link_libraries(third_party INTERFACE
  ${PACKAGED_LINK_LIBRARIES} ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${TINYGLTF_LIBRARY}
  -lfmt Threads::Threads)
target_link_options(third_party INTERFACE LINKER:--as-needed)
