#pragma once

#include "app/channels/StoredValue.h"
#include "history/demo/LoopbackResource.h"
#include "model/chart/ChartRequest.h"
#include "sync/variables/Variable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRunnable>
#include <QScopedPointer>
#include <QTimer>
#include <QUuid>
#include <QVector>

class QFile;

namespace Vesk::Orvel::Zir {
class TimeBlocks;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// The application's clock where it runs, the system's otherwise: its start and now.
QDateTime demoClockStart();
QDateTime demoClockNow();

// One point of a demo series, in the stored unit of the function it charts.
using LbkPoint = StoredValueBase<unsigned int>;
// Ascending by time stamp; equal time stamps are allowed.
using LbkSeries = QVector<LbkPoint>;

// A demo data resource with one series and a current value: it answers chart requests from the
// series on the global thread pool and reports its current value to the client, optionally
// driven by its own periodic tick.
class ChartResource : public LoopbackResource
{
    Q_OBJECT
public:
    // The value function of a resource class: a physical value to the stored unsigned value.
    struct NavoLbkFns
    {
        unsigned int (*fromPhysical)(double);
    };

    ChartResource(EquipmentShell* owner, const LoopbackEntries& entries, bool useJSONPacket, const NavoLbkFns* fns);
    ~ChartResource() override;

    // Arms the tick when the current entry is the resource's own.
    void startAutofilling(int ms) override;
    // Starts one answer on the global pool; nothing without a chart entry.
    void sendWrite(const QUuid& key, const QJsonObject& request) override;
    // The delay before the tick after now; the autofilling interval here.
    virtual int getNextTimeout(const QDateTime& now);
    // What one tick does; nothing here.
    virtual void onSingleShot(const QDateTime& now);
    // Stores and reports a current value without recording it.
    virtual void setCurrentValue(const LbkPoint& point);
    // Records (appends) and reports a current value when the current entry is the resource's own.
    virtual void fillCurrentValue(const LbkPoint& point);

    bool useJSONPacket() const { return m_useJSONPacket; }
    // The autofilling period in ms; -1 until the first tick is queued.
    int interval() const { return m_interval; }
    const NavoLbkFns* fns() const { return m_fns; }
    const LbkPoint& current() const { return m_current; }
    EquipmentShell* owner() const;
    // The tick timer, single shot; exposed so its arming can be checked.
    const QTimer& tickTimer() const { return m_tick; }

    // The value of a valid point, else def.
    static int queryValue(const LbkPoint& point, int def);
    // The order of every search over a series: a earlier than b.
    static bool lessV(const LbkPoint& a, const LbkPoint& b);

    // Appends under the lock; no sorting, no bound.
    void append(const LbkPoint& point);
    // A copy under the lock: shared, so it costs one reference.
    LbkSeries series() const;
    // The series itself, for readers on the owner's thread (where it changes) only.
    const LbkSeries& seriesRef() const { return m_series; }
    // The points with start <= time <= end; last receives the value of the point just before the
    // range (def when that point is invalid) and stays empty when the range opens the series.
    LbkSeries selectRangeNLast(const QDateTime& start, const QDateTime& end, int def, QScopedPointer<int>& last) const;
    static LbkSeries selectRangeNLast(const LbkSeries& series, const QDateTime& start, const QDateTime& end, int def,
                                      QScopedPointer<int>& last);

    // The legacy variable owner id * 256 + index, without value.
    static Synchronizer::Variable buildInvVariable(const EquipmentShell* owner, int index);
    // The same id with the object as compact JSON text (a string value).
    static Synchronizer::Variable buildJsonVariable(const EquipmentShell* owner, int index, const QJsonObject& object);

    // Appends the file's points to series, moved in time so that the last one lands on the
    // application's start.
    static void load(QFile& file, LbkSeries& series);

    // Arms the next tick after ms (coarse beyond 1999 ms, precise up to it); nothing for ms <= 0.
    void queueNext(int ms);

protected:
    // Replaces the whole series under the lock (the concrete classes fill it at construction).
    void setSeries(const LbkSeries& series);

    // Changed only under m_mutex, on the owner's thread.
    LbkSeries m_series;

private Q_SLOTS:
    void tick();

private:
    bool m_useJSONPacket;
    int m_interval = -1;
    const NavoLbkFns* m_fns;
    LbkPoint m_current;
    QTimer m_tick;
};

// One chart answer built on a pool thread from the resource's series as it was when the request
// came, and replied on the owner's thread. The job holds its own copy of the series, so it never
// reads the resource again; the reply takes the job over and frees it, also when the owner has
// gone meanwhile.
class ChartDataSet : public QRunnable
{
public:
    // The marker of a missing value inside the builder.
    static constexpr int NoValue = -991999399;

    ChartDataSet(EquipmentShell* owner, const ChartResource* resource, int outId, const QUuid& key,
                 const QJsonObject& request);
    ~ChartDataSet() override;

    void run() override;
    QJsonObject buildJsonAnswer() const;

    static void insertBlock(Zir::TimeBlocks* blocks, int len, int num, int frst, int last, int min, double avg, int max,
                            const QDateTime& time);
    // The end of the interval that starts at t: t + step, or end when less than a step would be
    // left after that.
    static QDateTime makeStep(const QDateTime& t, const QDateTime& end, qint64 step);

private:
    void reply(const QJsonObject& answer);

    EquipmentShell* m_owner;
    bool m_useJSONPacket;
    std::shared_ptr<ReplyGate> m_gate;
    LbkSeries m_series;
    int m_outId;
    QUuid m_key;
    Zir::ChartRequest m_request;
};

} // namespace Vesk::Orvel::Logic::Entities
