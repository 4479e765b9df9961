#include "entities/ventilation/live/WaterValveObject.h"

#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The valve's functions: its position, its chart.
namespace WaterValveFunction {
enum : int {
    Position = 1,
    Chart = 2,
};
} // namespace WaterValveFunction

} // namespace

WaterValveObject::WaterValveObject(const Zir::Enginery* record, Providers& providers,
                                   Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const bool served = subtype() >= 0;
    const auto cls = [this, served](int number) {
        return served ? AirScheme::functionClass(type(), number) : Rozodu::ClassId::Unknown;
    };
    function(m_positionLevel, cls(WaterValveFunction::Position));
    m_storage.setParent(this);
    reader(m_storage, cls(WaterValveFunction::Chart));
    validBy(m_positionLevel, cls(WaterValveFunction::Position));
    commanded(m_positionLevel, [this](const QVariant& v) {
        AirScheme::sendWord(*this, Rozodu::ClassId::Enum(m_positionLevel.clsId()), v);
    });
    // After the validity: every change of the position, an emptied one included, is charted.
    QObject::connect(
        &m_positionLevel, &IStoredChannel::permanent, &m_positionLevel,
        [this](bool, const QDateTime& time) { AirCharts::feed(m_storage, m_positionLevel.stored(), time); },
        Qt::DirectConnection);
    referenceFromBirth();
}

WaterValveObject::~WaterValveObject() = default;

ChartAssistant* WaterValveObject::assistant(QObject* owner)
{
    return m_storage.update(owner, this, QString());
}

ChartAssistant* WaterValveObject::createAssistant(QObject* parent)
{
    return AirCharts::make(AirCharts::Kind::Level, parent, *this, Rozodu::ClassId::Enum(m_storage.clsId()));
}

int WaterValveObject::subtype() const
{
    return AirScheme::sideOf(type(), Zir::EngineryType::HeaterWaterValve, Zir::EngineryType::CoolerWaterValve);
}

} // namespace Vesk::Orvel::Logic::Entities
