restaurant_test(test_app app game)
add_dependencies(test_app restaurant)
target_link_libraries(test_app PRIVATE nlohmann_json::nlohmann_json)
