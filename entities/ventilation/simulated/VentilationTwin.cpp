/*
 * Wires a ventilation twin's function units to the session: the frame prepares them at
 * construction, listen() registers or withdraws them as the twin's reference count changes, and
 * initialItems() turns their current values into state announcements. Destruction first clears the
 * host's slot, then withdraws the units and the chart.
 */
#include "entities/ventilation/simulated/VentilationTwin.h"

#include "entities/core/tiers/TwinWire.h"
#include "packets/items/ItemBuilders.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

VentilationFrame::VentilationFrame(EngineryCouple& couple, VentilationFrameHost& host, std::initializer_list<Row> rows)
    : m_couple(couple)
    , m_host(host)
    , m_rows(rows)
{
    for (const Row& row : m_rows)
        if (row.kind == ReadOnly)
            row.unit->disableActions({Rozodu::Action::set, Rozodu::Action::reset});
    for (const Row& row : m_rows) {
        row.unit->setClsId(row.cls);
        row.unit->link(couple.navoManager());
        row.unit->setParent(&couple);
    }
    // Set last, so that reference counting finds a frame only once its rows are ready; until then
    // addRef() registers nothing and initialRozodu() returns an empty list.
    m_host.m_frame = this;
}

VentilationFrame::~VentilationFrame()
{
    // From here on the base's reference counting has no units to register.
    m_host.m_frame = nullptr;
    Twin::dropReaders(m_couple, units());
    // units() leaves the chart out, so its registration is taken back separately, under the
    // variable manager's mutex.
    if (m_chart.unit) {
        if (Synchronizer::INavoManager* manager = m_couple.navoManager()) {
            QMutexLocker lock(&manager->variableManager().mutex());
            m_couple.shutdown(m_chart.unit);
        }
    }
}

void VentilationFrame::adoptChart(const ChartRow& chart)
{
    m_chart = chart;
    if (!m_chart.unit)
        return;
    m_chart.unit->setClsId(m_chart.cls);
    m_chart.unit->setParent(&m_couple);
}

void answeredByTwin(Rozodu::LbkFUnitBase& unit)
{
    unit.setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
    unit.setAckDelay(10);
}

QVector<Rozodu::LbkFUnitBase*> VentilationFrame::units() const
{
    QVector<Rozodu::LbkFUnitBase*> list;
    list.reserve(m_rows.size());
    for (const Row& row : m_rows)
        list.append(row.unit);
    return list;
}

void VentilationFrame::listen(bool on)
{
    for (const Row& row : m_rows)
        on ? m_couple.listen(row.unit) : m_couple.shutdown(row.unit);
    if (m_chart.unit)
        on ? m_couple.listen(m_chart.unit) : m_couple.shutdown(m_chart.unit);
}

QVector<Rozodu::SynItem*> VentilationFrame::initialItems() const
{
    QVector<Rozodu::SynItem*> items;
    items.reserve(m_rows.size());
    // Values are read at the time of the call, so start values that a twin's constructor body
    // stores after the frame was built are included.
    for (const Row& row : m_rows) {
        // The units of this family hold enumerations written without a prefix, so a unit's
        // own get answer is the announcement's data.
        items.append(Rozodu::Detail::newItem(Rozodu::Action::state, m_couple.makeAddress(row.cls, false),
                                             row.unit->buildGetData()));
    }
    return items;
}

} // namespace Vesk::Orvel::Logic::Entities
