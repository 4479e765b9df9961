#include "entities/ventilation/live/DuctFanObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The fan's functions.
namespace DuctFanFunction {
enum : int {
    On = 1,
    Chart = 2,
    RunningTime = 11,
    ConverterFrequency = 12,
    ConverterAmperage = 13,
    VelocityLevel = 14,
    Overheat = AirScheme::Overheat,
    NoPressureDrop = AirScheme::NoPressureDrop,
};
} // namespace DuctFanFunction

} // namespace

DuctFanObject::DuctFanObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = direction() >= 0;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_on, cls(DuctFanFunction::On));
    function(m_runningTime, cls(DuctFanFunction::RunningTime));
    function(m_converterFrequency, cls(DuctFanFunction::ConverterFrequency));
    function(m_converterAmperage, cls(DuctFanFunction::ConverterAmperage));
    function(m_velocityLevel, cls(DuctFanFunction::VelocityLevel));
    function(m_overheat, cls(DuctFanFunction::Overheat));
    function(m_noPressureDrop, cls(DuctFanFunction::NoPressureDrop));
    m_storage.setParent(this);
    reader(m_storage, cls(DuctFanFunction::Chart));
    alert(m_overheat, cls(DuctFanFunction::Overheat), QStringLiteral("barEventsOverheat"));
    alert(m_noPressureDrop, cls(DuctFanFunction::NoPressureDrop), QStringLiteral("barEventsNoPressureDrop"));
    validBy(m_on, cls(DuctFanFunction::On));
    commanded(m_on, [this](const QVariant& v) { AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    // After the validity: every change of the state, an emptied one included, is charted, on
    // the chart's scale of 0 (off) to 100 (on).
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime& time) {
            const StoredValue<bool>& stored = m_on.stored();
            AirCharts::feedNumber(m_storage, stored.value() ? 100.0 : 0.0, stored.isValid(), time, stored.isEmpty());
        },
        Qt::DirectConnection);
    referenceFromBirth();
}

DuctFanObject::~DuctFanObject() = default;

void DuctFanObject::setController(IAlertController* controller)
{
    passController(controller);
}

ChartAssistant* DuctFanObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* DuctFanObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::OnOff, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int DuctFanObject::direction() const
{
    return AirScheme::sideOf(type(), Zir::EngineryType::InflowDuctFan, Zir::EngineryType::OutflowDuctFan);
}

} // namespace Vesk::Orvel::Logic::Entities
