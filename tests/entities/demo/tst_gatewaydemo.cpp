/*
 * Runs the gateway on the built-in demo project, with twins of known behaviour, and checks the
 * whole way from loading to a client's readers. Most tests start a service directly and talk to it
 * through a GatewayPeer, comparing the exact sequence of packets; the last one goes through a real
 * client session. Two process-wide hooks let a test step into a start: one runs as the parse ends,
 * the other replaces the maker of the registry. Both, like the build log, outlive a single test,
 * so each test that sets a hook puts it back, and a test that compares the log clears it first.
 */
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/tiers/ManagerCouple.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/DemoResources.h"
#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/variables/VarId.h"
#include "sync/variables/VariableManager.h"

#include "StandInTwins.h"
#include "app/ITopicReader.h"
#include "packets/items/AckItem.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "support/HeldThread.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/gateway/GatewayPeer.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>

using BelvoTest::GatewayAnswer;
using BelvoTest::GatewayPeer;
using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

const QIODevice::OpenMode clientMode = QIODevice::ReadWrite | QIODevice::Unbuffered;
const QString demo = QStringLiteral(":/Project1");
// The twins the demo project gets from the stand-ins, in registry order (providers in the
// order of the project file).
const QVector<int> demoProviders{1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 9, 10};
// Also the order in which the lights are built and in which their initial values are sent; the
// tests compare whole lists, so the order matters.
const QVector<int> demoLights{2, 12};
// The subsystems' ids are apart from every device's, so their legacy variables are their own.
const QVector<int> demoSubsystems{101, 102};

// Lets a test compare the complete packet sequence at once, so a surplus, missing or misplaced
// packet fails it.
QVector<quint32> typesOf(const QVector<GatewayAnswer>& answers)
{
    QVector<quint32> types;
    for (const GatewayAnswer& a : answers)
        types << a.type;
    return types;
}

QVector<GatewayAnswer> ofType(const QVector<GatewayAnswer>& answers, LNavoPacketType::Enum type)
{
    QVector<GatewayAnswer> found;
    for (const GatewayAnswer& a : answers)
        if (a.type == quint32(type))
            found << a;
    return found;
}

QVector<quint32> idsOf(const GatewayAnswer& stateInd)
{
    QVector<quint32> ids;
    for (const Variable& v : stateInd.variables)
        ids << v.getId();
    return ids;
}

// A blob that is no JSON object, or has no "items", gives an empty array, so the callers' size and
// content comparisons fail instead of reading invalid data.
QJsonArray itemsOf(const GatewayAnswer& packet)
{
    return QJsonDocument::fromJson(packet.blob).object().value(QStringLiteral("items")).toArray();
}

Variable command(int light, const Value& value)
{
    return Variable(buildVarId(uint(light), uint(DemoTest::commandIndex)), value);
}

Variable intCommand(int light, int v)
{
    Value value;
    value.SetInt(v);
    return command(light, value);
}

// Builds the text of a packet with one item for a light's on/off function. Each call makes a fresh
// key, so two items sent in one test stay distinct.
QByteArray itemText(const QString& action, int id, const QJsonValue& value)
{
    const QJsonObject item{{"action", action},
                           {"key", QUuid::createUuid().toString()},
                           {"address", QJsonObject{{"id", id}, {"class", int(DemoTest::lightClass)}}},
                           {"data", QJsonObject{{"value", value}}}};
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

// Runs on the loader thread as each parse ends: the demo series loads come after the project's
// records. Set and cleared on the test's thread while no start runs.
std::function<void()>& atParseEnd()
{
    static std::function<void()> action;
    return action;
}

void parseEnded()
{
    // The action is empty unless a test has set one, and calling an empty std::function would
    // throw, so it is tested first.
    if (const std::function<void()>& action = atParseEnd())
        action();
}

// The client's readers: values, items and broker messages as they arrive.
class ClientReaders : public IVariableProcessor, public Rozodu::JIItemReader, public ITopicReader
{
public:
    QVector<Variable> variables;
    QStringList items;   // "ack" or "syn:<value>"
    QStringList topics;
    QList<QByteArray> payloads;

    void ProcessVariable(const Variable& variable, bool) override { variables << variable; }
    void ProcessSynItem(const Rozodu::SynItem* item) override
    {
        // The bool is formatted as a number, so the expected texts are "syn:0" and "syn:1".
        items << QStringLiteral("syn:%1").arg(item->getRawData().value(QStringLiteral("value")).toBool());
    }
    void ProcessAckItem(const Rozodu::AckItem*) override { items << QStringLiteral("ack"); }
    void ProcessItem(const QString& topic, const QByteArray& payload, int) override
    {
        topics << topic;
        payloads << payload;
    }
};

} // namespace

// The gateway on the built-in demo project, its twins built by the real simulated registry
// from stand-in classes.
class TestGatewayDemo : public QObject
{
    Q_OBJECT

    E::EntityFactory m_simulated{E::FactorySide::Simulated};

    static bool start(QPnxService& service)
    {
        // start() comes back only when the attempt has ended, well or badly, so the state can be
        // read straight after it.
        service.start(PnxSrcType::EMBEDDED, demo, QString(), false, 1, clientMode);
        return service.state() == QAbstractService::RunningState;
    }

    // The lights in registry order. Lighting areas are engineries too, but the cast leaves them
    // out; with no registry the list is empty.
    static QVector<DemoTest::StandInLight*> lights(QPnxService& service)
    {
        QVector<DemoTest::StandInLight*> found;
        if (auto* twins = dynamic_cast<E::LbkEntities*>(service.registry()))
            for (const auto& device : twins->engineries())
                if (auto* light = qobject_cast<DemoTest::StandInLight*>(device.data()))
                    found << light;
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The error type has to be known to the meta-type system so that QSignalSpy can record it
        // and the test can read it back.
        qRegisterMetaType<QAbstractService::ServiceError>();
        initDemoResources();
        DemoTest::addStandInTwins(m_simulated);
        E::registerSimulatedRegistry(m_simulated);
        CvpDataLoader::registerDemoSeriesLoader(&parseEnded);
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void registryBuiltOnLoaderThreadInOrder()
    {
        // Other tests build twins into the same log, so it must be empty before the start whose
        // order is compared.
        DemoTest::builds().clear();
        QPnxService service;
        QVERIFY(start(service));
        auto* twins = dynamic_cast<E::LbkEntities*>(service.registry());
        QVERIFY(twins);
        QCOMPARE(service.root()->projectID(), 1001);

        // Providers, managers, servers, devices, the lighting areas after every device, then
        // the subsystems.
        QStringList want;
        for (int id : demoProviders)
            want << QStringLiteral("provider %1").arg(id);
        // With the twelve providers this makes 20 entries. The areas 8 and 18 come after light 12
        // although 8 is the smaller number: the order goes by kind first.
        want << "manager 1" << "server 1" << "light 2" << "light 12" << "area 8" << "area 18" << "subsystem 101"
             << "subsystem 102";
        QCOMPARE(DemoTest::builds().calls, want);

        // One loader thread built everything; the whole registry lives on this thread now.
        QThread* loader = DemoTest::builds().threads.first();
        QVERIFY(loader != QThread::currentThread());
        for (QThread* thread : DemoTest::builds().threads)
            QCOMPARE(thread, loader);
        // The twins were made on the loader thread, so their thread affinity shows whether they
        // were handed over to the caller's thread before the start returned.
        QCOMPARE(twins->thread(), QThread::currentThread());
        for (const auto& device : twins->engineries())
            QCOMPARE(device->thread(), QThread::currentThread());
        for (const auto& provider : twins->providers())
            QCOMPARE(provider->thread(), QThread::currentThread());
        // The link is checked by identity: the parent of provider 1 must be the very object the
        // registry holds as manager 1.
        QCOMPARE(twins->getProvider(1)->zirParent().data(), twins->getManager(1).data());
    }

    // The build's 100 ms elapse on the loader thread from the end of the parse: a thread held
    // meanwhile (as a window's first frame holds the GUI thread) finds the twins built when it
    // is free, instead of only then starting their delay.
    void twinsBuiltWhileTheCallerIsHeld()
    {
        // Both moments are taken from this one clock in nanoseconds, so they can be subtracted.
        // They are atomic because the loader thread writes them while this thread reads them; -1
        // means not reached yet.
        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> parsedAt{-1};
        std::atomic<qint64> madeAt{-1};
        atParseEnd() = [&] { parsedAt = clock.nsecsElapsed(); };
        const SimulatedRegistryMaker real = simulatedRegistryMaker();
        // Notes the moment the build begins and then hands over to the real maker, so the twins
        // are the usual ones.
        setSimulatedRegistryMaker([&](INavoManager* manager, int projectId) {
            madeAt = clock.nsecsElapsed();
            return real(manager, projectId);
        });
        QPnxService service;
        // Becomes true only if the build begins while this thread is held. If the build's delay
        // depended on this thread's event loop, madeAt would stay at -1 until the hold ran out.
        bool madeWhileHeld = false;
        // The first event of the start's wait holds this thread until the build has begun.
        BelvoTest::holdThreadUntil(&service, [&madeAt] { return madeAt >= 0; }, 10000, madeWhileHeld);
        const bool started = start(service);
        // Both hooks refer to locals of this test and must be reset before the first check: a
        // failing QVERIFY returns at once and would leave them set for the next test.
        setSimulatedRegistryMaker(real);
        atParseEnd() = nullptr;

        QVERIFY(started);
        QVERIFY(madeWhileHeld);
        QVERIFY(service.registry());
        QCOMPARE(lights(service).size(), demoLights.size());
        // Makes sure that the parse hook ran. With parsedAt still at -1 the difference below would
        // be measured from the start of the clock and could pass for the wrong reason.
        QVERIFY(parsedAt >= 0);
        // Never sooner than 100 ms after the parse (less a millisecond of the clocks' rounding).
        QVERIFY2(madeAt - parsedAt >= 99000000, qPrintable(QString::number((madeAt - parsedAt) / 1000000)));
    }

    // Bytes that parse as no project leave nothing to build twins from.
    void failedParseBuildsNoTwins_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QAbstractService::ServiceError>("error");
        // Both rows must stop the start but with different errors: bytes that can be read yet are
        // no archive give ContentError, a file with nothing in it LoadingError.
        QTest::newRow("bytes of no archive") << QByteArrayLiteral("these bytes are no archive")
                                             << QAbstractService::ContentError;
        QTest::newRow("an empty file") << QByteArray() << QAbstractService::LoadingError;
    }

    void failedParseBuildsNoTwins()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QAbstractService::ServiceError, error);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("project.cvp"));
        {
            // The inner scope closes the file, so the bytes are on disk before the service opens
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const SimulatedRegistryMaker real = simulatedRegistryMaker();
        int made = 0;
        // Counts the calls, so the test can tell "no build was begun" from "a registry was built
        // and then dropped".
        setSimulatedRegistryMaker([&](INavoManager* manager, int projectId) {
            ++made;
            return real(manager, projectId);
        });
        QPnxService service;
        QSignalSpy errors(&service, &QAbstractService::error);
        service.start(PnxSrcType::FILE, path, QString(), false, 1, clientMode);
        setSimulatedRegistryMaker(real);

        QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
        // Exactly one error is expected, so a failure reported by two stages of the load would be
        // noticed.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QAbstractService::ServiceError>(), error);
        QCOMPARE(made, 0);
        QVERIFY(!service.registry());
        QVERIFY(!service.root());
    }

    void initialValuesAfterEveryHandshake()
    {
        QPnxService service;
        QVERIFY(start(service));
        auto* twins = dynamic_cast<E::LbkEntities*>(service.registry());
        QVERIFY(twins);
        GatewayPeer peer(service);
        const int pid = service.root()->projectID();
        for (int round = 1; round <= 2; ++round) {
            // The second handshake is a reconnection with the current hash.
            peer.initReq(round == 1 ? 0 : 1, service.archiveHash());
            const QVector<GatewayAnswer> answers = peer.collect(260);
            // The whole handshake is five packets: the answer, two presets, one packet with all
            // variables and one with all items. The same five must come again after the
            // reconnection.
            QCOMPARE(typesOf(answers),
                     (QVector<quint32>{LNavoPacketType::INIT_RSP, LNavoPacketType::DIR_BROKER_MSG,
                                       LNavoPacketType::DIR_BROKER_MSG, LNavoPacketType::STATE_IND,
                                       LNavoPacketType::ROZODU_SYN}));
            // The attribute tells the two rounds apart: 1 for the first handshake, 0 when the
            // client comes back with the hash the service still has.
            QCOMPARE(answers.at(0).attr, round == 1 ? 1u : 0u);

            // The presets go at once, before the first tick writes the values.
            QCOMPARE(answers.at(1).topic, QStringLiteral("Project/%1/Local/Preset/ButtonPreset/1").arg(pid));
            QCOMPARE(answers.at(2).topic, QStringLiteral("Project/%1/Local/Preset/ButtonPreset/4").arg(pid));
            for (int i : {1, 2}) {
                const QJsonObject preset = QJsonDocument::fromJson(answers.at(i).blob).object();
                // keys() returns the names sorted, so it says nothing of their order in the
                // packet; the check on the raw bytes that follows covers how the text begins.
                QCOMPARE(preset.keys(), (QStringList{"handlers", "isToggle", "name"}));
                QVERIFY(answers.at(i).blob.startsWith("{\"handlers\":[["));
                QCOMPARE(preset.value("isToggle").toBool(), i == 1);
                QCOMPARE(preset.value("handlers").toArray().size(), 2);
            }

            // Devices' variables, then subsystems'.
            QVector<quint32> wantIds;
            // The expected ids are lights 2 and 12 at index 2, then subsystems 101 and 102 at
            // index 7. The areas are missing because they have no initial variables.
            for (int id : demoLights)
                wantIds << buildVarId(uint(id), uint(DemoTest::stateIndex));
            for (int id : demoSubsystems)
                wantIds << buildVarId(uint(id), uint(DemoTest::subsystemIndex));
            QCOMPARE(idsOf(answers.at(3)), wantIds);
            QCOMPARE(answers.at(3).variables.last().getVal().GetInt(), DemoTest::subsystemValue);

            // Providers' items, then devices', then subsystems'.
            QVector<int> wantClasses, wantItems;
            for (int id : demoProviders) {
                wantItems << id;
                wantClasses << int(DemoTest::providerClass);
            }
            for (int id : demoLights) {
                wantItems << id;
                wantClasses << int(DemoTest::lightClass);
            }
            // A subsystem is addressed by its location's id (useTokenLocationID).
            for (int id : demoSubsystems) {
                // The expected id is taken from the twin itself, since the address of a
                // subsystem's item differs in source from the ids used for its variables above.
                wantItems << twins->getDuvovodaz(id)->devClassId();
                wantClasses << int(DemoTest::subsystemClass);
            }
            QVector<int> gotItems, gotClasses;
            for (const QJsonValue& item : itemsOf(answers.at(4))) {
                gotItems << item.toObject().value("address").toObject().value("id").toInt();
                gotClasses << item.toObject().value("address").toObject().value("class").toInt();
            }
            QCOMPARE(gotItems, wantItems);
            QCOMPARE(gotClasses, wantClasses);
            // The counter rises by one per handshake: 1 after the first round and 2 after the
            // second, so a handshake that starts it twice or not at all fails.
            for (DemoTest::StandInLight* light : lights(service))
                QCOMPARE(light->autofills, round);
        }
    }

    void staleInitialRequestDoesNothing()
    {
        QPnxService service;
        QVERIFY(start(service));
        GatewayPeer peer(service);
        // A freshly made id belongs to no handshake, so the request has to be ignored: no packet
        // goes out and no light starts autofilling.
        emit service.requestInitial(QUuid::createUuid());
        QVERIFY(peer.collect(150).isEmpty());
        QCOMPARE(lights(service).first()->autofills, 0);
    }

    void lateEntryHoldsBackInitialValues()
    {
        QPnxService service;
        QVERIFY(start(service));
        GatewayPeer peer(service);
        // Id 99 belongs to none of the demo's lights, so this entry is easily told from the
        // initial values. It is due 350 ms from now and is queued before the handshake.
        Variable late = intCommand(99, 1);
        late.setTimeStamp(QDateTime::currentDateTime().addMSecs(350));
        service.sendVariablesPacket({late}, false, false);
        peer.initReq(0);
        const QVector<GatewayAnswer> states = ofType(peer.collect(600), LNavoPacketType::STATE_IND);
        // The initial values are appended behind the later entry and wait for it.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).variables.first().getId(), late.getId());
        // One packet carries the late entry, two light states and two subsystem values: 1 + 2 + 2
        // = 5 variables.
        QCOMPARE(states.at(0).variables.size(), 1 + demoLights.size() + demoSubsystems.size());
        // The bound lies a little under the 350 ms of the stamp, which was taken slightly before
        // the handshake was sent.
        QVERIFY(states.at(0).atMs >= 300);
    }

    void commandsReachTheTwins()
    {
        // Created before the commands go out, so that it catches the message logged when the twin
        // throws.
        BelvoTest::MessageCapture cap;
        QPnxService service;
        QVERIFY(start(service));
        GatewayPeer peer(service);
        const int light = demoLights.first();
        Value on;
        on.SetBool(true);
        // The middle one makes the twin throw: logged, the rest of the packet still runs.
        peer.commandReq({command(light, on), intCommand(light, DemoTest::refusedValue), intCommand(light, 0)});
        const QVector<GatewayAnswer> answers = peer.collect(300);
        // Each command has its own answer, the refused one too, and all three report result 0. The
        // result therefore does not show whether the twin carried the command out; only the states
        // do.
        QCOMPARE(typesOf(answers), (QVector<quint32>{LNavoPacketType::COMMAND_RSP, LNavoPacketType::COMMAND_RSP,
                                                      LNavoPacketType::COMMAND_RSP, LNavoPacketType::STATE_IND}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(answers.at(i).id, buildVarId(uint(light), uint(DemoTest::commandIndex)));
            QCOMPARE(answers.at(i).result, 0);
        }
        const quint32 state = buildVarId(uint(light), uint(DemoTest::stateIndex));
        // Two states for three commands: on from the bool and off from the int 0. The refused
        // command adds none, because the light throws before it changes or sends anything.
        QCOMPARE(idsOf(answers.at(3)), (QVector<quint32>{state, state}));
        QCOMPARE(answers.at(3).variables.at(0).getVal().GetBool(), true);
        QCOMPARE(answers.at(3).variables.at(1).getVal().GetBool(), false);
        QVERIFY(cap.contains(QStringLiteral("stand-in light refuses the command")));
        QCOMPARE(int(service.state()), int(QAbstractService::RunningState));
    }

    void itemsReachTheTwins()
    {
        BelvoTest::MessageCapture cap;
        QPnxService service;
        QVERIFY(start(service));
        GatewayPeer peer(service);
        const int light = demoLights.first();
        peer.rozoduSyn(itemText(QStringLiteral("run"), light, true));   // the twin throws
        peer.rozoduSyn(itemText(QStringLiteral("set"), light, true));
        // Taken after both items are sent, so the time measured to the state packet does not
        // include the sending.
        const qint64 sent = peer.elapsed();
        const QVector<GatewayAnswer> answers = peer.collect(300);
        // Only the set item is answered. The run item makes the light throw before it queues a
        // reply, so a second acknowledgement here would be wrong.
        QCOMPARE(typesOf(answers), (QVector<quint32>{LNavoPacketType::ROZODU_ACK, LNavoPacketType::ROZODU_SYN}));
        QCOMPARE(answers.at(0).result, 0);
        QCOMPARE(itemsOf(answers.at(0)).size(), 1);
        QVERIFY(itemsOf(answers.at(0)).at(0).toObject().contains("key"));
        const QJsonObject state = itemsOf(answers.at(1)).at(0).toObject();
        QCOMPARE(state.value("action").toString(), QStringLiteral("state"));
        QCOMPARE(state.value("data").toObject().value("value").toBool(), true);
        // Stamped 10 and 40 ms ahead: out within two ticks.
        QVERIFY(answers.at(1).atMs - sent < 250);
        QVERIFY(cap.contains(QStringLiteral("stand-in light has nothing to run")));
        QCOMPARE(int(service.state()), int(QAbstractService::RunningState));
    }

    void stopReleasesTwinsPauseKeepsThem()
    {
        QPnxService service;
        QVERIFY(start(service));
        // A QPointer turns null when its object is destroyed, which lets the test tell a registry
        // that was kept from one that was released.
        QPointer<QObject> first(service.registry()->object());
        QVERIFY(first);
        service.close();
        DemoTest::builds().clear();
        QVERIFY(start(service));
        // After a plain close() the next start takes up the same registry object, and the empty
        // log confirms that no twin was built again.
        QCOMPARE(service.registry()->object(), first.data());
        QVERIFY(DemoTest::builds().calls.isEmpty());
        // clearProject() before close() is what makes the difference: now the old registry is
        // gone, and the following start has to build a new one.
        service.clearProject();
        service.close();
        QVERIFY(first.isNull());
        QVERIFY(start(service));
        QVERIFY(service.registry());
        QVERIFY(!DemoTest::builds().calls.isEmpty());
    }

    // A pause, stop or cancel while the start waits for the parse, as the parse ends (so that
    // the loader thread meets it in the build's delay), or while the twins are built: the start
    // gives up, keeps nothing, and the next start runs from the beginning. Only a start broken
    // in the build itself has made twins (and dropped them).
    void interruptedStartLeavesStopped_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("action");
        // Three phases by three actions give nine rows, named for example "stop during the build".
        for (const char* phase : {"parse delay", "build delay", "build"})
            for (const char* action : {"pause", "stop", "cancel"})
                QTest::addRow("%s during the %s", action, phase)
                    << QString::fromLatin1(phase) << QString::fromLatin1(action);
    }

    void interruptedStartLeavesStopped()
    {
        QFETCH(QString, phase);
        QFETCH(QString, action);

        QPnxService service;
        QSignalSpy running(&service, &QAbstractService::running);
        QSignalSpy canceled(&service, &QAbstractService::canceled);
        bool broke = false;
        // Always run on the service's thread, whichever phase triggers it. Only cancel() gives a
        // return value, so broke stays false for pause and stop.
        const auto interrupt = [&] {
            if (action == "cancel")
                broke = service.cancel();
            else if (action == "stop")
                closeDevice(&service);
            else
                service.close();
        };
        const SimulatedRegistryMaker real = simulatedRegistryMaker();
        QPointer<QObject> built;
        int made = 0;
        // Counts the builds begun and keeps a weak pointer to the result, so the test can check
        // afterwards that a registry made in vain was destroyed.
        setSimulatedRegistryMaker([&](INavoManager* manager, int projectId) {
            ++made;
            // Arrives on this thread while the loader thread is building.
            if (phase == "build")
                QMetaObject::invokeMethod(&service, interrupt, Qt::QueuedConnection);
            QSharedPointer<ISimulatedRegistry> registry = real(manager, projectId);
            built = registry->object();
            return registry;
        });
        // The blocking call halts the loader thread until this thread, waiting in start(), has run
        // the interruption. It thus takes effect before the build's delay goes on. Such a call
        // would deadlock if made from the service's own thread.
        if (phase == "build delay") {
            // Handled on this thread before the loader thread goes on from the parse.
            atParseEnd() = [&] { QMetaObject::invokeMethod(&service, interrupt, Qt::BlockingQueuedConnection); };
        } else if (phase == "parse delay") {
            // Fires from the event loop that start() runs while it waits, so it needs no hook on
            // the loader thread.
            QTimer::singleShot(200, &service, interrupt);
        }
        service.start(PnxSrcType::EMBEDDED, demo, QString(), false, 1, clientMode);
        // Reset before the checks, which may return early, and before the second start below,
        // which would otherwise be interrupted as well.
        setSimulatedRegistryMaker(real);
        atParseEnd() = nullptr;

        QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
        // Only the rows that break in during the build get as far as the maker. In the other two
        // phases the start gives up before it is called.
        QCOMPARE(made, phase == "build" ? 1 : 0);
        QCOMPARE(running.count(), 0);
        // Pause, stop and cancel all end in a single canceled signal, and running is never
        // signalled for the broken start.
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(broke, action == "cancel");
        QVERIFY(service.archive().isEmpty());
        QCOMPARE(service.archiveHash(), 0u);
        QVERIFY(!service.registry());
        QVERIFY(built.isNull());
        // With no start under way there is nothing to cancel, so the call returns false.
        QVERIFY(!service.cancel());

        // The same service object is used again, so this shows that the broken start left nothing
        // behind that hinders a new one. The one running signal counted below belongs to this
        // start.
        QVERIFY(start(service));
        QCOMPARE(running.count(), 1);
        QVERIFY(service.registry());
        QCOMPARE(lights(service).size(), demoLights.size());
    }

    void endToEndThroughTheSession()
    {
        LNavoSession session;
        ClientReaders readers;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        QByteArray parameters;
        {
            QDataStream out(&parameters, QIODevice::WriteOnly);
            // The path is written with two slashes here, while the expected bytes are read from
            // ":/Project1"; both have to lead to the same resource.
            out << QStringLiteral("://Project1");
        }
        session.startCvpSession(ProjectType::embedded, parameters, QString());
        QTRY_COMPARE(loaded.count(), 1);
        QFile resource(demo);
        QVERIFY(resource.open(QIODevice::ReadOnly));
        // The client receives the project byte for byte as it is stored in the resource.
        QCOMPARE(loaded.at(0).at(0).toByteArray(), resource.readAll());
        QCOMPARE(loaded.at(0).at(1).toBool(), true);

        auto* client = qobject_cast<PnxClient*>(session.client());
        QVERIFY(client);
        const int pid = client->service()->root()->projectID();
        const int light = demoLights.first();
        const quint32 state = buildVarId(uint(light), uint(DemoTest::stateIndex));
        // Registered after the load: what arrived meanwhile is held for them.
        {
            // Registration happens under the manager's mutex. The inner scope gives the lock up
            // again before the test starts waiting, so deliveries are not held off by it.
            QMutexLocker lock(&session.variableManager().mutex());
            session.variableManager().registerVariable(state, &readers);
            session.variableManager().registerClassId({light, DemoTest::lightClass}, &readers);
        }
        const QSharedPointer<MQTTManagerObject> topics = session.getMQTTManagerPtr();
        QVERIFY(topics);
        // The readers register for the common prefix and receive the topics below it, ending in /1
        // and /4.
        const QString presets = QStringLiteral("Project/%1/Local/Preset/ButtonPreset").arg(pid);
        topics->registerTopic(presets, &readers);

        QTRY_COMPARE(readers.topics, (QStringList{presets + "/1", presets + "/4"}));
        QVERIFY(readers.payloads.at(0).startsWith("{\"handlers\":"));
        QTRY_COMPARE(readers.variables.size(), 1);
        // The light starts switched off, so its variable arrives as false and its state item as
        // "syn:0".
        QCOMPARE(readers.variables.first().getVal().GetBool(), false);
        QTRY_COMPARE(readers.items, QStringList{"syn:0"});

        // A set item: acknowledged, then the new state.
        readers.items.clear();
        auto* address = new Rozodu::Address;
        address->setId(light);
        address->setCls(DemoTest::lightClass);
        session.sendRozoduSynPacket({Rozodu::prepareAtom(true, address)});
        // The light stamps the acknowledgement 10 ms and the state 40 ms ahead, so they must
        // arrive in this order.
        QTRY_COMPARE(readers.items, (QStringList{"ack", "syn:1"}));

        // A command: its answer, then the state it caused.
        readers.variables.clear();
        // The set item before has switched the light on, so a state of false can only come from
        // this command. Only the state variable is registered with the readers, hence a single
        // entry.
        session.sendVariablesPacket({intCommand(light, 0)}, false, false);
        QTRY_COMPARE(readers.variables.size(), 1);
        QCOMPARE(readers.variables.at(0).getVal().GetBool(), false);

        {
            // The readers are declared after the session and so are destroyed before it. They have
            // to be unregistered here, or the session would keep pointers to an object that no
            // longer exists.
            QMutexLocker lock(&session.variableManager().mutex());
            session.variableManager().unregisterVariable(state);
            session.variableManager().unregisterClassId({light, DemoTest::lightClass});
        }
        topics->unregisterTopic(presets);
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestGatewayDemo)
#include "tst_gatewaydemo.moc"
