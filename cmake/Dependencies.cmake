# Every third-party library comes from a Debian package (scripts/setup); the web player's
# are built from Debian's sources for the browser.
# Links inTarget with inLibrary; where libraries are opened late, takes only the library's headers
# and tells inSource the name to open it by, as the definition inDefine (see SharedLibrary.h).
function(deepvein_late_link inTarget inScope inLibrary inSource inDefine inSoname)
  if(DEEPVEIN_LATE_LIBRARIES)
    target_include_directories(${inTarget} PRIVATE $<TARGET_PROPERTY:${inLibrary},INTERFACE_INCLUDE_DIRECTORIES>)
    set_source_files_properties(${inSource} PROPERTIES COMPILE_DEFINITIONS "${inDefine}=\"${inSoname}\"")
  else()
    target_link_libraries(${inTarget} ${inScope} ${inLibrary})
  endif()
endfunction()
if(EMSCRIPTEN)
  include(WebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Boost REQUIRED)
find_package(BZip2 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# Debian's SDL2_image config carries no version file: ask without a version.
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
# Each library below is required only by what uses it, so a build of the game
# alone (another platform, -DDEEPVEIN_TOOLS=OFF -DDEEPVEIN_TESTS=OFF
# -DDEEPVEIN_WEB_REQUESTS=none) configures without them.
#   libcurl: the native web-request backend
if(DEEPVEIN_WEB_REQUESTS STREQUAL "curl")
  find_package(CURL REQUIRED)
endif()

# The name the loader finds a shared library by (its SONAME), read from the library file.
# A Linux build opens SDL2_mixer and libcurl by that name when a run first needs them:
# linked, they cost milliseconds before main, and a headless run never plays a sound.
function(deepvein_soname inLibraryFile outVar)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${inLibraryFile}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  set(soname "${CMAKE_MATCH_1}")
  if(failed OR NOT soname)
    message(FATAL_ERROR "no SONAME in ${inLibraryFile}")
  endif()
  set(${outVar} "${soname}" PARENT_SCOPE)
endfunction()
set(DEEPVEIN_LATE_LIBRARIES OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(DEEPVEIN_LATE_LIBRARIES ON)
  get_target_property(_mixerFile SDL2_mixer::SDL2_mixer IMPORTED_LOCATION)
  deepvein_soname("${_mixerFile}" DEEPVEIN_MIXER_SONAME)
  if(DEEPVEIN_WEB_REQUESTS STREQUAL "curl")
    list(GET CURL_LIBRARIES 0 _curlFile)
    deepvein_soname("${_curlFile}" DEEPVEIN_CURL_SONAME)
  endif()
endif()
#   SQLite: the development server (a tool)
if(DEEPVEIN_TOOLS)
  find_package(SQLite3 REQUIRED)
endif()
#   cpp-httplib: the development server and the tests' local servers
if(DEEPVEIN_TOOLS OR DEEPVEIN_TESTS)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

# Mbed TLS 2.28 ships no CMake or pkg-config files on Debian 12.
find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
add_library(deepvein_mbedcrypto INTERFACE)
target_include_directories(deepvein_mbedcrypto INTERFACE ${MBEDTLS_INCLUDE_DIR})
target_link_libraries(deepvein_mbedcrypto INTERFACE ${MBEDCRYPTO_LIBRARY})

if(DEEPVEIN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DEEPVEIN_BENCH)
  find_package(benchmark REQUIRED)
endif()
