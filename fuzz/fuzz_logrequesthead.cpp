// libFuzzer entry: a request head sent to the log web server.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::logRequestHead)
