# What `cmake --install <build> --prefix P` puts under P, and the Debian package made from
# it by `cpack -G DEB` in the build tree:
#   bin/workbench
#   lib/workbench/workbench_step.so               the STEP writer, opened at the first STEP
#                                                 write (io/step_writer_module.h)
#   share/workbench/*.bcbpf                       the patch files (io/find_data_file.h finds
#                                                 them as ../share/workbench from bin/)
#   share/applications/workbench.desktop          the desktop entry
#   share/icons/hicolor/256x256/apps/workbench.png  its icon (scripts/make_pictures remakes it)
#   share/man/man1/workbench.1                    the manual page
# Only the program and its data are installed, never the tests or the benchmarks. Uses
# DATA_FILES from the top-level list.

# The manual page carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/docs/workbench.1.in ${CMAKE_BINARY_DIR}/workbench.1 @ONLY)

install(TARGETS workbench RUNTIME DESTINATION bin)
install(TARGETS workbench_step LIBRARY DESTINATION lib/workbench)
install(FILES ${DATA_FILES} DESTINATION share/workbench)
install(FILES ${CMAKE_SOURCE_DIR}/data/workbench.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/workbench.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/workbench.1 DESTINATION share/man/man1)

# The package: workbench_<version>_<arch>.deb, installing under /usr, its run-time
# dependencies worked out by dpkg-shlibdeps from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME workbench)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian requires a maintainer; set WORKBENCH_MAINTAINER to the address that answers for it.
set(WORKBENCH_MAINTAINER "Curve & Surface Workbench maintainers <maintainers@workbench.invalid>"
    CACHE STRING "Maintainer named in the Debian package")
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
