// Reading a series file into a chart resource's series.

#include "history/demo/ChartResource.h"

#include "app/AppTimer.h"
#include "app/json/JsonReaders.h"

#include <QFile>
#include <QJsonDocument>

namespace Vesk::Orvel::Logic::Entities {

void ChartResource::load(QFile& file, LbkSeries& series)
{
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray values = getField<QJsonArray>(root, "values", true);

    struct Read
    {
        QDateTime time;
        QJsonObject object;
    };
    QVector<Read> kept;
    kept.reserve(values.size());
    int dropped = 0;
    for (const QJsonValue& value : values) {
        const QJsonObject object = value.toObject();
        // A stamp that is missing, or that names no moment of local time (the hour skipped when
        // the clocks go forward), cannot be placed: it would sort before everything else.
        const QDateTime time = object.contains(QLatin1String("timeStamp"))
                                   ? getValue<QDateTime>(object.value(QLatin1String("timeStamp")))
                                   : QDateTime();
        if (!time.isValid()) {
            ++dropped;
            continue;
        }
        kept.append({time, object});
    }
    if (dropped > 0)
        qWarning("%s: %d points without a valid local time stamp left out", qPrintable(file.fileName()), dropped);
    if (kept.isEmpty())
        return;

    // The last point lands on the application's start.
    const QDateTime start = AppTimer::m_current ? AppTimer::m_current->startDateTime() : QDateTime::currentDateTime();
    const qint64 shift = kept.last().time.msecsTo(start);
    series.reserve(series.size() + kept.size());
    for (const Read& r : kept) {
        const bool valid =
            r.object.contains(QLatin1String("isValid")) ? getField<bool>(r.object, "isValid", true) : true;
        LbkPoint point(getField<unsigned int>(r.object, "value", true));
        point.setFlags(r.time.addMSecs(shift), valid, false);
        series.append(point);
    }
}

} // namespace Vesk::Orvel::Logic::Entities
