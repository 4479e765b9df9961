/*
 * Wires a duct fan's channels to the class ids of its duct, sends on/off commands, raises two
 * alerts and charts the on/off state. One direction index, worked out once in the constructor,
 * picks the class id of every function from the same row. Only the on channel takes commands, and
 * it alone decides validity.
 */
#include "entities/ventilation/live/DuctFanObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using DuctFanRow = VentilationLayout::DuctFan;

} // namespace

DuctFanObject::DuctFanObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const int kind = direction();
    function(m_on, DuctFanRow::on.of(kind));
    function(m_runningTime, DuctFanRow::runningTime.of(kind));
    function(m_converterFrequency, DuctFanRow::converterFrequency.of(kind));
    function(m_converterAmperage, DuctFanRow::converterAmperage.of(kind));
    function(m_velocityLevel, DuctFanRow::velocityLevel.of(kind));
    function(m_overheat, DuctFanRow::overheat.of(kind));
    function(m_noPressureDrop, DuctFanRow::noPressureDrop.of(kind));
    m_storage.setParent(this);
    reader(m_storage, DuctFanRow::chart.of(kind));
    // Keep the overheat ahead of the missing pressure drop: the header promises that order for
    // setController(), which names neither alert itself.
    alert(m_overheat, DuctFanRow::overheat.of(kind), QStringLiteral("barEventsOverheat"));
    alert(m_noPressureDrop, DuctFanRow::noPressureDrop.of(kind), QStringLiteral("barEventsNoPressureDrop"));
    validBy(m_on, DuctFanRow::on.of(kind));
    // The class id is read when the command is written; Unknown sends nothing. A written 2 leaves
    // as true, while text that reads as no flag is not sent.
    commanded(m_on, [this](const QVariant& v) { AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    // After the validity: every change of the state, an emptied one included, is charted, on
    // the chart's scale of 0 (off) to 100 (on).
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime& time) {
            // An emptied state still yields a number, 0 or 100, so validity and emptiness travel
            // beside it to keep it apart from a real off or on.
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
    return DuctFanRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
