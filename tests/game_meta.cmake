# Tests of the goals around the loop: the tutorial.
restaurant_test(test_game_meta game/meta game)
