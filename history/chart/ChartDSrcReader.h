#pragma once

// The reader sends its writers' requests through its QObject parent, taken as a
// Zir::IChartRequester (model/chart/IChartRequester.h); the chart assistant is that parent and
// implements it, so no further interface sits between the two.

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUuid>

#include "app/ChartProxies.h"
#include "app/channels/StoredValue.h"
#include "sync/session/PendingSession.h"

namespace Vesk::Orvel::Zir {
class IChartRequester;
}

namespace Vesk::Orvel::Logic::Entities {

class ChartDSrcWriter;
class IChartView;

// The value source of one charted device function: how its values are shown, its current
// value in display units, and one writer per chart view that shows it.
class ChartDSrcReader : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "ChartDSrcReader uncreatable")
    Q_PROPERTY(Type dataType READ dataType CONSTANT)
    Q_PROPERTY(int dataPrec READ dataPrec CONSTANT)
    Q_PROPERTY(QString dataUnits READ dataUnits CONSTANT)
public:
    enum Type : quint8 { NULLT = 0, BOOL = 1, DOUBLE = 2, PERCENT = 3 };
    Q_ENUM(Type)

    struct DataSrcPrms
    {
        Type type = NULLT;
        int precision = 0;
        QString units;
    };

    struct DataSrcFns
    {
        // A value as it travels in answers and live values, in display units.
        double (*value)(double) = nullptr;
        // The upper line of a block from its average, the reference and the baseline type;
        // null when the source draws none.
        double (*upper)(double value, double reference, int baselineType) = nullptr;
    };

    ChartDSrcReader(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference);
    ~ChartDSrcReader() override;

    Type dataType() const { return m_prms.type; }
    int dataPrec() const { return m_prms.precision; }
    QString dataUnits() const { return m_prms.units; }

    // The parent as the requester the writers send through; null when it is none.
    Zir::IChartRequester* sender() const;
    // The handler of "candles" answers in "json" and of live values.
    System::JsonChartProxy* jsonChartProxy() { return &m_jsonProxy; }

    double makeValue(double value) const;
    bool hasUpper() const { return m_fns.upper != nullptr; }
    // Only meaningful when hasUpper(); a null reference counts as 0.
    double makeUpper(double value, int baselineType) const;
    bool sessionStateIsValid() const { return m_sessionState == Synchronizer::PendingSession::Ready; }
    const StoredValueBase<double>& currentValue() const { return m_current; }
    // The entity that owns the reference is going away: upper lines count it as 0 from now on.
    void dropReference() { m_reference = nullptr; }

    // A new writer for the view, a QObject child of it; null for a view already attached or
    // an object that is no chart view.
    ChartDSrcWriter* setChartView(QObject* view);
    bool unsetChartView(QObject* view);
    void initChart(ChartDSrcWriter* writer);
    void exitChart(ChartDSrcWriter* writer);
    // The writer of an attached view, or null.
    ChartDSrcWriter* writer(QObject* view) const;
    int writerCount() const { return m_writers.size(); }

    Q_INVOKABLE int getBaselineType(QObject* view) const;
    Q_INVOKABLE void setBaselineType(QObject* view, int type);

    // Hooks of the typed sources: after a scroll or a first answer, and after a baseline change.
    virtual void updateChartWndExtraData(IChartView* view) = 0;
    virtual void baseLineTypeChanged(IChartView* view) = 0;

signals:
    void setPause(bool paused);

public slots:
    void onSessionStateChanged(Vesk::Orvel::Synchronizer::PendingSession::State state);

private slots:
    void updateHistory(const QJsonObject& blocks, const QDateTime& time, const QUuid& key);
    void updateCurrent(const QPair<qreal,bool>& value, const QDateTime& time, bool reset);

protected:
    // The writer of an attached view, or null; logs why not for the baseline operations.
    ChartDSrcWriter* writerFor(QObject* view, bool logFailure) const;
    double* reference() const { return m_reference; }

private:
    void forget(const QUuid& key);

    DataSrcPrms m_prms;
    // A copy of the two pointers: a caller's temporary record cannot leave them dangling.
    DataSrcFns m_fns;
    double* m_reference = nullptr;
    QMap<const IChartView*, QUuid> m_views;
    QMap<QUuid, QPointer<ChartDSrcWriter>> m_writers;
    QMap<QUuid, QMetaObject::Connection> m_pauseConnections;
    StoredValueBase<double> m_current;
    int m_sessionState = Synchronizer::PendingSession::Idle;
    System::JsonChartProxy m_jsonProxy;
};

} // namespace Vesk::Orvel::Logic::Entities
