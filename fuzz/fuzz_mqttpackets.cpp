// libFuzzer entry: MQTT 3.1.1 packets as the broker connection receives them.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::mqttPackets)
