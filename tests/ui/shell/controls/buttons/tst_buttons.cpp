/*
 * Builds small QML snippets of the push buttons through ControlMaker, drives them with QTest mouse
 * events in the shared window and compares properties and signals with expected values. Data rows
 * carry the QML text, so one test function serves several button types. Colours are looked up in
 * the skin at run time through expectedColour(), and nested button properties are reached through
 * propertyAt(). The host, its window, its skin and its touch counter outlive a test function, so
 * tests compare the counter with an earlier reading and put back the skin property they change.
 * cleanup() empties the maker between rows.
 */
#include "ControlFixture.h"

#include <QSignalSpy>

using namespace ControlTest;

namespace {

// Notes how many touch sounds had been asked for when the button reported its click.
class ClickProbe : public QObject
{
    Q_OBJECT
public:
    // Stays at -1 until a click arrives, so "no click" differs from a click reported at a count of
    // 0.
    int touchesAtClick = -1;
public slots:
    // Runs inside the button's emit, since sender and receiver share a thread, so it reads the
    // counter as it stands at that very moment.
    void clicked() { touchesAtClick = host()->audio()->touches; }
};

// A colour the test expects: a literal ("#808080", "transparent") or a property of the skin.
QColor expectedColour(const QString& spec)
{
    // "transparent" is a valid QColor with alpha 0, so it passes the validity check in colours().
    // A name the skin lacks gives an invalid colour, which that check catches.
    if (spec.startsWith(QLatin1Char('#')) || spec == QLatin1String("transparent"))
        return QColor(spec);
    return host()->skin()->property(spec.toLatin1()).value<QColor>();
}

// Follows a dotted path through object-valued properties: "border.border.color" reads the button's
// border, then that item's own border object, then its color.
QVariant propertyAt(QObject* root, const QString& path)
{
    QObject* holder = root;
    const QStringList parts = path.split(QLatin1Char('.'));
    // Stops before the last part, which is a plain value and not an object to step into. A null
    // object on the way ends the walk, and the result is an invalid QVariant instead of a crash.
    for (int n = 0; holder && n + 1 < parts.size(); ++n)
        holder = holder->property(parts[n].toLatin1()).value<QObject*>();
    return holder ? holder->property(parts.last().toLatin1()) : QVariant();
}

} // namespace

// The push buttons: sizes, colours per state, the disabled look, the touch sound and signals.
class tst_Buttons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sizes_data();
    void sizes();
    void colours_data();
    void colours();
    void disabledOpacity_data();
    void disabledOpacity();
    void touchSoundBeforeClicked_data();
    void touchSoundBeforeClicked();
    void pointerSignals_data();
    void pointerSignals();
    void iconOnlyWithoutText_data();
    void iconOnlyWithoutText();
    void orvelButtonHover();
    void orvelButtonDoubleClick();
    void orvelButtonContentCentred();
    void buttonWithIcon();
    void subjButtonIcon_data();
    void subjButtonIcon();

private:
    // Shared by the test functions, which create their buttons through it.
    ControlMaker m_maker;
};

void tst_Buttons::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    prepareWindow();
    // Expected sizes are computed from kC and kI, so both must match the running grid first;
    // otherwise the size rows would fail for a reason unrelated to the buttons.
    QCOMPARE(host()->grid()->property("c").toReal(), kC);
    QCOMPARE(host()->grid()->property("i").toReal(), kI);
}

// Qt Test calls this after each data row, so a row never finds the previous row's button under the
// mouse.
void tst_Buttons::cleanup()
{
    m_maker.clear();
}

// Sizes are given in grid terms and not in pixels. The snippets set no size, so these are the
// sizes the controls take by themselves.
void tst_Buttons::sizes_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QSizeF>("size");
    const QSizeF key(kKey, kKey);
    QTest::newRow("Button") << QByteArray("Button {}") << key;
    QTest::newRow("OrvelButton") << QByteArray("OrvelButton {}") << key;
    QTest::newRow("Button_cl") << QByteArray("Button_cl {}") << key;
    QTest::newRow("Button_s1") << QByteArray("Button_s1 {}") << key;
    QTest::newRow("ButtonWithIcon") << QByteArray("ButtonWithIcon {}") << QSizeF(1.5 * kC, 1.5 * kC);
    QTest::newRow("Selector") << QByteArray("Selector {}") << key;
    QTest::newRow("OrvelSelector") << QByteArray("OrvelSelector {}") << QSizeF(4 * kC + 3 * kI, kKey);
    QTest::newRow("PasswordPinPad") << QByteArray("PasswordPinPad {}") << QSizeF(8 * kC + 7 * kI, 11 * kC + 10 * kI);
}

void tst_Buttons::sizes()
{
    QFETCH(QByteArray, qml);
    QFETCH(QSizeF, size);
    // Has to exist before the item is made, so that warnings given while the QML loads and binds
    // are counted by the last check.
    BelvoTest::MessageCapture messages;
    QString errors;
    QQuickItem* item = m_maker.make(qml, &errors);
    QVERIFY2(item, qPrintable(errors));
    QCOMPARE(item->size(), size);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

void tst_Buttons::colours_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("state");      // "", "pressed" or "active"
    QTest::addColumn<QString>("property");   // a path from the button
    QTest::addColumn<QString>("colour");     // a literal or a property of the skin

    const QByteArray button("Button {}");
    QTest::newRow("Button background") << button << "" << "backGround.color" << "cv";
    QTest::newRow("Button background pressed") << button << "pressed" << "backGround.color" << "ch";
    QTest::newRow("Button border") << button << "" << "border.border.color" << "buttonGrayBorderNormal";
    // Same colour as the row above: a press changes the background only, while the active state is
    // what changes the border.
    QTest::newRow("Button border pressed") << button << "pressed" << "border.border.color" << "buttonGrayBorderNormal";
    QTest::newRow("Button border active") << button << "active" << "border.border.color" << "ch";
    QTest::newRow("Button text") << button << "" << "textItem.color" << "cm";
    const QByteArray orvel("OrvelButton {}");
    QTest::newRow("OrvelButton background") << orvel << "" << "background.color" << "cv";
    QTest::newRow("OrvelButton background pressed") << orvel << "pressed" << "background.color" << "ch";
    QTest::newRow("OrvelButton border") << orvel << "" << "border.border.color" << "buttonGrayBorderNormal";
    QTest::newRow("OrvelButton border active") << orvel << "active" << "border.border.color" << "ch";
    const QByteArray cl("Button_cl {}");
    QTest::newRow("Button_cl background") << cl << "" << "backGround.color" << "transparent";
    QTest::newRow("Button_cl background pressed") << cl << "pressed" << "backGround.color" << "transparent";
    QTest::newRow("Button_cl border") << cl << "" << "border.border.color" << "buttonBlackBorderNormal";
    QTest::newRow("Button_cl border active") << cl << "active" << "border.border.color" << "buttonBlackBorderHighLight";
    const QByteArray s1("Button_s1 {}");
    QTest::newRow("Button_s1 background") << s1 << "" << "backGround.color" << "#808080";
    QTest::newRow("Button_s1 text") << s1 << "" << "textItem.color" << "settingsMain";
}

void tst_Buttons::colours()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, state);
    QFETCH(QString, property);
    QFETCH(QString, colour);
    QQuickItem* button = m_maker.make(qml);
    QVERIFY(button);
    // The button types name this property differently. Asking for isActive first matters because
    // setProperty() with an undeclared name would just add a dynamic property, and the button
    // would never become active.
    if (state == QLatin1String("active"))
        button->setProperty(button->property("isActive").isValid() ? "isActive" : "active", true);
    if (state == QLatin1String("pressed"))
        QTest::mousePress(window(), Qt::LeftButton, {}, centre(button));
    // Read while the mouse button is still down. The release comes before the comparisons because
    // a failing QCOMPARE returns at once and would leave the window's mouse pressed for the next
    // row.
    const QColor actual = propertyAt(button, property).value<QColor>();
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centre(button));
    const QColor expected = expectedColour(colour);
    // Without this, a wrong skin name and a wrong property path would both yield invalid colours,
    // compare equal and pass.
    QVERIFY(expected.isValid());
    QCOMPARE(actual, expected);
}

void tst_Buttons::disabledOpacity_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::newRow("Button") << QByteArray("Button {}");
    QTest::newRow("OrvelButton") << QByteArray("OrvelButton {}");
    QTest::newRow("Button_cl") << QByteArray("Button_cl {}");
    QTest::newRow("Button_s1") << QByteArray("Button_s1 {}");
    QTest::newRow("ButtonWithIcon") << QByteArray("ButtonWithIcon {}");
}

// Opacity is compared straight after each switch, without waiting, so the change has to be
// immediate. Enabling again must bring back 1.0, which shows that the look follows the enabled
// state both ways.
void tst_Buttons::disabledOpacity()
{
    QFETCH(QByteArray, qml);
    QQuickItem* button = m_maker.make(qml);
    QVERIFY(button);
    QCOMPARE(button->opacity(), 1.0);
    button->setEnabled(false);
    QCOMPARE(button->opacity(), 0.3);
    button->setEnabled(true);
    QCOMPARE(button->opacity(), 1.0);
}

void tst_Buttons::touchSoundBeforeClicked_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("releaseOutside");   // a press that slides off is no click
    // Makes two rows for each type: a plain click, and a press that is dragged off before the
    // release.
    for (const char* name : {"Button", "OrvelButton", "Button_cl", "Button_s1"}) {
        const QByteArray qml = QByteArray(name) + " {}";
        QTest::newRow(name) << qml << false;
        QTest::newRow(QByteArray(name).append(" slid off")) << qml << true;
    }
}

// Checks the order of two effects of one click: the touch sound must already have been requested
// when clicked is emitted. The probe takes the count inside the signal, while the test takes it
// afterwards.
void tst_Buttons::touchSoundBeforeClicked()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, releaseOutside);
    QQuickItem* button = m_maker.make(qml);
    QVERIFY(button);
    ClickProbe probe;
    // The string form of connect is needed because the signal is declared in QML and has no C++
    // member to point to. A slot may take fewer arguments than the signal, so clicked() fits
    // clicked(int,int).
    QVERIFY(connect(button, SIGNAL(clicked(int,int)), &probe, SLOT(clicked())));
    const int before = host()->audio()->touches;
    // 40 pixels beyond the bottom right corner in both directions, clear of the button.
    const QPoint outside = sceneRect(button).bottomRight().toPoint() + QPoint(40, 40);
    QTest::mousePress(window(), Qt::LeftButton, {}, centre(button));
    if (releaseOutside)
        QTest::mouseMove(window(), outside);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, releaseOutside ? outside : centre(button));
    QCOMPARE(host()->audio()->touches, before + (releaseOutside ? 0 : 1));
    // With 5 touches before, a click must leave both the counter and the probe at 6; a sound
    // requested only after the signal would leave the probe at 5. Slid off, the counter stays 5
    // and the probe -1.
    QCOMPARE(probe.touchesAtClick, releaseOutside ? -1 : before + 1);
}

// The long press signal has a different name in the two types, so the row supplies it.
void tst_Buttons::pointerSignals_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QByteArray>("longPress");
    QTest::newRow("Button") << QByteArray("Button {}") << QByteArray("lpressed");
    QTest::newRow("OrvelButton") << QByteArray("OrvelButton {}") << QByteArray("longPressed");
}

void tst_Buttons::pointerSignals()
{
    QFETCH(QByteArray, qml);
    QFETCH(QByteArray, longPress);
    QQuickItem* button = m_maker.make(qml);
    QVERIFY(button);
    // Placed away from the origin so that window and button coordinates differ: a press at (310,
    // 220) must be reported as (10, 20), and the release at (330, 250) as (30, 50).
    button->setPosition(QPointF(300, 200));
    QSignalSpy pressed(button, SIGNAL(pressed(int,int)));
    QSignalSpy moved(button, SIGNAL(moved(int,int)));
    QSignalSpy released(button, SIGNAL(released(int,int)));
    // The leading "2" is what the SIGNAL() macro puts before a signature. It is added by hand
    // because the name is known only at run time.
    QSignalSpy held(button, QByteArray("2" + longPress + "(int,int)").constData());
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(310, 220));
    QTest::mouseMove(window(), QPoint(330, 250));
    // Returns as soon as the signal arrives, or false after two seconds. The mouse button stays
    // down meanwhile, so the long press has to fire even though the pointer has moved within the
    // button.
    QVERIFY(held.wait(2000));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(330, 250));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first(), (QVariantList{10, 20}));
    // Only the last move is compared, as the number of move events is not part of what is checked.
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last(), (QVariantList{30, 50}));
    QCOMPARE(released.size(), 1);
    QCOMPARE(released.first(), (QVariantList{30, 50}));
}

void tst_Buttons::iconOnlyWithoutText_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("iconShown");
    QTest::newRow("no text") << QByteArray("Button { img.source: 'image://orvel/Classic/Images/ico_ok.svg' }") << true;
    QTest::newRow("text") << QByteArray("Button { innerText: 'OK' }") << false;
    QTest::newRow("Button_cl text") << QByteArray("Button_cl { innerText: 'OK' }") << false;
}

void tst_Buttons::iconOnlyWithoutText()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, iconShown);
    QQuickItem* button = m_maker.make(qml);
    QVERIFY(button);
    auto* icon = button->property("img").value<QQuickItem*>();
    auto* text = button->property("textItem").value<QQuickItem*>();
    QVERIFY(icon && text);
    QCOMPARE(icon->isVisible(), iconShown);
    // Holds for the hidden icon too: text switches its visibility, not its geometry.
    QCOMPARE(sceneRect(icon), sceneRect(button));
    QCOMPARE(text->property("font").value<QFont>().pixelSize(), 36);
    QCOMPARE(sceneRect(text).center(), sceneRect(button).center());
}

void tst_Buttons::orvelButtonHover()
{
    QQuickItem* button = m_maker.make("OrvelButton { x: 500; y: 500 }");
    QVERIFY(button);
    // Parks the pointer off the button first, so that the later move onto it is a real entry
    // wherever an earlier test left the mouse.
    QTest::mouseMove(window(), QPoint(100, 100));
    QVERIFY(!button->property("isHovered").toBool());
    QTest::mouseMove(window(), centre(button));
    // Polls, because the hover change may arrive only once the event loop has run.
    QTRY_VERIFY(button->property("isHovered").toBool());
    QTest::mouseMove(window(), QPoint(100, 100));
    QTRY_VERIFY(!button->property("isHovered").toBool());
}

void tst_Buttons::orvelButtonDoubleClick()
{
    QQuickItem* button = m_maker.make("OrvelButton {}");
    QVERIFY(button);
    QSignalSpy doubled(button, SIGNAL(doubleClicked(int,int)));
    QSignalSpy clicked(button, SIGNAL(clicked(int,int)));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centre(button));
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(doubled.first(), (QVariantList{57, 57}));
    // A double click holds two presses, yet clicked may be emitted only once: the second press
    // counts as doubleClicked and not as another click. Positions are relative to the button, so
    // its middle is (57, 57).
    QCOMPARE(clicked.size(), 1);
}

void tst_Buttons::orvelButtonContentCentred()
{
    // The rectangle sets no position or anchors of its own, so the button has to centre it.
    // Unequal width and height make the check cover both axes separately.
    QQuickItem* button = m_maker.make("OrvelButton { Rectangle { objectName: 'face'; width: 40; height: 20 } }");
    QVERIFY(button);
    QQuickItem* face = child(button, QStringLiteral("face"));
    QVERIFY(face);
    QCOMPARE(sceneRect(face).center(), sceneRect(button).center());
}

void tst_Buttons::buttonWithIcon()
{
    QQuickItem* button = m_maker.make("ButtonWithIcon { icon.source: 'image://orvel/Classic/Images/ico_ok.svg?iconSystem1=white' }");
    QVERIFY(button);
    auto* icon = button->property("icon").value<QQuickItem*>();
    auto* plate = button->property("background").value<QQuickItem*>();
    QVERIFY(icon && plate);
    QCOMPARE(icon->size(), QSizeF(kC / 1.5, kC / 1.5));
    // Centring lands on whole pixels.
    const QPointF offCentre = sceneRect(icon).center() - sceneRect(button).center();
    QVERIFY(qAbs(offCentre.x()) <= 0.5 && qAbs(offCentre.y()) <= 0.5);
    QCOMPARE(plate->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(plate->property("radius").toReal(), kC / 3);
    QCOMPARE(plate->opacity(), 0.7);

    // Here the signals carry a single var argument, seen from C++ as QVariant, unlike the
    // (int,int) pairs of the other buttons.
    QSignalSpy clicked(button, SIGNAL(clicked(QVariant)));
    QSignalSpy doubled(button, SIGNAL(doubleClicked(QVariant)));
    click(button);
    QCOMPARE(clicked.size(), 1);
    // Waits past the double-click interval, so that the single click just made cannot join the
    // first press of the next pair.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, centre(button));
    QCOMPARE(doubled.size(), 1);
    QVERIFY(!button->property("disabled").toBool());
    button->setEnabled(false);
    QVERIFY(button->property("disabled").toBool());
}

void tst_Buttons::subjButtonIcon_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("newSkin");   // the skin's grey changes and the engine announces it
    QTest::addColumn<QString>("colour");  // "subject", "gray" or "new gray"
    QTest::newRow("enabled") << true << false << "subject";
    QTest::newRow("disabled") << false << false << "gray";
    QTest::newRow("disabled, new skin") << false << true << "new gray";
    QTest::newRow("enabled, new skin") << true << true << "subject";
}

// Checks that the icon's address carries the right tint: the subject's colour while enabled, the
// skin's gray while disabled, and the new gray after a skin change. The address is the unchanged
// icon path plus "?iconSystem1=" and the colour as "#rrggbb", for example "#123456" for the new
// gray.
void tst_Buttons::subjButtonIcon()
{
    QFETCH(bool, enabled);
    QFETCH(bool, newSkin);
    QFETCH(QString, colour);
    const QString icon = QStringLiteral("image://orvel/Classic/Images/ico_add.svg");
    QString errors;
    QQuickItem* button = m_maker.make("SubjButton { subjColor: '#ffd700'; icon: 'image://orvel/Classic/Images/ico_add.svg' }", &errors);
    QVERIFY2(button, qPrintable(errors));
    button->setEnabled(enabled);

    auto* skin = host()->skin();
    const auto original = skin->application();
    const QColor newGray(0x12, 0x34, 0x56);
    if (newSkin) {
        // Gray is one field of a larger value, so a copy is changed and written back whole. The
        // announcement is then emitted by hand to tell the controls.
        auto changed = original;
        changed.gray = newGray;
        skin->setProperty("application", QVariant::fromValue(changed));
        emit host()->skinChanged();
    }
    // The result is taken first and the skin restored before anything is compared. A failing check
    // returns early and would otherwise leave the changed gray in the shared skin for the rows
    // that follow.
    const QString actual = source(button->property("img").value<QQuickItem*>());
    skin->setProperty("application", QVariant::fromValue(original));

    const QColor expected = colour == QLatin1String("subject") ? QColor(0xff, 0xd7, 0x00)
                          : colour == QLatin1String("gray")    ? original.gray
                                                               : newGray;
    QCOMPARE(actual, icon + QStringLiteral("?iconSystem1=") + expected.name());
    // A change of the subject's colour is taken at once.
    button->setProperty("subjColor", QColor(0x00, 0x80, 0xff));
    // Only an enabled button shows the subject's colour, so the new one is looked for only there.
    // QColor::name() writes lower-case digits, hence "#0080ff".
    if (enabled)
        QCOMPARE(source(button->property("img").value<QQuickItem*>()), icon + QStringLiteral("?iconSystem1=#0080ff"));
}

// The moc output is included after this because the Q_OBJECT classes are declared in this .cpp and
// not in a header.
BELVO_SHELL_TEST_MAIN(tst_Buttons)
#include "tst_buttons.moc"
