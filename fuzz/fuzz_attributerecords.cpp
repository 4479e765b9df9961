// libFuzzer entry: the attributes records of entities, cameras and door phones among them.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::attributeRecords)
