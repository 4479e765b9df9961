// libFuzzer entry: one broker message as the gateway's bridge accepts it.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::brokerPayloads)
