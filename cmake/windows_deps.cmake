# What a Windows build takes from the build machine: the header-only
# libraries as Debian installs them, and GoogleTest compiled from Debian's
# googletest sources with the same cross compiler. No ICU: the system itself
# serves the codec and the collation on Windows.

set(COLVANE_HOST_INCLUDE_DIR /usr/include CACHE PATH
    "Where the header-only libraries (CLI and nlohmann folders) are installed")
set(COLVANE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources (Debian package googletest)")

# The host's include folder itself must not reach the cross compiler (its C
# library headers would shadow MinGW's), so each library is seen through a
# folder of its own that links to the one subfolder it needs.
function(colvane_header_only_target target subfolder)
  set(dir ${CMAKE_BINARY_DIR}/host-headers/${target})
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${COLVANE_HOST_INCLUDE_DIR}/${subfolder})
    message(FATAL_ERROR "${COLVANE_HOST_INCLUDE_DIR}/${subfolder} is missing "
                        "(bash scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK ${COLVANE_HOST_INCLUDE_DIR}/${subfolder} ${dir}/${subfolder} SYMBOLIC)
  string(REPLACE "::" "_" local ${target})
  add_library(${local} INTERFACE)
  target_include_directories(${local} SYSTEM INTERFACE ${dir})
  add_library(${target} ALIAS ${local})
endfunction()

if(COLVANE_CLI AND NOT TARGET CLI11::CLI11)
  colvane_header_only_target(CLI11::CLI11 CLI)
endif()
if((COLVANE_CLI OR COLVANE_TESTS) AND NOT TARGET nlohmann_json::nlohmann_json)
  colvane_header_only_target(nlohmann_json::nlohmann_json nlohmann)
endif()

if(COLVANE_TESTS AND NOT TARGET GTest::gtest)
  if(NOT EXISTS ${COLVANE_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${COLVANE_GTEST_SOURCE_DIR}")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${COLVANE_GTEST_SOURCE_DIR}/googletest ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
endif()
