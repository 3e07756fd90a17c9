#pragma once

// The layer shell's generated client code, for C++: the generated C names an argument
// `namespace`, a word C++ keeps for itself.
#define namespace surface_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
