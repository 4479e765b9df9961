#include "entities/generic/GenericQml.h"

#include "app/QmlTypes.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/ButtonParams.h"
#include "entities/generic/live/DashboardObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerGenericQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<ButtonObject>("ButtonObject");
        uncreatableMeta(ButtonParams::staticMetaObject, "ButtonParams");
        uncreatable<DashboardObject>("DashboardObject");
        // The button's two state descriptions reach QML as values of this type.
        qRegisterMetaType<ButtonParams>("Vesk::Orvel::Logic::Entities::ButtonParams");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
