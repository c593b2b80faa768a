# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS). cpack 3.25 writes the
# -dbgsym packages' md5sums with the staging folder's absolute paths and gives them no
# documents: each is rebuilt with the sums of its own paths and Debian's link from its document
# folder to its package's (copyright and changelog; it depends on that package's exact version).
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package_file MATCHES "\\.ddeb$")
    continue()
  endif()
  set(work "${package_file}.unpacked")
  file(REMOVE_RECURSE "${work}")
  execute_process(COMMAND dpkg-deb -R "${package_file}" "${work}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb -f "${package_file}" Package
    OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "-dbgsym$" "" debugged "${package}")
  file(MAKE_DIRECTORY "${work}/usr/share/doc")
  file(CREATE_LINK "${debugged}" "${work}/usr/share/doc/${package}" SYMBOLIC)

  file(GLOB_RECURSE contents LIST_DIRECTORIES false RELATIVE "${work}" "${work}/usr/*")
  list(SORT contents)
  set(sums "")
  foreach(path IN LISTS contents)
    if(NOT IS_SYMLINK "${work}/${path}")
      file(MD5 "${work}/${path}" sum)
      string(APPEND sums "${sum}  ${path}\n")
    endif()
  endforeach()
  file(WRITE "${work}/DEBIAN/md5sums" "${sums}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${work}" "${package_file}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
endforeach()
