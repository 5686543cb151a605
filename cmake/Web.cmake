# The browser build (emcmake cmake): the same game and engine layer, the web backend instead of SDL, no
# tests or benchmarks. Debian's header-only libraries are reached through a folder of links, never
# through /usr/include itself, which would put the host's C library headers in front of the browser's.
set(FARHOLM_TESTS OFF CACHE BOOL "" FORCE)
set(FARHOLM_BENCH OFF CACHE BOOL "" FORCE)
set(FARHOLM_FUZZ OFF CACHE BOOL "" FORCE)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir fmt glm nlohmann stb)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${host_headers})

add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# The save and table readers report a damaged file by throwing, and the game falls back; the browser
# build must catch those like the desktop does.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
