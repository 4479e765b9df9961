/*
 * Builds the demo series of a subsystem, either by copying one of four JSON series shared by the
 * whole process or by combining the series of its member devices. The constructor decides: a
 * lighting subsystem first tries the shared series picked by its location, and members are linked
 * when none was taken. The aggregate reads the members' series through plain pointers, so the
 * constructor, destructor and unlinkMember keep three parallel lists in step with the members'
 * lives. The object's mutex guards UpdateTail and unlinkMember, while the shared series have a
 * lock of their own.
 */
#include "history/demo/SubgLbkResource.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/core/tiers/DuvovodazCouple.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/ILbkMember.h"
#include "history/demo/SeriesBuilders.h"

#include <QFile>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

namespace {

struct Stock
{
    const char* path;
    LbkSeries series;
    unsigned int max = 0;
};

// Filled and copied under sharedSeriesLock().
Stock stocks[] = {
    {":/JSONs/LightTotal.json", {}, 0},
    {":/JSONs/LightSensors.json", {}, 0},
    {":/JSONs/LightAttendance.json", {}, 0},
    {":/JSONs/LightPercentage.json", {}, 0},
};

} // namespace

SubgLbkResource::SubgLbkResource(DuvovodazCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                                 const NavoLbkFns* fns, bool build, bool average, void* out)
    : ChartResource(owner, entries, useJSONPacket, fns)
    , m_average(average)
{
    if (!build || !owner)
        return;
    if (owner->type() == Zir::DuvovodazType::Lighting) {
        // Must come before loadAltResource, which copies from the shared table and reads no file
        // itself. Location 6 then takes series 6 % 4 = 2.
        loadAnnualVectors();
        // The remainder keeps the id's sign: a negative location has no stock series.
        if (loadAltResource(owner->getLocationId() % 4, out)) {
            m_stock = true;
            return;
        }
    }
    for (const QSharedPointer<EngineryShell>& member : owner->members()) {
        if (!member)
            continue;
        const Zir::EngineryType::Enum type = member->type();
        const bool light = type == Zir::EngineryType::SwitchingLight || type == Zir::EngineryType::DimmingLight;
        if (!light && type != Zir::EngineryType::TemperatureSensor)
            continue;
        // A device that is not an ILbkMember, or that has no resource yet, is left out of the
        // aggregate instead of making it fail.
        const ILbkMember* twin = dynamic_cast<const ILbkMember*>(member.data());
        EngLbkResource* resource = twin ? twin->getLoopbackResource() : nullptr;
        if (!resource)
            continue;
        resource->linkSubginery(this);
        m_memberResources.append(resource);
        m_members.append(&resource->seriesRef());
        // A light counts by its power; a sensor has weight 1, so its plain value enters the
        // average.
        m_weights.append(light ? twin->powerValue() : 1u);
    }
    setSeries(Loopback::compositionOfVec(m_average, m_members, &m_weights));
}

SubgLbkResource::~SubgLbkResource()
{
    // The lists are emptied before members are told, so a call back into unlinkMember finds
    // nothing to remove and cannot disturb this loop.
    const QVector<EngLbkResource*> members = m_memberResources;
    m_memberResources.clear();
    m_members.clear();
    m_weights.clear();
    for (EngLbkResource* member : members)
        member->unlinkSubginery(this);
}

void SubgLbkResource::unlinkMember(EngLbkResource* member)
{
    QMutexLocker lock(&m_mutex);
    // Walking backwards keeps the indices still to be visited valid after a removal. The same
    // index must go from all three lists, or weights would pair with the wrong series.
    for (int i = m_memberResources.size() - 1; i >= 0; --i) {
        if (m_memberResources.at(i) == member) {
            m_memberResources.remove(i);
            m_members.remove(i);
            m_weights.remove(i);
        }
    }
}

void SubgLbkResource::startAutofilling(int ms)
{
    if (!m_stock)
        return;
    const LbkSeries own = series();
    fillCurrentValue(Loopback::validPoint(demoClockNow(), own.isEmpty() ? 0u : own.last().value()));
    ChartResource::startAutofilling(ms);
}

LbkPoint SubgLbkResource::UpdateTail(const QDateTime& time)
{
    QMutexLocker lock(&m_mutex);
    bool valid = !m_members.isEmpty();
    unsigned int sum = 0;
    for (int i = 0; i < m_members.size() && valid; ++i) {
        const LbkSeries& member = *m_members.at(i);
        if (member.isEmpty() || !member.last().isValid()) {
            valid = false;
            break;
        }
        sum += m_weights.at(i) * member.last().value();
    }
    // The division drops the fraction: sensors at 21 and 24 give 45 / 2 = 22. It is reached only
    // when valid, which needs at least one member, so the divisor is not zero.
    LbkPoint tail(valid ? (m_average ? sum / static_cast<unsigned int>(m_members.size()) : sum) : 0u);
    tail.setFlags(time, valid, false);
    // Members that tick at the same moment each cause a call; replacing the point keeps one per
    // time, with the last call's result.
    if (!m_series.isEmpty() && m_series.last().timestamp() == time)
        m_series.last() = tail;
    else
        m_series.append(tail);
    return tail;
}

bool SubgLbkResource::loadAltResource(int kind, void* out)
{
    if (kind < 0 || kind > 3)
        return false;
    LbkSeries copy;
    unsigned int max = 0;
    {
        QMutexLocker lock(&sharedSeriesLock());
        copy = stocks[kind].series;
        max = stocks[kind].max;
    }
    setSeries(copy);
    if (out)
        *static_cast<unsigned int*>(out) = max;
    return true;
}

void SubgLbkResource::loadAnnualVectors()
{
    for (Stock& s : stocks)
        loadSubgResource(QString::fromLatin1(s.path), s.series, s.max);
}

void SubgLbkResource::loadSubgResource(const QString& path, LbkSeries& series, unsigned int& max)
{
    QMutexLocker lock(&sharedSeriesLock());
    // A series with points counts as loaded. The placeholder added below for a file that cannot be
    // opened therefore also stops further attempts, and max stays as it was passed in.
    if (!series.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LbkPoint none(0u);
        none.setFlags(demoClockStart(), false, false);
        series.append(none);
        return;
    }
    load(file, series);
    file.close();
    for (const LbkPoint& p : series)
        max = std::max(max, p.value());
}

} // namespace Vesk::Orvel::Logic::Entities
