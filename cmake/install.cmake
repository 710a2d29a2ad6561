# Install rules and the Debian package: `cmake --install build/full --prefix P`
# installs the programs with their menu entry, icon, AppStream file, manual
# pages, documents and examples; `cpack` in the build tree (see
# scripts/package) makes the Debian package.
include(GNUInstallDirs)

# Installing (and so cpack) takes the programs as they are built; it does
# not build the whole tree with its tests first. Build the programs before.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(ZELLNETZ_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ZELLNETZ_MAN_DIR ${PROJECT_BINARY_DIR}/man)

# Compresses a manual page into the build tree, as Debian installs them.
function(zellnetz_compressed_man_page source name component)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(MAKE_DIRECTORY ${ZELLNETZ_MAN_DIR})
  file(COPY_FILE ${source} ${ZELLNETZ_MAN_DIR}/${name}.1)
  file(ARCHIVE_CREATE OUTPUT ${ZELLNETZ_MAN_DIR}/${name}.1.gz PATHS ${ZELLNETZ_MAN_DIR}/${name}.1
       FORMAT raw COMPRESSION GZip)
  install(FILES ${ZELLNETZ_MAN_DIR}/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${component})
endfunction()

# Installs a program of this build with its manual page packaging/<target>.1.
# The basic edition's programs are installed as zellnetz-basic… (zellnetz
# becomes zellnetz-basic, zellnetz-batch zellnetz-basic-batch), so both
# editions can share one prefix; their manual page points to the full one's.
function(zellnetz_install_program target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(name ${target})
  if(ZELLNETZ_EDITION STREQUAL "basic")
    string(REGEX REPLACE "^zellnetz" "zellnetz-basic" name ${target})
  endif()
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name}
          COMPONENT programs)
  # install(PROGRAMS) leaves stripping to us (cmake --install --strip, cpack).
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
    endif()" COMPONENT programs)
  set(page ${ZELLNETZ_PACKAGING_DIR}/${target}.1)
  if(NOT EXISTS ${page})
    return()
  endif()
  if(name STREQUAL target)
    zellnetz_compressed_man_page(${page} ${name} programs)
  else()
    file(WRITE ${ZELLNETZ_MAN_DIR}/${name}.so ".so man1/${target}.1\n")
    zellnetz_compressed_man_page(${ZELLNETZ_MAN_DIR}/${name}.so ${name} programs)
  endif()
endfunction()

# The programs: one line each.
zellnetz_install_program(zellnetz)
zellnetz_install_program(zellnetz-batch)
# The export reads the net as the full edition does; it ships once.
if(NOT ZELLNETZ_EDITION STREQUAL "basic")
  zellnetz_install_program(zellnetz-export)
endif()

# What both editions share.
install(PROGRAMS ${ZELLNETZ_PACKAGING_DIR}/zellnetz-demo DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT data)
zellnetz_compressed_man_page(${ZELLNETZ_PACKAGING_DIR}/zellnetz-demo.1 zellnetz-demo data)
install(FILES ${ZELLNETZ_PACKAGING_DIR}/zellnetz.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
install(FILES ${ZELLNETZ_PACKAGING_DIR}/zellnetz.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT data)
install(FILES ${ZELLNETZ_PACKAGING_DIR}/zellnetz-64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME zellnetz.png
        COMPONENT data)
install(FILES ${ZELLNETZ_PACKAGING_DIR}/org.zellnetz.zellnetz.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT data
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zellnetz/examples
        COMPONENT data)

# The Debian package. scripts/package adds the basic edition's programs from
# its own build tree (CPACK_INSTALL_CMAKE_PROJECTS).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zellnetz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "zellnetz developers")
set(CPACK_PACKAGE_CONTACT "zellnetz developers <zellnetz@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulator of a net of spiking cells in discrete time steps")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zellnetz simulates a net of spiking cells in discrete time steps. Each cell
has a potential that decays from step to step, a firing threshold, a
refractory period and plasticity; spikes travel along weighted, delayed
connections that learn when spikes arrive. An input file stimulates named
cells at given steps and tells a run where to stop.

The package holds the desktop program zellnetz, whose window shows a run
live as a table of potentials, a firing graph, a spike list, a diagram of
the net or a matrix of cell blocks; the headless driver zellnetz-batch for
scripts; the exporter zellnetz-export, which writes a net and its input as
a SONATA network of point neurons for NEST and other simulators that run on
many machines; the basic edition of the window program and the driver as
zellnetz-basic and zellnetz-basic-batch; the Python module zellnetz (import
zellnetz) over the same engine; and example nets.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The Python module needs python3 and python3-numpy; the window's standard
# dialogs speak German with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, python3-numpy, qt6-translations-l10n")
include(CPack)
