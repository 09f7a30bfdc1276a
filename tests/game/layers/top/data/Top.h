// A data file that includes the scene wiring: the layering check refuses it.
#pragma once

#include "game/GameScene.h"
