#include "history/HistoryQml.h"

#include "app/QmlTypes.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryQmlTypes()
{
    static const bool once = [] {
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
