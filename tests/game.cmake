restaurant_test(test_game_progression game/progression game services_ads)
restaurant_test(test_game_data game/data game)
