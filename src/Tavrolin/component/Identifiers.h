#pragma once

// Kept for hosts that include it from here; the identifiers live at the bottom of the layers.

#include "Tavrolin/platform/Identifiers.h"
