#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/ventilation/VentilationLayouts.h"
#include "history/demo/LoopbackResource.h"
#include "packets/classid/ClassId.h"

#include <QVector>

#include <initializer_list>

namespace Vesk::Orvel::Rozodu {
class LbkDataSetFUnit;
class LbkFUnitBase;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class VentilationFrame;

// The slot through which a ventilation twin's base finds the frame of its most-derived class.
class VentilationFrameHost
{
protected:
    VentilationFrame* ventilationFrame() const { return m_frame; }

private:
    friend class VentilationFrame;
    VentilationFrame* m_frame = nullptr;
};

// The table of a ventilation twin: its function units in declaration order with their class
// ids. Declared as the twin's last member, after the units it lists, so that it is built once
// they exist and goes before they do. Building it refuses set and reset on the read-only rows
// and gives every unit, in table order, its class id, the session manager as writer and the
// twin as parent, so that the units follow the twin to the gateway's thread. Going, it takes the units' reader registrations back under the
// session's lock.
class VentilationFrame
{
public:
    enum Kind {
        Settable, // answers get, set, reset and run
        ReadOnly, // a shown value or an alert: set and reset refused
    };

    struct Row
    {
        Rozodu::LbkFUnitBase* unit;
        Rozodu::ClassId::Enum cls;
        Kind kind = Settable;
    };

    // The chart function: a unit of its own kind, answering through the twin's demo resource.
    // It is registered after the table's rows and never announced.
    struct ChartRow
    {
        Rozodu::LbkDataSetFUnit* unit = nullptr;
        Rozodu::ClassId::Enum cls = Rozodu::ClassId::Unknown;
    };

    template<class Couple>
    VentilationFrame(Couple& couple, std::initializer_list<Row> rows)
        : VentilationFrame(static_cast<EngineryCouple&>(couple), static_cast<VentilationFrameHost&>(couple), rows)
    {
    }
    // A table closed by its chart function. The chart unit gets its class id and the twin as
    // parent, like every other unit, so the whole twin moves to the gateway's thread.
    template<class Couple>
    VentilationFrame(Couple& couple, std::initializer_list<Row> rows, const ChartRow& chart)
        : VentilationFrame(couple, rows)
    {
        adoptChart(chart);
    }
    VentilationFrame(EngineryCouple& couple, VentilationFrameHost& host, std::initializer_list<Row> rows);
    ~VentilationFrame();
    VentilationFrame(const VentilationFrame&) = delete;
    VentilationFrame& operator=(const VentilationFrame&) = delete;

    const QVector<Row>& rows() const { return m_rows; }
    // The chart function; a null unit when the twin has none.
    const ChartRow& chart() const { return m_chart; }
    QVector<Rozodu::LbkFUnitBase*> units() const;

    // Registers (on) or takes back every unit, chart included, in table order, keyed by
    // (entity id, class id).
    void listen(bool on);
    // One state item per unit but the chart, in table order: a fresh key, now, the address
    // without a path and the unit's current value (enumerators with their whole key name).
    QVector<Rozodu::SynItem*> initialItems() const;

private:
    void adoptChart(const ChartRow& chart);

    EngineryCouple& m_couple;
    VentilationFrameHost& m_host;
    QVector<Row> m_rows;
    ChartRow m_chart;
};

// A function whose twin answers it: the unit acknowledges after 10 ms and leaves the state to
// the twin (answer mode 1).
void answeredByTwin(Rozodu::LbkFUnitBase& unit);

// The channel table of a charted twin's demo resource: chart requests in and answers out on
// the chart's class id, and the current value its own (nothing commands it) on currentCls.
inline LoopbackEntries chartedEntries(int chartCls, int currentCls)
{
    LoopbackEntries entries;
    entries.insert(ChartEntry, qMakePair(chartCls, chartCls));
    entries.insert(CurrentEntry, qMakePair(-1, currentCls));
    return entries;
}

// Base of every ventilation device twin: what the twins do alike lives here, so that a twin
// is its units, its table and the start values it stores. A ventilation twin speaks items
// only, whatever the demo's protocol option says; it has no active flag of its own and
// publishes no legacy variables. Subscribed from birth: the most-derived constructor ends with
// referenceFromBirth(), after its start values and connections.
template<class A>
class VentilationCplTemplate : public EngineryCplTemplate<A, void>, public VentilationFrameHost
{
public:
    using EngineryCplTemplate<A, void>::EngineryCplTemplate;

    int addRef() override
    {
        const int count = EngineryCplTemplate<A, void>::addRef();
        if (count == 1 && ventilationFrame())
            ventilationFrame()->listen(true);
        return count;
    }

    int release() override
    {
        const int count = EngineryCplTemplate<A, void>::release();
        if (count == 0 && ventilationFrame())
            ventilationFrame()->listen(false);
        return count;
    }

    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override
    {
        return ventilationFrame() ? ventilationFrame()->initialItems() : QVector<Rozodu::SynItem*>();
    }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
};

} // namespace Vesk::Orvel::Logic::Entities
