/*
 * Publishes the generic devices and their description types to QML and to Qt's metatype system.
 * Device classes and the chart manager go in as uncreatable types, and the value descriptions go
 * in through their static meta-objects. Fully qualified metatype names follow for descriptions and
 * for lists of them. The work hangs on one function-local static, so repeated calls cost only a
 * check.
 */
#include "entities/generic/GenericQml.h"

#include "app/QmlTypes.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/ButtonParams.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/FormsParams.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerGenericQmlTypes()
{
    // The lambda runs while the static is initialised, which C++ does on the first call only; a
    // concurrent first call waits until it has finished.
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<ButtonObject>("ButtonObject");
        // A gadget is a plain value without a QObject base, so it is registered by its meta-object
        // instead of by class as the devices are.
        uncreatableMeta(ButtonParams::staticMetaObject, "ButtonParams");
        uncreatable<DashboardObject>("DashboardObject");
        uncreatable<EditorObject>("EditorObject");
        uncreatableMeta(FormsParams::staticMetaObject, "FormsParams");
        uncreatable<IndicatorObject>("IndicatorObject");
        uncreatableMeta(MetricParams::staticMetaObject, "MetricParams");
        uncreatableMeta(AlarmParams::staticMetaObject, "AlarmParams");
        uncreatable<MetricsAssistantMgr>("MetricsAssistantMgr");
        uncreatable<RegulatorObject>("RegulatorObject");
        uncreatableMeta(RegulatorParams::staticMetaObject, "RegulatorParams");
        uncreatable<SelectorObject>("SelectorObject");
        uncreatableMeta(ModeParams::staticMetaObject, "ModeParams");
        // The descriptions reach QML as values of these types, the lists of them as arrays.
        qRegisterMetaType<ButtonParams>("Vesk::Orvel::Logic::Entities::ButtonParams");
        // The names carry the full namespace because moc keeps a property's type as written, as in
        // ButtonObject's onParams.
        qRegisterMetaType<RegulatorParams>("Vesk::Orvel::Logic::Entities::RegulatorParams");
        qRegisterMetaType<MetricParams>("Vesk::Orvel::Logic::Entities::MetricParams");
        qRegisterMetaType<AlarmParams>("Vesk::Orvel::Logic::Entities::AlarmParams");
        qRegisterMetaType<ModeParams>("Vesk::Orvel::Logic::Entities::ModeParams");
        // A vector is a metatype of its own, separate from its element type, so registering
        // MetricParams does not cover a list of them.
        qRegisterMetaType<std::vector<MetricParams>>("std::vector<Vesk::Orvel::Logic::Entities::MetricParams>");
        qRegisterMetaType<std::vector<AlarmParams>>("std::vector<Vesk::Orvel::Logic::Entities::AlarmParams>");
        qRegisterMetaType<std::vector<MetricsAssistantMgr*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::MetricsAssistantMgr *>");
        qRegisterMetaType<std::vector<ModeParams>>("std::vector<Vesk::Orvel::Logic::Entities::ModeParams>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
