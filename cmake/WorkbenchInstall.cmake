# What `cmake --install <build> --prefix P` puts under P, and the Debian package made from
# it by `cpack -G DEB` in the build tree:
#   bin/workbench
#   lib/workbench/modules/workbench_step.so       the STEP writer, opened at the first STEP
#                                                 write (io/step_writer_module.h); a level
#                                                 below lib/workbench so that the package
#                                                 runs no ldconfig for a private module
#   share/workbench/*.bcbpf                       the patch files (io/find_data_file.h finds
#                                                 them as ../share/workbench from bin/)
#   share/applications/workbench.desktop          the desktop entry
#   share/icons/hicolor/256x256/apps/workbench.png  its icon (scripts/make_pictures remakes it)
#   share/man/man1/workbench.1.gz                 the manual page
#   share/doc/workbench/                          the README, the file formats, the session
#                                                 file, copyright and changelog.gz
# Only the program and its data are installed, never the tests or the benchmarks, and
# installing (as cpack does) builds only what it installs. Uses DATA_FILES from the top-level
# list.

# The manual page, from its template, `workbench --help` and the session header
# (cmake/WorkbenchManual.cmake), plain and compressed.
set(WORKBENCH_MANUAL ${CMAKE_BINARY_DIR}/workbench.1)
add_custom_command(OUTPUT ${WORKBENCH_MANUAL} ${WORKBENCH_MANUAL}.gz
  COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:workbench>
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/docs/workbench.1.in
          -DWORKSPACE_HEADER_FILE=${CMAKE_SOURCE_DIR}/src/io/workspace.h
          -DVERSION=${PROJECT_VERSION} -DOUTPUT=${WORKBENCH_MANUAL}
          -P ${CMAKE_SOURCE_DIR}/cmake/WorkbenchManual.cmake
  DEPENDS workbench ${CMAKE_SOURCE_DIR}/docs/workbench.1.in ${CMAKE_SOURCE_DIR}/src/io/workspace.h
          ${CMAKE_SOURCE_DIR}/cmake/WorkbenchManual.cmake
  COMMENT "Making the manual page")
add_custom_target(workbench_manual ALL DEPENDS ${WORKBENCH_MANUAL} ${WORKBENCH_MANUAL}.gz)

# Debian requires a maintainer; set WORKBENCH_MAINTAINER to the address that answers for it
# (the package and its changelog name it).
set(WORKBENCH_MAINTAINER "Curve & Surface Workbench maintainers <maintainers@workbench.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

# The Debian changelog of this version, compressed as Debian wants it (a native package's
# changelog.gz, without a time stamp in the gzip header).
set(WORKBENCH_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${WORKBENCH_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${WORKBENCH_CHANGELOG}.gz
  COMMAND gzip -9 -n -f -k ${WORKBENCH_CHANGELOG}
  DEPENDS ${WORKBENCH_CHANGELOG}
  COMMENT "Compressing the changelog")
add_custom_target(workbench_changelog ALL DEPENDS ${WORKBENCH_CHANGELOG}.gz)

# Installing builds what it installs, and nothing more: not the tests and benchmarks that
# `all` holds (the install target and cpack no longer build `all` first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(CODE "cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
              execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --parallel \${cores}
                                      --target workbench workbench_manual workbench_changelog run_dir
                              RESULT_VARIABLE built)
              if(NOT built EQUAL 0)
                message(FATAL_ERROR \"Could not build the installed files\")
              endif()")

install(TARGETS workbench RUNTIME DESTINATION bin)
install(TARGETS workbench_step LIBRARY DESTINATION lib/workbench/modules)
install(FILES ${DATA_FILES} DESTINATION share/workbench)
install(FILES ${CMAKE_SOURCE_DIR}/data/workbench.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/workbench.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${WORKBENCH_MANUAL}.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/file-formats.md
              ${CMAKE_SOURCE_DIR}/docs/workspace-format.md ${CMAKE_SOURCE_DIR}/data/debian/copyright
              ${WORKBENCH_CHANGELOG}.gz
        DESTINATION share/doc/workbench)

# The package: workbench_<version>_<arch>.deb, installing under /usr, its run-time
# dependencies worked out by dpkg-shlibdeps from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME workbench)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${WORKBENCH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive 3-D workbench for curve and surface modelling")
# The long description, one paragraph; CPack puts the summary line before it.
set(CPACK_PACKAGE_DESCRIPTION "Curve & Surface Workbench is an OpenGL program for modelling surfaces
with the mouse: a surface of revolution swept from a composite Bezier
curve, a bilinearly blended Coons patch, objects of bicubic Bezier
patches (a teapot and its parts, cubes) that are moved, turned and
scaled, and a trilinear morph of the teapot. Each scene writes its
surface as an OFF mesh; the meshes also export as glTF, OBJ and STL,
and the whole workspace saves to a session file.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The package holds the files above only (no CMake install components).
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)
