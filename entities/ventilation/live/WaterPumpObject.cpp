#include "entities/ventilation/live/WaterPumpObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The pump's functions beyond its alarm: switching, its chart, its running time.
namespace WaterPumpFunction {
enum : int {
    On = 1,
    Chart = 2,
    RunningTime = 11,
};
} // namespace WaterPumpFunction

// The chart's scale of an on/off state.
constexpr double kChartOff = 0.0;
constexpr double kChartOn = 100.0;

} // namespace

WaterPumpObject::WaterPumpObject(const Zir::Enginery* record, Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = subtype() >= 0;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_on, cls(WaterPumpFunction::On));
    function(m_runningTime, cls(WaterPumpFunction::RunningTime));
    function(m_overheat, cls(AirScheme::Overheat));
    m_storage.setParent(this);
    reader(m_storage, cls(WaterPumpFunction::Chart));
    alert(m_overheat, cls(AirScheme::Overheat), QStringLiteral("barEventsOverheat"));
    validBy(m_on, cls(WaterPumpFunction::On));

    commanded(m_on, [this](const QVariant& v) {
        AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v);
    });

    // After the validity: the chart's current point follows the on state.
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime& time) {
            const StoredValue<bool>& stored = m_on.stored();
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
    return AirCharts::make(AirCharts::Kind::OnOff, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int WaterPumpObject::subtype() const
{
    return AirScheme::sideOf(type(), Zir::EngineryType::HeaterWaterPump, Zir::EngineryType::CoolerWaterPump);
}

} // namespace Vesk::Orvel::Logic::Entities
