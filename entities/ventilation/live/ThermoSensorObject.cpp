#include "entities/ventilation/live/ThermoSensorObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The sensor's functions: its measured value, its chart, the failure of its sensor.
namespace ThermoSensorFunction {
enum : int {
    Value = 1,
    Chart = 2,
    Failure = 3,
};
} // namespace ThermoSensorFunction

} // namespace

ThermoSensorObject::ThermoSensorObject(const Zir::Enginery* record, Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = subtype() >= 0;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_temperature, cls(ThermoSensorFunction::Value));
    function(m_failure, cls(ThermoSensorFunction::Failure));
    m_storage.setParent(this);
    reader(m_storage, cls(ThermoSensorFunction::Chart));
    alert(m_failure, cls(ThermoSensorFunction::Failure), QStringLiteral("barEventsSensorFailure"));
    validBy(m_temperature, cls(ThermoSensorFunction::Value));
    // After the validity: every change of the value, an emptied one included, is charted.
    QObject::connect(
        &m_temperature, &IStoredChannel::permanent, &m_temperature,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_temperature.stored(), time); },
        Qt::DirectConnection);
    referenceFromBirth();
}

ThermoSensorObject::~ThermoSensorObject() = default;

void ThermoSensorObject::setController(IAlertController* controller)
{
    passController(controller);
}

ChartAssistant* ThermoSensorObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* ThermoSensorObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::Temperature, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int ThermoSensorObject::subtype() const
{
    return AirScheme::sideOf(type(), Zir::EngineryType::DuctTemperatureSensor,
                             Zir::EngineryType::ImmersionTemperatureSensor);
}

} // namespace Vesk::Orvel::Logic::Entities
