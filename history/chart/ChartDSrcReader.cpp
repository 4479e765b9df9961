/*
 * Spreads the values of one charted function over the chart views that show it. setChartView()
 * gives a view its writer under a fresh key, and initChart() then ties that writer to the pause
 * signal and starts its requests. Answers come in through updateHistory() and live values through
 * updateCurrent(); both go on to the writers, which turn back to this object for value conversion
 * and for the requester. m_views and m_writers are filled and emptied together, so a view found in
 * the first has its key in the second.
 */
#include "history/chart/ChartDSrcReader.h"

#include "app/ErrorBoundary.h"
#include "history/HistoryLog.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartView.h"
#include "model/chart/IChartRequester.h"

namespace Vesk::Orvel::Logic::Entities {

ChartDSrcReader::ChartDSrcReader(QObject* parent, const DataSrcPrms& prms, const DataSrcFns& fns, double* reference)
    : QObject(parent)
    , m_prms(prms)
    , m_fns(fns)
    , m_reference(reference)
    , m_jsonProxy(this)
{
    // Writers attached before the first live value are seeded with this one; being invalid, it
    // puts no made-up 0 into their blocks.
    m_current.invalidate();
}

ChartDSrcReader::~ChartDSrcReader()
{
    // The writers live on with their views; they hold this reader weakly and so go quiet.
    for (auto it = m_writers.cbegin(); it != m_writers.cend(); ++it) {
        // The destroyed hook calls forget(), which uses maps that are gone before QObject's own
        // destructor would cut the connection.
        if (it.value())
            disconnect(it.value(), nullptr, this, nullptr);
    }
}

Zir::IChartRequester* ChartDSrcReader::sender() const
{
    return dynamic_cast<Zir::IChartRequester*>(parent());
}

double ChartDSrcReader::makeValue(double value) const
{
    return m_fns.value ? m_fns.value(value) : value;
}

double ChartDSrcReader::makeUpper(double value, int baselineType) const
{
    if (!hasUpper())
        return 0.0;
    // The reference is read at each call, so a change of the number it points to shows in the next
    // upper line computed, not in those already stored.
    return m_fns.upper(value, m_reference ? *m_reference : 0.0, baselineType);
}

// Idle stops the writers' ticks and Init lets them run again; any other state, Ready included, is
// only recorded for sessionStateIsValid() and leaves the pause as it was.
void ChartDSrcReader::onSessionStateChanged(Synchronizer::PendingSession::State state)
{
    m_sessionState = state;
    if (state == Synchronizer::PendingSession::Idle)
        emit setPause(true);
    else if (state == Synchronizer::PendingSession::Init)
        emit setPause(false);
}

ChartDSrcWriter* ChartDSrcReader::setChartView(QObject* view)
{
    auto* iview = dynamic_cast<IChartView*>(view);
    if (!iview || m_views.contains(iview))
        return nullptr;
    const QUuid key = QUuid::createUuid();
    auto* writer = new ChartDSrcWriter(view, this, key, m_current);
    m_views.insert(iview, key);
    m_writers.insert(key, writer);
    // A view destroyed without detaching takes its writer along; its entries go with it, so a
    // later view at the same address is a new one.
    connect(writer, &QObject::destroyed, this, [this, key]() { forget(key); });
    return writer;
}

bool ChartDSrcReader::unsetChartView(QObject* view)
{
    auto* iview = dynamic_cast<IChartView*>(view);
    if (!iview || !m_views.contains(iview))
        return false;
    const QUuid key = m_views.value(iview);
    QPointer<ChartDSrcWriter> writer = m_writers.value(key);
    forget(key);
    if (writer) {
        disconnect(writer, nullptr, this, nullptr);
        // Deleted later because a hook called from inside the writer may detach the view, and the
        // writer's method still has to return.
        writer->deleteLater();
    }
    return true;
}

// Finds the view by its key with a scan of the map, so it never touches the view, which may be
// half destroyed when the writer's destroyed signal leads here. An unknown key changes nothing.
void ChartDSrcReader::forget(const QUuid& key)
{
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (it.value() == key)
            it = m_views.erase(it);
        else
            ++it;
    }
    m_writers.remove(key);
    disconnect(m_pauseConnections.take(key));
}

void ChartDSrcReader::initChart(ChartDSrcWriter* writer)
{
    if (!writer)
        return;
    // Drops the connection of an earlier initChart(), so a second call does not leave the writer
    // connected twice.
    disconnect(m_pauseConnections.take(writer->key()));
    m_pauseConnections.insert(writer->key(), connect(this, &ChartDSrcReader::setPause, writer, &ChartDSrcWriter::setPause));
    writer->initChart();
}

void ChartDSrcReader::exitChart(ChartDSrcWriter* writer)
{
    if (!writer)
        return;
    writer->exitChart();
    // The writer keeps its tick interval after exitChart(), so a later setPause(false) would start
    // its timer again if it were still connected.
    disconnect(m_pauseConnections.take(writer->key()));
}

ChartDSrcWriter* ChartDSrcReader::writer(QObject* view) const
{
    auto* iview = dynamic_cast<IChartView*>(view);
    if (!iview || !m_views.contains(iview))
        return nullptr;
    return m_writers.value(m_views.value(iview));
}

ChartDSrcWriter* ChartDSrcReader::writerFor(QObject* view, bool logFailure) const
{
    auto* iview = dynamic_cast<IChartView*>(view);
    if (!iview) {
        if (logFailure)
            qCCritical(lcHistory, "cannot cast to IChartView *");
        return nullptr;
    }
    ChartDSrcWriter* w = m_views.contains(iview) ? m_writers.value(m_views.value(iview)).data() : nullptr;
    if (!w && logFailure)
        qCCritical(lcHistory, "Enexpected key");
    return w;
}

int ChartDSrcReader::getBaselineType(QObject* view) const
{
    ChartDSrcWriter* w = writerFor(view, true);
    return w ? w->getBaselineType() : -1;
}

void ChartDSrcReader::setBaselineType(QObject* view, int type)
{
    ChartDSrcWriter* w = writerFor(view, true);
    if (!w)
        return;
    w->setBaselineType(type);
    baseLineTypeChanged(dynamic_cast<IChartView*>(view));
}

void ChartDSrcReader::updateHistory(const QJsonObject& blocks, const QDateTime& time, const QUuid& key)
{
    // A copy: an answer may make a view detach.
    const auto writers = m_writers;
    for (auto it = writers.cbegin(); it != writers.cend(); ++it) {
        // A null key addresses every writer; otherwise only the writer whose view was registered
        // under that key takes the answer.
        if (!key.isNull() && it.key() != key)
            continue;
        if (QPointer<ChartDSrcWriter> w = it.value())
            runGuarded(QStringLiteral("Taking a chart answer"), [&]() { w->updateData(blocks, time); });
    }
}

void ChartDSrcReader::updateCurrent(const QPair<qreal,bool>& value, const QDateTime& time, bool reset)
{
    // Converted once here for all writers, which store live values as they come and must not
    // convert them again.
    m_current.setValue(makeValue(value.first));
    m_current.setFlags(time, value.second, false);
    const auto writers = m_writers;
    for (const QPointer<ChartDSrcWriter>& w : writers) {
        if (!w)
            continue;
        runGuarded(QStringLiteral("Taking a live chart value"), [&]() {
            // On a reset the value stays in m_current only: the writers start their interval over
            // and do not append it.
            if (reset)
                w->resetChart();
            else
                w->append(m_current);
        });
    }
}

} // namespace Vesk::Orvel::Logic::Entities
