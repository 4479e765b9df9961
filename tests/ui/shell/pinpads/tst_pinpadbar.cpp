/*
 * Opens the pinpad modal bar in the shared test host, types digit strings on it and compares the
 * bar's properties, signals and item geometry with tables of expected values. Each data function
 * feeds rows to the test of the same name, which opens a bar through open() and sends the tokens
 * through type(). What happens on the fourth digit depends on the control option: without it the
 * bar reports the digits through checkPwd, with it the bar judges them itself and closes or shows
 * the wrong mark. Opened bars gather in one list that is emptied after each row, so no row starts
 * with the bar of another.
 */
#include "PinTyping.h"
#include "support/MessageCapture.h"
#include "ui/shell/modal/ModalFixture.h"

#include "entities/core/project/Project.h"
#include "model/Root.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/WindowTypes.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::Logic::Entities::Project;
using namespace ModalTest;
using PinTyping::part;

namespace {

// Both ways of typing need the window: key clicks go to the window itself rather than to the bar,
// so the bar under test has to be the one that takes the keyboard.
void type(QQuickItem* bar, const QString& tokens, bool viaKeyboard)
{
    PinTyping::type(host()->window(), bar, tokens, viaKeyboard);
}

} // namespace

namespace {

const QString kPinpadBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/PinpadModalBar");
const QString kProjectPin = QStringLiteral("2580");

// The 1920 x 1080 test window's grid: c = 54, i = 6.
constexpr qreal kC = 54;
constexpr qreal kI = 6;
// A key spans two columns and the gap between them: 2 * 54 + 6 = 114. Three keys with two gaps
// give 3 * 114 + 2 * 6 = 354, the same as the strip's 6 * 54 + 5 * 6.
constexpr qreal kKey = 2 * kC + kI;
constexpr qreal kStripWidth = 6 * kC + 5 * kI;

// A project whose header carries the PIN: the control the preferences bar gives the pad.
std::unique_ptr<Project> projectWithPin(const QString& pin)
{
    // The project is built from a parsed header alone, without an archive. It has no parent, so
    // the returned pointer is its sole owner, and a test has to hold it while it types on the bar.
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root(new Vesk::Orvel::Zir::Root);
    root->loadHeader(QStringLiteral(R"({"header":{"project":{"id":5,"name":"P","pin":"%1"}}})").arg(pin).toUtf8());
    return std::make_unique<Project>(nullptr, false, root);
}

Vesk::Orvel::Logic::Skin* skin()
{
    return BelvoShellTest::ShellHost::instance()->skin();
}

} // namespace

// The device PIN pad in the 1920 x 1080 test window, typed on its own keys and on the keyboard,
// with and without a control that checks the PIN.
class tst_PinpadBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void layout_data();
    void layout();
    void entry_data();
    void entry();
    void withControl_data();
    void withControl();
    void strip_data();
    void strip();
    void pressedKeyFrame();
    void digitsNeverLogged();

private:
    ModalBar* open(QObject* control = nullptr);

    // Guarded pointers, because a bar that accepts its PIN is deleted before cleanup() runs; its
    // entry is then null instead of dangling.
    QList<QPointer<ModalBar>> m_bars;
};

void tst_PinpadBar::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    fitUnshownWindow(host()->window());
}

// Qt Test calls this after each data row, also when a check has ended the row early, so the tests
// need no closing code of their own.
void tst_PinpadBar::cleanup()
{
    releaseBars(m_bars);
}

ModalBar* tst_PinpadBar::open(QObject* control)
{
    // The options stay empty without a control, rather than carrying a null one. The parameter is
    // a QObject pointer, so the variant holds that type and not Project. When the bar can't be
    // created the result is null, and callers check it before use.
    QVariantMap options;
    if (control)
        options.insert(QStringLiteral("control"), QVariant::fromValue(control));
    ModalBar* bar = createBar(kPinpadBar, options);
    if (bar) {
        m_bars << bar;
        bar->open();
    }
    return bar;
}

void tst_PinpadBar::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");   // from the strip's top left
    // Keys repeat every 114 + 6 = 120 pixels, and the first row starts under the strip and one
    // gap, at 27 + 6 = 33.
    const qreal step = kKey + kI;
    const qreal top = kC / 2 + kI;
    QTest::newRow("strip") << "strip" << QRectF(0, 0, kStripWidth, kC / 2);
    for (int digit = 1; digit <= 9; ++digit) {
        // Integer division picks the row and the remainder the column: for key 5, 4 % 3 = 1 and 4
        // / 3 = 1, so it stands at x = 120, y = 33 + 120 = 153.
        QTest::addRow("key %d", digit) << QStringLiteral("key_%1").arg(digit)
                                       << QRectF((digit - 1) % 3 * step, top + (digit - 1) / 3 * step, kKey, kKey);
    }
    QTest::newRow("key 0") << "key_0" << QRectF(0, top + 3 * step, kKey, kKey);
    // The reset key takes the place of two keys and their gap, 4 * 54 + 3 * 6 = 234, and so ends
    // at 120 + 234 = 354, flush with the strip.
    QTest::newRow("reset key") << "key_reset" << QRectF(step, top + 3 * step, 4 * kC + 3 * kI, kKey);
}

void tst_PinpadBar::layout()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    ModalBar* bar = open();
    QVERIFY(bar);
    QQuickItem* strip = part(bar, QStringLiteral("strip"));
    QQuickItem* content = part(bar, QStringLiteral("content"));
    QVERIFY(strip && content);
    // The column stands in the middle of the bar's content area, on whole pixels.
    const QRectF column(sceneRect(strip).topLeft(), QSizeF(kStripWidth, kC / 2 + kI + 4 * kKey + 3 * kI));
    // The column is 27 + 6 + 4 * 114 + 3 * 6 = 507 high. An odd height can't be centred on whole
    // pixels in an even area, hence the half pixel allowed here.
    const QPointF offCentre = column.center() - sceneRect(content).center();
    QVERIFY2(qAbs(offCentre.x()) <= 0.5 && qAbs(offCentre.y()) <= 0.5,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QQuickItem* item = part(bar, name);
    QVERIFY(item);
    // The rows are relative to the strip, so they are moved by the strip's place in the scene
    // before the comparison.
    QCOMPARE(sceneRect(item), rect.translated(column.topLeft()));
    QCOMPARE(bar->property("caption").value<QObject*>()->property("text").toString(), QStringLiteral("Enter PIN"));
    QCOMPARE(bar->property("btnsColor").value<QColor>(), skin()->alarm().main);
}

void tst_PinpadBar::entry_data()
{
    QTest::addColumn<bool>("viaKeyboard");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QStringList>("reported");   // what checkPwd carried, in order

    // A full PIN stays in pwd until the next digit replaces it: "12345" reports 1234 and leaves
    // "5". The row of eight equal digits shows that a report follows each completed PIN and not a
    // change of value, since the second 1111 equals the first.
    const struct
    {
        const char* name;
        const char* typed;
        const char* pwd;
        QStringList reported;
    } rows[] = {
        {"three digits", "123", "123", {}},
        {"four digits", "1234", "1234", {"1234"}},
        {"a fifth digit starts a new PIN", "12345", "5", {"1234"}},
        {"two PINs", "123456789", "9", {"1234", "5678"}},
        {"reset", "12r", "", {}},
        {"reset after four", "1234r", "", {"1234"}},
        {"digits after a reset", "12r3456", "3456", {"3456"}},
        {"the same PIN twice", "11111111", "1111", {"1111", "1111"}},
    };
    for (bool keyboard : {false, true}) {
        for (const auto& row : rows) {
            QTest::addRow("%s, %s", keyboard ? "keyboard" : "keys", row.name)
                << keyboard << QString::fromLatin1(row.typed) << QString::fromLatin1(row.pwd) << row.reported;
        }
    }
}

// Without a control the pad only reports: it never closes and never marks a PIN wrong.
void tst_PinpadBar::entry()
{
    QFETCH(bool, viaKeyboard);
    QFETCH(QString, typed);
    QFETCH(QString, pwd);
    QFETCH(QStringList, reported);
    ModalBar* bar = open();
    QVERIFY(bar);
    // checkPwd is named as a string, so it is looked up on the bar's meta-object at run time;
    // beforeClose is a member of ModalBar and can be given as a pointer.
    QSignalSpy checks(bar, SIGNAL(checkPwd(QString)));
    QSignalSpy closing(bar, &ModalBar::beforeClose);
    type(bar, typed, viaKeyboard);
    QCOMPARE(bar->property("pwd").toString(), pwd);
    QStringList pins;
    for (const auto& check : checks)
        pins << check.first().toString();
    QCOMPARE(pins, reported);
    QVERIFY(bar->property("correctPwd").toBool());
    QCOMPARE(closing.count(), 0);
    QVERIFY(bar->isVisible());
}

void tst_PinpadBar::withControl_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<bool>("correct");
    QTest::newRow("the project's PIN") << kProjectPin << true << kProjectPin << true;
    QTest::newRow("a wrong PIN") << "2581" << false << "2581" << false;
    QTest::newRow("a digit after a wrong PIN") << "25817" << false << "7" << true;
    QTest::newRow("reset after a wrong PIN") << "2581r" << false << "" << true;
    // The 2 after the wrong 1111 has to begin a new PIN. If it were dropped or appended, 2580
    // would never be complete and the bar would stay open.
    QTest::newRow("the PIN after a wrong one") << "1111" + kProjectPin << true << kProjectPin << true;
    QTest::newRow("three digits") << "258" << false << "258" << true;
}

void tst_PinpadBar::withControl()
{
    QFETCH(QString, typed);
    QFETCH(bool, closes);
    QFETCH(QString, pwd);
    QFETCH(bool, correct);
    const auto project = projectWithPin(kProjectPin);
    QPointer<ModalBar> bar = open(project.get());
    QVERIFY(bar);
    QSignalSpy checks(bar.data(), SIGNAL(checkPwd(QString)));
    QSignalSpy closing(bar.data(), &ModalBar::beforeClose);
    type(bar, typed, false);
    QCOMPARE(bar->property("pwd").toString(), pwd);
    QCOMPARE(bar->property("correctPwd").toBool(), correct);
    QCOMPARE(part(bar, QStringLiteral("stripWrong"))->isVisible(), !correct);
    // With a control the PIN is judged inside the bar, so checkPwd must stay silent, even for a
    // right PIN.
    QCOMPARE(checks.count(), 0);
    QCOMPARE(closing.count(), closes ? 1 : 0);
    // beforeClose has already been counted, but the deletion comes later through the event loop,
    // which is why the properties above can still be read and the null pointer is waited for.
    if (closes)
        QTRY_VERIFY(bar.isNull());
    else
        QVERIFY(bar->isVisible());
}

void tst_PinpadBar::strip_data()
{
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<bool>("wrong");
    QTest::addColumn<qreal>("filled");
    QTest::newRow("empty") << "" << false << 0.0;
    // Each digit fills a quarter of the strip, 354 / 4 = 88.5; three digits reach 265.5, where the
    // wrong mark begins.
    QTest::newRow("one digit") << "5" << false << kStripWidth / 4;
    QTest::newRow("three digits") << "583" << false << kStripWidth * 3 / 4;
    QTest::newRow("a wrong PIN") << "5831" << true << kStripWidth;
}

void tst_PinpadBar::strip()
{
    QFETCH(QString, pwd);
    QFETCH(bool, wrong);
    QFETCH(qreal, filled);
    const auto project = projectWithPin(kProjectPin);
    ModalBar* bar = open(project.get());
    QVERIFY(bar);
    type(bar, pwd, true);
    QQuickItem* strip = part(bar, QStringLiteral("strip"));
    QQuickItem* fill = part(bar, QStringLiteral("stripFill"));
    QQuickItem* quarter = part(bar, QStringLiteral("stripWrong"));
    QVERIFY(strip && fill && quarter);
    QCOMPARE(strip->property("color").value<QColor>(), skin()->commonBar().pinpadProgressUnknown);
    QCOMPARE(fill->property("color").value<QColor>(), skin()->commonBar().pinpadProgressCorrect);
    QCOMPARE(quarter->property("color").value<QColor>(), skin()->commonBar().pinpadProgressWrong);
    QCOMPARE(sceneRect(fill), QRectF(sceneRect(strip).topLeft(), QSizeF(filled, kC / 2)));
    QCOMPARE(quarter->isVisible(), wrong);
    // The last quarter keeps its place while hidden, so its geometry is checked in rows without a
    // wrong PIN too.
    QCOMPARE(sceneRect(quarter), QRectF(sceneRect(strip).topLeft() + QPointF(kStripWidth * 3 / 4, 0),
                                        QSizeF(kStripWidth / 4, kC / 2)));
}

void tst_PinpadBar::pressedKeyFrame()
{
    ModalBar* bar = open();
    QVERIFY(bar);
    for (const QString& name : {QStringLiteral("key_7"), QStringLiteral("key_reset")}) {
        QQuickItem* key = part(bar, name);
        QVERIFY(key);
        // The search starts at the key and not at the bar, so that it finds the frame belonging to
        // this key.
        QQuickItem* frame = part(key, QStringLiteral("frame"));
        QVERIFY(frame);
        const QPoint at = sceneRect(key).center().toPoint();
        QVERIFY2(!frame->isVisible(), qPrintable(name));
        QTest::mousePress(host()->window(), Qt::LeftButton, {}, at);
        QVERIFY2(frame->isVisible(), qPrintable(name));
        QCOMPARE(frame->property("radius").toReal(), kI);
        QObject* border = frame->property("border").value<QObject*>();
        QCOMPARE(border->property("width").toReal(), 1.0);
        QCOMPARE(border->property("color").value<QColor>(), skin()->alarm().main);
        QTest::mouseRelease(host()->window(), Qt::LeftButton, {}, at);
        QVERIFY2(!frame->isVisible(), qPrintable(name));
    }
    // The reset key shows its icon in the keys' colour.
    QQuickItem* reset = part(bar, QStringLiteral("key_reset"));
    QString icon;
    for (QQuickItem* item : BelvoShellTest::allItems(reset)) {
        // An item without a source property yields an invalid variant and is passed over; of
        // several visible matches the last one counts.
        if (item->isVisible() && item->property("source").isValid())
            icon = item->property("source").toUrl().toString();
    }
    QCOMPARE(icon, QStringLiteral("image://orvel/Classic/Images/Pinpad/Reset.svg?iconSystem1=")
                       + skin()->alarm().main.name());
}

void tst_PinpadBar::digitsNeverLogged()
{
    BelvoTest::MessageCapture messages;
    const auto project = projectWithPin(kProjectPin);
    ModalBar* plain = open();
    QVERIFY(plain);
    type(plain, QStringLiteral("7391"), true);
    ModalBar* checked = open(project.get());
    QVERIFY(checked);
    type(checked, QStringLiteral("8462"), false);
    type(checked, kProjectPin, true);
    // The right PIN closes the second bar; the wait lets messages from that closing arrive before
    // the texts are searched.
    QTest::qWait(400);
    // The r marks part the three entries, so digit groups running from one entry into the next,
    // such as 9184, aren't looked for.
    PinTyping::verifyNoPinLogged(messages, QStringLiteral("7391r8462r") + kProjectPin);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_PinpadBar, ModalTest::document())
#include "tst_pinpadbar.moc"
