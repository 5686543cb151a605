#pragma once

// A game folder building scenes itself: the layer check must refuse it.
#include "scenes/UiKit.h"
