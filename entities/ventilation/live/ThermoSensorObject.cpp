/*
 * Builds a temperature sensor whose class ids depend on its type: subtype() turns the type into a
 * kind, and each function looks up its own id by that kind. A temperature change updates the
 * validity first and then feeds the chart storage, while a failure only raises an alert.
 */
#include "entities/ventilation/live/ThermoSensorObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using ThermoSensorRow = VentilationLayout::ThermoSensor;

} // namespace

ThermoSensorObject::ThermoSensorObject(const Zir::Enginery* record, Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const int kind = subtype();
    function(m_temperature, ThermoSensorRow::temperature.of(kind));
    function(m_failure, ThermoSensorRow::failure.of(kind));
    m_storage.setParent(this);
    // The storage goes through reader(), which sets no parent, hence the line before. It is
    // registered third, after temperature and failure.
    reader(m_storage, ThermoSensorRow::chart.of(kind));
    alert(m_failure, ThermoSensorRow::failure.of(kind), QStringLiteral("barEventsSensorFailure"));
    // Qt runs direct connections in the order they were made, so this call has to stay above the
    // chart's connect.
    validBy(m_temperature, ThermoSensorRow::temperature.of(kind));
    // After the validity: every change of the value, an emptied one included, is charted.
    QObject::connect(
        &m_temperature, &IStoredChannel::permanent, &m_temperature,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_temperature.stored(), time); },
        Qt::DirectConnection);
    // The first reference registers the readers listed so far; one added after it would be missed.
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
    // The class id is read back from the storage, where reader() put it.
    return AirCharts::make(AirCharts::Kind::Temperature, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int ThermoSensorObject::subtype() const
{
    return ThermoSensorRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
