// The server and manager pages in the inspector bar of the program's own window, on the first
// demo project as the program loads it: "Demo server" asked for its properties once at the
// page's start, which its twin answers with an empty text, and the demo mail manager's rows with
// this computer's zone.
#include "../support/InspectorRun.h"
#include "ui/shell/support/RunLookup.h"

#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ServerObject.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"
#include "support/LoadLag.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/inspector/base/InspectorSession.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

namespace L = Vesk::Orvel::Logic;
namespace E = Vesk::Orvel::Logic::Entities;
using namespace BelvoShellTest::Run;
using L::Bars::EntityInspector;
using namespace BelvoInspectorTest;

namespace {

EntityInspector* inspector()
{
    return inspectorBar() ? qobject_cast<EntityInspector*>(child(inspectorBar(), QStringLiteral("entityInspector")))
                          : nullptr;
}

L::HardwareControls::EntityCtrl* ctrl()
{
    return qobject_cast<L::HardwareControls::EntityCtrl*>(inspectorPage());
}

QString row(const QString& key)
{
    return inspectorRow(key);
}

} // namespace

class tst_ManagerPagesBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        awaitDemoSignedIn();
        if (QTest::currentTestFailed())
            return;
        const QString error = evaluate(QStringLiteral("engine.openInspectorBar(-1)"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_VERIFY(inspector());
    }

    // The demo server's page with the fetch at start: one request, answered by the twin with an
    // empty text, which sets no "serverProp"; its rows and no edit.
    void demoServer()
    {
        const QSharedPointer<E::OVLEntities> registry = L::HardwareControls::inspectorRegistry();
        QVERIFY(registry);
        const QSharedPointer<E::ServerObject> server = registry->getServer(1);
        QVERIFY(server);
        QCOMPARE(server->name(), QStringLiteral("Demo server"));
        auto* sopra = qobject_cast<Vesk::Orvel::Rozodu::JIOVLSopraServer*>(server.data());
        QVERIFY(sopra);
        const auto finals = [](const QSignalSpy& spy) {
            int n = 0;
            for (const QList<QVariant>& changed : spy)
                n += changed.first().toBool() ? 1 : 0;
            return n;
        };
        // Without the fetch at start the page asks nothing; the server's mediator asked at the
        // project's start, and its answer reaches the unit once the page holds the server.
        {
            QSignalSpy early(sopra->properties(), &QMutable::changed);
            // The demo project's own choice is to fetch at start.
            inspector()->setForceInit(false);
            inspector()->selectByData("server", 1);
            QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::SopraSrvCtrl"));
            QTRY_VERIFY(sopra->properties()->stored().isValid());
            QTest::qWait(BelvoTest::LoadLag::slackMs(500));
            QCOMPARE(finals(early), 1);
            inspector()->selectByData("project", -1);
            QTRY_VERIFY(!ctrl() || !ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::SopraSrvCtrl"));
        }
        QSignalSpy answers(sopra->properties(), &QMutable::changed);
        inspector()->setForceInit(true);
        inspector()->selectByData("server", 1);
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::SopraSrvCtrl"));
        QCOMPARE(inspectorTabs(), QStringList{"Info"});
        QCOMPARE(row("Type"), QStringLiteral("Sopra"));
        QCOMPARE(row("Name"), QStringLiteral("Demo server"));
        QCOMPARE(row("Id"), QStringLiteral("1"));
        // The request is acknowledged (pending), then answered (final); time for a second
        // answer, had the page asked twice.
        QTRY_VERIFY(finals(answers) > 0);
        QTest::qWait(BelvoTest::LoadLag::slackMs(500));
        QCOMPARE(finals(answers), 1);
        QCOMPARE(answers.size(), 2);
        QCOMPARE(sopra->properties()->stored().value(), QString());
        QVERIFY(!ctrl()->property("serverProp").isValid());
        QVERIFY(!ctrl()->changed());
    }

    // The demo mail manager the loader adds for the rooms: its poll rate, login, domain and this
    // computer's zone, and its members' tab.
    void demoMailManager()
    {
        const QSharedPointer<E::OVLEntities> registry = L::HardwareControls::inspectorRegistry();
        QVERIFY(registry);
        QSharedPointer<E::ManagerObject> mail;
        for (const QSharedPointer<E::ManagerObject>& manager : registry->managers())
            if (manager->record()->get_type() == Vesk::Orvel::Zir::ManagerType::Ews)
                mail = manager;
        QVERIFY(mail);
        auto* scheduler = qobject_cast<E::IEventsScheduler*>(mail.data());
        QVERIFY(scheduler);
        inspector()->selectByData("manager", mail->devId());
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::EwsMgrCtrl"));
        QCOMPARE(inspectorTabs(), QStringList({"Info", "Distribution Group"}));
        QCOMPARE(row("Type"), QStringLiteral("Ews"));
        QCOMPARE(row("Poll Rate"), QString::number(scheduler->pollRate()));
        QCOMPARE(row("Login"), scheduler->login());
        QCOMPARE(row("Domain"), scheduler->domain());
        QCOMPARE(row("Time Zone"), QString::fromLatin1(QTimeZone::ianaIdToWindowsId(QTimeZone::systemTimeZoneId())));
        QVERIFY(!row("Time Zone").isEmpty());
        QVERIFY(!ctrl()->changed());
        click(child(inspectorBar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!inspectorBar());
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return runInspectorTest(argc, argv, [] { return std::make_unique<tst_ManagerPagesBar>(); });
}
#include "tst_managerpagesbar.moc"
