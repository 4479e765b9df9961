// libFuzzer entry: arbitrary bytes as the answer of a web-services server.
#include "fuzz/EwsResponseReads.h"
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::readEwsResponse)
