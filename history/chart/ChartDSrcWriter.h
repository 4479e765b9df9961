#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QUuid>
#include <QVector>

#include <map>

#include "app/channels/StoredValue.h"
#include "model/chart/ChartRequest.h"
#include "model/chart/TimeBlocks.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartDSrcReader;
class IChartView;

// Orders date-times with the null and invalid ones first, so that a sample without time stamp
// sorts before every real one.
struct ChartTimeLess
{
    bool operator()(const QDateTime& a, const QDateTime& b) const;
};

// The live samples of the step that is not closed yet. Never empty.
class TimeBlockLocal : public QObject
{
public:
    explicit TimeBlockLocal(const StoredValueBase<double>& sample, QObject* parent = nullptr);

    // Stores the sample under its time stamp, replacing one with the same time.
    void feed(const StoredValueBase<double>& sample);
    // Drops every sample older than this one, then stores it.
    void cut(const StoredValueBase<double>& sample);

    QDateTime firstTime() const { return m_samples.begin()->first; }
    const StoredValueBase<double>& latest() const { return m_samples.rbegin()->second; }
    int size() const { return int(m_samples.size()); }

private:
    std::map<QDateTime, StoredValueBase<double>, ChartTimeLess> m_samples;
};

// The series one chart view draws for one device function, kept filled from chart answers and
// live values.
class ChartDSrcWriter : public QObject
{
    Q_OBJECT
public:
    using Slot = QPair<QDateTime, QDateTime>;
    using Slots = QVector<Slot>;

    struct QueryHandle
    {
        int pending = 0;
        Slots ranges; // asked for so far, ascending
        QDateTime lowerLimit;
        QDateTime upperLimit;
    };

    ChartDSrcWriter(QObject* view, ChartDSrcReader* reader, const QUuid& key, const StoredValueBase<double>& current);
    ~ChartDSrcWriter() override;

    IChartView* chartIView() const;
    QSharedPointer<Zir::TimeBlocks> getBlocks() const { return m_blocks; }
    qint64 getStepSize() const { return m_stepSize; }
    int getBaselineType() const { return m_baselineType; }
    void setBaselineType(int type) { m_baselineType = type; }
    QUuid key() const { return m_key; }

    void initChart();
    void resetChart();
    void exitChart();

    void append(const StoredValueBase<double>& value);
    void updateData(const QJsonObject& blocks, const QDateTime& time);
    void updateUpper();
    void send(const Zir::ChartRequest& request);
    Zir::ChartRequest prepare(const QDateTime& first, const QDateTime& last, unsigned count, bool open) const;

    // What the writer has asked for and expects, for those who watch it.
    const QList<QueryHandle>& queries() const { return m_queries; }
    qint64 timeShift() const { return m_timeShift; }
    int tickInterval() const { return m_tickInterval; }
    bool isPaused() const { return m_paused; }
    const QTimer& tickTimer() const { return m_tickTimer; }
    const TimeBlockLocal* openSlot() const { return m_openSlot; }
    QDateTime lastTime() const { return m_lastTime; }

    // Slot arithmetic of the scroll planning.
    static void cutLSlots(Slots& list, QDateTime& t);
    static void cutRSlots(Slots& list, QDateTime& t);
    static Slots remainder(const Slot& range, const Slots& list);

    // The local present; the clock's when there is one, the system's otherwise.
    static QDateTime now();

signals:
    void timeBlocksChanged();

public slots:
    void tickChart();
    void setPause(bool paused);
    void chartMoved(bool, bool);
    void intervalChanged(bool open);

private:
    struct Sizes
    {
        bool usable = false;
        qint64 g = 0;       // four view ranges, ms
        qint64 h = 0;       // three view ranges, ms
        double points = 0;  // points of g
        qint64 step = 0;    // ms per point, at least 1
        int tick = 0;       // ms per pixel, at least 1
    };
    Sizes sizes() const;
    unsigned countOf(const Sizes& s, const QDateTime& first, const QDateTime& last) const;
    bool sendRange(const Sizes& s, const QDateTime& first, const QDateTime& last, bool open);
    void stopTicks();
    void startTicks();
    void convert(Zir::TimeBlock& block) const;
    void setUpper(Zir::TimeBlock& block) const;
    void appendTailBlock(const QDateTime& t);
    void appendTimeBlock(const QDateTime& time);
    void buildNextBlock(const QDateTime& t, QDateTime stepEnd);
    void closeStepIfDue(const QDateTime& t);

    int m_baselineType = 0;
    QPointer<ChartDSrcReader> m_reader;
    QUuid m_key;
    bool m_paused = false;
    int m_tickInterval = 0;
    QTimer m_tickTimer;
    qint64 m_timeShift = 0;
    qint64 m_stepSize = 0;
    TimeBlockLocal* m_openSlot = nullptr;
    QSharedPointer<Zir::TimeBlocks> m_blocks;
    QList<QueryHandle> m_queries;
    QDateTime m_lastTime;
    QMetaObject::Connection m_tickConnection;
    QMetaObject::Connection m_movedConnection;
    QMetaObject::Connection m_intervalConnection;
};

} // namespace Vesk::Orvel::Logic::Entities
