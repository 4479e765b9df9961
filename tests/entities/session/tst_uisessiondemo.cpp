// The built-in demo project through the UI session and the in-process gateway, with the
// entity classes registered as the program registers them: the live and the simulated
// factory first, then the simulated registry the gateway builds its twins with.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/live/JointDali2PSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/demo/StandInTwins.h"
#include "entities/base/TestDevice.h"
#include "entities/registration/EntityRegistration.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "support/ZipArchive.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace S = Vesk::Orvel::Synchronizer;
using ProjectPtr = QSharedPointer<E::Project>;

namespace {

// The demo's first dimming light ("Desk lamp") and its DALI dimmer; a DALI-2 presence sensor;
// the lighting of room 101.
constexpr int kLight = 2;
constexpr int kDimmer = 2;
constexpr int kPresence = 7;
constexpr int kMailboxManager = 2;
constexpr int kLighting = 101;

// One clock for the test and the entities it builds.
qint64 clockMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// A test light under the name the lighting family registers: the factory refuses it.
class NamesakeLight : public EntityTest::ListeningEnginery
{
public:
    NamesakeLight(const Zir::Enginery* record, const Providers& providers, S::INavoManager* manager)
        : ListeningEnginery(record, providers, manager, DemoTest::lightClass)
    {
    }
};

// The demo's DALI-2 presence sensor as the program builds it, noting when and on which thread
// the registry built it.
class ProbedPresence : public E::JointDali2PSObject
{
    Q_OBJECT
public:
    ProbedPresence(const Zir::Provider* record, S::INavoManager* manager)
        : E::JointDali2PSObject(record, manager)
        , builtAtMs(clockMs())
        , builtOn(QThread::currentThread())
    {
    }

    const qint64 builtAtMs;
    QThread* const builtOn;
};

QStringList statuses(const QSignalSpy& spy)
{
    QStringList out;
    for (const auto& args : spy)
        out << QLatin1String(QMetaEnum::fromType<ProjectStatus::Enum>().valueToKey(args.at(0).toInt()));
    return out;
}

// The packet headers the session traced, of one type, in order.
QVector<QJsonObject> tracedHeaders(const BelvoTest::MessageCapture& cap, const QString& type)
{
    QVector<QJsonObject> headers;
    for (const QString& text : cap.texts(QtInfoMsg)) {
        const int at = text.indexOf(QLatin1String("Header: {"));
        if (at < 0)
            continue;
        const QJsonObject header = QJsonDocument::fromJson(text.mid(at + 8).toUtf8()).object();
        if (header.value("type").toString() == type)
            headers << header;
    }
    return headers;
}

// The demo project's members as the build packs them, with a mailbox manager added.
QByteArray demoWithMailboxes()
{
    const QString dir = QStringLiteral(BELVO_DEMO_STAGE_DIR "/Project1/");
    QMap<QString, QByteArray> members;
    for (const char* name : {"header", "servers", "managers", "providers", "engineries", "subgineries", "models",
                             "locations", "users", "customTypes", "customValues"}) {
        QFile file(dir + QLatin1String(name) + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the demo member %s", name);
        members.insert(file.fileName().mid(dir.size()), file.readAll());
    }
    QJsonObject managers = QJsonDocument::fromJson(members.value("managers.json")).object();
    QJsonArray list = managers.value("managers").toArray();
    list.append(QJsonObject{{"id", kMailboxManager},
                            {"key", "{00000002-0000-4000-8000-000000000002}"},
                            {"name", "Meeting rooms"},
                            {"type", "Ews"},
                            {"serverID", 1},
                            {"attributes", QJsonObject{{"url", "https://mail.demo.invalid/EWS/Exchange.asmx"},
                                                       {"pollRate", 30000}}}});
    managers.insert("managers", list);
    members.insert("managers.json", QJsonDocument(managers).toJson(QJsonDocument::Compact));
    return BelvoTest::zipArchive(members);
}

} // namespace

class TestUiSessionDemo : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::DimmingLightObject* light()
    {
        const auto& entities = session().entities();
        return entities ? qobject_cast<E::DimmingLightObject*>(entities->getEnginery(kLight).data()) : nullptr;
    }

    E::JointDali2PSObject* presence()
    {
        const auto& entities = session().entities();
        return entities ? qobject_cast<E::JointDali2PSObject*>(entities->getProvider(kPresence).data()) : nullptr;
    }

    E::JointDaliDmRlObject* dimmer()
    {
        const auto& entities = session().entities();
        return entities ? qobject_cast<E::JointDaliDmRlObject*>(entities->getProvider(kDimmer).data()) : nullptr;
    }

    // The real light switched alone: the acknowledgement makes its command pending, the state
    // confirms it and shows the value, stamped at least 40 ms after the command left.
    void roundTrip(bool on)
    {
        E::DimmingLightObject* device = light();
        QVERIFY(device);
        QSignalSpy synced(device->on(), &QMutable::changed);
        // The time of each final state the channel took; another state the twin announces on
        // its own (at a resume) may arrive after the answer, with an older stamp.
        QVector<QDateTime> finals;
        QObject context;
        connect(device->on(), &IStoredChannel::permanent, &context, [&](bool final, const QDateTime& t) {
            if (final)
                finals.append(t);
        });
        const QDateTime sent = QDateTime::currentDateTime();
        if (on)
            device->lightOn(true);
        else
            device->lightOff(true);
        // The answer to the command is a final state stamped 40 ms after it; then nothing is pending.
        const auto pendingSeen = [&] {
            for (const auto& args : synced)
                if (!args.at(0).toBool())
                    return true;
            return false;
        };
        const auto answered = [&] {
            return std::any_of(finals.begin(), finals.end(), [&](const QDateTime& t) { return t >= sent.addMSecs(40); });
        };
        QTRY_VERIFY(pendingSeen() && answered() && device->on()->pendingKeys().isEmpty() && device->isOn() == on);
        QVERIFY(synced.last().at(0).toBool());
        QCOMPARE(device->on()->state(), StoreType::IsValid);
    }

private slots:
    void initTestCase()
    {
        // Every other row of the demo gets a generic class, so the whole project is built.
        // The probe takes the presence sensor's name before the program's class, whose add is
        // refused once.
        BelvoTest::MessageCapture refused(false);
        m_options = UiSessionTest::registerDemoClasses(
            [](E::EntityFactory& live) {
                {
                    // The lighting family has the name already.
                    BelvoTest::MessageCapture cap(false);
                    QVERIFY(!live.add<NamesakeLight>("DimmingLightObject"));
                    QCOMPARE(cap.texts(QtCriticalMsg).size(), 1);
                }
            },
            [](E::EntityFactory& live) { QVERIFY(live.add<ProbedPresence>("JointDali2PSObject")); });
        QCOMPARE(refused.texts(QtCriticalMsg).filter(QStringLiteral("JointDali2PSObject")).size(), 1);
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup() { reset(); }

    void demoLoadsToActive()
    {
        BelvoTest::MessageCapture cap;
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        QSignalSpy project(&session(), &LNavoUISession::projectChanged);
        QVector<qint64> statusAtMs;
        QObject stamping;
        connect(&session(), &LNavoUISession::projectStatusChanged, &stamping, [&] { statusAtMs << clockMs(); });

        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});

        QCOMPARE(statuses(status), QStringList({"Pending", "Loading", "Loaded", "Active"}));
        QCOMPARE(project.count(), 1);
        const ProjectPtr shown = project.at(0).at(0).value<ProjectPtr>();
        QVERIFY(shown);
        QCOMPARE(shown, session().project());
        QCOMPARE(shown->id(), 1001);
        QCOMPARE(ctl.calls.filter(QRegularExpression("^loadingFinished")), QStringList{"loadingFinished 1"});

        // The parse waits 500 ms from Loading; what the registry built on a thread of its own
        // lives on this thread afterwards (when and where it was built: the probed presence
        // sensor tells in pauseAndResumeKeepTheProject).
        QVERIFY2(statusAtMs.at(2) - statusAtMs.at(1) >= 500,
                 qPrintable(QStringLiteral("parsed after %1 ms").arg(statusAtMs.at(2) - statusAtMs.at(1))));
        QVERIFY(presence());
        QCOMPARE(presence()->thread(), QThread::currentThread());
        QCOMPARE(presence()->holdTime()->thread(), QThread::currentThread());
        QCOMPARE(presence()->bindingDevice()->thread(), QThread::currentThread());
        // The real control gear came over with its channels.
        QVERIFY(dimmer());
        QCOMPARE(dimmer()->thread(), QThread::currentThread());
        QCOMPARE(dimmer()->maxLevelRaw()->thread(), QThread::currentThread());
        QCOMPARE(dimmer()->bindingDevice()->thread(), QThread::currentThread());
        QVERIFY(light());
        QCOMPARE(light()->thread(), QThread::currentThread());
        QCOMPARE(session().entities()->thread(), QThread::currentThread());

        // The gateway's presets, one level below the project's preset topic.
        QFile file(QStringLiteral(":/JSONs/ButtonPresets.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVariantMap presets;
        for (const QJsonValue& preset : QJsonDocument::fromJson(file.readAll()).array())
            presets.insert(QString::number(preset.toObject().value("index").toInt()),
                           preset.toObject().value("name").toString());
        QCOMPARE(presets.keys(), (QStringList{"1", "4"}));
        QTRY_COMPARE(shown->getPresetsMap(), presets);

        // The dimmable twin starts on, and an on command to a light that is on reports the level
        // alone: off first, then on.
        roundTrip(false);
        roundTrip(true);
        QVERIFY(!cap.contains(QStringLiteral("wrong thread")));
    }

    // The subsystem of room 101 is the lighting family's twin: once its location is attached,
    // the live subsystem shows the twin's start values, the nominal total among them.
    void lightingSubsystemStartsFromItsTwin()
    {
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        QVERIFY(client);
        auto* twins = dynamic_cast<E::LbkEntities*>(client->service()->registry());
        QVERIFY(twins);
        auto* twin = qobject_cast<E::LightingCouple*>(twins->getDuvovodaz(kLighting).data());
        QVERIFY(twin);
        auto* lighting = qobject_cast<E::LightingObject*>(session().entities()->getDuvovodaz(kLighting).data());
        QVERIFY(lighting);
        lighting->attach();
        QTRY_COMPARE(lighting->nominalPower(), double(twin->nominalPower()));
        QTRY_VERIFY(lighting->on()->stored().isValid());
        QCOMPARE(lighting->on()->stored().value(), twin->allLightsOn());
        QCOMPARE(lighting->off()->stored().value(), twin->allLightsOff());
        QCOMPARE(lighting->lssOff()->stored().value(), true);
        lighting->detach();
    }

    // Each built-in project the shell offers loads through the gateway and becomes the shown
    // project without a warning.
    void everyDemoReachesActive_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 1; number <= 6; ++number)
            QTest::addRow("Project%d", number) << number;
    }

    void everyDemoReachesActive()
    {
        QFETCH(int, number);
        BelvoTest::MessageCapture cap;
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        startOn(QJsonObject{{"type", "embedded"}, {"path", QStringLiteral("://Project%1").arg(number)}});
        QVERIFY(waitForProject(1000 + number));
        QCOMPARE(statuses(status), QStringList({"Pending", "Loading", "Loaded", "Active"}));
        QCOMPARE(ctl.calls.filter(QRegularExpression("^loadingFinished")), QStringList{"loadingFinished 1"});
        QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
    }

    void pauseAndResumeKeepTheProject()
    {
        BelvoTest::MessageCapture cap;
        QVector<qint64> statusAtMs;
        {
            QObject stamping;
            connect(&session(), &LNavoUISession::projectStatusChanged, &stamping, [&] { statusAtMs << clockMs(); });
            startOn(fileSource(demoWithMailboxes()));
        }
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        roundTrip(false);
        roundTrip(true);
        // The program's demo mail manager, whose polling the session turns on and off.
        auto* mailboxes =
            dynamic_cast<E::IEventsScheduler*>(session().entities()->getManager(kMailboxManager).data());
        QVERIFY(mailboxes);
        QVERIFY(mailboxes->filling);
        // The registry build waits 100 ms from Loaded, on a thread of its own; what it built
        // lives on this thread afterwards.
        auto* probe = qobject_cast<ProbedPresence*>(presence());
        QVERIFY(probe);
        QVERIFY(statusAtMs.size() >= 3);
        QVERIFY2(probe->builtAtMs - statusAtMs.at(2) >= 100,
                 qPrintable(QStringLiteral("built after %1 ms").arg(probe->builtAtMs - statusAtMs.at(2))));
        QVERIFY(probe->builtOn != QThread::currentThread());
        QCOMPARE(probe->thread(), QThread::currentThread());
        auto* client = qobject_cast<S::PnxClient*>(session().session().client());
        QVERIFY(client);
        S::QPnxService* gateway = client->service();
        QVERIFY(gateway->isOpen());
        const quint32 hash = session().session().dataHash();
        QVERIFY(hash != 0);
        QCOMPARE(hash, gateway->archiveHash());
        const ProjectPtr shown = session().project();

        QSignalSpy loaded(&session().session(), &S::LNavoSession::cvpLoaded);
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        QSignalSpy project(&session(), &LNavoUISession::projectChanged);
        session().pause(true);
        QVERIFY(!gateway->isOpen());
        QCOMPARE(int(gateway->state()), int(QAbstractService::StoppedState));
        QVERIFY(!mailboxes->filling);
        // The gateway keeps its twins for the resume.
        QVERIFY(gateway->registry());

        cap.clear();
        session().pause(false);
        QTRY_VERIFY(session().session().isReady());
        QVERIFY(mailboxes->filling);
        // The reconnection claims the archive it has, and the gateway sends none.
        const QVector<QJsonObject> requests = tracedHeaders(cap, "INIT_REQ");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).value("attr").toInt(), 1);
        QVERIFY(cap.contains(QStringLiteral("\"dataHash\":%1").arg(hash)));
        const QVector<QJsonObject> answers = tracedHeaders(cap, "INIT_RSP");
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).value("attr").toInt(), 0);

        roundTrip(false);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(status.count(), 0);
        QCOMPARE(project.count(), 0);
        QCOMPARE(session().project(), shown);
        QCOMPARE(ctl.calls.filter(QRegularExpression("^loadingFinished")), QStringList{"loadingFinished 1"});
        QVERIFY(!cap.contains(QStringLiteral("wrong thread")));
    }
};

BELVO_TEST_MAIN(TestUiSessionDemo)
#include "tst_uisessiondemo.moc"
