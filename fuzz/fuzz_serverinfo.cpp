// libFuzzer entry: an application server's information, as its discovery answer carries it.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::serverInfo)
