#include "entities/ventilation/live/DuctHumiditySensorObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The sensor's functions: its measured value, its chart, the failure of its sensor.
namespace HumiditySensorFunction {
enum : int {
    Value = 1,
    Chart = 2,
    Failure = 3,
};
} // namespace HumiditySensorFunction

} // namespace

DuctHumiditySensorObject::DuctHumiditySensorObject(const Zir::Enginery* record, Providers& providers,
                                                   Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = type() == Zir::EngineryType::DuctHumiditySensor;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_humidity, cls(HumiditySensorFunction::Value));
    function(m_failure, cls(HumiditySensorFunction::Failure));
    m_storage.setParent(this);
    reader(m_storage, cls(HumiditySensorFunction::Chart));
    alert(m_failure, cls(HumiditySensorFunction::Failure), QStringLiteral("barEventsSensorFailure"));
    validBy(m_humidity, cls(HumiditySensorFunction::Value));
    // After the validity: every change of the value, an emptied one included, is charted.
    QObject::connect(
        &m_humidity, &IStoredChannel::permanent, &m_humidity,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_humidity.stored(), time); },
        Qt::DirectConnection);
    referenceFromBirth();
}

DuctHumiditySensorObject::~DuctHumiditySensorObject() = default;

void DuctHumiditySensorObject::setController(IAlertController* controller)
{
    passController(controller);
}

ChartAssistant* DuctHumiditySensorObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* DuctHumiditySensorObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::Level, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

} // namespace Vesk::Orvel::Logic::Entities
