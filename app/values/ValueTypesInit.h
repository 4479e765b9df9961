#pragma once

#include "app/values/QRGBBase.h"

// Included by the .cpp of each value type: whichever of them the program links registers all
// value types before main, so no variant of them is ever compared byte by byte.
#define BELVO_REGISTER_VALUE_TYPES_AT_START                                                  \
    namespace {                                                                              \
    [[maybe_unused]] const bool belvoValueTypesRegistered =                                  \
        (Vesk::Orvel::registerValueTypes(), true);                                           \
    }
