#pragma once

// The libFuzzer entry points of one target, or (in the normal build, with the replay main) the
// functions the replay calls for every input it is given.
#include "fuzz/FuzzBodies.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

#define BELVO_FUZZ_TARGET(body)                                                                   \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                   \
    {                                                                                              \
        BelvoFuzz::initialise(argc, argv);                                                         \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        body(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));             \
        return 0;                                                                                  \
    }
