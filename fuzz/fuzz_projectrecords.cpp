// libFuzzer entry: one archive member's JSON as its records.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::projectRecords)
