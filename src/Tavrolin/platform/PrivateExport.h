#pragma once

// Private API: internal classes and functions that libtavrolin exports for the programs shipped
// with it (tavrolin-db, the Designer plugin), so that they link the one shared library instead of
// a second copy. Their headers are not installed and carry no compatibility promise: a program
// that uses them depends on the exact library version it was built with.
#include "Tavrolin/tavrolin_export.h"

#define TAVROLIN_PRIVATE_EXPORT TAVROLIN_EXPORT
