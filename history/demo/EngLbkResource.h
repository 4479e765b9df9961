#pragma once

#include "history/demo/ChartResource.h"

#include <QMutex>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EngineryCouple;
class SubgLbkResource;

// The demo resource of one simulated device: a chart resource whose new current values also
// move the aggregates of the subsystems it is a member of.
class EngLbkResource : public ChartResource
{
    Q_OBJECT
public:
    EngLbkResource(EquipmentShell* owner, const LoopbackEntries& entries, bool useJSONPacket, const NavoLbkFns* fns);
    // Leaves every subsystem that aggregates it, so none reads its series afterwards.
    ~EngLbkResource() override;

    // Records and reports the value as a chart resource does, then updates and reports the tail
    // of each subsystem in turn.
    void fillCurrentValue(const LbkPoint& point) override;

    // Fallbacks for a missing series file, from 2015-01-01 to the application's start: a
    // temperature-like sum of level steps, a yearly and a daily wave; a working-day meander.
    static LbkSeries buildComposition(const NavoLbkFns* fns);
    static LbkSeries buildMeander(const NavoLbkFns* fns);

    enum class Fallback { Composition, Meander };
    // Fills a class's shared series from the file at path once per process (again only while it
    // holds no point), else from the fallback; under the one lock every shared series is filled
    // under, as the archive loader's thread and the GUI thread may both get here first.
    static void loadShared(const QString& path, LbkSeries& shared, const NavoLbkFns* fns, Fallback fallback);
    // A copy of a shared series, taken under the same lock.
    static LbkSeries sharedCopy(const LbkSeries& shared);

    const QVector<SubgLbkResource*>& subgineries() const { return m_subgineries; }
    void linkSubginery(SubgLbkResource* subsystem);
    void unlinkSubginery(SubgLbkResource* subsystem);

private:
    // Not owned: each subsystem removes itself when it goes first.
    QVector<SubgLbkResource*> m_subgineries;
};

// The one lock under which every class's shared series and the subsystems' stock series are
// filled and copied.
QMutex& sharedSeriesLock();

// The value functions of the device classes.
unsigned int temperatureValue(double celsius);
unsigned int hundredthsValue(double x);
unsigned int truncatedValue(double x);

// A sensor that drifts by itself: each tick moves its current value one step, turning at its
// bounds. The bounds are tested before the step, so one step beyond a bound occurs.
class DriftingLbkResource : public EngLbkResource
{
    Q_OBJECT
public:
    struct Drift
    {
        unsigned int low;
        unsigned int high;
    };

    // The first call draws a random step of +50 or -50 and a start point at the clock's now with
    // the class's random start value; a later one reports the current value again and keeps the
    // walk. Either then arms the tick every ms when the current value is the resource's own.
    void startAutofilling(int ms) override;
    void onSingleShot(const QDateTime& now) override;

    int delta() const { return m_delta; }
    const Drift& drift() const { return m_drift; }

protected:
    DriftingLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket,
                        const NavoLbkFns* fns, const Drift& drift);
    virtual unsigned int startValue() const = 0;

private:
    Drift m_drift;
    int m_delta = 0;
    bool m_walking = false;
};

class TmpSensorLbkResource : public DriftingLbkResource
{
    Q_OBJECT
public:
    TmpSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;

protected:
    unsigned int startValue() const override;
};

class HumiSensorLbkResource : public DriftingLbkResource
{
    Q_OBJECT
public:
    HumiSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;

protected:
    unsigned int startValue() const override;
};

class PressSensorLbkResource : public DriftingLbkResource
{
    Q_OBJECT
public:
    PressSensorLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;

protected:
    unsigned int startValue() const override;
};

// Devices whose chart is their file only: their autofilling is refused with a critical message.
class StillLbkResource : public EngLbkResource
{
    Q_OBJECT
public:
    void startAutofilling(int ms) override;

protected:
    using EngLbkResource::EngLbkResource;
};

class AirValveLbkResource : public StillLbkResource
{
    Q_OBJECT
public:
    AirValveLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;
};

class WaterValveLbkResource : public StillLbkResource
{
    Q_OBJECT
public:
    WaterValveLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;
};

class OnOffLbkResource : public StillLbkResource
{
    Q_OBJECT
public:
    OnOffLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;
};

// A switched or dimmable light: no file is built in for it, so its series is the working-day
// meander. Only those two kinds of owner take the series.
class GLightingLbkResource : public EngLbkResource
{
    Q_OBJECT
public:
    GLightingLbkResource(EngineryCouple* owner, const LoopbackEntries& entries, bool useJSONPacket, bool load);
    static void loadAnnualVector();
    static const NavoLbkFns functions;
};

} // namespace Vesk::Orvel::Logic::Entities
