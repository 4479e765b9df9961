// The configuration login and the device PIN pad with the program's own engine host, UI session
// and skin, in a real window, on a project whose archive carries a PIN: the login as the
// inspector asks for it, and a picture of the pad after a wrong PIN.
#include "PinTyping.h"
#include "entities/session/SessionDoubles.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::System::CoreOptions;
using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;
using PinTyping::part;

namespace {

// The two qrc addresses are keys for main(), which has the run load the test's own documents in
// their place.
const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));
const char kInspectorBar[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
const QString kLoginBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/ZirLoginModalBar");
const QString kPinpadBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/PinpadModalBar");
// Stored in the archive by storeProjectWithPin() and awaited in initTestCase(), so the tests start
// on this project and not on some other.
const int kProjectId = 600;
const QString kPin = QStringLiteral("4827");

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::ZirConfigurator* zirCfg()
{
    return host()->logic()->zirCfg();
}

// Gives null when the name isn't in the root context or holds something other than an object.
// initTestCase() relies on this while it waits for currentProject.
QObject* published(const char* name)
{
    return qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QLatin1String(name)));
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// Sizes are read from the running program, so the expected geometry follows the window's actual
// grid instead of fixed pixel numbers.
qreal grid(const char* name)
{
    return published("ui")->property(name).toReal();
}

Vesk::Orvel::Logic::Skin* skin()
{
    return host()->skin();
}

QQuickItem* activeBar()
{
    QObject* container = published("dynBarsContainer");
    // Null means either that no bar is active or that the container isn't published yet.
    return container ? qvariant_cast<QQuickItem*>(container->property("activeBar")) : nullptr;
}

// The bar's QML type: the document's name, without the engine's suffix.
QString barType(const QObject* bar)
{
    if (!bar)
        return QString();
    // A name set on the bar wins over its type, which is how the inspector's test document is
    // recognised as inspectorStandIn.
    if (!bar->objectName().isEmpty())
        return bar->objectName();
    const QString name = QString::fromLatin1(bar->metaObject()->className());
    // A class name such as ZirLoginModalBar_QMLTYPE_7 is cut to ZirLoginModalBar. Without the
    // suffix indexOf() gives -1, and left() then returns the whole name.
    return name.left(name.indexOf(QLatin1String("_QML")));
}

void type(QQuickItem* bar, const QString& tokens, bool viaKeyboard)
{
    PinTyping::type(mainWindow(), bar, tokens, viaKeyboard);
}

E::ModalBar* openBar(const QString& path, const QVariantMap& options = {})
{
    // Creating and opening are separate steps; openingClearsDigits() and wrongPinPicture() take
    // them one at a time because they have something to do in between.
    E::ModalBar* bar = host()->rootUI()->createBar(path, options);
    if (bar)
        bar->open();
    return bar;
}

// The window's colour at a point of an item, given as fractions of its width and height.
QColor shown(const QImage& shot, const QQuickItem* item, qreal fx, qreal fy)
{
    const QRectF rect = sceneRect(item);
    // Item positions are in logical units while the grabbed image is in device pixels. At a ratio
    // of 2, a quarter into an item at x = 100 with width 200 is (100 + 50) * 2 = 300.
    const qreal ratio = mainWindow()->devicePixelRatio();
    return shot.pixelColor(QPointF((rect.x() + rect.width() * fx) * ratio, (rect.y() + rect.height() * fy) * ratio).toPoint());
}

} // namespace

// The rows share one program run, and with it the login flag of zirCfg() and the stack of bars.
// cleanup() puts both back, so a test may leave a bar open or the flag set.
class tst_PinpadsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void login_data();
    void login();
    void openingClearsDigits();
    void loginLook();
    void inspectorThroughLogin_data();
    void inspectorThroughLogin();
    void wrongPinPicture();
};

void tst_PinpadsGl::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // The project is loaded while the event loop runs, so its status, its id and the published
    // object are polled together for up to 30 seconds. Later tests use currentProject without
    // waiting for it.
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                 && host()->logic()->getProjectId() == kProjectId && published("currentProject"),
                             30000);
    QVERIFY(!zirCfg()->logged());
}

void tst_PinpadsGl::cleanup()
{
    // One bar at a time: a bar waiting behind the active one comes forward when that one goes.
    const auto destroyActive = [] {
        // The method is called by name through the meta-object, as the active bar is known here
        // just as a QQuickItem.
        if (QQuickItem* bar = activeBar())
            QMetaObject::invokeMethod(bar, "destroyBar");
        return barType(activeBar());
    };
    // The macro calls the lambda again until it returns an empty name, so each try removes one bar
    // and then looks at the one behind it. Comparing names instead of pointers makes a failure
    // tell which bar stayed.
    QTRY_COMPARE(destroyActive(), QString());
    // The flag is reset last, when no active bar is left that could still change it while closing.
    zirCfg()->setLogged(false);
}

void tst_PinpadsGl::login_data()
{
    QTest::addColumn<bool>("viaKeyboard");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("logged");   // and the bar closed
    // Not looked at in rows that log in, because login() returns there once the bar is gone.
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<bool>("wrong");
    // Every row on the keyboard; on the pad's own keys the rows that use each kind of key.
    const struct
    {
        const char* name;
        QString typed;
        bool logged;
        const char* pwd;
        bool wrong;
        bool onKeys;
    } rows[] = {
        {"the PIN", kPin, true, "", false, true},
        {"a wrong PIN", "4828", false, "4828", true, true},
        {"a fifth digit after a wrong PIN", "48281", false, "1", false, false},
        {"reset after a wrong PIN", "4828r", false, "", false, true},
        {"the PIN after a wrong one", "1111" + kPin, true, "", false, false},
        {"the PIN after a reset", "48r" + kPin, true, "", false, false},
        {"three digits", kPin.left(3), false, "482", false, false},
    };
    for (bool keyboard : {false, true}) {
        for (const auto& row : rows) {
            // Three rows have onKeys set, so the table gives 3 rows on the pad's keys and 7 on the
            // keyboard, 10 in all.
            if (!keyboard && !row.onKeys)
                continue;
            QTest::addRow("%s, %s", keyboard ? "keyboard" : "keys", row.name)
                << keyboard << row.typed << row.logged << QString::fromLatin1(row.pwd) << row.wrong;
        }
    }
}

void tst_PinpadsGl::login()
{
    QFETCH(bool, viaKeyboard);
    QFETCH(QString, typed);
    QFETCH(bool, logged);
    QFETCH(QString, pwd);
    QFETCH(bool, wrong);
    // Capture starts before the bar is made, so messages from its creation and opening are
    // searched as well as those from typing.
    BelvoTest::MessageCapture messages;
    QPointer<E::ModalBar> bar = openBar(kLoginBar);
    QVERIFY(bar);
    QSignalSpy closing(bar.data(), &E::ModalBar::beforeClose);
    type(bar, typed, viaKeyboard);
    // Typed digits are searched in groups of four: 11114827 gives 1111, 1114, 1148, 1482 and 4827.
    // A run of three digits has no such group and so checks nothing here.
    PinTyping::verifyNoPinLogged(messages, typed);
    QCOMPARE(zirCfg()->logged(), logged);
    QCOMPARE(closing.count(), logged ? 1 : 0);
    if (logged) {
        // The login and beforeClose have happened by the time typing returns, but the bar is
        // deleted later by the event loop. The pointer is null from then on, hence the return
        // before its properties are read.
        QTRY_VERIFY(bar.isNull());
        return;
    }
    QCOMPARE(bar->property("pwd").toString(), pwd);
    QCOMPARE(part(bar, QStringLiteral("stripWrong"))->isVisible(), wrong);
    QVERIFY(bar->isVisible());
}

void tst_PinpadsGl::openingClearsDigits()
{
    // The digits go in as a creation option and must be seen before open(), otherwise the empty
    // value afterwards would not show that opening cleared them. That is why openBar() isn't used.
    E::ModalBar* bar = host()->rootUI()->createBar(kLoginBar, {{QStringLiteral("pwd"), QStringLiteral("48")}});
    QVERIFY(bar);
    QCOMPARE(bar->property("pwd").toString(), QStringLiteral("48"));
    bar->open();
    QCOMPARE(bar->property("pwd").toString(), QString());
    QCOMPARE(part(bar, QStringLiteral("stripFill"))->width(), 0.0);
    // The new digit must stand alone: had the old ones survived anywhere in the bar, the result
    // would be 487.
    type(bar, QStringLiteral("7"), true);
    QCOMPARE(bar->property("pwd").toString(), QStringLiteral("7"));
}

void tst_PinpadsGl::loginLook()
{
    E::ModalBar* bar = openBar(kLoginBar);
    QVERIFY(bar);
    const qreal c = grid("c");
    const qreal i = grid("i");
    const QColor main = skin()->property("settingsMain").value<QColor>();
    QCOMPARE(bar->property("btnsColor").value<QColor>(), main);
    QCOMPARE(bar->property("caption").value<QObject*>()->property("text").toString(), QString());
    // Two of four digits, so the fill must cover half the strip, and no PIN is complete that could
    // close the bar during the checks.
    type(bar, QStringLiteral("48"), true);
    QQuickItem* strip = part(bar, QStringLiteral("strip"));
    QQuickItem* fill = part(bar, QStringLiteral("stripFill"));
    QQuickItem* quarter = part(bar, QStringLiteral("stripWrong"));
    QVERIFY(strip && fill && quarter);
    QCOMPARE(sceneRect(strip).size(), QSizeF(6 * c + 5 * i, c / 2));
    QCOMPARE(fill->width(), strip->width() / 2);
    QCOMPARE(fill->property("color").value<QColor>(), main);
    QCOMPARE(quarter->property("color").value<QColor>(), skin()->commonBar().pinpadProgressWrong);
    // The keys are the round buttons of the controls, with large digits in the pad's colour.
    auto* key = qvariant_cast<QQuickItem*>(part(bar, QStringLiteral("key_5"))->property("item"));
    QVERIFY(key);
    QCOMPARE(key->size(), QSizeF(2 * c + i, 2 * c + i));
    // A radius of half the width on a square item makes the key a circle.
    QCOMPARE(key->property("radius").toReal(), key->width() / 2);
    QObject* digit = key->property("textItem").value<QObject*>();
    QCOMPARE(digit->property("text").toString(), QStringLiteral("5"));
    QCOMPARE(digit->property("color").value<QColor>(), main);
    QCOMPARE(digit->property("font").value<QFont>().pixelSize(), qRound(grid("fsb") * 1.5));
    auto* reset = qvariant_cast<QQuickItem*>(part(bar, QStringLiteral("key_reset"))->property("item"));
    QVERIFY(reset);
    // Two keys and the gap between them: 2 * (2c + i) + i = 4c + 3i.
    QCOMPARE(reset->width(), 4 * c + 3 * i);
    QCOMPARE(reset->property("img").value<QObject*>()->property("source").toUrl().toString(),
             QStringLiteral("image://orvel/Classic/Images/Pinpad/Reset.svg?iconSystem1=") + main.name());
}

void tst_PinpadsGl::inspectorThroughLogin_data()
{
    QTest::addColumn<bool>("loggedBefore");
    QTest::addColumn<QString>("typed");   // on the login bar's keys; empty: no login bar
    QTest::addColumn<bool>("inspector");
    QTest::addColumn<bool>("loggedAfter");   // once the inspector, or the login bar, has closed
    // The flag expected afterwards equals the one before in each row: a login made on the way to
    // the inspector lasts as long as the inspector, while an earlier login outlives it.
    QTest::newRow("login made for the inspector") << false << kPin << true << false;
    QTest::newRow("a wrong PIN, then the login closed") << false << "1593" << false << false;
    QTest::newRow("closed without a PIN") << false << "48" << false << false;
    QTest::newRow("logged in already") << true << QString() << true << true;
}

void tst_PinpadsGl::inspectorThroughLogin()
{
    QFETCH(bool, loggedBefore);
    QFETCH(QString, typed);
    QFETCH(bool, inspector);
    QFETCH(bool, loggedAfter);
    // Set directly, without a login bar, so the row that is logged in already depends on nothing
    // but this flag.
    zirCfg()->setLogged(loggedBefore);
    BelvoTest::MessageCapture messages;
    // Evaluated in the root context, the call takes the same route as one written in a QML
    // document. An error in it is reported with its own text instead of showing up later as a bar
    // that never came.
    QQmlExpression call(host()->rootContext(), nullptr, QStringLiteral("engine.openInspectorBar()"));
    call.evaluate();
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
    if (!loggedBefore) {
        QTRY_COMPARE(barType(activeBar()), QStringLiteral("ZirLoginModalBar"));
        QQuickItem* login = activeBar();
        type(login, typed, false);
        PinTyping::verifyNoPinLogged(messages, typed);
        // Neither four wrong digits nor two digits may close the login, so it is closed with its
        // own button. No bar may follow it, neither the inspector nor another login.
        if (!inspector) {
            QVERIFY(login->isVisible());
            QTest::mouseClick(mainWindow(), Qt::LeftButton, {},
                              sceneRect(part(login, QStringLiteral("closeButton"))).center().toPoint());
            QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
            QCOMPARE(zirCfg()->logged(), loggedAfter);
            return;
        }
    }
    // Reached straight away when logged in before, otherwise after the accepted PIN; the wait
    // covers the change from the login bar to the inspector.
    QTRY_COMPARE(barType(activeBar()), QStringLiteral("inspectorStandIn"));
    // Checked while the inspector is open, since for a login made on its behalf the flag falls
    // again when it closes.
    QVERIFY(zirCfg()->logged());
    QVERIFY(QMetaObject::invokeMethod(activeBar(), "close"));
    QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
    QCOMPARE(zirCfg()->logged(), loggedAfter);
}

// The device pad checked by the project: after a wrong PIN the strip is full with its right
// quarter red; the next digit takes the red away.
void tst_PinpadsGl::wrongPinPicture()
{
    E::ModalBar* bar = host()->rootUI()->createBar(kPinpadBar, {{QStringLiteral("control"),
                                                                QVariant::fromValue(published("currentProject"))}});
    QVERIFY(bar);
    // wait() needs an emission that comes after open() has returned. The picture is taken once the
    // bar has finished opening, so its colours aren't mixed with a half shown state.
    QSignalSpy opened(bar, &E::ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(10000));
    BelvoTest::MessageCapture messages;
    type(bar, QStringLiteral("1593"), false);
    PinTyping::verifyNoPinLogged(messages, QStringLiteral("1593"));
    QVERIFY(!bar->property("correctPwd").toBool());
    QQuickItem* strip = part(bar, QStringLiteral("strip"));
    QVERIFY(strip);
    const qreal c = grid("c");
    const qreal i = grid("i");
    QCOMPARE(sceneRect(strip).size(), QSizeF(6 * c + 5 * i, c / 2));

    const QColor correct = skin()->commonBar().pinpadProgressCorrect;
    const QColor wrong = skin()->commonBar().pinpadProgressWrong;
    const QColor unknown = skin()->commonBar().pinpadProgressUnknown;
    const QImage shot = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("pinpad_wrong_pin.png")));
    const struct
    {
        // Fractions of the strip's width. The wrong quarter begins at 0.75, so 0.7 and 0.8 lie on
        // either side of that edge, with some distance from it to keep clear of blended pixels.
        qreal at;
        QColor expected;
    } wrongSpots[] = {{0.05, correct}, {0.7, correct}, {0.8, wrong}, {0.95, wrong}};
    for (const auto& spot : wrongSpots) {
        const QColor seen = shown(shot, strip, spot.at, 0.5);
        // A small tolerance for each colour, as rendered pixels may differ slightly from the
        // skin's values.
        QVERIFY2(BelvoShellTest::near(seen, spot.expected, 3),
                 qPrintable(QStringLiteral("at %1: ").arg(spot.at) + BelvoShellTest::describe(seen, spot.expected)));
    }

    // The fifth digit starts a new PIN, leaving one digit and a fill of 0.25. The spots at 0.2 and
    // 0.3 enclose that edge, and 0.95, red a moment ago, must show the empty colour.
    type(bar, QStringLiteral("5"), false);
    const QImage next = mainWindow()->grabWindow();
    const struct
    {
        qreal at;
        QColor expected;
    } nextSpots[] = {{0.2, correct}, {0.3, unknown}, {0.95, unknown}};
    for (const auto& spot : nextSpots) {
        const QColor seen = shown(next, strip, spot.at, 0.5);
        QVERIFY2(BelvoShellTest::near(seen, spot.expected, 3),
                 qPrintable(QStringLiteral("after a digit, at %1: ").arg(spot.at) + BelvoShellTest::describe(seen, spot.expected)));
    }
}

namespace {

// The archive of a project with a PIN and one location, as the stored file source of the run.
void storeProjectWithPin()
{
    // The PIN is part of the stored project, so the login and the device pad are tested against a
    // value that went through the program's own loading.
    const QJsonObject project{{"id", kProjectId}, {"name", "pinned"}, {"pin", kPin}};
    const QJsonArray locations{
        QJsonObject{{"id", 1}, {"name", "L1"}, {"models", QJsonArray{QJsonObject{{"id", 10}, {"transitions", QJsonArray()}}}}}};
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/pinned.cvp");
    QFile file(path);
    const QByteArray archive = UiSessionTest::projectArchive(project, locations, {});
    // A short write counts as a failure too. qFatal() ends the run at once, since without the
    // archive the tests would wait in vain for the project.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    // The settings name the archive as the project source, so they have to be written before the
    // program reads them. Both the file and the settings are flushed when their objects go out of
    // scope at the end of this function.
    QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
    settings.setValue(QStringLiteral("ProjectFile"), path);
}

} // namespace

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {{kMain, QUrl(QStringLiteral("qrc:/pinpadstest/PinpadsMain.qml"))},
                       {QUrl(QLatin1String(kInspectorBar)), QUrl(QStringLiteral("qrc:/pinpadstest/InspectorStandIn.qml"))}};
    // Handed over as a callback to run ahead of the application, because the project source must
    // be in place when the program starts up and looks for it.
    setup.beforeApplication = storeProjectWithPin;
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_PinpadsGl>(); }, setup);
}

#include "tst_pinpadsgl.moc"
