#pragma once

#include "history/demo/ChartResource.h"

#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class DuvovodazCouple;
class EngLbkResource;

// The demo resource of a simulated subsystem: a lighting subsystem at a location of 0 or more
// charts one of four stock series; otherwise the series is the weighted sum (lighting) or the
// average (climate) of its member devices' series, and each new member value moves its tail.
class SubgLbkResource : public ChartResource
{
    Q_OBJECT
public:
    // out, when given, is an unsigned int that receives the stock series' largest value.
    SubgLbkResource(DuvovodazCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, const NavoLbkFns* fns,
                    bool build, bool average, void* out);
    // Leaves every member, so none reports into it afterwards.
    ~SubgLbkResource() override;

    // A stock series reports its last value once and then ticks as a chart resource; an aggregate
    // does nothing.
    void startAutofilling(int ms) override;

    // The members' aggregate from their last points, recorded as the series' tail: it replaces a
    // last point of the same time, else it is appended. Invalid (value 0) when a member's last
    // point is invalid or its series is empty.
    LbkPoint UpdateTail(const QDateTime& time);

    // 0 "LightTotal", 1 "LightSensors", 2 "LightAttendance", 3 "LightPercentage": takes a copy of
    // that stock series and writes its largest value to out; false for any other kind.
    bool loadAltResource(int kind, void* out);

    // The four stock series, each read once per process; a missing file leaves one invalid point
    // at the application's start.
    static void loadAnnualVectors();
    static void loadSubgResource(const QString& path, LbkSeries& series, unsigned int& max);

    bool average() const { return m_average; }
    bool stock() const { return m_stock; }
    int memberCount() const { return m_members.size(); }
    const QVector<unsigned int>& weights() const { return m_weights; }

    // Called by a member resource that goes first.
    void unlinkMember(EngLbkResource* member);

private:
    bool m_average;
    bool m_stock = false;
    // Parallel lists; the series belong to the member resources.
    QVector<EngLbkResource*> m_memberResources;
    QVector<const LbkSeries*> m_members;
    QVector<unsigned int> m_weights;
};

} // namespace Vesk::Orvel::Logic::Entities
