#include "packets/holders/IdxValVectorData.h"

namespace Vesk::Orvel::Rozodu::Detail {

void logPairsCut()
{
    qWarning("pair list longer than %d entries, the rest is dropped", kMaxPairs);
}

} // namespace Vesk::Orvel::Rozodu::Detail
