// A meta file that includes a screen: the layering check refuses it.
#pragma once

#include "game/progression/Unit.h"
#include "game/screens/LevelScreen.h"
