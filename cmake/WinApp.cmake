# inkover_windows_app(target NAME desc ICON path): a GUI executable with manifest, version and icon.
function(inkover_windows_resources target name description icon)
  set(APP_NAME ${name})
  set(APP_DESCRIPTION ${description})
  set(APP_ICON ${icon})
  configure_file(${CMAKE_SOURCE_DIR}/res/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}.rc PROPERTIES
    OBJECT_DEPENDS "${icon};${CMAKE_SOURCE_DIR}/res/app.manifest")
  add_dependencies(${target} assets)
endfunction()
