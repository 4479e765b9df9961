#include "entities/security/SecurityQml.h"

#include "app/QmlTypes.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityQmlTypes()
{
    static const bool once = [] {
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
