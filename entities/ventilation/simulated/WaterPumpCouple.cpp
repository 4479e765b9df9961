#include "entities/ventilation/simulated/WaterPumpCouple.h"

#include "history/demo/EngLbkResource.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Rozodu::ClassId;

int pumpSubtypeOf(Zir::EngineryType::Enum type)
{
    return kindOf(type, Zir::EngineryType::HeaterWaterPump, Zir::EngineryType::CoolerWaterPump);
}

} // namespace

WaterPumpCouple::WaterPumpCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this,
              {
                  {&m_on, byKind(pumpSubtypeOf(type()), ClassId::HeaterWaterPump_On, ClassId::CoolerWaterPump_On)},
                  {&m_runningTime,
                   byKind(pumpSubtypeOf(type()), ClassId::HeaterWaterPump_RunningTime, ClassId::CoolerWaterPump_RunningTime),
                   VentilationFrame::ReadOnly},
                  {&m_overheat,
                   byKind(pumpSubtypeOf(type()), ClassId::HeaterWaterPump_Overheat, ClassId::CoolerWaterPump_Overheat),
                   VentilationFrame::ReadOnly},
              },
              {&m_chart, byKind(pumpSubtypeOf(type()), ClassId::HeaterWaterPump_Chart, ClassId::CoolerWaterPump_Chart)})
{
    m_resource = new OnOffLbkResource(this, chartedEntries(int(m_frame.chart().cls), int(m_on.clsId())), true, true);
    connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this, &WaterPumpCouple::__chart);
    referenceFromBirth();
}

WaterPumpCouple::~WaterPumpCouple()
{
    delete m_resource;
    m_resource = nullptr;
}

int WaterPumpCouple::subtype() const
{
    return pumpSubtypeOf(type());
}

void WaterPumpCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

} // namespace Vesk::Orvel::Logic::Entities
