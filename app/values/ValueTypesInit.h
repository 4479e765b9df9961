#pragma once

#include "app/values/QRGBBase.h"

// A name of its own in each use, for a build that compiles several of those files as one.
#define BELVO_VALUE_TYPES_JOIN(a, b) a##b
#define BELVO_VALUE_TYPES_NAME(n) BELVO_VALUE_TYPES_JOIN(belvoValueTypesRegistered, n)

// Included by the .cpp of each value type: whichever of them the program links registers all
// value types before main, so no variant of them is ever compared byte by byte.
#define BELVO_REGISTER_VALUE_TYPES_AT_START                                                  \
    namespace {                                                                              \
    [[maybe_unused]] const bool BELVO_VALUE_TYPES_NAME(__COUNTER__) =                        \
        (Vesk::Orvel::registerValueTypes(), true);                                           \
    }
