# scripts/android on a machine without the Android tools: it names every missing piece, exits
# non-zero, and writes nothing (neither where it runs, nor in HOME, nor in the source tree).
#   cmake -DSCRIPT=<scripts/android> -DSOURCE=<repository> -DWORK=<scratch folder> -P AndroidScriptTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd ${WORK}/home ${WORK}/bin ${WORK}/ndk ${WORK}/sdk ${WORK}/sdl)
file(TOUCH ${WORK}/sdl/CMakeLists.txt)
# Only the few tools the checks themselves use: no Java, cmake, ninja or zip on this PATH.
foreach(_tool find sort tail)
  find_program(_tool_${_tool} NAMES ${_tool} REQUIRED)
  file(CREATE_LINK ${_tool_${_tool}} ${WORK}/bin/${_tool} SYMBOLIC)
endforeach()
find_program(BASH NAMES bash REQUIRED)
find_program(ENV_PROGRAM NAMES env REQUIRED)
file(TOUCH ${WORK}/stamp)
# The file system's clock may be coarse: anything written after this second is newer than the stamp.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)

function(run_case inName inExpected)
  execute_process(COMMAND ${ENV_PROGRAM} -i ${ARGN} ${BASH} ${SCRIPT}
    WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(_rc EQUAL 0)
    message(FATAL_ERROR "${inName}: scripts/android exited 0 without the tools:\n${_out}${_err}")
  endif()
  foreach(_want IN LISTS ${inExpected})
    string(FIND "${_err}" "${_want}" _at)
    if(_at EQUAL -1)
      message(FATAL_ERROR "${inName}: the message does not say \"${_want}\":\n${_err}")
    endif()
  endforeach()
  message(STATUS "${inName}: exit ${_rc}\n${_err}")
endfunction()

set(_nothing_set
  "ANDROID_NDK_HOME (or ANDROID_NDK_ROOT) is not set"
  "ANDROID_SDK_ROOT (or ANDROID_HOME) is not set"
  "SDL2_SOURCE_DIR is not set"
  "SDL's Android activity"
  "DEEPVEIN_ANDROID_SOURCES is not set"
  "nothing was written or downloaded")
run_case("nothing set" _nothing_set PATH=/usr/bin:/bin HOME=${WORK}/home)

set(_half_there
  "the NDK's CMake toolchain file ${WORK}/ndk/build/cmake/android.toolchain.cmake"
  "the SDK's build-tools: ${WORK}/sdk/build-tools/<version>/ with aapt2, d8, zipalign and apksigner"
  "the SDK's platform android-34: ${WORK}/sdk/platforms/android-34/android.jar"
  "Java's java (a JDK 17)" "Java's javac" "Java's keytool"
  "cmake on PATH" "ninja on PATH" "zip on PATH"
  "SDL2's Android project sources: ${WORK}/sdl/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java"
  "the source tree of SDL2_ttf: ${WORK}/none/SDL2_ttf" "the source tree of boost: ${WORK}/none/boost")
run_case("folders without their contents" _half_there PATH=${WORK}/bin HOME=${WORK}/home
  ANDROID_NDK_HOME=${WORK}/ndk ANDROID_SDK_ROOT=${WORK}/sdk SDL2_SOURCE_DIR=${WORK}/sdl
  DEEPVEIN_ANDROID_SOURCES=${WORK}/none)

foreach(_dir cwd home ndk sdk)
  file(GLOB_RECURSE _written LIST_DIRECTORIES true ${WORK}/${_dir}/*)
  if(_written)
    message(FATAL_ERROR "scripts/android wrote into ${_dir}: ${_written}")
  endif()
endforeach()
# Nothing in the source tree outside the build folders changed either.
execute_process(COMMAND find ${SOURCE} ( -path ${SOURCE}/build -o -path ${SOURCE}/build/* -o -name .git ) -prune
                        -o -newer ${WORK}/stamp -print
  OUTPUT_VARIABLE _changed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(_changed)
  message(FATAL_ERROR "scripts/android changed the source tree:\n${_changed}")
endif()
if(EXISTS ${SOURCE}/build/android)
  message(FATAL_ERROR "scripts/android made ${SOURCE}/build/android")
endif()
file(REMOVE_RECURSE ${WORK})
