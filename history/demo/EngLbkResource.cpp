/*
 * Gives simulated devices a history to chart and, for sensors, a value that keeps moving. A
 * constructor asked to load first has its class's shared series filled, from a built-in file or a
 * computed fallback, and then copies it into the resource; copying first could yield an empty
 * series. One lock guards the shared series, because different threads may fill or copy them.
 * Afterwards the tick drives a sensor's walk through onSingleShot() into fillCurrentValue(), which
 * also updates the linked subsystems.
 */
#include "history/demo/EngLbkResource.h"

#include "app/values/Conversions.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "history/HistoryLog.h"
#include "history/demo/SeriesBuilders.h"
#include "history/demo/SubgLbkResource.h"

#include <QFile>

#include <cmath>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The physical value f maps to the stored zero, taken off a wave so that it swings around zero
// and the sum with the level steps stays in the class's unit (wrapping where the swing is below).
void centre(LbkSeries& series, unsigned int zero)
{
    // For temperatureValue the zero is 27315, so a stored 27465 becomes 150, and 27215 becomes
    // 2^32 - 100, which still acts as -100 in an unsigned sum.
    for (LbkPoint& p : series)
        p.setValue(p.value() - zero);
}

QString pathOf(const char* file)
{
    return QStringLiteral(":/JSONs/") + QLatin1String(file);
}

constexpr const char* TmpFile = "TmpLbkData.json";
constexpr const char* HumiFile = "HumiLbkData.json";
constexpr const char* PressFile = "PressLbkData.json";
constexpr const char* FlapFile = "FlapLbkData.json";
constexpr const char* ValveFile = "ValveLbkData.json";
constexpr const char* OnOffFile = "OnOffLbkData.json";
// Not among the built-in series: every light charts the fallback meander.
constexpr const char* LightFile = "GLightLbkData.json";

// The shared series of each class, filled and copied under sharedSeriesLock().
LbkSeries tmpShared;
LbkSeries humiShared;
LbkSeries pressShared;
LbkSeries flapShared;
LbkSeries valveShared;
LbkSeries onOffShared;
LbkSeries lightShared;

} // namespace

QMutex& sharedSeriesLock()
{
    // Built on first use, which C++ makes thread safe. The mutex is not recursive: calling
    // loadShared() or sharedCopy() while holding it would deadlock.
    static QMutex lock;
    return lock;
}

unsigned int temperatureValue(double celsius)
{
    // Hundredths of a kelvin: 22.0 degrees becomes 295.15 K and is stored as 29515.
    return static_cast<unsigned int>(FtoD(CtoK(celsius)));
}

unsigned int hundredthsValue(double x)
{
    return static_cast<unsigned int>(FtoD(x));
}

unsigned int truncatedValue(double x)
{
    // NaN and infinity have no defined integer conversion, and from 2^32 on the upper bits would
    // be lost, so these become 0. Within range, 2.9 gives 2 and -1.5 gives 4294967295.
    if (!std::isfinite(x) || std::fabs(x) >= 4294967296.0)
        return 0;
    // Toward zero; a negative value wraps as the stored unsigned values do.
    return static_cast<unsigned int>(static_cast<qint64>(x));
}

EngLbkResource::EngLbkResource(EquipmentShell* owner, const LoopbackEntries& entries, bool useJSONPacket,
                               const NavoLbkFns* fns)
    : ChartResource(owner, entries, useJSONPacket, fns)
{
}

EngLbkResource::~EngLbkResource()
{
    // The loop walks a copy and the member list is emptied first, so a call back into
    // unlinkSubginery() cannot disturb it.
    const QVector<SubgLbkResource*> subsystems = m_subgineries;
    m_subgineries.clear();
    for (SubgLbkResource* s : subsystems)
        s->unlinkMember(this);
}

void EngLbkResource::fillCurrentValue(const LbkPoint& point)
{
    // Runs first so that a recorded point is already in the series when UpdateTail() is called;
    // the copied list keeps the loop steady if links change meanwhile.
    ChartResource::fillCurrentValue(point);
    const QVector<SubgLbkResource*> subsystems = m_subgineries;
    for (SubgLbkResource* s : subsystems)
        s->setCurrentValue(s->UpdateTail(point.timestamp()));
}

void EngLbkResource::linkSubginery(SubgLbkResource* subsystem)
{
    if (subsystem && !m_subgineries.contains(subsystem))
        m_subgineries.append(subsystem);
}

void EngLbkResource::unlinkSubginery(SubgLbkResource* subsystem)
{
    m_subgineries.removeAll(subsystem);
}

LbkSeries EngLbkResource::buildComposition(const NavoLbkFns* fns)
{
    using namespace Loopback;
    const ValueFn f = fns->fromPhysical;
    const QDateTime base = QDateTime::fromString(QStringLiteral("2015-01-01"), Qt::ISODate);
    const QDateTime end = demoClockStart();
    LbkSeries steps;
    const struct
    {
        // Days after 2015-01-01, ascending because a series must be: 213 is 2015-08-02 and 761 is
        // 2017-01-31.
        int day;
        double celsius;
    } levels[] = {{0, 22.0}, {213, 22.5}, {393, 22.0}, {527, 21.5}, {761, 22.0}};
    for (const auto& l : levels)
        steps.append(validPoint(base.addDays(l.day), f(l.celsius)));
    LbkSeries annual = buildACosVec(1.5, 0.5, 7889400000LL, 15778800000LL, base, end, f);
    LbkSeries daily = buildACosVec(2.5, 0.5, 21600000, 57600000, base, end, f);
    // Each wave carries f(0) as its base. Left in, a temperature sum would be 2 * 27315 too high;
    // for truncatedValue f(0) is 0 and nothing changes.
    centre(annual, f(0));
    centre(daily, f(0));
    return compositionOfVec(false, {&daily, &annual, &steps}, nullptr);
}

LbkSeries EngLbkResource::buildMeander(const NavoLbkFns* fns)
{
    const QDateTime base = QDateTime::fromString(QStringLiteral("2015-01-01"), Qt::ISODate);
    return Loopback::buildMeanderVec(0, 1, QTime(10, 0), QTime(18, 0), base, demoClockStart(), fns->fromPhysical);
}

void EngLbkResource::loadShared(const QString& path, LbkSeries& shared, const NavoLbkFns* fns, Fallback fallback)
{
    // Held through the whole load, so a second thread waits and then finds the series filled
    // instead of appending the file's points twice.
    QMutexLocker lock(&sharedSeriesLock());
    if (!shared.isEmpty())
        return;
    QFile file(path);
    // Only a file that cannot be opened leads to the fallback; one that opens but holds no point
    // leaves the series empty, and the next call reads it again.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        load(file, shared);
        file.close();
        return;
    }
    shared = fallback == Fallback::Meander ? buildMeander(fns) : buildComposition(fns);
}

LbkSeries EngLbkResource::sharedCopy(const LbkSeries& shared)
{
    // The copy shares its data until someone writes; a resource that appends later detaches its
    // own series and leaves the shared one as it was.
    QMutexLocker lock(&sharedSeriesLock());
    return shared;
}

DriftingLbkResource::DriftingLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                                         const NavoLbkFns* fns, const Drift& drift)
    : EngLbkResource(owner, entries, useJSONPacket, fns)
    , m_drift(drift)
{
}

void DriftingLbkResource::startAutofilling(int ms)
{
    // The gateway calls this at every session start, a resume included: only the first call
    // starts the walk, later ones report where it stands so that the sensor goes on from there.
    if (!m_walking) {
        m_walking = true;
        // The random bit gives -1 or +1, so the step is -50 or +50 stored units for every class,
        // pressure included.
        m_delta = FtoD(((__qrand() % 2) * 2 - 1) * 0.5);
        fillCurrentValue(Loopback::validPoint(demoClockNow(), startValue()));
    } else if (ownsCurrent()) {
        // Reports without recording, so a resume adds no point to the series.
        setCurrentValue(current());
    }
    EngLbkResource::startAutofilling(ms);
}

void DriftingLbkResource::onSingleShot(const QDateTime& now)
{
    const unsigned int v = current().value();
    // The sign test turns the walk only when it is heading outwards. From 28340 a step of -50
    // gives 28290, below 28315; the next tick turns and returns to 28340. A walk started within
    // its bounds stays less than 50 beyond them.
    if (v <= m_drift.low && m_delta < 0)
        m_delta = -m_delta;
    if (v >= m_drift.high && m_delta > 0)
        m_delta = -m_delta;
    // A negative step wraps when cast, and the unsigned sum wraps back: v + (2^32 - 50) is v - 50.
    fillCurrentValue(Loopback::validPoint(now, v + static_cast<unsigned int>(m_delta)));
}

void StillLbkResource::startAutofilling(int)
{
    qCCritical(lcHistory, "autofilling disabled");
}

// One device class: its value function, its file with the fallback for it, and the shared
// series every resource of the class starts from.
#define BELVO_DEMO_SERIES_CLASS(Class, file, shared, fn, fallback)                                          \
    const ChartResource::NavoLbkFns Class::functions{fn};                                                 \
    void Class::loadAnnualVector()                                                                        \
    {                                                                                                     \
        loadShared(pathOf(file), shared, &functions, fallback);                                           \
    }

BELVO_DEMO_SERIES_CLASS(TmpSensorLbkResource, TmpFile, tmpShared, temperatureValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(HumiSensorLbkResource, HumiFile, humiShared, hundredthsValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(PressSensorLbkResource, PressFile, pressShared, truncatedValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(AirValveLbkResource, FlapFile, flapShared, hundredthsValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(WaterValveLbkResource, ValveFile, valveShared, hundredthsValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(OnOffLbkResource, OnOffFile, onOffShared, hundredthsValue, Fallback::Composition)
BELVO_DEMO_SERIES_CLASS(GLightingLbkResource, LightFile, lightShared, truncatedValue, Fallback::Meander)

#undef BELVO_DEMO_SERIES_CLASS

TmpSensorLbkResource::TmpSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                                           bool load)
    : DriftingLbkResource(owner, entries, useJSONPacket, &functions, {28315, 30315})
{
    // Without load the series stays empty until values are recorded. The bounds above are 10 and
    // 30 degrees in stored units.
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(tmpShared));
    }
}

unsigned int TmpSensorLbkResource::startValue() const
{
    // Whole degrees from 10 to 29, stored as 28315 to 30215, so the walk starts within its bounds.
    return temperatureValue(__qrand() % 20 + 10);
}

HumiSensorLbkResource::HumiSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries,
                                             bool useJSONPacket, bool load)
    : DriftingLbkResource(owner, entries, useJSONPacket, &functions, {3000, 7000})
{
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(humiShared));
    }
}

unsigned int HumiSensorLbkResource::startValue() const
{
    return hundredthsValue(__qrand() % 40 + 30);
}

PressSensorLbkResource::PressSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries,
                                               bool useJSONPacket, bool load)
    : DriftingLbkResource(owner, entries, useJSONPacket, &functions, {2000, 2700})
{
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(pressShared));
    }
}

unsigned int PressSensorLbkResource::startValue() const
{
    // Already in stored units, so no value function is applied: 2000 to 2699.
    return static_cast<unsigned int>(__qrand() % 700 + 2000);
}

AirValveLbkResource::AirValveLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                                         bool load)
    : StillLbkResource(owner, entries, useJSONPacket, &functions)
{
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(flapShared));
    }
}

WaterValveLbkResource::WaterValveLbkResource(EngineryCouple* owner, const LoopbackEntries& entries,
                                             bool useJSONPacket, bool load)
    : StillLbkResource(owner, entries, useJSONPacket, &functions)
{
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(valveShared));
    }
}

OnOffLbkResource::OnOffLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                                   bool load)
    : StillLbkResource(owner, entries, useJSONPacket, &functions)
{
    if (load) {
        loadAnnualVector();
        setSeries(sharedCopy(onOffShared));
    }
}

GLightingLbkResource::GLightingLbkResource(EngineryCouple* owner, const LoopbackEntries& entries,
                                           bool useJSONPacket, bool load)
    : EngLbkResource(owner, entries, useJSONPacket, &functions)
{
    if (!load)
        return;
    // The shared series is filled whatever the owner is; an owner of another kind, or none, just
    // leaves this resource's own series empty.
    loadAnnualVector();
    const bool light = owner
                       && (owner->type() == Zir::EngineryType::SwitchingLight
                           || owner->type() == Zir::EngineryType::DimmingLight);
    if (light)
        setSeries(sharedCopy(lightShared));
}

} // namespace Vesk::Orvel::Logic::Entities
