/*
 * Binds the pump's functions and its chart storage to the class ids that its circuit selects, then
 * wires two paths. A command on the on unit goes out through AirScheme as a flag, and a permanent
 * signal of the same unit becomes a chart point. Charts are handed out by assistant() through the
 * storage and built by createAssistant().
 */
#include "entities/ventilation/live/WaterPumpObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using WaterPumpRow = VentilationLayout::WaterPump;

// The chart's scale of an on/off state.
constexpr double kChartOff = 0.0;
constexpr double kChartOn = 100.0;

} // namespace

WaterPumpObject::WaterPumpObject(const Zir::Enginery* record, Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const int kind = subtype();
    function(m_on, WaterPumpRow::on.of(kind));
    function(m_runningTime, WaterPumpRow::runningTime.of(kind));
    function(m_overheat, WaterPumpRow::overheat.of(kind));
    m_storage.setParent(this);
    reader(m_storage, WaterPumpRow::chart.of(kind));
    alert(m_overheat, WaterPumpRow::overheat.of(kind), QStringLiteral("barEventsOverheat"));
    validBy(m_on, WaterPumpRow::on.of(kind));

    commanded(m_on, [this](const QVariant& v) {
        AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v);
    });

    // After the validity: the chart's current point follows the on state.
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime& time) {
            const StoredValue<bool>& stored = m_on.stored();
            // The flags travel with the number, because an invalid or empty value still yields 0
            // or 100 here. A valid true is charted as 100.0, a valid false as 0.0.
            AirCharts::feedNumber(m_storage, stored.value() ? kChartOn : kChartOff, stored.isValid(), time,
                                  stored.isEmpty());
        },
        Qt::DirectConnection);
    referenceFromBirth();
}

WaterPumpObject::~WaterPumpObject() = default;

void WaterPumpObject::setController(IAlertController* controller)
{
    passController(controller);
}

ChartAssistant* WaterPumpObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* WaterPumpObject::createAssistant(QObject* parent)
{
    // The chart is tied to the storage's class id, not to that of m_on, which only supplies the
    // points.
    return AirCharts::make(AirCharts::Kind::OnOff, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int WaterPumpObject::subtype() const
{
    return WaterPumpRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
