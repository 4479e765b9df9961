#pragma once

#include "history/ChartTestEntity.h"

#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "ui/views/charts/Chart.h"
#include "ui/views/charts/XAxisAnimation.h"

#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>
#include <QVector>

#include <cmath>
#include <memory>

// Chart sources of a test entity shown by a chart, and the answers the tests give them.
namespace ChartTest {

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine::Charts;
using Vesk::Orvel::Logic::Entities::ChartAssistant;
using Vesk::Orvel::Logic::Entities::ChartDSrcReader;
using Vesk::Orvel::Logic::Entities::ChartDSrcWriter;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;

constexpr int kEntity = 31;
// With a four-hour window, 1680 pixels make the writers' step exactly one minute.
constexpr double kWidth = 1680;
constexpr double kHeight = 400;

inline QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// One block of a chart answer; without value its data carries no average, and without data it
// has no data record at all.
struct Blk
{
    QDateTime time;
    double avg = 0;
    bool hasAvg = true;
    int len = 1;
    bool hasData = true;
};

inline Blk gap(const QDateTime& t, int len = 1)
{
    Blk b{t, 0, false, len, true};
    return b;
}

inline QJsonObject candles(const QVector<Blk>& blocks, const QDateTime& tailTime = QDateTime(), double tailLast = qQNaN())
{
    QJsonArray list;
    for (const Blk& b : blocks) {
        QJsonObject block{{"time", b.time.toString(Qt::ISODateWithMs)}};
        if (b.hasData) {
            QJsonObject data{{"len", b.len}, {"num", 1}};
            if (b.hasAvg)
                data.insert("avg", b.avg);
            block.insert("data", data);
        }
        list.append(block);
    }
    QJsonObject o{{"timeBlocks", list}};
    if (tailTime.isValid()) {
        QJsonObject tail{{"time", tailTime.toString(Qt::ISODateWithMs)}};
        if (!std::isnan(tailLast))
            tail.insert("last", tailLast);
        o.insert("tailBlock", tail);
    }
    return o;
}

// A page with chart sources of one test entity and a chart that shows them.
struct Rig
{
    RecordingNavoManager manager;
    ChartTestEntity entity{kEntity, &manager};
    QObject page;
    std::unique_ptr<Chart> view = std::make_unique<Chart>();

    Rig() { view->setSize(QSizeF(kWidth, kHeight)); }
    ~Rig()
    {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A metric of the entity: DOUBLE values as they come ("power" also has an upper line).
    ChartAssistant* metric(const QString& tag) { return entity.metric(&page, tag); }
    // A source of another type, values as they come.
    ChartAssistant* typed(ChartDSrcReader::Type type)
    {
        auto* made = new Logic::Entities::ChartAssistantTmpl<Logic::Entities::DoubleDS>(
            &page, &entity, -1, Rozodu::ClassId::TemperatureSensor_Chart, QStringLiteral("typed"));
        made->setChartDS(new Logic::Entities::DoubleDS(made, {type, 0, QString()}));
        made->setRawDBDS(new Logic::Entities::RawDBDataSource(made));
        made->init(&manager);
        return made;
    }
    // The window in place before any source shows, so that no data moves it.
    void place(Interval::Enum interval, const QDateTime& fvd)
    {
        view->setAlignEnd(false);
        view->setInterval(interval);
        view->setFVD(fvd);
    }
    // Lists the sources and shows the first channel given of each.
    void showAll(const QList<ChartAssistant*>& sources, Channel::Enum channel = Channel::AVERAGE)
    {
        view->setAssistants(sources);
        for (int i = 0; i < sources.size(); ++i)
            view->show(i, channel, QColor("#6E65E5"));
    }
    // An answer as the assistant's dispatch hands it to its chart source.
    static void answer(ChartAssistant* source, const QJsonObject& blocks)
    {
        emit source->chartDS()->jsonChartProxy()->updateHistory(blocks, QDateTime::currentDateTime(), QUuid());
    }
    // Ends a slide in progress where it is.
    void stopSlide() { view->xAxisAnimation()->stop(); }
};

inline GraphPoint pt(const QDateTime& t, double v, bool valid)
{
    GraphPoint p;
    p.time = t;
    p.value = v;
    p.valid = valid;
    return p;
}

} // namespace ChartTest
