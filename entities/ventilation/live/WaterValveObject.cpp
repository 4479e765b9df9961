/*
 * Binds the valve's position and its chart storage to the class ids that its circuit selects.
 * Commands leave through AirScheme, and each permanent signal of the position feeds the chart
 * storage with the stored value as it stands. Charts are handed out by assistant() and built by
 * createAssistant() under the storage's class id.
 */
#include "entities/ventilation/live/WaterValveObject.h"

#include "entities/ventilation/VentilationLayouts.h"
#include "entities/ventilation/live/AirCharts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using WaterValveRow = VentilationLayout::WaterValve;

} // namespace

WaterValveObject::WaterValveObject(const Zir::Enginery* record, Providers& providers,
                                   Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // A record of a type the class does not serve keeps every function at Unknown.
    const int kind = subtype();
    function(m_positionLevel, WaterValveRow::positionLevel.of(kind));
    m_storage.setParent(this);
    reader(m_storage, WaterValveRow::chart.of(kind));
    validBy(m_positionLevel, WaterValveRow::positionLevel.of(kind));
    commanded(m_positionLevel, [this](const QVariant& v) {
        // Sent as a word to match the unsigned short unit, without scaling: 50 percent is 5000.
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

// The constructor uses this as the index into the layout rows, so it must depend on nothing but
// type().
int WaterValveObject::subtype() const
{
    return WaterValveRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
