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
if(TARGET spictl)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/spictl.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME spictl)
endif()

# The package's maintainer, in the control file and the documents.
set(SPI_PACKAGE_MAINTAINER "SPI Interface maintainers <spi-interface@example.org>"
    CACHE STRING "Name and mail address of the package's maintainer")

# The manual pages, made at build time from the programs' own --help, so
# that they list every switch, option and command the programs take. They
# and the changelog are compressed as Debian keeps them (gzip -9n: no name,
# no time stamp).
find_program(SPI_GZIP gzip)
set(spi_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/spi-interface)
if(SPI_GZIP AND NOT CMAKE_CROSSCOMPILING)
  set(spi_man_pages)
  # program, one-line summary, see also
  set(spi_man_spi-interface
      "set-up utility for an Analog Speed Control or a Motor Interface on an SPI link"
      "spictl(1)")
  set(spi_man_spictl
      "set up an Analog Speed Control or a Motor Interface from a terminal or a script"
      "spi-interface(1)")
  set(spi_man_spi-device-emulator
      "a virtual Speed Control or Motor Interface behind a bridge on a pseudo-terminal"
      "spictl(1), spi-interface(1)")
  foreach(program spi-interface spictl spi-device-emulator)
    if(NOT TARGET ${program})
      continue()
    endif()
    list(GET spi_man_${program} 0 summary)
    list(GET spi_man_${program} 1 see_also)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/help_to_man.sh $<TARGET_FILE:${program}> ${program}
              "${summary}" "spi-interface ${PROJECT_VERSION}" "${see_also}"
              > ${CMAKE_BINARY_DIR}/man/${program}.1
      COMMAND ${SPI_GZIP} -9nf ${CMAKE_BINARY_DIR}/man/${program}.1
      DEPENDS ${program} ${CMAKE_CURRENT_LIST_DIR}/help_to_man.sh
      COMMENT "Manual page ${program}(1) from ${program} --help"
      VERBATIM)
    list(APPEND spi_man_pages ${page})
  endforeach()
  # The launcher's page is written by hand: it has no --help of its own.
  set(page ${CMAKE_BINARY_DIR}/man/spi-interface-launcher.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${SPI_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/spi-interface-launcher.1 > ${page}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/spi-interface-launcher.1
    VERBATIM)
  list(APPEND spi_man_pages ${page})
  add_custom_target(man_pages ALL DEPENDS ${spi_man_pages})
  install(FILES ${spi_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND ${SPI_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    VERBATIM)
  add_custom_target(package_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${spi_doc_dir})
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${spi_doc_dir})

set(CPACK_PACKAGE_NAME spi-interface)
set(CPACK_PACKAGE_VENDOR "SPI Interface")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "set-up utility for stepper-motor electronics reached over an SPI link")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds an Analog Speed Control or a Motor Interface on a parallel port or a
USB/serial bridge, edits the device's settings, keeps setup files and
upgrades the firmware. Includes spictl, the command-line tool that lists,
reads, writes, verifies and upgrades devices from a terminal or a script,
and spi-device-emulator, a virtual device on a pseudo-terminal.")
set(CPACK_PACKAGE_CONTACT "${SPI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPI_PACKAGE_MAINTAINER}")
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
