// libFuzzer entry: the cloud's sign-in, user, project and permission answers.
#include "fuzz/FuzzEntry.h"

BELVO_FUZZ_TARGET(BelvoFuzz::cloudAnswers)
