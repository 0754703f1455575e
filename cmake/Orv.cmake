# Shared build rules: one static library per source folder, one test, benchmark
# and fuzz executable per folder, so that a new folder needs only a short CMakeLists.

set(ORV_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(ORV_SOURCE_DIR ${ORV_SOURCE_DIR} ABSOLUTE)

# The folders in dependency order, lowest first.
set(ORV_FOLDERS
    foundation platform editor encoding recovery highlight forms shell editing reference execution
    search macros builder appearance gui launcher app)

add_library(orv_options INTERFACE)
target_compile_options(orv_options INTERFACE -Wall -Wextra)
if(ORV_WERROR)
  target_compile_options(orv_options INTERFACE -Werror)
endif()
if(ORV_SANITIZE)
  target_compile_options(orv_options INTERFACE -fsanitize=address,undefined
                                               -fno-sanitize-recover=undefined
                                               -fno-omit-frame-pointer)
  target_link_options(orv_options INTERFACE -fsanitize=address,undefined)
endif()
if(ORV_FUZZ)
  target_compile_options(orv_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                               -fno-omit-frame-pointer)
  target_link_options(orv_options INTERFACE -fsanitize=address,undefined)
endif()

# orv_add_library(<folder> [RECURSE] [EXCLUDE subfolder...] [DEPS lib...]) builds src/<folder>/*.cpp
# into orv_<folder>; with RECURSE also the sources of the folder's subfolders, but those under
# EXCLUDE (a plugin built on its own, for one).
function(orv_add_library folder)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE;DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    # A folder whose first source is not written yet still configures.
    add_library(orv_${folder} INTERFACE)
    target_include_directories(orv_${folder} INTERFACE ${ORV_SOURCE_DIR}/src)
    target_link_libraries(orv_${folder} INTERFACE orv_options ${ARG_DEPS})
    return()
  endif()
  add_library(orv_${folder} STATIC ${sources})
  target_include_directories(orv_${folder} PUBLIC ${ORV_SOURCE_DIR}/src)
  target_link_libraries(orv_${folder} PUBLIC orv_options ${ARG_DEPS})
endfunction()

# orv_add_tests(<folder> [DEPS lib...]) builds tests/<folder>/*.cpp into orv_<folder>_tests.
function(orv_add_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target orv_${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE orv_${folder} ${ARG_DEPS} GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
                             ORV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
                             ORV_SOURCE_DIR="${ORV_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()

# orv_add_bench(<folder> [DEPS lib...]) builds bench/<folder>/*.cpp into orv_<folder>_bench.
function(orv_add_bench folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(orv_${folder}_bench ${sources})
  target_link_libraries(orv_${folder}_bench PRIVATE orv_${folder} ${ARG_DEPS}
                                                    benchmark::benchmark benchmark::benchmark_main)
endfunction()

# orv_add_fuzzers(<folder> [DEPS lib...]): every fuzz/<folder>/<name>.cpp becomes fuzz_<name>.
function(orv_add_fuzzers folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE orv_${folder} ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()
