// libFuzzer entry: a project archive from memory.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::archiveFromMemory)
