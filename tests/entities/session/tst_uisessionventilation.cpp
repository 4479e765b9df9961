// The first demo project's air-handling plant in room 102 end to end: the live ventilation unit,
// filters, humidifier, recuperator, heaters, cooler and air subsystem through the UI session and
// the in-process gateway with its conveyors, answered by the ventilation twins. The twins speak
// items whichever protocol the demo is set to, so the same windows hold in both.
#include <QElapsedTimer>
#include <QMap>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/RecuperatorParts.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "support/TestMain.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace S = Vesk::Orvel::Synchronizer;

namespace {

// Room 102 at location 4: the unit, its two filters, the humidifier, the electric and water
// heaters, the water cooler, the rotor recuperator and the air subsystem over all of them.
constexpr int kLocation = 4;
constexpr int kUnit = 41;
const int kFilters[] = {44, 45};
constexpr int kHumidifier = 57;
constexpr int kElectricHeater = 58;
constexpr int kWaterHeater = 59;
constexpr int kWaterCooler = 60;
constexpr int kRecuperator = 61;
constexpr int kAir = 104;
// The twins acknowledge a command after 300 ms and state it after 1200 ms; the gateway releases
// what is due every 100 ms, and a loaded machine under the sanitizers adds the rest, once for
// every window.
constexpr qint64 kAckMs = 300;
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kSlackMs = 500;

IStoredChannelProp* channel(QObject* object, const char* name)
{
    return object ? object->property(name).value<IStoredChannelProp*>() : nullptr;
}

// A channel's value as a number, so that flags, levels and enumerators compare alike.
qlonglong number(const IStoredChannelProp* c)
{
    return c->value().toLongLong();
}

// One channel of the plant with the value it must show.
struct Expected
{
    QString name;
    IStoredChannelProp* channel;
    qlonglong value;
};

// One command of a round: the channel, the value sent, and when it was seen pending and stated.
struct Command
{
    QString name;
    IStoredChannelProp* channel;
    QVariant value;
    qint64 pendingAfterMs = -1;
    qint64 finalAfterMs = -1;
    // The key was still pending when that state came, so the state is what cleared it.
    bool pendingAtState = false;
};

// Every command given at once and one wait for all: per command its first pending mark and the
// first final state after it that shows the value sent. A channel announces the final state
// before it lets go of the command's key: the key is still there then, and gone once the wait
// is over.
void observeAll(QVector<Command>& round)
{
    QElapsedTimer clock;
    QObject context;
    for (Command& command : round) {
        Command* c = &command;
        QObject::connect(c->channel, &QMutable::changed, &context, [c, &clock](bool final) {
            if (!final && c->pendingAfterMs < 0)
                c->pendingAfterMs = clock.elapsed();
        });
        QObject::connect(c->channel, &IStoredChannel::permanent, &context, [c, &clock](bool final, const QDateTime&) {
            if (final && c->pendingAfterMs >= 0 && c->finalAfterMs < 0 && c->channel->storedValue()->isValid()
                && number(c->channel) == c->value.toLongLong()) {
                c->finalAfterMs = clock.elapsed();
                c->pendingAtState = !c->channel->pendingKeys().isEmpty();
            }
        });
    }
    clock.start();
    for (Command& command : round)
        command.channel->setValue(command.value);
    const auto answered = [&round] {
        for (const Command& command : round)
            if (command.finalAfterMs < 0 || !command.channel->pendingKeys().isEmpty())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(answered, 5000))
        qWarning("some of %d commands unanswered after 5 s", int(round.size()));
}

QString failure(const Command& command)
{
    if (command.pendingAfterMs < 0)
        return command.name + QStringLiteral(": never pending");
    if (command.finalAfterMs < 0)
        return command.name + QStringLiteral(": no state with the value sent");
    if (command.pendingAfterMs < kAckMs || command.pendingAfterMs > kAckMs + kConveyorMs + kSlackMs)
        return command.name + QStringLiteral(": acknowledged after %1 ms").arg(command.pendingAfterMs);
    if (command.finalAfterMs < kStateMs || command.finalAfterMs > kStateMs + kConveyorMs + kSlackMs)
        return command.name + QStringLiteral(": stated after %1 ms").arg(command.finalAfterMs);
    if (command.channel->storedValue()->isInconsistent())
        return command.name + QStringLiteral(": ends inconsistent");
    if (!command.pendingAtState)
        return command.name + QStringLiteral(": no longer pending when stated");
    if (!command.channel->pendingKeys().isEmpty() || command.channel->storedValue()->isActionPending())
        return command.name + QStringLiteral(": a key stays pending");
    return QString();
}

} // namespace

class TestUiSessionVentilation : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::LbkEntities* twins()
    {
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        return client ? dynamic_cast<E::LbkEntities*>(client->service()->registry()) : nullptr;
    }

    QObject* live(int id) { return session().entities()->getEnginery(id).data(); }

private slots:
    void initTestCase() { m_options = UiSessionTest::registerDemoClasses(); }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    // With the demo on legacy variables the plant still speaks items: the start state and one
    // command, answered in the items' windows; the whole road runs once, on items.
    void plant_data()
    {
        QTest::addColumn<bool>("useJSONPackets");
        QTest::addColumn<bool>("wholeRoad");
        QTest::newRow("items") << true << true;
        QTest::newRow("legacy variables set") << false << false;
    }

    void plant()
    {
        QFETCH(bool, useJSONPackets);
        QFETCH(bool, wholeRoad);
        m_options->setUseJSONPacketsInDemo(useJSONPackets);
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        E::ILocation* location = nullptr;
        for (E::ILocation* candidate : session().project()->userLocations())
            if (candidate->id() == kLocation)
                location = candidate;
        QVERIFY(location);
        E::LbkEntities* registry = twins();
        QVERIFY(registry);
        // The twins of the plant's devices and subsystem are there; the pipes have none.
        for (int id : {kUnit, kFilters[0], kFilters[1], kHumidifier, kElectricHeater, kWaterHeater, kWaterCooler,
                       kRecuperator})
            QVERIFY2(registry->getEnginery(id), qPrintable(QString::number(id)));
        QVERIFY(registry->getDuvovodaz(kAir));
        QVERIFY(!registry->getEnginery(53) && !registry->getEnginery(54));

        auto* unit = qobject_cast<E::VentilationUnitObject*>(live(kUnit));
        QVERIFY(unit);
        auto* recuperator = qobject_cast<E::RecuperatorObject*>(live(kRecuperator));
        QVERIFY(recuperator);
        auto* rotor = recuperator->findChild<E::RotorRecuperatorObject*>();
        QVERIFY(rotor);
        auto* air = qobject_cast<E::AirObject*>(session().entities()->getDuvovodaz(kAir).data());
        QVERIFY(air);
        QCOMPARE(air->ventilationUnits(), QList<QObject*>{unit});
        QObject* humidifier = live(kHumidifier);
        QObject* heater = live(kElectricHeater);
        // An embedded project keeps full rights.
        QCOMPARE(unit->absAccessRights(), Auth::AccessRights::Editor);

        // The start state: every channel of the plant valid with the twins' start values, all
        // within one conveyor tick of the first of them.
        QVector<Expected> start{{"unit on", channel(unit, "on"), 0},
                                {"unit target", channel(unit, "targetTemperature"), 28315},
                                {"unit operation mode", channel(unit, "operationMode"), 0},
                                {"unit thermal mode", channel(unit, "thermalMode"), 0},
                                {"unit fan speed", channel(unit, "fanSpeed"), 0},
                                {"unit failure", channel(unit, "failure"), 0},
                                {"unit status", channel(unit, "status"), 0},
                                {"unit scheduled", channel(unit, "scheduled"), 0},
                                {"unit remote", channel(unit, "remote"), 0},
                                {"unit no input voltage", channel(unit, "noInputVoltage"), 0},
                                {"filter 44 dirty", channel(live(kFilters[0]), "dirty"), 0},
                                {"filter 45 dirty", channel(live(kFilters[1]), "dirty"), 0},
                                {"humidifier on", channel(humidifier, "on"), 0},
                                {"recuperator freezing threat", channel(recuperator, "freezingThreat"), 0},
                                {"rotor on", channel(rotor, "on"), 1},
                                {"rotor recuperation level", channel(rotor, "recuperationLevel"), 9100},
                                {"heater on", channel(heater, "on"), 0},
                                {"heater power level", channel(heater, "powerLevel"), 0},
                                {"water heater status", channel(live(kWaterHeater), "status"), 0},
                                {"water cooler status", channel(live(kWaterCooler), "status"), 0}};
        for (const Expected& e : start)
            QVERIFY2(e.channel, qPrintable(e.name));
        const auto allValid = [&start] {
            for (const Expected& e : start)
                if (!e.channel->storedValue()->isValid())
                    return false;
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        location->attach();
        qint64 firstValidMs = -1;
        const bool started = QTest::qWaitFor(
            [&] {
                if (firstValidMs < 0)
                    for (const Expected& e : start)
                        if (e.channel->storedValue()->isValid())
                            firstValidMs = clock.elapsed();
                return allValid();
            },
            10000);
        const qint64 allValidMs = clock.elapsed();
        qInfo("start state: first channel valid after %lld ms, all after %lld ms", firstValidMs, allValidMs);
        for (const Expected& e : start)
            QVERIFY2(e.channel->storedValue()->isValid(), qPrintable(e.name));
        QVERIFY(started);
        QVERIFY2(allValidMs - firstValidMs <= kConveyorMs + kSlackMs,
                 qPrintable(QStringLiteral("%1 ms between the first and the last").arg(allValidMs - firstValidMs)));
        for (const Expected& e : start)
            QVERIFY2(number(e.channel) == e.value, qPrintable(QStringLiteral("%1: %2").arg(e.name).arg(number(e.channel))));
        // Clean filters raise nothing on the events bar.
        QVERIFY2(events.added.isEmpty(), qPrintable(events.added.join(", ")));

        QVector<Command> round;
        if (wholeRoad) {
            round = {{"unit target", channel(unit, "targetTemperature"), 29415},
                     {"unit operation mode", channel(unit, "operationMode"), 1},
                     {"unit fan speed", channel(unit, "fanSpeed"), 2},
                     {"unit scheduled", channel(unit, "scheduled"), true},
                     {"unit remote", channel(unit, "remote"), true},
                     {"unit failure", channel(unit, "failure"), false},
                     {"humidifier on", channel(humidifier, "on"), true},
                     {"heater on", channel(heater, "on"), true},
                     {"heater power level", channel(heater, "powerLevel"), 5000}};
        } else {
            round = {{"unit target", channel(unit, "targetTemperature"), 29415}};
        }
        observeAll(round);
        QMap<QString, QPair<qint64, qint64>> windows;
        const auto add = [&windows](const QString& kind, qint64 ms) {
            auto it = windows.find(kind);
            if (it == windows.end())
                windows.insert(kind, qMakePair(ms, ms));
            else
                *it = qMakePair(qMin(it->first, ms), qMax(it->second, ms));
        };
        for (const Command& command : round) {
            qInfo("%s: pending after %lld ms, stated after %lld ms", qPrintable(command.name), command.pendingAfterMs,
                  command.finalAfterMs);
            const QString fault = failure(command);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            add(QStringLiteral("ack"), command.pendingAfterMs);
            add(QStringLiteral("state"), command.finalAfterMs);
        }
        for (auto it = windows.cbegin(); it != windows.cend(); ++it)
            qInfo("%s, %s: %lld-%lld ms", useJSONPackets ? "items" : "legacy set", qPrintable(it.key()), it->first,
                  it->second);
        // The unit's enumerations show the names sent.
        if (wholeRoad) {
            QCOMPARE(int(unit->operationMode()->stored().value()), int(Rozodu::OperationMode::Winter));
            QCOMPARE(int(unit->fanSpeed()->stored().value()), int(Rozodu::FanSpeed::High));
        }
        // What the unit only reports stays as it started.
        for (const char* name : {"thermalMode", "status", "noInputVoltage"}) {
            IStoredChannelProp* c = channel(unit, name);
            QVERIFY2(c->storedValue()->isValid() && number(c) == 0, name);
        }
        QVERIFY(events.added.isEmpty());
    }
};

BELVO_TEST_MAIN(TestUiSessionVentilation)
#include "tst_uisessionventilation.moc"
