# CPack's Debian generator: `cpack -G DEB` in the build tree (scripts/package) writes
# tavrel_<version>_<arch>.deb. The libraries the programs link (the X11 platform plugin comes with
# Qt's GUI library) are found by dpkg-shlibdeps; what they need beyond that is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tavrel developers")
set(CPACK_PACKAGE_CONTACT "${TAVREL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talk to AC motor drives over serial lines")
# CPack puts the summary first: the description is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "With Tavrel a service engineer watches and operates AC motor drives over serial
lines (Modbus ASCII and RTU, and two small character framings), backs up and
restores their parameters, and finds out at which baud rate, format and address
they answer. Every text is in English and in Traditional Chinese.
.
The package holds the windowed program tavrel, the command-line companion
tavrel-cli, and drivesim, a simulated drive to try both without one.
.
To reach a serial port or USB adapter the user must be a member of the group
dialout (sudo adduser $USER dialout, then log in again); name an adapter
with TAVREL_COM1=/dev/ttyUSB0.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font that shows the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")

include(CPack)
