// The manager and server pages without a window: the manager base's lookup through the UI
// session, its subscription reference and its rows.
#include "entities/session/DemoClasses.h"
#include "entities/session/SessionDoubles.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/registration/EntityRegistration.h"
#include "support/MessageCapture.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/hardware/ManagerCtrl.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using BelvoShellTest::ShellHost;

namespace {

// The manager base as a page uses it: the rows filled after the lookup.
class ProbeMgrCtrl : public H::ManagerCtrl
{
    Q_OBJECT
protected:
    void componentComplete() override
    {
        H::ManagerCtrl::componentComplete();
        updateEntityInfo();
    }
};

QStringList rows(const H::EntityCtrl& page)
{
    QStringList out;
    for (const QJsonValue& row : page.info())
        out << row.toObject().value("key").toString() + QLatin1Char('=')
                   + row.toObject().value("val").toVariant().toString();
    return out;
}

} // namespace

class tst_ManagerPages : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    std::unique_ptr<QQuickItem> page(const QByteArray& qml)
    {
        QQmlComponent component(ShellHost::instance());
        component.setData("import QtQuick 2.15\nimport Orvel 1.0\n" + qml, QUrl("qrc:/inspector/page.qml"));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release()));
    }

private slots:
    void initTestCase()
    {
        m_options = UiSessionTest::registerDemoClasses();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        qmlRegisterType<ProbeMgrCtrl>("Orvel", 1, 0, "ProbeMgrCtrl");
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));
    }

    void cleanupTestCase()
    {
        reset();
        E::clearSimulatedRegistry();
    }

    // The lookup through the configurator's session, one reference under the lock per page while
    // it lives, ready once also for a missing id, which takes no reference and shows no row.
    void managerBase()
    {
        const QSharedPointer<E::ManagerObject> line = session().entities()->getManager(1);
        QVERIFY(line);
        const int before = line->refCount();
        {
            const auto page = this->page("ProbeMgrCtrl { entityId: 1; property int ready: 0; onManagerReady: ++ready }");
            QVERIFY(page);
            auto* ctrl = qobject_cast<H::ManagerCtrl*>(page.get());
            QCOMPARE(ctrl->manager(), line.data());
            QCOMPARE(page->property("ready").toInt(), 1);
            QCOMPARE(line->refCount(), before + 1);
            {
                const auto second = this->page("ProbeMgrCtrl { entityId: 1 }");
                QCOMPARE(line->refCount(), before + 2);
            }
            // The other page keeps it subscribed.
            QCOMPARE(line->refCount(), before + 1);
            QCOMPARE(rows(*ctrl), QStringList({"Id=1", "Name=DALI line 1", "Type=Dali"}));
            // Given back before the registry goes: the page is empty from then on.
            ctrl->releaseEntity();
            QCOMPARE(line->refCount(), before);
            QCOMPARE(ctrl->manager(), nullptr);
        }
        QCOMPARE(line->refCount(), before);
        BelvoTest::MessageCapture cap(false);
        const auto missing = page("ProbeMgrCtrl { entityId: 9999; property int ready: 0; onManagerReady: ++ready }");
        QVERIFY(missing);
        QCOMPARE(missing->property("ready").toInt(), 1);
        QCOMPARE(qobject_cast<H::EntityCtrl*>(missing.get())->info(), QJsonArray());
        QCOMPARE(line->refCount(), before);
    }
};

BELVO_SHELL_TEST_MAIN(tst_ManagerPages)

#include "tst_managerpages.moc"
