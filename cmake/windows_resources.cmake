# The resources every Colvane program for Windows carries: the application
# icon (resource 128), a version resource and a manifest (asInvoker, per-
# monitor DPI awareness v2, long paths). A program with windows also asks
# for version 6 of the common controls, which draws them in the system's
# current look.
#
#   colvane_windows_resources(<target> NAME <file name without .exe>
#                             DESCRIPTION <text> [WINDOWS])
function(colvane_windows_resources target)
  cmake_parse_arguments(ARG "WINDOWS" "NAME;DESCRIPTION" "" ${ARGN})
  set(COLVANE_RC_NAME ${ARG_NAME})
  set(COLVANE_RC_DESCRIPTION ${ARG_DESCRIPTION})
  set(COLVANE_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/colvane.ico)
  set(COLVANE_RC_VERSION_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(COLVANE_RC_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  if(ARG_WINDOWS)
    set(COLVANE_RC_MANIFEST_DEPENDENCY [=[  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>]=])
  else()
    set(COLVANE_RC_MANIFEST_DEPENDENCY "")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(COLVANE_RC_MANIFEST ${dir}/${ARG_NAME}.exe.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${COLVANE_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${dir}/${ARG_NAME}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${ARG_NAME}.rc)
  # The icon is read by the resource compiler, which CMake does not scan.
  set_source_files_properties(${dir}/${ARG_NAME}.rc PROPERTIES
    OBJECT_DEPENDS "${COLVANE_RC_ICON};${COLVANE_RC_MANIFEST}")
endfunction()
