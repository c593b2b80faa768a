# The installed package: libtavrolin with its headers, CMake package (find_package(Tavrolin),
# target Tavrolin::Tavrolin) and pkg-config file (tavrolin.pc), tavrolin-db with the schema data,
# and the Qt Designer plugin; cpack makes one Debian package of them.
include(CMakePackageConfigHelpers)

set(TAVROLIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tavrolin)
install(EXPORT TavrolinTargets NAMESPACE Tavrolin:: DESTINATION ${TAVROLIN_CMAKE_DIR}
  COMPONENT development)
export(EXPORT TavrolinTargets NAMESPACE Tavrolin::
  FILE ${PROJECT_BINARY_DIR}/TavrolinTargets.cmake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TavrolinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TavrolinConfig.cmake INSTALL_DESTINATION ${TAVROLIN_CMAKE_DIR})
# A host built against 8.0 runs on any later 8.x: the major number is the library's ABI.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TavrolinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TavrolinConfig.cmake
  ${PROJECT_BINARY_DIR}/TavrolinConfigVersion.cmake
  DESTINATION ${TAVROLIN_CMAKE_DIR} COMPONENT development)

# pkg-config for hosts built without CMake, beside the CMake package. The prefix is the one
# installed to (`cmake --install --prefix`, cpack's /usr), so the file is finished at install time.
set(TAVROLIN_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tavrolin.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/tavrolin.pc.in
  @ONLY)
install(CODE "
  file(READ \"${PROJECT_BINARY_DIR}/pkgconfig/tavrolin.pc.in\" pc)
  string(CONFIGURE \"\${pc}\" pc @ONLY)
  file(WRITE \"${PROJECT_BINARY_DIR}/pkgconfig/tavrolin.pc\" \"\${pc}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
    TYPE FILE FILES \"${PROJECT_BINARY_DIR}/pkgconfig/tavrolin.pc\")
" COMPONENT development)

set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR "Tavrolin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Patient registration controls for Qt 6 hospital programs, with tavrolin-db and the Designer plugin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavrolin developers <tavrolin@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
