# Tests of the game's screens: the reward pop-ups and the menu panels.
restaurant_test(test_game_screens game/screens game)
