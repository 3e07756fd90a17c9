# Client code for Wayland protocols, written at build time by wayland-scanner from the protocol
# descriptions Debian installs: the core set from wayland-protocols, and the wlroots set from
# the `wlr-protocols/unstable` folder librust-wayland-protocols-dev installs (only its XML is
# read). Nothing of either is copied into the sources.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_SCANNER OR NOT WAYLAND_PROTOCOLS_DIR)
    message(FATAL_ERROR "wayland-scanner and wayland-protocols are needed (scripts/install-deps)")
endif()
set(WAYLAND_SCANNER ${WAYLAND_SCANNER} CACHE INTERNAL "")
set(WAYLAND_PROTOCOLS_DIR ${WAYLAND_PROTOCOLS_DIR} CACHE INTERNAL "")

# The folder's parent is named after the crate's version.
file(GLOB wlr_protocol_dirs LIST_DIRECTORIES true
     /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable)
find_path(WLR_PROTOCOLS_DIR wlr-screencopy-unstable-v1.xml PATHS ${wlr_protocol_dirs}
          NO_DEFAULT_PATH REQUIRED)

# A static library TARGET of the client code of each protocol description XML (a full path),
# with its headers (`<name>-client-protocol.h`) on the include path of whatever links it.
# Usage: add_wayland_client_protocols(TARGET XML...)
function(add_wayland_client_protocols target)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target})
    set(sources)
    foreach(xml IN LISTS ARGN)
        get_filename_component(name ${xml} NAME_WE)
        add_custom_command(
            OUTPUT ${generated}/${name}-client-protocol.h ${generated}/${name}-protocol.c
            COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
            COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${generated}/${name}-client-protocol.h
            COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${generated}/${name}-protocol.c
            DEPENDS ${xml}
            VERBATIM)
        list(APPEND sources ${generated}/${name}-client-protocol.h ${generated}/${name}-protocol.c)
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${generated})
    target_link_libraries(${target} PUBLIC PkgConfig::WaylandClient)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()
