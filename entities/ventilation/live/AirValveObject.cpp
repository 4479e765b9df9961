#include "entities/ventilation/live/AirValveObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"
#include "packets/enums/MotionFlapCommand.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using AirValveRow = VentilationLayout::AirValve;

} // namespace

AirValveObject::AirValveObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const int kind = direction();
    function(m_motion, AirValveRow::motion.of(kind));
    function(m_positionLevel, AirValveRow::positionLevel.of(kind));
    m_storage.setParent(this);
    reader(m_storage, AirValveRow::chart.of(kind));
    validBy(m_motion, AirValveRow::motion.of(kind));

    // Written with a command, whatever state the channel shows: the command leaves by key name,
    // "Open" or "Close".
    commanded(m_motion, [this](const QVariant& v) {
        AirScheme::sendEnum<Rozodu::MotionFlapCommand::Enum>(*this, Rozodu::ClassId::Enum(m_motion.clsId()), v);
    });
    commanded(m_positionLevel, [this](const QVariant& v) {
        AirScheme::sendWord(*this, Rozodu::ClassId::Enum(m_positionLevel.clsId()), v);
    });

    // The chart follows the position, the validity the motion.
    QObject::connect(
        &m_positionLevel, &IStoredChannel::permanent, &m_positionLevel,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_positionLevel.stored(), time); },
        Qt::DirectConnection);
    referenceFromBirth();
}

AirValveObject::~AirValveObject() = default;

ChartAssistant* AirValveObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* AirValveObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::Level, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int AirValveObject::direction() const
{
    return AirValveRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
