#include "entities/generic/GenericQml.h"

#include "app/QmlTypes.h"

namespace Vesk::Orvel::Logic::Entities {

void registerGenericQmlTypes()
{
    static const bool once = [] {
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
