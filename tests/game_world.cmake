restaurant_test(test_game_world game/world game)
