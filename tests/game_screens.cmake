# Tests of the game's screens: the spin wheel with its panel and reward pop-up, the profile,
# the map and the tab bar, the reward pop-ups and the menu panels.
restaurant_test(test_game_screens game/screens game services_ads)
