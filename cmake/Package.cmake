# The installed package: libtavrolin with its headers, CMake package (find_package(Tavrolin),
# target Tavrolin::Tavrolin) and pkg-config file (tavrolin.pc), tavrolin-db with the schema data,
# and the Qt Designer plugin. cpack makes one Debian package of each install component
# (scripts/package builds them in their own RelWithDebInfo tree and runs lintian).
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

# Debian's documents for each package: the changelog and the machine-readable copyright, which
# names the sources and licences of the reference data tavrolin-db ships.
set(TAVROLIN_DEB_LIBRARY libtavrolin${PROJECT_VERSION_MAJOR})
set(TAVROLIN_DEB_PACKAGES library ${TAVROLIN_DEB_LIBRARY} development libtavrolin-dev
  tools tavrolin-db)
if(TARGET tavrolin_designer)
  list(APPEND TAVROLIN_DEB_PACKAGES designer tavrolin-designer-plugin)
endif()
set(TAVROLIN_DEB_DIR ${PROJECT_SOURCE_DIR}/cmake/debian)
set(changelog_gz ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
while(TAVROLIN_DEB_PACKAGES)
  list(POP_FRONT TAVROLIN_DEB_PACKAGES component package)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES ${TAVROLIN_DEB_DIR}/copyright DESTINATION ${doc} COMPONENT ${component})
  # gzip -n: no name or time stamp, so the package is the same whenever it is built.
  install(CODE "
    file(MAKE_DIRECTORY \"${PROJECT_BINARY_DIR}/debian\")
    execute_process(COMMAND gzip -9nc \"${TAVROLIN_DEB_DIR}/changelog\"
      OUTPUT_FILE \"${changelog_gz}\" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${doc}\" TYPE FILE
      FILES \"${changelog_gz}\")
  " COMPONENT ${component})
endwhile()

set(TAVROLIN_PACKAGE_MAINTAINER "Tavrolin developers <packages@tavrolin.example.org>" CACHE STRING
  "The Maintainer of the Debian packages")

set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR "Tavrolin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVROLIN_PACKAGE_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library development tools)
if(TARGET tavrolin_designer)
  list(APPEND CPACK_COMPONENTS_ALL designer)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision; cmake/debian/changelog's newest entry names the same version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TAVROLIN_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE tavrolin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Depends from the ELF files (dpkg-shlibdeps). libtavrolin is found in the build tree; the
# packages that use it name it themselves, at the exact version (below).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
# A shlibs file for the library: a program built against 8.x.y needs at least 8.x.y.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The binaries are split: stripped in the package, their debug information in <package>-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${TAVROLIN_DEB_DIR}/DebugPackages.cmake)

# Each description's first line is its package's synopsis (cpack would put a package summary,
# CPACK_PACKAGE_DESCRIPTION_SUMMARY, before it: none is set).
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${TAVROLIN_DEB_LIBRARY})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# Embedded databases open through Qt's SQLite driver, a plugin that dpkg-shlibdeps cannot see
# (PostgreSQL goes through the library's own driver on libpq, which it does see).
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS libqt6sql6-sqlite)
# ldconfig runs by dpkg's trigger. cpack would add a postinst and postrm that call it; naming
# them here turns that off, and as the files do not exist nothing takes their place.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${TAVROLIN_DEB_DIR}/${TAVROLIN_DEB_LIBRARY}/triggers
  ${PROJECT_BINARY_DIR}/debian/no-script/postinst ${PROJECT_BINARY_DIR}/debian/no-script/postrm)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "Patient registration controls for Qt 6 hospital programs
libtavrolin is a library of embeddable Qt Widgets controls for the patient
registration desk of a hospital information system: the patient record, the
patient header and information banner, the patient search list, the address
and contact blocks and the code lookups, on SQLite or PostgreSQL.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtavrolin-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What a host's build needs: the library of the same build, and Qt's development files that
# the headers, TavrolinConfig.cmake (find_dependency Qt6 Core Gui Widgets Sql) and tavrolin.pc
# (Requires Qt6Widgets Qt6Sql) name; all of them are in qt6-base-dev.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "${TAVROLIN_DEB_LIBRARY} (= ${TAVROLIN_DEB_VERSION}), qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Patient registration controls for Qt 6 - development files
libtavrolin is a library of embeddable Qt Widgets controls for the patient
registration desk of a hospital information system.
.
This package holds the headers, the CMake package (find_package(Tavrolin),
target Tavrolin::Tavrolin), the pkg-config file tavrolin.pc and the link to
the shared library.")

# tavrolin-db uses the library's private API (platform/PrivateExport.h), which may change in any
# release: it needs the very library it was built with. The plugin uses the public API only, so
# any later 8.x serves it, as the shlibs file says for a host.
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME tavrolin-db)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION database)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "${TAVROLIN_DEB_LIBRARY} (= ${TAVROLIN_DEB_VERSION})")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "create, upgrade and fill Tavrolin patient databases
tavrolin-db creates the database that the Tavrolin patient registration
controls expect (SQLite files or a PostgreSQL database), upgrades an existing
one to the current schema, loads the reference data, fills it with synthetic
patients for tests and benchmarks, and describes it. It also finds duplicate
patients, exports a record's history and prints ID cards, wristbands and face
sheets from the command line.
.
The reference data in /usr/share/tavrolin/schema are the Philippine Standard
Geographic Code lists (provinces, cities and municipalities, barangays), the
Philippine zip codes, the ISO 3166-1 countries and the nationalities.")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME tavrolin-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS "${TAVROLIN_DEB_LIBRARY} (>= ${TAVROLIN_DEB_VERSION})")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES qt6-designer)
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "Qt Designer plugin for the Tavrolin patient registration controls
Puts the eight Tavrolin controls (patient record, header, information banner,
patient search list, address and contact blocks, code lookups) in the
\"Tavrolin\" group of Qt Designer's widget box, and lets QUiLoader create them
from .ui files.")
include(CPack)
