// The shown project leaving the UI session, every way it can: the consumers hear of it while the
// outgoing project, its registry and its devices still exist, and read them in their handlers; a
// handler that asks for a load or a stop meanwhile gets it after the release. The first demo
// project on the in-process gateway, under the sanitizers, so a read after the release fails.
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>
#include <utility>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/registration/EntityRegistration.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/session/LNavoSession.h"

using namespace Vesk::Orvel;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
namespace E = Vesk::Orvel::Logic::Entities;
using ProjectPtr = QSharedPointer<E::Project>;

namespace {

// The demo's desk lamp and the lighting subsystem of room 101, which keeps a power chart.
constexpr int kLight = 2;
constexpr int kLighting = 101;

const QJsonObject kProject1{{"type", "embedded"}, {"path", "://Project1"}};
const QJsonObject kProject2{{"type", "embedded"}, {"path", "://Project2"}};
const QJsonObject kProject3{{"type", "embedded"}, {"path", "://Project3"}};

enum class Way { Unload, SourceChange, HashReload, Stop, ConnectionFailure, ConnectionArchive };
enum class Ask { Nothing, Load, Stop };

// What a consumer holds of the shown project, the way the shell's consumers hold it: plain
// pointers into objects the session owns. read() goes through all of them.
struct Held
{
    E::Project* project = nullptr;
    E::OVLEntities* registry = nullptr;
    E::DimmingLightObject* light = nullptr;
    E::LightingObject* lighting = nullptr;
    E::ChartAssistant* chart = nullptr;

    QString read() const
    {
        QStringList seen;
        for (const E::ILocation* location : project->userLocations())
            seen << QStringLiteral("%1 %2").arg(location->id()).arg(location->name());
        seen << QStringLiteral("registry %1").arg(project->entities() == registry);
        seen << QStringLiteral("light %1 %2 %3")
                    .arg(registry->getEnginery(kLight).data() == light)
                    .arg(light->isOn())
                    .arg(int(light->on()->state()));
        const E::EquipmentShell* charted = chart->equipment();
        seen << QStringLiteral("chart %1 %2 %3")
                    .arg(charted == lighting)
                    .arg(charted ? charted->devId() : -1)
                    .arg(chart->chartDS() ? chart->chartDS()->dataUnits() : QString());
        return seen.join(QLatin1Char('\n'));
    }
};

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Ask)

class TestUiSessionRelease : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // The first demo project's archive as its gateway sent it, for the connection's own reload.
    QByteArray m_archive;

    // The previous row left the first demo project shown by a load of its own.
    bool m_reusable = false;

    // The first demo project shown, the one the previous row left when it can be taken over.
    bool showProject1()
    {
        if (std::exchange(m_reusable, false) && session().projectStatus() == ProjectStatus::Active
            && session().getProjectId() == 1001 && !session().isDispatching())
            return true;
        reset();
        QSignalSpy archives(&session().session(), &Synchronizer::LNavoSession::cvpLoaded);
        startOn(kProject1);
        if (!waitForProject(1001))
            return false;
        if (m_archive.isEmpty() && !archives.isEmpty())
            m_archive = archives.first().at(0).toByteArray();
        return true;
    }

    void leave(Way way)
    {
        switch (way) {
        case Way::Unload:
            global->source = QJsonObject{{"type", "empty"}};
            emit global->projectSettingsChanged();
            break;
        case Way::SourceChange:
            global->source = kProject2;
            emit global->projectSettingsChanged();
            break;
        case Way::HashReload:
            emit session().session().cvpHashChanged("new");
            break;
        case Way::Stop:
            session().stop();
            break;
        case Way::ConnectionFailure:
            emit session().session().cvpLoaded(QJsonDocument(QJsonObject{{"code", 5}, {"details", "gone"}}).toJson(),
                                               false);
            break;
        case Way::ConnectionArchive:
            emit session().session().cvpLoaded(m_archive, true);
            break;
        }
    }

    // Runs the event loop until no load runs and the project of that id is shown (-1: none is,
    // and none comes within a while).
    bool settlesOn(int projectId)
    {
        if (projectId >= 0)
            return waitForProject(projectId);
        QTest::qWait(300);
        return QTest::qWaitFor([&] { return !session().isDispatching() && !session().project(); }, 5000)
            && session().projectStatus() == ProjectStatus::Empty;
    }

private slots:
    void initTestCase() { m_options = UiSessionTest::registerDemoClasses(); }

    void cleanupTestCase()
    {
        reset();
        E::clearSimulatedRegistry();
    }

    // Each way a shown project leaves, each with a consumer that reads it when told and one that
    // asks for another load or for a stop in its handler. Two consumers hear of it: the first
    // asks, the second reads after the first's ask, so an ask that released at once would leave
    // the second reading freed objects.
    void consumersReadTheOutgoingProject_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("unload") << Way::Unload << Ask::Nothing << -1;
        QTest::newRow("source change") << Way::SourceChange << Ask::Nothing << 1002;
        QTest::newRow("hash reload") << Way::HashReload << Ask::Nothing << 1001;
        QTest::newRow("stop") << Way::Stop << Ask::Nothing << -1;
        QTest::newRow("connection failure") << Way::ConnectionFailure << Ask::Nothing << -1;
        QTest::newRow("connection archive") << Way::ConnectionArchive << Ask::Nothing << 1001;
        // The load asked for takes the place of the one that was to follow; a stop drops it.
        QTest::newRow("unload, a load asked for") << Way::Unload << Ask::Load << 1003;
        QTest::newRow("hash reload, a load asked for") << Way::HashReload << Ask::Load << 1003;
        QTest::newRow("connection failure, a load asked for") << Way::ConnectionFailure << Ask::Load << 1003;
        QTest::newRow("stop, a load asked for") << Way::Stop << Ask::Load << -1;
        // A stop asked for runs once the project has gone; nothing loads after it.
        QTest::newRow("source change, a stop asked for") << Way::SourceChange << Ask::Stop << -1;
        QTest::newRow("connection archive, a stop asked for") << Way::ConnectionArchive << Ask::Stop << -1;
    }

    void consumersReadTheOutgoingProject()
    {
        QFETCH(Way, way);
        QFETCH(Ask, ask);
        QFETCH(int, shownAfter);
        QVERIFY(showProject1());
        QVERIFY(!m_archive.isEmpty());

        Held held;
        held.project = session().project().data();
        held.registry = session().entities().data();
        held.light = qobject_cast<E::DimmingLightObject*>(held.registry->getEnginery(kLight).data());
        held.lighting = qobject_cast<E::LightingObject*>(held.registry->getDuvovodaz(kLighting).data());
        QVERIFY(held.light && held.lighting);
        // The lamp's state has arrived, so what the consumers read does not move under them.
        QTRY_COMPARE(held.light->on()->state(), StoreType::IsValid);
        // A chart page's assistant lives with the page and outlives the subsystem.
        QObject page;
        held.chart = held.lighting->assistant(&page);
        QVERIFY(held.chart);
        const QString before = held.read();
        QVERIFY2(before.contains(QStringLiteral("\nregistry 1\nlight 1 ")) && before.contains("chart 1 "),
                 qPrintable(before));
        QVERIFY(!held.project->userLocations().isEmpty());

        QStringList heard;
        int asked = 1;
        QObject consumers;
        const auto consumer = [&](bool asks) {
            return [&, asks](const ProjectPtr& project, int start) {
                if (project)
                    return;
                heard << QStringLiteral("told %1 on %2").arg(start).arg(QThread::currentThread() == thread() ? "gui" : "other");
                heard << held.read();
                if (!asks)
                    return;
                if (ask == Ask::Load)
                    asked = session().restartInternal(kProject3, false);
                else if (ask == Ask::Stop)
                    session().stop();
            };
        };
        connect(&session(), &LNavoUISession::projectChanged, &consumers, consumer(true));
        connect(&session(), &LNavoUISession::projectChanged, &consumers, consumer(false));
        QSignalSpy shown(&session(), &LNavoUISession::projectChanged);

        BelvoTest::MessageCapture cap;
        leave(way);
        QTRY_VERIFY(!heard.isEmpty());
        const QString told = QStringLiteral("told -1 on gui");
        QCOMPARE(heard, (QStringList{told, before, told, before}));
        // Both heard it before anything was let go; the release follows, and the assistant lives
        // on with its page, detached.
        QTRY_VERIFY(held.chart->equipment() == nullptr);
        QVERIFY(settlesOn(shownAfter));
        QCOMPARE(shown.at(0).at(0).value<ProjectPtr>(), ProjectPtr());
        QCOMPARE(shown.count(), shownAfter < 0 ? 1 : 2);
        if (shownAfter >= 0)
            QCOMPARE(shown.at(1).at(0).value<ProjectPtr>(), session().project());
        if (ask == Ask::Load)
            QCOMPARE(asked, 0);
        QCOMPARE(heard.size(), 4);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        // An archive the test handed in itself is one the gateway never announced, so its devices
        // get no states; only a project the gateway loaded is taken over by the next row.
        m_reusable = shownAfter == 1001 && way != Way::ConnectionArchive;
    }
};

BELVO_TEST_MAIN(TestUiSessionRelease)
#include "tst_uisessionrelease.moc"
