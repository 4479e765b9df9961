/*
 * Checks the inputs and small controls by making them from QML text, acting on them with clicks
 * and keys, and reading properties and scene rectangles back. Before any control exists,
 * initTestCase() installs a URL redirect for the port keyboard and a configurator object that the
 * QML sees as zirCfgManager; cleanupTestCase() takes both out again. After each test row cleanup()
 * drops the controls and logs the configurator out. Expected lengths are written as numbers that
 * hold only for c = 54 and i = 6, which initTestCase() checks first.
 */
#include "ControlsFixture.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "support/MessageCapture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlContext>

using namespace ControlsTest;

namespace {

// Compared as a whole with the requested URL, so it has to match the path that PortInput loads.
const QUrl kPortKeyboard(QStringLiteral(
    "qrc:/Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/PortKeyboardModalBar.qml"));

// Swaps the real port keyboard for the test's own QML, whose opens and closes counters and done
// call portInput() relies on.
class PortKeyboardRedirect : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl& url, DataType type) override
    {
        // The engine asks for every URL it resolves, so anything but this one QML file must go
        // back unchanged.
        return type == QmlFile && url == kPortKeyboard ? QUrl(QStringLiteral("qrc:/inputstest/PortKeyboardStandIn.qml")) : url;
    }
};

} // namespace

// The inputs and small controls in the 1920 x 1080 test window, where c = 54 and i = 6.
class tst_InputControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void defaults_data();
    void defaults();
    void timeInput_data();
    void timeInput();
    void portInput_data();
    void portInput();
    void cfgModeItem();
    void cfgModeGeometry_data();
    void cfgModeGeometry();
    void checkBoxNeverTogglesItself_data();
    void checkBoxNeverTogglesItself();
    void orvelCheckBox_data();
    void orvelCheckBox();
    void commonTextInput_data();
    void commonTextInput();
    void orvelImageRendersAtItsSize_data();
    void orvelImageRendersAtItsSize();
    void expandItem_data();
    void expandItem();
    void roundedRectangleCorners_data();
    void roundedRectangleCorners();

private:
    // Makes a time input with the given time, the focus and all its text selected, ready for
    // typing. Returns null if it could not be created; m_controls owns it.
    QQuickItem* focusedTimeInput(const QDateTime& time);

    Controls m_controls;
    // The engine keeps only a pointer to it, so it must live until cleanupTestCase() has removed
    // it.
    PortKeyboardRedirect m_redirect;
    // One object for all tests. Its logged flag shows and hides CfgModeItem, and cleanup() resets
    // it.
    Vesk::Orvel::Logic::ZirConfigurator m_zir;
};

void tst_InputControls::initTestCase()
{
    prepareWindow(false);
    // A failed check in prepareWindow() returns only from that function. Without this test the
    // lines below would go on and use a host that may be null.
    if (QTest::currentTestFailed())
        return;
    // With another window size the numbers in the tables would all be off, so this fails first and
    // says why.
    QCOMPARE(host()->grid()->c(), 54.0f);
    QCOMPARE(host()->grid()->i(), 6.0f);
    host()->setUrlInterceptor(&m_redirect);
    // Stored as a plain QObject pointer, the type under which QML takes an object from a variant.
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(&m_zir));
}

void tst_InputControls::cleanupTestCase()
{
    // The host would otherwise keep pointers to members of this object. The name stays defined but
    // becomes null.
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(nullptr));
    host()->setUrlInterceptor(nullptr);
}

void tst_InputControls::cleanup()
{
    // The controls go first, so that no frame is left to react to the logout on the next line.
    m_controls.clear();
    m_zir.setLogged(false);
    // Objects released with deleteLater() wait for an event loop that may not run between rows.
    // This deletes them now, for all receivers, before the next row begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row makes one object and reads one property, given as a path, so grouped ones such as
// font.pixelSize work too.
void tst_InputControls::defaults_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("text placeholder") << QByteArray("OrvelText {}") << "text" << QVariant("Placeholder");
    QTest::newRow("text white") << QByteArray("OrvelText {}") << "color" << QVariant(QColor(Qt::white));
    QTest::newRow("text font") << QByteArray("OrvelText {}") << "font.pixelSize" << QVariant(54);
    QTest::newRow("text elided right") << QByteArray("OrvelText {}") << "elide" << QVariant(int(Qt::ElideRight));
    QTest::newRow("text centred vertically") << QByteArray("OrvelText {}") << "verticalAlignment" << QVariant(int(Qt::AlignVCenter));
    // 1 is Image.PreserveAspectFit.
    QTest::newRow("image aspect kept") << QByteArray("OrvelImage {}") << "fillMode" << QVariant(1);
    QTest::newRow("check box one cell high") << QByteArray("Check_Box {}") << "height" << QVariant(54.0);
    QTest::newRow("check box unchecked") << QByteArray("Check_Box {}") << "checked" << QVariant(false);
    // Each 9 demands a digit, and the character after the semicolon, a space, stands in places not
    // yet filled.
    QTest::newRow("time mask") << QByteArray("TimeInput {}") << "inputMask" << QVariant("99:99:99; ");
    QTest::newRow("time centred") << QByteArray("TimeInput {}") << "horizontalAlignment" << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("port font") << QByteArray("PortInput { width: 200; height: 60 }") << "value" << QVariant(QString());
    QTest::newRow("expand collapsed") << QByteArray("ExpandItem {}") << "state" << QVariant("collapsed");
    QTest::newRow("expand clips") << QByteArray("ExpandItem {}") << "clip" << QVariant(true);
    QTest::newRow("rounded white") << QByteArray("RoundedRectangle {}") << "color" << QVariant(QColor(Qt::white));
    QTest::newRow("rounded no border colour") << QByteArray("RoundedRectangle {}") << "borderColor" << QVariant(QColor(Qt::transparent));
    QTest::newRow("rounded samples") << QByteArray("RoundedRectangle {}") << "layer.samples" << QVariant(32);
    // 6 * 54 + 6 = 330, the same length that cfgModeGeometry() finds on the screen.
    QTest::newRow("frame corner length") << QByteArray("CfgModeItem {}") << "cornerLength" << QVariant(6 * 54.0 + 6);
    QTest::newRow("frame corner thickness") << QByteArray("CfgModeItem {}") << "cornerThickness" << QVariant(9.0);
    QTest::newRow("range filter off") << QByteArray("RangeFilterData {}") << "enabled" << QVariant(false);
}

void tst_InputControls::defaults()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Set up before the object is made, so that warnings raised while it is created are caught.
    BelvoTest::MessageCapture messages;
    QObject* object = m_controls.make(qml);
    QVERIFY(object);
    QVariant value = read(object, property);
    // A property may come back in another type than the table holds, for instance an enum where an
    // int is expected. It is brought to the expected type first, and a value that cannot be
    // converted fails the row.
    if (expected.userType() == QMetaType::QColor)
        value = value.value<QColor>();
    else if (expected.userType() != value.userType())
        QVERIFY(value.convert(expected.userType()));
    QCOMPARE(value, expected);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

QQuickItem* tst_InputControls::focusedTimeInput(const QDateTime& time)
{
    QQuickItem* input = m_controls.item("TimeInput { width: 300; height: 60 }");
    if (!input)
        return nullptr;
    input->setProperty("time", time);
    input->forceActiveFocus();
    // Typing then replaces the old time from its first digit on.
    QMetaObject::invokeMethod(input, "selectAll");
    return input;
}

void tst_InputControls::timeInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finishKey");
    QTest::addColumn<QString>("expected");   // the time of day afterwards

    // The first two rows are the ends of the valid range, 23:59:59 and 00:00:00.
    QTest::newRow("last second, Return") << "235959" << int(Qt::Key_Return) << "23:59:59";
    QTest::newRow("midnight, Enter") << "000000" << int(Qt::Key_Enter) << "00:00:00";
    // Each of these three rows has one field just past its limit: 24:00:00, 12:60:00 and 12:00:60.
    // The entry is dropped as a whole and the starting time stays.
    QTest::newRow("24 h refused") << "240000" << int(Qt::Key_Return) << "10:20:30";
    QTest::newRow("60 min refused") << "126000" << int(Qt::Key_Return) << "10:20:30";
    QTest::newRow("60 s refused") << "120060" << int(Qt::Key_Return) << "10:20:30";
    // Only the hours are filled, so the mask is not satisfied and the old time is kept.
    QTest::newRow("incomplete") << "12" << int(Qt::Key_Return) << "10:20:30";
    QTest::newRow("letters") << "ab" << int(Qt::Key_Return) << "10:20:30";
    // Leaving the field counts as finishing, just like Return and Enter.
    QTest::newRow("focus leaves") << "071500" << int(Qt::Key_Tab) << "07:15:00";
}

void tst_InputControls::timeInput()
{
    QFETCH(QString, typed);
    QFETCH(int, finishKey);
    QFETCH(QString, expected);
    // No field is zero, so a time that was kept cannot be mistaken for midnight or for a cleared
    // one.
    const QDateTime start(QDate(2026, 3, 14), QTime(10, 20, 30));
    QQuickItem* input = focusedTimeInput(start);
    QVERIFY(input);
    QCOMPARE(input->property("text").toString(), QStringLiteral("10:20:30"));
    // Something else to take the focus, so leaving the input ends its editing.
    QQuickItem* next = m_controls.item("Item { activeFocusOnTab: true }");
    QVERIFY(next);
    QQuickWindow* window = input->window();
    typeText(window, typed);
    // Tab moves the focus to the extra item made above; the other two keys end the editing in
    // place.
    QTest::keyClick(window, Qt::Key(finishKey));
    const QDateTime time = input->property("time").toDateTime();
    QCOMPARE(time.time().toString(QStringLiteral("hh:mm:ss")), expected);
    // The input edits only the time of day and must carry the date over.
    QCOMPARE(time.date(), start.date());
}

void tst_InputControls::portInput_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("click, confirmed") << "click" << QVariant(true) << "8080";
    QTest::newRow("Return, confirmed") << "return" << QVariant(true) << "8080";
    QTest::newRow("Enter, confirmed") << "enter" << QVariant(true) << "8080";
    QTest::newRow("click, cancelled") << "click" << QVariant(false) << "502";
    QTest::newRow("Return, cancelled") << "return" << QVariant(false) << "502";
}

void tst_InputControls::portInput()
{
    QFETCH(QString, how);
    QFETCH(QVariant, answer);
    QFETCH(QString, expected);
    QQuickItem* input = m_controls.item("PortInput { x: 300; y: 200; width: 200; height: 60; value: \"502\" }");
    QVERIFY(input);
    // The keys need the focus to reach the input. It also makes the focus checks below meaningful
    // in the click rows.
    input->forceActiveFocus();
    ControlsTest::trigger(input, how);

    // The keyboard is expected under the root UI as soon as the trigger returns; nothing waits for
    // it here.
    QQuickItem* bar = findItem(host()->rootUI(), QStringLiteral("portKeyboard"));
    QVERIFY(bar);
    // Taken over before the checks that can leave the function, so the bar is deleted even on a
    // failure and the next row cannot find an old one.
    std::unique_ptr<QQuickItem> owned(bar);
    // The keyboard opens with the input's current value.
    QCOMPARE(bar->property("data").toString(), QStringLiteral("502"));
    QCOMPARE(bar->property("opens").toInt(), 1);
    QVERIFY(!input->hasActiveFocus());

    // Changed before either answer: confirming has to take 8080 over, cancelling has to ignore it
    // and keep 502.
    bar->setProperty("data", QStringLiteral("8080"));
    // A var parameter in QML is a QVariant to invokeMethod, so the bool is passed wrapped.
    QVERIFY(QMetaObject::invokeMethod(bar, "done", Q_ARG(QVariant, answer)));
    QCOMPARE(input->property("value").toString(), expected);
    QCOMPARE(bar->property("closes").toInt(), 1);
    // The focus comes back to the input after a cancel as well.
    QVERIFY(input->hasActiveFocus());
}

void tst_InputControls::cfgModeItem()
{
    QQuickItem* frame = m_controls.item("CfgModeItem { width: 1920; height: 1080 }");
    QVERIFY(frame);
    QQuickItem* logout = findItem(frame, QStringLiteral("logout"));
    QVERIFY(logout);
    QVERIFY(!frame->isVisible());

    m_zir.setLogged(true);
    QVERIFY(frame->isVisible());
    // The button fades out and back in, over and over.
    QTRY_VERIFY_WITH_TIMEOUT(logout->opacity() < 0.5, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(logout->opacity() > 0.9, 3000);
    // The second dip tells a repeating fade from a single one. It also means that the click below
    // lands while the button is mostly faded, and still has to work.
    QTRY_VERIFY_WITH_TIMEOUT(logout->opacity() < 0.5, 3000);

    const int touches = host()->audio()->touches;
    click(logout);
    // The click goes through to the configurator, and the frame hides because the flag changed.
    QCOMPARE(m_zir.logged(), false);
    QVERIFY(!frame->isVisible());
    QCOMPARE(host()->audio()->touches, touches + 1);
}

void tst_InputControls::cfgModeGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");
    // 330. The bottom right mark therefore starts at (1590, 750), and the logout button at (336,
    // 966).
    const qreal length = 6 * 54 + 6;
    QTest::newRow("top left") << "corner0" << QRectF(0, 0, length, length);
    QTest::newRow("top right") << "corner1" << QRectF(1920 - length, 0, length, length);
    QTest::newRow("bottom right") << "corner2" << QRectF(1920 - length, 1080 - length, length, length);
    QTest::newRow("bottom left") << "corner3" << QRectF(0, 1080 - length, length, length);
    // Beside the bottom-left mark, a gap on from its end.
    QTest::newRow("logout") << "logout" << QRectF(length + 6, 1080 - 114, 114, 114);
}

void tst_InputControls::cfgModeGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    QQuickItem* frame = m_controls.item("CfgModeItem { width: 1920; height: 1080 }");
    QVERIFY(frame);
    // The frame is visible only while logged in, so it is measured in the state in which it is
    // seen.
    m_zir.setLogged(true);
    QQuickItem* item = findItem(frame, name);
    QVERIFY(item);
    QCOMPARE(sceneRect(item), rect);
    // The logout button has no bars, so its row ends with the position.
    if (!name.startsWith(QLatin1String("corner")))
        return;
    // Two bars of the mark, each along one edge of the frame.
    const QList<QQuickItem*> bars = item->childItems();
    QCOMPARE(bars.size(), 2);
    // Starts as a null rectangle, which adds nothing when united with the first bar.
    QRectF both;
    for (QQuickItem* bar : bars) {
        const QRectF r = sceneRect(bar);
        // Each bar is 9 thick and as long as the mark, 330, whichever way it lies.
        QCOMPARE(qMin(r.width(), r.height()), 9.0);
        QCOMPARE(qMax(r.width(), r.height()), rect.width());
        // Together with the next line this puts each bar into a corner of the frame: it touches a
        // side edge and also the top or bottom edge.
        QVERIFY(r.left() == 0 || r.right() == 1920);
        QVERIFY(r.top() == 0 || r.bottom() == 1080);
        both |= r;
    }
    // Two bars lying on each other would pass the checks in the loop, but their union would be
    // only 9 wide or high.
    QCOMPARE(both, rect);
}

void tst_InputControls::checkBoxNeverTogglesItself_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("how");

    // Six rows: both states, each with a click, Return and Enter.
    for (bool checked : {false, true}) {
        const char* state = checked ? "checked" : "unchecked";
        QTest::addRow("%s, click", state) << checked << "click";
        QTest::addRow("%s, Return", state) << checked << "return";
        QTest::addRow("%s, Enter", state) << checked << "enter";
    }
}

void tst_InputControls::checkBoxNeverTogglesItself()
{
    QFETCH(bool, checked);
    QFETCH(QString, how);
    // The handler only counts and never writes checked, so a changed state could come only from
    // the box itself.
    QQuickItem* box = m_controls.item("Check_Box { x: 100; y: 100; width: 400; label: \"Night mode\"; property int clicks: 0; onClicked: clicks++ }");
    QVERIFY(box);
    box->setProperty("checked", checked);
    QQuickItem* tick = findItem(box, QStringLiteral("tick"));
    QVERIFY(tick);
    QCOMPARE(tick->isVisible(), checked);
    box->forceActiveFocus();
    ControlsTest::trigger(box, how);
    QCOMPARE(box->property("clicks").toInt(), 1);
    // The box reports the click and leaves the state to its owner, who has to set checked in
    // answer.
    QCOMPARE(box->property("checked").toBool(), checked);

    // The caption starts half a cell right of the one-cell square.
    QQuickItem* caption = findItem(box, QStringLiteral("caption"));
    QVERIFY(caption);
    // 100 for the box's own x, 54 for the square and 27 for the space: 181.
    QCOMPARE(sceneRect(caption).left(), 100 + 54 + 27.0);
    QCOMPARE(caption->property("text").toString(), QStringLiteral("Night mode"));
}

void tst_InputControls::orvelCheckBox_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("partial");

    // Only the full check fills the square. The partly checked state keeps it transparent and
    // shows the inset instead of the tick.
    QTest::newRow("unchecked") << int(Qt::Unchecked) << false << false << false;
    QTest::newRow("checked") << int(Qt::Checked) << true << true << false;
    QTest::newRow("partly checked") << int(Qt::PartiallyChecked) << false << false << true;
}

void tst_InputControls::orvelCheckBox()
{
    QFETCH(int, state);
    QFETCH(bool, filled);
    QFETCH(bool, tick);
    QFETCH(bool, partial);
    QQuickItem* box = m_controls.item("OrvelCheckBox { x: 200; y: 200; text: \"Alarms\"; mainColor: \"#ff8000\"; tristate: true }");
    QVERIFY(box);
    box->setProperty("checkState", state);
    QQuickItem* indicator = findItem(box, QStringLiteral("indicator"));
    QVERIFY(indicator);
    // 54 * 3 / 4 = 40.5.
    QCOMPARE(indicator->width(), 40.5);
    QCOMPARE(indicator->height(), 40.5);
    QCOMPARE(read(indicator, QStringLiteral("radius")).toReal(), 6.0);
    QCOMPARE(read(indicator, QStringLiteral("border.width")).toReal(), 3.0);
    QCOMPARE(read(indicator, QStringLiteral("border.color")).value<QColor>(), QColor(0xff8000));
    QCOMPARE(read(indicator, QStringLiteral("color")).value<QColor>(), filled ? QColor(0xff8000) : QColor(Qt::transparent));
    QCOMPARE(findItem(indicator, QStringLiteral("tick"))->isVisible(), tick);
    QQuickItem* inset = findItem(indicator, QStringLiteral("partial"));
    QCOMPARE(inset->isVisible(), partial);
    // The inset lies 6 inside the indicator on all sides, so 40.5 leaves a square of 28.5. Its
    // place is compared only while it is visible.
    if (partial)
        QCOMPARE(sceneRect(inset), sceneRect(indicator).adjusted(6, 6, -6, -6));
    QQuickItem* text = findItem(box, QStringLiteral("text"));
    QCOMPARE(read(text, QStringLiteral("font.pixelSize")).toInt(), int(host()->grid()->fsn()));
    // 40.5 + 13.5 = 54, so the text begins exactly 54 from the left.
    QCOMPARE(read(text, QStringLiteral("leftPadding")).toReal(), 40.5 + 54 / 4.0);
}

void tst_InputControls::commonTextInput_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("echoMode");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qreal>("opacity");

    QTest::newRow("plain") << true << 0 << "4711" << 1.0;
    // 2 is TextInput.Password.
    QTest::newRow("password") << true << 2 << "****" << 1.0;
    // A disabled input takes no keys, so nothing is shown although the same code is typed.
    QTest::newRow("disabled") << false << 0 << "" << 0.5;
}

void tst_InputControls::commonTextInput()
{
    QFETCH(bool, enabled);
    QFETCH(int, echoMode);
    QFETCH(QString, shown);
    QFETCH(qreal, opacity);
    // Runs from before the control is made to the end, so the last check sees whatever was printed
    // while the code was typed.
    BelvoTest::MessageCapture messages;
    QQuickItem* frame = m_controls.item("CommonTextInput { x: 600; y: 300; width: 400; height: 80; label: \"Code\" }");
    QVERIFY(frame);
    frame->setProperty("echoMode", echoMode);
    frame->setEnabled(enabled);
    QQuickItem* input = findItem(frame, QStringLiteral("input"));
    QVERIFY(input);
    // The input fills the frame less 6 on each side: 400 x 80 at (600, 300) becomes 388 x 68 at
    // (606, 306).
    QCOMPARE(sceneRect(input), QRectF(606, 306, 388, 68));
    QCOMPARE(input->opacity(), opacity);
    QQuickItem* label = findItem(frame, QStringLiteral("label"));
    // The label stands outside the frame and ends 27 to the left of it, at 573.
    QCOMPARE(sceneRect(label).right(), 600 - 27.0);

    input->forceActiveFocus();
    typeText(frame->window(), QStringLiteral("4711"));
    QCOMPARE(frame->property("value").toString(), enabled ? QStringLiteral("4711") : QString());
    QString displayed = input->property("displayText").toString();
    // The masking character depends on the platform, so every occurrence of the first character
    // becomes a star. Four equal characters give "****", while an unmasked 4711 would give "*711"
    // and fail. The null QChar avoids reading the first character of an empty string.
    if (echoMode == 2)
        displayed.replace(displayed.isEmpty() ? QChar() : displayed.at(0), QLatin1Char('*'));
    QCOMPARE(displayed, shown);
    // Typed codes go nowhere but into the input.
    QVERIFY(!messages.contains(QStringLiteral("4711")));
}

void tst_InputControls::orvelImageRendersAtItsSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("resized");

    // Between them the rows grow both sides, and shrink the width while the height grows.
    QTest::newRow("square") << QSizeF(54, 54) << QSizeF(114, 114);
    QTest::newRow("wide") << QSizeF(200, 40) << QSizeF(100, 100);
}

void tst_InputControls::orvelImageRendersAtItsSize()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, resized);
    QQuickItem* image = m_controls.item(QStringLiteral("OrvelImage { width: %1; height: %2; source: \"image://orvel/Classic/Images/CheckboxOn.svg\" }")
                                            .arg(size.width()).arg(size.height()).toUtf8());
    QVERIFY(image);
    // The source size follows the item's size, so the SVG is drawn at the size shown and not
    // scaled afterwards. It is checked once after creation and again after a resize.
    QCOMPARE(image->property("sourceSize").toSizeF(), size);
    image->setSize(resized);
    QCOMPARE(image->property("sourceSize").toSizeF(), resized);
    // Status 1: ready.
    QTRY_COMPARE(image->property("status").toInt(), 1);
    // boundedTo() takes the smaller width and the smaller height. The result equals the implicit
    // size only if the loaded picture is no larger than the item in both directions.
    QCOMPARE(QSizeF(image->implicitWidth(), image->implicitHeight()).boundedTo(resized), QSizeF(image->implicitWidth(), image->implicitHeight()));
}

void tst_InputControls::expandItem_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QSizeF>("target");

    QTest::newRow("expand") << "collapsed" << "expanded" << QSizeF(300, 200);
    QTest::newRow("collapse") << "expanded" << "collapsed" << QSizeF(100, 50);
}

void tst_InputControls::expandItem()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QSizeF, target);
    QQuickItem* item = m_controls.item("ExpandItem { cs: Qt.size(100, 50); es: Qt.size(300, 200) }");
    QVERIFY(item);
    item->setProperty("state", from);
    // Waits until the starting state is reached; otherwise the measured change would begin in the
    // middle of another animation.
    QTRY_COMPARE(item->size(), from == QLatin1String("collapsed") ? QSizeF(100, 50) : QSizeF(300, 200));

    // Started before the state changes, so the whole animation is covered. Only a lower bound is
    // tested, because a slow machine can lengthen the time but not shorten it.
    QElapsedTimer timer;
    timer.start();
    item->setProperty("state", to);
    // Right after the switch the size must not have arrived yet; a jump without animation would
    // fail here.
    QVERIFY(item->size() != target);
    QTRY_COMPARE(item->size(), target);
    // The animation runs its full time, however slow the machine.
    QVERIFY2(timer.elapsed() >= 290, qPrintable(QString::number(timer.elapsed())));
}

void tst_InputControls::roundedRectangleCorners_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QList<qreal>>("corners");   // top left, top right, bottom right, bottom left

    QTest::newRow("one radius") << QByteArray("width: 200; height: 100; radius: 10") << QList<qreal>{10, 10, 10, 10};
    // Corners with a radius of their own use it, the other two fall back to radius.
    QTest::newRow("own radii") << QByteArray("width: 200; height: 100; radius: 10; radiusTopLeft: 20; radiusBottomRight: 5")
                               << QList<qreal>{20, 10, 5, 10};
    // A corner radius of 0 counts as not set, so it cannot be used to make a single square corner.
    QTest::newRow("zero takes radius") << QByteArray("width: 200; height: 100; radius: 12; radiusTopRight: 0") << QList<qreal>{12, 12, 12, 12};
    // The limit is half the short side: 100 / 2 = 50, so 80 is cut to 50.
    QTest::newRow("held to half the short side") << QByteArray("width: 200; height: 100; radius: 80") << QList<qreal>{50, 50, 50, 50};
    // The border comes off the limit, not off the radius: 40 / 2 - 4 = 16, which cuts 50 to 16.
    // The corner with 3 is below the limit and stays 3.
    QTest::newRow("less the border") << QByteArray("width: 100; height: 40; radius: 50; borderWidth: 4; radiusBottomLeft: 3")
                                     << QList<qreal>{16, 16, 16, 3};
    // The limit would be 20 - 30 = -10, and it is held at 0 so that no corner becomes negative.
    QTest::newRow("border wider than half") << QByteArray("width: 100; height: 40; radius: 10; borderWidth: 30") << QList<qreal>{0, 0, 0, 0};
}

void tst_InputControls::roundedRectangleCorners()
{
    QFETCH(QByteArray, qml);
    QFETCH(QList<qreal>, corners);
    BelvoTest::MessageCapture messages;
    QQuickItem* shape = m_controls.item("RoundedRectangle { " + qml + " }");
    QVERIFY(shape);
    // Same order as the table: clockwise from the top left.
    const QList<qreal> actual{read(shape, QStringLiteral("cornerTopLeft")).toReal(), read(shape, QStringLiteral("cornerTopRight")).toReal(),
                              read(shape, QStringLiteral("cornerBottomRight")).toReal(), read(shape, QStringLiteral("cornerBottomLeft")).toReal()};
    QCOMPARE(actual, corners);
    // The corners are derived from several properties, so a binding loop or a failed binding among
    // them would show up as a warning.
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

BELVO_SHELL_TEST_MAIN(tst_InputControls)

#include "tst_inputcontrols.moc"
