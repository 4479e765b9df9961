#pragma once

namespace Vesk::Orvel::System {

// Every item time stamp is written and read in local time. With TZ unset, the C library
// re-examines the zone file on each conversion, which costs more than the rest of reading an
// item. Naming the system zone file in TZ (the form Qt also understands) makes it read once.
// Call before any other thread starts; a TZ the user has set is left as it is.
void pinLocalZone();

} // namespace Vesk::Orvel::System
