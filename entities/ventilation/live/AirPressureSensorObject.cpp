#include "entities/ventilation/live/AirPressureSensorObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The sensor's functions: its measured value, its chart, the failure of its sensor.
namespace PressureSensorFunction {
enum : int {
    Value = 1,
    Chart = 2,
    Failure = 3,
};
} // namespace PressureSensorFunction

} // namespace

AirPressureSensorObject::AirPressureSensorObject(const Zir::Enginery* record, Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = type() == Zir::EngineryType::AirDifferentialPressureSensor;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_pressureDrop, cls(PressureSensorFunction::Value));
    function(m_failure, cls(PressureSensorFunction::Failure));
    m_storage.setParent(this);
    reader(m_storage, cls(PressureSensorFunction::Chart));
    alert(m_failure, cls(PressureSensorFunction::Failure), QStringLiteral("barEventsSensorFailure"));
    validBy(m_pressureDrop, cls(PressureSensorFunction::Value));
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
    return m_storage.update(owner, this, QString());
}

ChartAssistant* AirPressureSensorObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::Pressure, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

} // namespace Vesk::Orvel::Logic::Entities
