/*
 * Ties the pump's three value units and its chart unit to the layout rows of its subtype, then
 * routes each chart request from the chart unit to a demo resource built from the frame's chart
 * class and the on unit's class.
 */
#include "entities/ventilation/simulated/WaterPumpCouple.h"

#include "history/demo/EngLbkResource.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using WaterPumpRow = VentilationLayout::WaterPump;

} // namespace

WaterPumpCouple::WaterPumpCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this,
              {
                  {&m_on, WaterPumpRow::on.of(subtype())},
                  {&m_runningTime, WaterPumpRow::runningTime.of(subtype()), VentilationFrame::ReadOnly},
                  {&m_overheat, WaterPumpRow::overheat.of(subtype()), VentilationFrame::ReadOnly},
              },
              {&m_chart, WaterPumpRow::chart.of(subtype())})
{
    // Made in the body because it reads m_frame, which is declared after m_resource and so
    // initialised later.
    m_resource = new OnOffLbkResource(this, chartedEntries(int(m_frame.chart().cls), int(m_on.clsId())), true, true);
    connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this, &WaterPumpCouple::__chart);
    referenceFromBirth();
}

WaterPumpCouple::~WaterPumpCouple()
{
    delete m_resource;
    // Cleared so that the check in __chart drops a request arriving after the delete.
    m_resource = nullptr;
}

int WaterPumpCouple::subtype() const
{
    return WaterPumpRow::kinds.kindOf(type());
}

void WaterPumpCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

} // namespace Vesk::Orvel::Logic::Entities
