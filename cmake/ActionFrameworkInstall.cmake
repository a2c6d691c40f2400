# `cmake --install`: the headers in their folders, the libraries, and the
# package `ActionFramework` with its version and exported targets.
include(CMakePackageConfigHelpers)

set(af_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ActionFramework)

# A user links ActionFramework::<name>, an interface that links the archive
# ActionFramework::<name>_archive whole (its types register themselves from
# files nothing else references).
set(af_installed "")
foreach(library engine builder gameplay desktop)
  if(TARGET ${library})
    set_target_properties(${library} PROPERTIES EXPORT_NAME ${library}_archive OUTPUT_NAME actionframework_${library})
    add_library(${library}_package INTERFACE)
    set_target_properties(${library}_package PROPERTIES EXPORT_NAME ${library})
    af_link_whole(${library}_package INTERFACE ${library})
    list(APPEND af_installed ${library} ${library}_package)
  endif()
endforeach()

install(TARGETS ${af_installed} EXPORT ActionFrameworkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(dir engine builder ${AF_GAMEPLAY_DIRS} desktop)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
    install(DIRECTORY ${dir} DESTINATION ${AF_INCLUDE_DIR} FILES_MATCHING PATTERN "*.h" PATTERN "*.inl")
  endif()
endforeach()

install(EXPORT ActionFrameworkTargets NAMESPACE ActionFramework:: DESTINATION ${af_package_dir})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ActionFrameworkConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ActionFrameworkConfig.cmake INSTALL_DESTINATION ${af_package_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ActionFrameworkConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ActionFrameworkConfig.cmake ${CMAKE_BINARY_DIR}/ActionFrameworkConfigVersion.cmake
  ${CMAKE_SOURCE_DIR}/cmake/ActionFrameworkDependencies.cmake DESTINATION ${af_package_dir})
