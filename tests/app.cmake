restaurant_test(test_app app game restaurant_app)
add_dependencies(test_app restaurant)
target_link_libraries(test_app PRIVATE nlohmann_json::nlohmann_json)
# The window run's test decodes the screenshot the game writes.
if(TARGET PkgConfig::STB)
  target_link_libraries(test_app PRIVATE PkgConfig::STB)
  target_compile_definitions(test_app PRIVATE RESTAURANT_HAVE_STB=1)
endif()
target_link_libraries(test_app PRIVATE SQLite::SQLite3)
