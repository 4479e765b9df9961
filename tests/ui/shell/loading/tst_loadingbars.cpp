// The loading bar with its sign-in pad, and the three requesting bars of a load: the message,
// the server password and the plain address request, each made by the root UI as the program
// makes them, in the bars' test window.
#include "LoadingFixture.h"
#include "support/MessageCapture.h"
#include "ui/shell/modal/ModalFixture.h"

#include "app/settings/SessionSettings.h"
#include "ui/shell/support/WindowTypes.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::System::SessionSettings;
using namespace ModalTest;

namespace {

// Drives QML modal bars from outside, through their properties, invokable methods and signals and
// through simulated mouse and key events, and compares what they show and emit with expected
// values. The tests share one host window. A test gets its bar from make(), which records it in
// m_bars, and cleanup() releases the recorded bars and turns demo mode back on, so one test's
// state does not reach the next. The loading bar must have reported opened before it is used,
// which openLoadingBar() sees to, except where a still bar is wanted. Expected sizes and colours
// are read from the same QML context as the bars, not written as fixed numbers.
const QString kLoadingBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/LoadingModalBar");
const QString kMessageBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar");
const QString kPasswordBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/AskServerPasswordModalBar");
const QString kUrlBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/AuthTabUrlBar");

// Reads the object from the QML root context. A missing property or an object of another type ends
// as null through the two casts; initTestCase() checks this once, so the tests use the result
// directly.
SessionSettings* sessionSettings()
{
    return qobject_cast<SessionSettings*>(
        qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("sessionSettings"))));
}

// The warning gives the name that was not found, which a failed pointer check in a test would not
// show.
QQuickItem* item(QQuickItem* bar, const char* name)
{
    QQuickItem* found = findItem(bar, QLatin1String(name));
    if (!found)
        qWarning("no item %s", name);
    return found;
}

// The click goes to the window at the target's centre in scene coordinates, not to the item
// itself. Normal hit testing applies, so an item lying on top would take it instead.
void click(QQuickItem* target)
{
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, sceneRect(target).center().toPoint());
}

QVariant rootValue(const QString& expression)
{
    return LoadingTest::rootValue(host()->rootContext(), expression);
}

// There is no target item here: the text goes to the window, so the field meant to receive it must
// have the focus first.
void typeText(const QString& text)
{
    LoadingTest::typeText(host()->window(), text);
}

QString text(QQuickItem* bar, const char* name)
{
    QQuickItem* found = item(bar, name);
    return found ? found->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data to get the
// rows for the test of the same name. The helpers stand under plain private so that they are not
// taken for tests.
class tst_LoadingBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void demoModeSuspended_data();
    void demoModeSuspended();
    void closeButton_data();
    void closeButton();
    void segments_data();
    void segments();
    void indicatorAndText();
    void signIn();
    void signInKeys();
    void padDone();

    void confirm();
    void confirmClosedOtherwise();
    void serverPassword_data();
    void serverPassword();
    void addressRequest();

private:
    ModalBar* make(const QString& name, const QVariantMap& options = {});
    ModalBar* openLoadingBar();

    // Guarded pointers, because some bars are deleted on closing, as the two confirm tests expect.
    // Their entries turn null and do not dangle when cleanup() runs.
    QList<QPointer<ModalBar>> m_bars;
};

// When a check fails here Qt Test runs none of the tests, so they can rely on the host window and
// the settings being there.
void tst_LoadingBars::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    fitUnshownWindow(host()->window());
    QVERIFY(sessionSettings());
}

// Runs after a failed test or row too. The setting is written after the bars are released, so it
// ends as true whatever a bar did to it, and demoModeSuspended() needs it true at its start.
void tst_LoadingBars::cleanup()
{
    releaseBars(m_bars);
    sessionSettings()->setEnableDemoMode(true);
}

ModalBar* tst_LoadingBars::make(const QString& name, const QVariantMap& options)
{
    ModalBar* bar = createBar(name, options);
    if (bar)
        m_bars << bar;
    return bar;
}

// Returns null both when the bar cannot be made and when it does not open in time, so one check in
// the caller covers both. A bar that failed to open is already in m_bars and is still released.
ModalBar* tst_LoadingBars::openLoadingBar()
{
    ModalBar* bar = make(kLoadingBar);
    if (!bar)
        return nullptr;
    // wait() counts only signals that arrive while it waits, so opened has to come from the event
    // loop and not from inside open(). The 30 seconds are a limit, not a delay.
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    if (!opened.wait(30000))
        return nullptr;
    return bar;
}

// The word is read by its parts: a start of "auth" calls showAuth, an end of "no hide" leaves out
// hideAuth, and "quick" hides the bar just before it is closed.
void tst_LoadingBars::demoModeSuspended_data()
{
    QTest::addColumn<QString>("during");   // what happens while the bar is open
    QTest::newRow("a plain load") << "";
    QTest::newRow("a sign-in") << "auth";
    QTest::newRow("a sign-in cut short") << "auth, no hide";
    QTest::newRow("hidden at once") << "quick";
}

// Demo mode must be off from opening until closed, and only then on again.
void tst_LoadingBars::demoModeSuspended()
{
    QFETCH(QString, during);
    SessionSettings* settings = sessionSettings();
    QVERIFY(settings->enableDemoMode());
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("progressBar"));
    QVERIFY(!settings->enableDemoMode());

    if (during.startsWith(QLatin1String("auth"))) {
        // A QML function without declared types takes QVariant parameters, so the list is wrapped
        // in one; passed as a plain QStringList it would not match and the call would return
        // false.
        QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(QStringList{"ada"}))));
        if (!during.endsWith(QLatin1String("no hide")))
            QVERIFY(QMetaObject::invokeMethod(bar, "hideAuth"));
    }
    // Ending the sign-in must not bring demo mode back while the bar is still open.
    QVERIFY(!settings->enableDemoMode());
    QSignalSpy closed(bar, &ModalBar::closed);
    // A bar already hidden when close() is called must still emit closed and restore the setting.
    if (during == QLatin1String("quick"))
        bar->setVisible(false);
    bar->close();
    QVERIFY(closed.wait(30000));
    QVERIFY(settings->enableDemoMode());
}

// Enabled and signal are separate columns because a button can take a click and emit nothing, as
// on a freshly opened bar. The order of steps matters: "interrupt 0" alone leaves the button
// enabled, while 1 followed by 0 disables it. With users shown, a later "interrupt 1" turns
// cancelPassword into cancelLoading.
void tst_LoadingBars::closeButton_data()
{
    QTest::addColumn<QStringList>("steps");   // "interrupt 0|1", "users", "hide"
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("signal");      // what the close button emits; empty: nothing

    QTest::newRow("as opened") << QStringList{} << true << "";
    QTest::newRow("interruptible") << QStringList{"interrupt 1"} << true << "cancelLoading";
    QTest::newRow("not interruptible") << QStringList{"interrupt 0"} << true << "";
    QTest::newRow("no longer interruptible") << QStringList{"interrupt 1", "interrupt 0"} << false << "";
    QTest::newRow("users shown") << QStringList{"users"} << true << "cancelPassword";
    QTest::newRow("users shown, not interruptible") << QStringList{"interrupt 1", "users", "interrupt 0"} << true
                                                    << "cancelPassword";
    QTest::newRow("users shown, interruptible") << QStringList{"users", "interrupt 1"} << true << "cancelLoading";
    QTest::newRow("users hidden again") << QStringList{"users", "hide"} << false << "";
}

void tst_LoadingBars::closeButton()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(QString, signal);
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    // Steps run in the order listed. A word that is neither "interrupt" nor "users" is taken as
    // hide.
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("interrupt")))
            bar->setProperty("canInterrupt", step.endsWith(QLatin1Char('1')));
        else if (step == QLatin1String("users"))
            QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(QStringList{"ada", "bob"}))));
        else
            QVERIFY(QMetaObject::invokeMethod(bar, "hideAuth"));
    }
    QQuickItem* button = item(bar, "closeButton");
    QVERIFY(button);
    // A mouse area's own "enabled": whether it takes clicks.
    QCOMPARE(button->property("enabled").toBool(), enabled);

    // These two signals are declared in QML and have no C++ member to point to, hence the string
    // form. The spies start after the steps, so only the click and doClose() are counted.
    QSignalSpy cancelLoading(bar, SIGNAL(cancelLoading()));
    QSignalSpy cancelPassword(bar, SIGNAL(cancelPassword()));
    QSignalSpy closed(bar, &ModalBar::closed);
    click(button);
    // doClose() itself, as the bars container calls it for the back key.
    QVERIFY(QMetaObject::invokeMethod(bar, "doClose"));
    // An enabled button gives one signal for the click and one for doClose(), so "interruptible"
    // expects cancelLoading twice and cancelPassword not at all.
    const int clicked = enabled ? 1 : 0;
    QCOMPARE(cancelLoading.count(), signal == QLatin1String("cancelLoading") ? clicked + 1 : 0);
    QCOMPARE(cancelPassword.count(), signal == QLatin1String("cancelPassword") ? clicked + 1 : 0);
    // The bar never closes itself: its owner closes it.
    QTest::qWait(400);
    QCOMPARE(closed.count(), 0);
    QVERIFY(bar->isVisible());
}

// The opacities are 1 - g, 0.4 - g and 0.7 - g, with 1 added when the result is below zero. For g
// = 0.5 that is 0.5, then -0.1 which becomes 0.9, then 0.2.
void tst_LoadingBars::segments_data()
{
    QTest::addColumn<qreal>("g");
    QTest::addColumn<qreal>("first");
    QTest::addColumn<qreal>("second");
    QTest::addColumn<qreal>("third");
    QTest::newRow("0") << 0.0 << 1.0 << 0.4 << 0.7;
    QTest::newRow("0.3") << 0.3 << 0.7 << 0.1 << 0.4;
    QTest::newRow("0.5") << 0.5 << 0.5 << 0.9 << 0.2;
    QTest::newRow("0.8") << 0.8 << 0.2 << 0.6 << 0.9;
}

void tst_LoadingBars::segments()
{
    QFETCH(qreal, g);
    QFETCH(qreal, first);
    QFETCH(qreal, second);
    QFETCH(qreal, third);
    // Not opened: the turning only runs while the bar is visible, so the value stays as set.
    ModalBar* bar = make(kLoadingBar);
    QVERIFY(bar);
    bar->setProperty("groupOpacity", g);
    const qreal expected[] = {first, second, third};
    for (int n = 0; n < 3; ++n) {
        QQuickItem* segment = findItem(bar, QStringLiteral("segment%1").arg(n + 1));
        QVERIFY(segment);
        // A small tolerance is needed, since differences such as 0.4 - 0.3 are not exact in
        // floating point.
        QVERIFY2(qAbs(segment->opacity() - expected[n]) < 1e-9,
                 qPrintable(QStringLiteral("segment %1: %2").arg(n + 1).arg(segment->opacity())));
        // The accent colour is part of the image address, so the whole address is compared with
        // the skin's current value.
        QCOMPARE(segment->property("source").toString(),
                 QStringLiteral("image://orvel/Classic/Images/WaitingCtrl/Segment%1.svg?application.system1=%2")
                     .arg(n + 1)
                     .arg(rootValue(QStringLiteral("Skin.window.accent")).toString()));
    }
}

// The box and the text meet at c / 2 below the centre of the content. With c = 40 and i = 8 the
// box is 68 wide and high, reaching from 48 above the centre to 20 below it, where the text
// starts.
void tst_LoadingBars::indicatorAndText()
{
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    const qreal c = rootValue(QStringLiteral("ui.c")).toReal();
    const qreal i = rootValue(QStringLiteral("ui.i")).toReal();
    QQuickItem* indicator = item(bar, "waitingIndicator");
    QQuickItem* text = item(bar, "loadingText");
    QQuickItem* content = item(bar, "content");
    QVERIFY(indicator && text && content);
    const QRectF area = sceneRect(content);
    const QRectF box = sceneRect(indicator);
    QCOMPARE(box.width(), c * 1.5 + i);
    QCOMPARE(box.height(), box.width());
    QCOMPARE(box.center().x(), area.center().x());
    QCOMPARE(box.bottom(), area.center().y() + c / 2);
    QCOMPARE(sceneRect(text).top(), area.center().y() + c / 2);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Loading project"));

    // While the bar is shown the segments turn round: three seconds a round.
    const qreal before = bar->property("groupOpacity").toReal();
    QTest::qWait(300);
    const qreal after = bar->property("groupOpacity").toReal();
    // Only a change is asked for, not an amount, because the time really spent waiting varies from
    // run to run.
    QVERIFY2(after != before, qPrintable(QString::number(after)));
}

// One bar goes through the whole sign-in, because the later steps build on the earlier ones: show,
// choose, show again with more users, then hide.
void tst_LoadingBars::signIn()
{
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    QQuickItem* panel = item(bar, "signInPanel");
    QQuickItem* indicator = item(bar, "waitingIndicator");
    QVERIFY(panel && indicator);
    QCOMPARE(panel->opacity(), 0.0);
    QCOMPARE(indicator->opacity(), 1.0);

    // Started before showAuth so that the check at the end covers every step for messages.
    BelvoTest::MessageCapture capture;
    const QStringList users{"ada", "<b>bob</b>", "cy"};
    QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(users))));
    // The panel's opacity is polled until it is full. The indicator is then compared at once, so
    // it has to be gone by the time the panel is fully shown.
    QTRY_COMPARE(panel->opacity(), 1.0);
    QCOMPARE(indicator->opacity(), 0.0);
    QQuickItem* list = item(bar, "usersList");
    QVERIFY(list);
    // A list view creates its rows in a layout pass, normally with the next frame. Forcing it
    // makes user0, user1 and the height available now.
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
    QCOMPARE(list->property("count").toInt(), 3);
    // Names from the project are shown as they are.
    QQuickItem* second = item(bar, "user1");
    QVERIFY(second);
    QQuickItem* name = findItem(second, QStringLiteral("name"));
    QCOMPARE(name->property("text").toString(), QStringLiteral("<b>bob</b>"));
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));

    // A click chooses the row, which takes the highlight colour.
    QCOMPARE(bar->property("userIndex").toInt(), 0);
    click(second);
    QCOMPARE(bar->property("userIndex").toInt(), 1);
    QCOMPARE(name->property("color"), rootValue(QStringLiteral("Skin.commonBar.preferencesBarSelectedTabName")));
    QCOMPARE(findItem(item(bar, "user0"), QStringLiteral("name"))->property("color"),
             rootValue(QStringLiteral("Skin.settingsMain")));
    // Guards the two checks above: if the highlight and the normal colour were equal, they would
    // prove nothing.
    QVERIFY(name->property("color") != rootValue(QStringLiteral("Skin.settingsMain")));

    // Three rows fit, so the list is as high as they are and does not scroll.
    const qreal c = rootValue(QStringLiteral("ui.c")).toReal();
    const qreal i = rootValue(QStringLiteral("ui.i")).toReal();
    // Rows are c high with i between them. With c = 40 and i = 8, three rows give 136; ten would
    // need 472 but are held at the height of eight, 376.
    QCOMPARE(list->height(), c * 3 + i * 2);
    QCOMPARE(list->width(), c * 6 + i * 5);
    QVERIFY(!list->property("interactive").toBool());
    const QRectF area = sceneRect(item(bar, "content"));
    QVERIFY(sceneRect(list).right() <= area.center().x());
    QVERIFY(sceneRect(item(bar, "pinPad")).left() >= area.center().x());

    // Ten rows are more than fit: eight rows high at most, and then it scrolls.
    QStringList many;
    for (int n = 0; n < 10; ++n)
        many << QStringLiteral("user %1").arg(n);
    // Called while the panel is already shown: the new users must replace the old ones without a
    // hideAuth in between.
    QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(many))));
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
    QCOMPARE(list->height(), c * 8 + i * 7);
    QVERIFY(list->property("interactive").toBool());

    // A wrong password marks the pad; hiding empties the list and the pad.
    bar->setProperty("wrongPass", true);
    QCOMPARE(item(bar, "pinPad")->property("wrongPass").toBool(), true);
    // A digit is typed first, so that the empty password after hideAuth shows a real clearing.
    QTest::keyClick(host()->window(), Qt::Key_4);
    QVERIFY(QMetaObject::invokeMethod(bar, "hideAuth"));
    QTRY_COMPARE(panel->opacity(), 0.0);
    QCOMPARE(list->property("count").toInt(), 0);
    QCOMPARE(bar->property("password").toString(), QString());
    QCOMPARE(capture.texts(), QStringList());
}

// The choice starts at row 0 and stops at both ends without wrapping: the third Down stays at 2
// and the third Up stays at 0.
void tst_LoadingBars::signInKeys()
{
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(QStringList{"ada", "bob", "cy"}))));
    QVERIFY(QMetaObject::invokeMethod(item(bar, "usersList"), "forceLayout"));
    QList<int> seen;
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        QTest::keyClick(host()->window(), key);
        seen << bar->property("userIndex").toInt();
    }
    QCOMPARE(seen, QList<int>({1, 2, 2, 1, 0, 0}));
    // Digits go to the pad whichever row is chosen.
    typeText(QStringLiteral("271"));
    QCOMPARE(bar->property("password").toString(), QStringLiteral("271"));
}

// The answer holds the index of the chosen row and the typed digits. Two Downs from row 0 choose
// row 2, and the keys 9, 0 and 5 give "905".
void tst_LoadingBars::padDone()
{
    ModalBar* bar = openLoadingBar();
    QVERIFY(bar);
    BelvoTest::MessageCapture capture;
    QVERIFY(QMetaObject::invokeMethod(bar, "showAuth", Q_ARG(QVariant, QVariant(QStringList{"ada", "bob", "cy"}))));
    QVERIFY(QMetaObject::invokeMethod(item(bar, "usersList"), "forceLayout"));
    QSignalSpy selected(bar, SIGNAL(passwordSelected(int, QString)));
    QTest::keyClick(host()->window(), Qt::Key_Down);
    QTest::keyClick(host()->window(), Qt::Key_Down);
    // The pad's own keys, then its OK key.
    for (const char* key : {"key_9", "key_0", "key_5"})
        click(item(bar, key));
    click(item(bar, "key_ok"));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first(), QVariantList({2, QStringLiteral("905")}));
    // The keyboard's Enter does the same.
    QTest::keyClick(host()->window(), Qt::Key_Enter);
    // The second answer carries the same password, so the OK key must leave the digits in the pad.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last(), QVariantList({2, QStringLiteral("905")}));
    // The bar answers and stays; nothing of the password reaches the log.
    QVERIFY(bar->isVisible());
    QVERIFY(!capture.contains(QStringLiteral("905")));
}

void tst_LoadingBars::confirm()
{
    ModalBar* bar = make(kMessageBar, {{"message", "Project <i>successfully</i> loaded"}, {"userData", 17}});
    QVERIFY(bar);
    // Shows when the bar has been deleted. After closed, only this pointer may be used, no longer
    // bar itself.
    QPointer<ModalBar> alive(bar);
    bar->open();
    QCOMPARE(text(bar, "message"), QStringLiteral("Project <i>successfully</i> loaded"));
    QCOMPARE(item(bar, "message")->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(bar->property("userData").toInt(), 17);

    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QSignalSpy beforeClose(bar, &ModalBar::beforeClose);
    QSignalSpy closed(bar, &ModalBar::closed);
    click(item(bar, "okButton"));
    // done and beforeClose must have been emitted by the time the click returns, whereas closed
    // and the deletion follow later from the event loop.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first(), QVariant(true));
    QCOMPARE(beforeClose.count(), 1);
    QVERIFY(closed.wait(30000));
    QTRY_VERIFY(alive.isNull());
}

// Closing by the close button announces beforeClose but no done, so an owner waiting for done
// alone would not hear of it.
void tst_LoadingBars::confirmClosedOtherwise()
{
    ModalBar* bar = make(kMessageBar, {{"message", "Failed to load project"}});
    QVERIFY(bar);
    QPointer<ModalBar> alive(bar);
    bar->open();
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QSignalSpy beforeClose(bar, &ModalBar::beforeClose);
    click(item(bar, "closeButton"));
    QCOMPARE(beforeClose.count(), 1);
    QTRY_VERIFY(alive.isNull());
    // The spy keeps its own record and outlives the bar, so checking after the deletion also
    // catches a late done.
    QCOMPARE(done.count(), 0);
}

void tst_LoadingBars::serverPassword_data()
{
    QTest::addColumn<bool>("invalidPass");
    QTest::addColumn<bool>("remember");
    QTest::newRow("first ask") << false << false;
    QTest::newRow("after a refusal, remembered") << true << true;
}

void tst_LoadingBars::serverPassword()
{
    QFETCH(bool, invalidPass);
    QFETCH(bool, remember);
    BelvoTest::MessageCapture capture;
    ModalBar* bar = make(kPasswordBar, {{"invalidPass", invalidPass}});
    QVERIFY(bar);
    bar->open();
    QQuickItem* note = item(bar, "invalidNote");
    QVERIFY(note);
    // isVisible() also depends on the parents, so this has a meaning only once the bar is open.
    QCOMPARE(note->isVisible(), invalidPass);
    QCOMPARE(text(bar, "invalidNote"), QStringLiteral("Wrong password"));
    QCOMPARE(text(bar, "passwordLabel"), QStringLiteral("Password"));

    QQuickItem* input = item(bar, "passwordInput");
    QVERIFY(input);
    QCOMPARE(input->property("echoMode").toInt(), 2);   // TextInput.Password
    // Gives the field the focus, which typeText() relies on.
    click(input);
    typeText(QStringLiteral("pw-42"));
    QCOMPARE(bar->property("password").toString(), QStringLiteral("pw-42"));
    // displayText is what the field draws, so the password must be masked there although the bar's
    // property holds it in plain form.
    QVERIFY(!input->property("displayText").toString().contains(QLatin1String("pw-42")));

    QCOMPARE(bar->property("savePass").toBool(), false);
    if (remember)
        click(item(bar, "savePassBox"));
    // The bar's property and the box are compared separately, so that a box which changes without
    // telling the bar is noticed.
    QCOMPARE(bar->property("savePass").toBool(), remember);
    QCOMPARE(item(bar, "savePassBox")->property("checked").toBool(), remember);

    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    click(item(bar, "loadButton"));
    QCOMPARE(done.count(), 1);
    // done carries only true. The password and the wish to save it stay in the bar's properties,
    // where the owner has to read them.
    QCOMPARE(done.first().first(), QVariant(true));
    QVERIFY(!capture.contains(QStringLiteral("pw-42")));
}

// Unlike the other two requests, done carries the answer itself here: the address as typed.
void tst_LoadingBars::addressRequest()
{
    ModalBar* bar = make(kUrlBar);
    QVERIFY(bar);
    bar->open();
    QQuickItem* input = item(bar, "urlInput");
    QVERIFY(input);
    click(input);
    typeText(QStringLiteral("https://127.0.0.1:8443"));
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    click(item(bar, "okButton"));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toString(), QStringLiteral("https://127.0.0.1:8443"));
    // Below the box, one cell apart.
    QCOMPARE(sceneRect(item(bar, "okButton")).top() - sceneRect(item(bar, "urlBox")).bottom(),
             rootValue(QStringLiteral("ui.c")).toReal());
}

// The test class is declared in this source file, so the moc output is included below it; without
// that the class's meta-object code would be missing when linking.
BELVO_WINDOW_TEST_MAIN_WITH(tst_LoadingBars, ModalTest::document())

#include "tst_loadingbars.moc"
