// The program pins the local zone before anything else runs; the benchmarks measure the
// same conditions.
#include "app/LocalZone.h"

namespace {
const bool kZonePinned = (Vesk::Orvel::System::pinLocalZone(), true);
}
