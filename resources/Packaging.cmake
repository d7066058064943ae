# The Debian package that `scripts/package` builds with `cpack -G DEB`.
set(CPACK_PACKAGE_NAME "pirolda")
set(CPACK_PACKAGE_VENDOR "Pirolda developers")
set(CPACK_PACKAGE_CONTACT "Pirolda developers <dev@pirolda.invalid>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse reflex game for children and beginners")
set(CPACK_PACKAGE_DESCRIPTION
    "\"Lássuk, mennyire vagy gyors!\" (Let's see how fast you are!) is a small
mouse reflex game with a Hungarian user interface. A button jumps about the
board; hit it with the mouse button it names before the countdown runs out.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "pirolda")
set(CPACK_STRIP_FILES ON)
# The description quotes the title; let CPack escape it.
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps adds the Qt and C++ runtime libraries the binary links to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared libraries only recommend the platform plugins, yet no window opens without them.
# The fonts the windows ask for by name are needed too: with whatever Qt substitutes,
# the captions and the big displays lose their look and may not fit. The first
# release of the Liberation fonts has the same sans serif, for a Debian without the second.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-liberation, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
