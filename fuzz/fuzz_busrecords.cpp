// libFuzzer entry: DALI scan results and bus records from a server or broker.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::busRecords)
