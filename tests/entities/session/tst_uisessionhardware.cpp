// The first demo project's hardware tiers end to end: its Sopra server and DALI line through the
// UI session and the in-process gateway, the server answered by its real twin. The server's
// mediator asks for the properties once at environment set-up, while nobody holds the server: the
// answer waits in the session for the properties reader, and reaches it within one delivery pass
// of the first reference.
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/registration/EntityRegistration.h"
#include "support/LoadLag.h"
#include "support/TestMain.h"
#include "sync/session/INavoManager.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kServer = 1;
constexpr int kDaliLine = 1;
// The twin stamps its answer 1200 ms ahead; the gateway sends what is due every 100 ms; the
// session hands held items over in a pass every 500 ms.
constexpr qint64 kStateMs = 1200;
constexpr qint64 kConveyorMs = 100;
constexpr qint64 kPassMs = 500;
constexpr qint64 kSlackBaseMs = 400;

qint64 slackMs()
{
    return BelvoTest::LoadLag::slackMs(kSlackBaseMs);
}

} // namespace

class TestUiSessionHardware : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        BelvoTest::LoadLag::start();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase()
    {
        reset();
        E::clearSimulatedRegistry();
    }

    void road()
    {
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        // The mediator's get leaves at the environment set-up, before the project is shown.
        QElapsedTimer sinceGet;
        sinceGet.start();
        QVERIFY(waitForProject(1001));
        const E::OVLEntities& live = *session().entities();
        auto* server = qobject_cast<E::SopraObject*>(live.getServer(kServer).data());
        QVERIFY(server);
        QCOMPARE(live.sopraMediators().size(), 1);
        QVERIFY(qobject_cast<E::DaliObject*>(live.getManager(kDaliLine).data()));
        QCOMPARE(live.getManager(kDaliLine)->zirParent(), live.getServer(kServer).staticCast<E::IEntity>());
        QCOMPARE(server->refCount(), 0);
        QVERIFY(!server->properties()->stored().isValid());

        // Once the answer is due, the first reference, taken as its users take it.
        const qint64 due = kStateMs + kConveyorMs + slackMs();
        if (sinceGet.elapsed() < due)
            QTest::qWait(int(due - sinceGet.elapsed()));
        QSignalSpy settled(server->properties(), &QMutable::changed);
        QElapsedTimer sinceReference;
        {
            QMutexLocker lock(&server->navoManager()->variableManager().mutex());
            QCOMPARE(server->addRef(), 1);
            sinceReference.start();
        }
        QTRY_VERIFY_WITH_TIMEOUT(server->properties()->stored().isValid(), int(kPassMs + slackMs()));
        QVERIFY2(sinceReference.elapsed() <= kPassMs + slackMs(), qPrintable(QString::number(sinceReference.elapsed())));
        // The twin was never set: its text is empty.
        QCOMPARE(server->properties()->stored().value(), QString());

        // No second get: the twin answers every get, and no further answer arrives.
        const int answers = settled.count();
        QTest::qWait(int(kStateMs + kConveyorMs + kPassMs + slackMs()));
        QCOMPARE(settled.count(), answers);
        {
            QMutexLocker lock(&server->navoManager()->variableManager().mutex());
            QCOMPARE(server->release(), 0);
        }
    }
};

BELVO_TEST_MAIN(TestUiSessionHardware)
#include "tst_uisessionhardware.moc"
