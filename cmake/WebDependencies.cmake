# The web build's stand-ins for what the desktop finds with find_package. The header-only
# libraries are Debian's own headers, seen through a folder of links so that emcc never meets the
# host's C library headers in /usr/include. Bullet is compiled from Debian's source package,
# limited to the modules the game uses.
set(MORPHFALL_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MORPHFALL_WEB_HEADERS})
foreach(dir fmt nlohmann glm CLI cereal stb tweeny)
  if(NOT EXISTS ${MORPHFALL_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${MORPHFALL_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(web_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${MORPHFALL_WEB_HEADERS} ${ARGN})
endfunction()
web_header_target(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
web_header_target(nlohmann_json::nlohmann_json)
web_header_target(glm::glm)
web_header_target(CLI11::CLI11)
web_header_target(cereal::cereal)
web_header_target(stb_headers ${MORPHFALL_WEB_HEADERS}/stb)
web_header_target(tweeny_headers)
# The build has no threads: std::thread compiles but cannot start, so nothing may ask for one.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

if(NOT MORPHFALL_BULLET_SOURCE OR NOT EXISTS ${MORPHFALL_BULLET_SOURCE}/src/btBulletDynamicsCommon.h)
  message(FATAL_ERROR "MORPHFALL_BULLET_SOURCE must name Bullet's unpacked source (scripts/build-web.sh fetches it)")
endif()
set(_bt ${MORPHFALL_BULLET_SOURCE}/src)
file(GLOB_RECURSE BULLET_WEB_SOURCES ${_bt}/LinearMath/*.cpp ${_bt}/BulletCollision/*.cpp ${_bt}/BulletDynamics/*.cpp)
add_library(bullet_web STATIC ${BULLET_WEB_SOURCES})
target_include_directories(bullet_web SYSTEM PUBLIC ${_bt})
target_compile_options(bullet_web PRIVATE -w)
set(BULLET_LIBRARIES bullet_web)
set(BULLET_INCLUDE_DIRS ${_bt})

# Error paths throw and catch (option parsing, malformed files), so exceptions stay on. Debian's
# toolchain ships its C++ library prebuilt for the JavaScript form of exceptions only.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# <coroutine> comes from the bridge header; the toolchain warns that its coroutines are experimental.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that resumes the one awaiting it does so by a tail call (browsers since 2023 have them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
