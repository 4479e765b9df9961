#include "entities/ventilation/live/AirValveObject.h"

#include "entities/ventilation/live/AirCharts.h"
#include "packets/enums/MotionFlapCommand.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The flap's functions: its motion, its position, its chart.
namespace AirValveFunction {
enum : int {
    Motion = 1,
    Position = 2,
    Chart = 3,
};
} // namespace AirValveFunction

} // namespace

AirValveObject::AirValveObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = direction() >= 0;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_motion, cls(AirValveFunction::Motion));
    function(m_positionLevel, cls(AirValveFunction::Position));
    m_storage.setParent(this);
    reader(m_storage, cls(AirValveFunction::Chart));
    validBy(m_motion, cls(AirValveFunction::Motion));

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
    return AirScheme::sideOf(type(), Zir::EngineryType::InflowAirValve, Zir::EngineryType::OutflowAirValve);
}

} // namespace Vesk::Orvel::Logic::Entities
