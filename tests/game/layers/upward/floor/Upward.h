// A floor file that reaches up into the progression: the layering check refuses it.
#pragma once

#include "game/data/Upgrades.h"
#include "game/progression/Unit.h"
