# Tests of the restaurant floor: customers, seats, counters, the player and cash.
restaurant_test(test_game_floor game/floor game)
