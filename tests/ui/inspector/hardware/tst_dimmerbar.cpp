// The street-light dimmer's page and the bus providers' pages in the inspector bar of the
// program's own window, on a project of every live manager type loaded through the file source
// after the demo: the dimmer answers the page's ten gets with its twin's start values.
#include "../support/HardwareArchive.h"
#include "../support/InspectorRun.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/language/MessageController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QSettings>
#include <QtTest>

namespace L = Vesk::Orvel::Logic;
namespace A = BelvoInspectorTest::HardwareArchive;
using namespace BelvoShellTest::Run;
using L::Bars::EntityInspector;
using namespace BelvoInspectorTest;

namespace {

// Looked up afresh on every call and null while the bar or its inspector does not exist, so a
// QTRY_VERIFY can poll it until the bar has been built.
EntityInspector* inspector()
{
    return inspectorBar() ? qobject_cast<EntityInspector*>(child(inspectorBar(), QStringLiteral("entityInspector")))
                          : nullptr;
}

// Null when no page is shown or the page is not an EntityCtrl; callers test it inside a retrying
// check before using it.
L::HardwareControls::EntityCtrl* ctrl()
{
    return qobject_cast<L::HardwareControls::EntityCtrl*>(inspectorPage());
}

// Finds a row by its caption in the current language, since a page's rows carry the displayed text
// and not the message key. The value goes through QVariant, so a number such as 600 compares as
// "600".
QString row(const char* key)
{
    const QString caption = Vesk::Orvel::Engine::MessageController::currentText(key);
    for (const QJsonValue& value : ctrl() ? ctrl()->info() : QJsonArray())
        if (value.toObject().value("key").toString() == caption)
            return value.toObject().value("val").toVariant().toString();
    return QStringLiteral("<none>");
}

} // namespace

// All tests share the one session and bar that initTestCase prepares; each test or data row then
// selects its own provider by id.
class tst_DimmerBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        awaitDemoSignedIn();
        // A failed check inside the helper only returns from the helper, so the failure has to be
        // tested here before the session is used.
        if (QTest::currentTestFailed())
            return;
        L::LNavoUISession* session = BelvoShellTest::veskView()->logic();
        QCOMPARE(session->restartInternal(writeHardwareArchive(), false), 1);
        // Both conditions are needed: the new project must be active and its dispatching finished
        // before the login is set and the bar is opened.
        QTRY_VERIFY_WITH_TIMEOUT(session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching(), 30000);
        // A new project signs the commissioning login out; the PIN would sign it in again.
        session->zirCfg()->setLogged(true);
        // The bar is opened through the window's script engine; evaluate hands back the error
        // text, empty on success, which becomes the failure message.
        const QString error = evaluate(QStringLiteral("engine.openInspectorBar(%1)").arg(A::kStreetLight));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_VERIFY(inspector());
    }

    // The dimmer's page asks at start; its rows fill with the twin's start values.
    void streetLight()
    {
        inspector()->selectByData("provider", A::kStreetLight);
        // The class is checked by its full meta-object name, so the page's header is not needed
        // here.
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::UbroDimmerCtrl"));
        QTRY_COMPARE(inspectorTabs(), QStringList({"Info", "Profiles"}));
        QCOMPARE(row("barInspectorUbroEuiAddress"), QStringLiteral("0011223344556677"));
        // The rows arrive with the answers, so this waits for the full count; the comparisons
        // after it can then be immediate.
        QTRY_COMPARE(ctrl()->info().size(), 14);
        QCOMPARE(row("barInspectorUbroOperTime"), QStringLiteral("600"));
        QCOMPARE(row("barInspectorUbroLatitude"), QStringLiteral("57.645433"));
        QCOMPARE(row("barInspectorUbroLongitude"), QStringLiteral("39.875249"));
        QCOMPARE(row("barInspectorUbroAltitude"), QStringLiteral("127"));
        QCOMPARE(row("barInspectorUbroTilt"), QStringLiteral("11"));
        QCOMPARE(row("barInspectorUbroIllumination"), QStringLiteral("17"));
        QCOMPARE(row("barInspectorUbroTemp"), QStringLiteral("22"));
        QCOMPARE(row("barInspectorUbroTempMin"), QStringLiteral("21"));
        QCOMPARE(row("barInspectorUbroTempMax"), QStringLiteral("25"));
        // The time is not a fixed start value, so only its form is checked: it must parse as Qt's
        // text date.
        QVERIFY(QDateTime::fromString(row("barInspectorUbroTime"), Qt::TextDate).isValid());
        QVERIFY(child(inspectorBar(), QStringLiteral("action_Get"))->isEnabled());
        // Values filled in from answers must not count as edits by the user.
        QVERIFY(!ctrl()->changed());
    }

    // The bus providers' pages in the same bar: their rows and list tabs.
    void busProviders_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("box");  // the first record's box on the second tab; none when empty

        QTest::newRow("knx motor") << A::kKnxMotor << "KnxPvdCtrl" << QStringList{"Info"} << "barInspectorKnxStopAddress" << "1/4/3" << "";
        QTest::newRow("knx sensor") << A::kKnxSensor << "KnxPvdCtrl" << QStringList{"Info"} << "barInspectorKnxStateAddress" << "1/1/1" << "";
        QTest::newRow("remote") << A::kAnimeoRemote << "AnimeoPvdCtrl" << QStringList{"Info"} << "barInspectorAnimeoOidAddress" << "7.3" << "";
        QTest::newRow("modbus") << A::kModbusPoint << "ModbusPvdCtrl" << QStringList{"Info", "Registers"}
                                << "barInspectorModbusGenericDevice" << "247" << "register_0";
        QTest::newRow("relay") << A::kRelay << "KestraIOPvdCtrl" << QStringList{"Info", "Enginery Units"}
                               << "barInspectorKestraIORelay" << "3" << "unit_0";
        // This page has a second tab but its box column is empty, so the test stops after the row
        // and action checks and opens no tab.
        QTest::newRow("relay group") << A::kRelayGroup << "KestraIOPvdCtrl" << QStringList{"Info", "Enginery Units"}
                                     << "barInspectorKestraIOGroup" << "4" << "";
        QTest::newRow("mailbox") << A::kRoom << "EwsPvdCtrl" << QStringList{"Info", "Resolved names"}
                                 << "barInspectorEwsResAlias" << "orion@example.test" << "";
    }
    void busProviders()
    {
        QFETCH(int, id);
        QFETCH(QString, page);
        QFETCH(QStringList, tabs);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, box);

        inspector()->selectByData("provider", id);
        // The data row gives only the short class name; "ModbusPvdCtrl" is completed with its
        // namespace here.
        QTRY_VERIFY(ctrl() && ctrl()->inherits(qPrintable("Vesk::Orvel::Logic::HardwareControls::" + page)));
        QTRY_COMPARE(inspectorTabs(), tabs);
        QCOMPARE(row(qPrintable(key)), value);
        // Unlike the dimmer's page, these pages offer no Get action.
        QVERIFY(!child(inspectorBar(), QStringLiteral("action_Get")));
        if (box.isEmpty())
            return;
        // The records' boxes come with their tab.
        click(child(inspectorBar(), QStringLiteral("tab_") + tabs.last()));
        // For the modbus row, "tab_Registers" has been clicked and "register_0" must then appear;
        // existing is not enough, it must also be visible.
        QTRY_VERIFY(child(ctrl(), box) && child(ctrl(), box)->isVisible());
    }
};

int main(int argc, char** argv)
{
    // A hand-written main has to set the source path itself, which QTEST_MAIN would otherwise do
    // for locating test data. The test object is built by the lambda, when the runner calls it.
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoInspectorTest::runInspectorTest(argc, argv, [] { return std::make_unique<tst_DimmerBar>(); });
}
#include "tst_dimmerbar.moc"
