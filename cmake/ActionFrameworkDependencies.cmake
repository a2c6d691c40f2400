# The framework's third-party dependencies, found the same way when the project
# is built and when an installed package is used. Bullet ships only variables,
# so they become one imported target here.
include(CMakeFindDependencyMacro)

find_dependency(glm)
find_dependency(Threads)
find_dependency(Bullet)
find_dependency(nlohmann_json)

if(NOT TARGET ActionFramework::Bullet)
  add_library(ActionFramework::Bullet INTERFACE IMPORTED)
  set_target_properties(ActionFramework::Bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()
