#include "packets/SynItem.h"

// The holder tables by function class; no class carries a value here yet.

namespace Vesk::Orvel::Rozodu {

SynDataBase* SynItem::makeDataGet()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataSet()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataState()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataRun()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataFound()
{
    return nullptr;
}

SynDataBase* SynItem::makeDataProgress()
{
    return nullptr;
}

} // namespace Vesk::Orvel::Rozodu
