# The Debian package of the release build: made from the build, then checked. A build with
# sanitizers or fuzzing is not a release, so it makes no package.
if(TARGET orvedit AND TARGET orvan_exe AND NOT ORV_SANITIZE AND NOT ORV_FUZZ)
  set(package_check ${CMAKE_CURRENT_SOURCE_DIR}/package/package_test.sh)
  add_test(NAME Package.Build
           COMMAND bash ${package_check} build ${ORV_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(Package.Build PROPERTIES FIXTURES_SETUP orvedit_deb RESOURCE_LOCK orvedit_deb)
  foreach(check validate lintian unpacked contents)
    add_test(NAME Package.${check}
             COMMAND bash ${package_check} ${check} ${ORV_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    set_tests_properties(Package.${check} PROPERTIES FIXTURES_REQUIRED orvedit_deb)
  endforeach()
endif()
