# Compiler flags, the compile cache and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Korvath needs clang 19 or newer (g++ 12 miscompiles coroutines). "
                      "Run ./play or ./test, or use `cmake --preset release`.")
endif()

option(KORVATH_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(KORVATH_QUICK "Leave the game's own layers unoptimised" OFF)
option(KORVATH_FUZZ "Build only the fuzz targets of tests/fuzz, under the sanitizers" OFF)
if(KORVATH_FUZZ)
  set(KORVATH_SANITIZE ON)
endif()

if(DEFINED ENV{XDG_CACHE_HOME})
  set(KORVATH_CACHE_DIR $ENV{XDG_CACHE_HOME}/korvath)
elseif(DEFINED ENV{HOME})
  set(KORVATH_CACHE_DIR $ENV{HOME}/.cache/korvath)
else()
  set(KORVATH_CACHE_DIR ${CMAKE_BINARY_DIR}/cache)
endif()

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(KORVATH_FLAGS -std=c++20 -fPIE -gline-tables-only -fdebug-compilation-dir=.
                  -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL)
set(KORVATH_ENGINE_OPTIMIZATION -O2)
set(KORVATH_GAME_OPTIMIZATION -O2)
if(KORVATH_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  list(APPEND KORVATH_FLAGS ${sanitizers} -fno-omit-frame-pointer)
  if(KORVATH_FUZZ)
    # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
    list(APPEND KORVATH_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  add_link_options(${sanitizers})
  set(KORVATH_ENGINE_OPTIMIZATION -O1)
  set(KORVATH_GAME_OPTIMIZATION -O0)
elseif(KORVATH_QUICK)
  set(KORVATH_GAME_OPTIMIZATION -O0)
else()
  # The game as it ships is optimised by a count of where a few fights, a short campaign and a
  # monkey run spend their time, and across files when its programs link (korvath_link_whole).
  # Objects carry machine code beside their bitcode, so the test programs link as quickly as ever.
  # The count names a file's own functions by the file's name alone, not by the checkout's path, so
  # that it serves every checkout.
  list(APPEND KORVATH_FLAGS -flto=thin -ffat-lto-objects -mllvm -static-func-full-module-prefix=false)
  set(archive ${CMAKE_SOURCE_DIR}/tools/setup/play_profile.tar.xz)
  if(KORVATH_PROFILE_GENERATE)
    # tools/setup/profile.sh builds the game this way to take the count.
    list(APPEND KORVATH_FLAGS -fprofile-generate=${KORVATH_PROFILE_GENERATE})
    add_link_options(-fprofile-generate=${KORVATH_PROFILE_GENERATE})
  else()
    set(KORVATH_WHOLE_PROGRAM ON)
    if(EXISTS ${archive})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${archive})
      file(SHA1 ${archive} key)
      set(folder ${KORVATH_CACHE_DIR}/profile/${key})
      file(LOCK ${folder} DIRECTORY GUARD FILE)
      if(NOT EXISTS ${folder}/play.profdata)
        # Unpacked aside and then moved into place, so that an unpacking cut short is done again
        # instead of leaving half a count for every later build.
        file(REMOVE_RECURSE ${folder}/unpacking)
        file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${folder}/unpacking)
        file(RENAME ${folder}/unpacking/play.profdata ${folder}/play.profdata)
        file(REMOVE_RECURSE ${folder}/unpacking)
      endif()
      file(LOCK ${folder} DIRECTORY RELEASE)
      # Functions changed since the count was taken are optimised without it.
      list(APPEND KORVATH_FLAGS -fprofile-use=${folder}/play.profdata -Wno-profile-instr-unprofiled
           -Wno-profile-instr-out-of-date -Wno-backend-plugin)
    endif()
  endif()
endif()
add_compile_options(${KORVATH_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers)
# Paths that the code sees, as in a failed test's message, start at the checkout. Without this, an
# object taken from the cache would name the checkout that first compiled it.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
add_link_options(-fuse-ld=mold)

# These settings let two checkouts of the same sources share every cached object.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_MAXSIZE=20G
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

execute_process(
  COMMAND dpkg-query -W libc6-dev linux-libc-dev libstdc++-12-dev clang-19 libfmt-dev libglm-dev
          libgtest-dev
  OUTPUT_VARIABLE KORVATH_HEADER_VERSIONS ERROR_QUIET)

# Gives `target` an optimisation level and a matching precompiled header of system headers.
#
# CMake's own precompiled headers live in the build folder, which defeats the compile cache between
# checkouts. This one is built once per machine, in a folder named by all that it depends on.
function(korvath_compile_with target optimization)
  set(text "")
  foreach(header IN LISTS ARGN)
    file(READ ${CMAKE_SOURCE_DIR}/cmake/${header} part)
    string(APPEND text "${part}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_SOURCE_DIR}/cmake/${header})
  endforeach()
  string(SHA1 key "${text} ${KORVATH_FLAGS} ${optimization} ${CMAKE_CXX_COMPILER_VERSION}
                   ${KORVATH_HEADER_VERSIONS}")
  set(folder ${KORVATH_CACHE_DIR}/pch/${key})
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${folder}/system.pch)
    file(WRITE ${folder}/system.h "${text}")
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${KORVATH_FLAGS} ${optimization} -x c++-header
              -fpch-instantiate-templates -Xclang -fno-pch-timestamp
              ${folder}/system.h -o ${folder}/system.pch
      WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  target_compile_options(${target} PRIVATE ${optimization}
                         "SHELL:-include-pch \"${folder}/system.pch\"")
endfunction()
