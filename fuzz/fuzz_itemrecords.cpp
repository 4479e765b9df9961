// libFuzzer entry: item, acknowledgement and Ferro records from JSON.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::itemRecords)
