/*
 * Binds a pressure-drop channel and a failure channel to their class ids, raises the failure as an
 * alert and charts the pressure drop. The constructor does all the wiring; afterwards each stored
 * change is fed into the chart storage. Validity follows the pressure drop alone, so a reported
 * failure raises its alert without making the device invalid.
 */
#include "entities/ventilation/live/AirPressureSensorObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

AirPressureSensorObject::AirPressureSensorObject(const Zir::Enginery* record, Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    using L = VentilationLayout::AirPressureSensor;
    const auto cls = [this](ClassId own) { return L::kind.of(type(), own); };
    function(m_pressureDrop, cls(L::pressureDrop));
    function(m_failure, cls(L::failure));
    m_storage.setParent(this);
    reader(m_storage, cls(L::chart));
    alert(m_failure, cls(L::failure), QStringLiteral("barEventsSensorFailure"));
    validBy(m_pressureDrop, cls(L::pressureDrop));
    // After the validity: every change of the value, an emptied one included, is charted.
    QObject::connect(
        &m_pressureDrop, &IStoredChannel::permanent, &m_pressureDrop,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_pressureDrop.stored(), time); },
        Qt::DirectConnection);
    referenceFromBirth();
}

AirPressureSensorObject::~AirPressureSensorObject() = default;

void AirPressureSensorObject::setController(IAlertController* controller)
{
    passController(controller);
}

ChartAssistant* AirPressureSensorObject::assistant(QObject* owner)
{
    // The storage gets this object along with the owner, because a new chart is built by
    // createAssistant() below.
    return m_storage.update(owner, this, QString());
}

ChartAssistant* AirPressureSensorObject::createAssistant(QObject* parent)
{
    // The class id comes back from m_storage, which keeps the chart on the one handed to reader()
    // in the constructor.
    return AirCharts::make(AirCharts::Kind::Pressure, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

} // namespace Vesk::Orvel::Logic::Entities
