restaurant_test(test_game_progression game/progression game)
restaurant_test(test_game_data game/data game)
