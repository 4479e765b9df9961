/*
 * Binds a humidity channel and a failure channel to their class ids, raises the failure as an
 * alert and charts the humidity. A change of the humidity goes to the chart storage within the
 * signal that reports it, and charts are made when an owner asks for one.
 */
#include "entities/ventilation/live/DuctHumiditySensorObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

DuctHumiditySensorObject::DuctHumiditySensorObject(const Zir::Enginery* record, Providers& providers,
                                                   Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    using L = VentilationLayout::DuctHumiditySensor;
    const auto cls = [this](ClassId own) { return L::kind.of(type(), own); };
    function(m_humidity, cls(L::humidity));
    function(m_failure, cls(L::failure));
    m_storage.setParent(this);
    reader(m_storage, cls(L::chart));
    alert(m_failure, cls(L::failure), QStringLiteral("barEventsSensorFailure"));
    // The failure is left out here on purpose of the validity rule: a failed sensor with a valid
    // humidity still counts as valid.
    validBy(m_humidity, cls(L::humidity));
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
    // The Level kind suits a value in hundredths of a percent, as with the valve's position: a
    // stored 4550 stands for 45.5 percent.
    return AirCharts::make(AirCharts::Kind::Level, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

} // namespace Vesk::Orvel::Logic::Entities
