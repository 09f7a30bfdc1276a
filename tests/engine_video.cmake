# Video probing and the player, on videos the tests encode themselves.
restaurant_test(test_engine_video engine/video engine_video)
