// Reading a series file into a chart resource's series.

#include "history/demo/ChartResource.h"

#include "app/json/JsonReaders.h"
#include "history/HistoryLog.h"

#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

#include <limits>
#include <optional>

namespace Vesk::Orvel::Logic::Entities {

namespace {

constexpr qint64 DayMs = 86400000;

int digits(const QString& s, int at, int n, bool& ok)
{
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        const ushort c = s.at(i).unicode();
        if (c < '0' || c > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

// "yyyy-MM-ddTHH:mm:ss.zzz" as the ms of its wall-clock reading counted as if it were UTC; the
// files are written so, and reading them without the general parser keeps a load of thousands of
// points within a small multiple of the JSON parse itself.
std::optional<qint64> wallClock(const QString& s)
{
    if (s.size() != 23 || s.at(4) != '-' || s.at(7) != '-' || s.at(10) != 'T' || s.at(13) != ':'
        || s.at(16) != ':' || s.at(19) != '.')
        return std::nullopt;
    bool ok = true;
    const QDate date(digits(s, 0, 4, ok), digits(s, 5, 2, ok), digits(s, 8, 2, ok));
    const QTime time(digits(s, 11, 2, ok), digits(s, 14, 2, ok), digits(s, 17, 2, ok), digits(s, 20, 3, ok));
    if (!ok || !date.isValid() || !time.isValid())
        return std::nullopt;
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * DayMs + time.msecsSinceStartOfDay();
}

// Wall-clock readings of the local zone to instants, from the zone's own rules: a reading in the
// hour skipped when the clocks go forward names no instant.
class LocalZone
{
public:
    std::optional<qint64> instant(qint64 wall)
    {
        if (!m_zone.isValid())
            return throughTheClock(wall);
        // From any first guess a reading settles within three tries; one in a gap swings between
        // the offsets on either side of it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int used = m_offset;
            const qint64 candidate = wall - qint64(used) * 1000;
            if (candidate < m_from || candidate >= m_to)
                locate(candidate);
            if (m_offset == used)
                return candidate;
        }
        return std::nullopt;
    }

private:
    // Without readable zone rules: what the C library's clock makes of the reading.
    static std::optional<qint64> throughTheClock(qint64 wall)
    {
        const QDateTime fields = QDateTime::fromMSecsSinceEpoch(wall, Qt::UTC);
        const QDateTime local(fields.date(), fields.time(), Qt::LocalTime);
        return local.isValid() ? std::optional<qint64>(local.toMSecsSinceEpoch()) : std::nullopt;
    }

    // The offset at ms and the stretch between the zone's transitions around it, so that the
    // points of one stretch need no lookup at all.
    void locate(qint64 ms)
    {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        m_offset = m_zone.offsetFromUtc(at);
        const QTimeZone::OffsetData before = m_zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(at);
        m_from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        m_to = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    }

    QTimeZone m_zone = QTimeZone::systemTimeZone();
    int m_offset = 0;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

} // namespace

void ChartResource::load(QFile& file, LbkSeries& series)
{
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray values = getField<QJsonArray>(root, "values", true);

    struct Read
    {
        qint64 instant;
        unsigned int value;
        bool valid;
    };
    QVector<Read> kept;
    kept.reserve(values.size());
    LocalZone zone;
    int dropped = 0;
    for (const QJsonValue& item : values) {
        const QJsonObject object = item.toObject();
        // A stamp that is missing, or that names no moment of local time (the hour skipped when
        // the clocks go forward), cannot be placed: it would sort before everything else.
        const QJsonValue stamp = object.value(QLatin1String("timeStamp"));
        std::optional<qint64> instant;
        if (stamp.isString()) {
            if (const std::optional<qint64> wall = wallClock(stamp.toString())) {
                instant = zone.instant(*wall);
            } else {
                const QDateTime t = getValue<QDateTime>(stamp);
                if (t.isValid())
                    instant = t.toMSecsSinceEpoch();
            }
        }
        if (!instant) {
            ++dropped;
            continue;
        }
        const auto valid = object.constFind(QLatin1String("isValid"));
        kept.append({*instant, getField<unsigned int>(object, "value", true),
                     valid == object.constEnd() || getValue<bool>(*valid)});
    }
    if (dropped > 0)
        qCWarning(lcHistory, "%s: %d points without a valid local time stamp left out", qPrintable(file.fileName()), dropped);
    if (kept.isEmpty())
        return;

    // The last point lands on the application's start.
    const QDateTime start = demoClockStart();
    const qint64 shift = start.toMSecsSinceEpoch() - kept.last().instant;
    series.reserve(series.size() + kept.size());
    for (const Read& r : kept) {
        LbkPoint point(r.value);
        // Kept as instants: comparing them needs no zone lookup, and they equal the local times
        // they stand for.
        point.setFlags(QDateTime::fromMSecsSinceEpoch(r.instant + shift, Qt::UTC), r.valid, false);
        series.append(point);
    }
}

} // namespace Vesk::Orvel::Logic::Entities
