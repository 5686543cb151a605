#pragma once

// Engine code reaching up into the game: the layer check must refuse it.
#include "station/SpaceStation.h"
