# `cpack -G DEB` in the build folder makes velkar_<version>_<arch>.deb of what the install
# rules put under /usr. Its library dependencies come from dpkg-shlibdeps (package
# dpkg-dev), so they follow what the program really links.
set(CPACK_PACKAGE_NAME velkar)
set(CPACK_PACKAGE_VENDOR "Velkar Games")
set(CPACK_PACKAGE_CONTACT "Velkar Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Valdor Roads, a casual time-management game")
set(CPACK_PACKAGE_DESCRIPTION "Lead a team of workers over the roads of a valley: clear them, gather
food, wood, stone, iron and gold, and build, upgrade and repair the houses that make
more of them, before the clock runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package ships the program without its debugging symbols.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL.so.1 (X11) or libEGL.so.1 (Wayland, offscreen) at run time, which no
# linker table shows shlibdeps; through them comes Mesa's driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
include(CPack)
