# Tests of the meta features: the tutorial, timers, timed events, the quest board.
restaurant_test(test_game_meta game/meta game services_ads)
