# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# builds from it.
include(GNUInstallDirs)

# The programs: the windowed program, spictl when it is built, the emulator.
install(TARGETS spi-interface spi-device-emulator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET spictl)
  install(TARGETS spictl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The desktop menu starts the program through the launcher, in the user's
# settings folder; from a terminal spi-interface works in the current folder.
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/spi-interface-launcher
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spi-interface.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spi-interface.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME spi-interface)
set(CPACK_PACKAGE_VENDOR "SPI Interface")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "set-up utility for stepper-motor electronics reached over an SPI link")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds an Analog Speed Control or a Motor Interface on a parallel port or a
USB/serial bridge, edits the device's settings, keeps setup files and
upgrades the firmware. Includes spi-device-emulator, a virtual device on a
pseudo-terminal.")
set(CPACK_PACKAGE_CONTACT "SPI Interface maintainers <spi-interface@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The library packages (Qt 6 Core, Widgets, SerialPort, libstdc++ ...) from
# the programs' own links, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins (xcb, wayland) are loaded at run time, not linked:
# without them no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
