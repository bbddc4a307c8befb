# The Debian package: `cpack -G DEB` in the build folder makes
# ql3_<version>_<arch>.deb of everything `cmake --install` installs, under
# /usr. Its dependencies are the shared libraries the programs link (found
# by dpkg-shlibdeps) and the PortAudio runtime, which the programs load
# only when a sound plays and so do not link.

# The version the programs print (--version).
file(STRINGS ${CMAKE_SOURCE_DIR}/common/cmdline.cpp _version_line
     REGEX "kPackageVersion\\[\\] = \"[^\"]+\"")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" QL3_VERSION "${_version_line}")

set(CPACK_PACKAGE_NAME ql3)
set(CPACK_PACKAGE_VERSION ${QL3_VERSION})
set(CPACK_PACKAGE_CONTACT "QL3 for Linux terminals <ql3@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tagline selector and tag-file tools for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Three text-mode programs for taglines, the one-line sayings appended to
messages: ql3 picks one for the reply just written (for a mail reader, a
script, an editor or a signature pipe), ql3maint keeps tag files two at a
time side by side, ql3cfg edits the configuration they share. They run in
any xterm-compatible terminal with the mouse, colours, the PC's glyphs and
sound.")
set(CPACK_GENERATOR DEB)
# The paths the man pages name are those of the prefix installed to: the
# package is installed the way `cmake --install --prefix /usr` would.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_directory_property(_portaudio DIRECTORY ${CMAKE_SOURCE_DIR}/common DEFINITION PORTAUDIO_FOUND)
if(_portaudio)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libportaudio2")
endif()
include(CPack)
