/*
 * Reports a cut pair list on behalf of the header's templates, which call it and then stop
 * appending.
 */
#include "packets/holders/IdxValVectorData.h"

#include "packets/PacketsLog.h"

namespace Vesk::Orvel::Rozodu::Detail {

void logPairsCut()
{
    qCWarning(lcPackets, "pair list longer than %d entries, the rest is dropped", kMaxPairs);
}

} // namespace Vesk::Orvel::Rozodu::Detail
