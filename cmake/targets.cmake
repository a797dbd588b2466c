# Functions that declare the project's targets.

# Sets `variable` to every .cpp file under the given folders.
function(korvath_sources variable)
  list(TRANSFORM ARGN APPEND "/*.cpp")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# Links `target` with the layers from the engine up to and including `top`.
#
# Layers are object libraries, because many types are reached only through the type table and a
# linker would drop them from an archive.
function(korvath_link_layers target top)
  get_property(layers GLOBAL PROPERTY KORVATH_LAYERS)
  foreach(layer IN LISTS layers)
    if(TARGET ${layer})
      target_link_libraries(${target} PRIVATE ${layer})
    endif()
    if(layer STREQUAL top)
      break()
    endif()
  endforeach()
endfunction()

# Lets the linker optimise `target` across files, in the release build.
#
# Each such link compiles the whole program once more, so only the game's own programs do it, one
# at a time, with a cache that keeps what an unchanged file gave.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS whole_program_link=1)
function(korvath_link_whole target)
  if(KORVATH_WHOLE_PROGRAM)
    target_link_options(${target} PRIVATE -fuse-ld=lld -flto=thin -Wl,--fat-lto-objects
                        -Wl,--thinlto-cache-dir=${KORVATH_CACHE_DIR}/thinlto)
    set_property(TARGET ${target} PROPERTY JOB_POOL_LINK whole_program_link)
  endif()
endfunction()

# Declares the top folder `name` of src/ as a layer on top of those declared before it.
function(korvath_layer name optimization)
  korvath_sources(sources ${name})
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC third_party)
    korvath_compile_with(${name} ${optimization} system_headers.h)
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVATH_LAYERS ${name})
endfunction()

# Declares a program from the sources under `folder`, linked with the layers up to `top`.
function(korvath_program name folder top optimization)
  korvath_sources(sources ${folder})
  if(sources)
    add_executable(${name} ${sources})
    korvath_link_layers(${name} ${top})
    korvath_compile_with(${name} ${optimization} system_headers.h)
  endif()
endfunction()
