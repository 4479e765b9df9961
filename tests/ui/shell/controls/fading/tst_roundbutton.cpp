/*
 * Makes the round button in the host's window and checks its look, its highlight and its clicks,
 * with expected sizes and colours read from the host's grid and skin while the test runs. The look
 * and content tests only read properties. The others send mouse or touch events to the window at
 * the button's scene centre and follow the signals, the sound count and the decay value. Each test
 * makes its own button; the tests share the host and the touch device created in initTestCase.
 */
#include "FadingFixture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"

#include <QSignalSpy>
#include <QTouchDevice>
#include <QtTest>

using Vesk::Orvel::Engine::FadingControl;
using namespace FadingTest;

namespace {

// Looks the colour up by property name at run time. A name the skin does not have gives an invalid
// QColor and no error.
QColor skinColour(const char* name)
{
    return host()->skin()->property(name).value<QColor>();
}

// Records what the sound count was when the click arrived.
class ClickWitness : public QObject
{
    Q_OBJECT
public slots:
    // Found by its signature string in click(), so the name and the two int parameters must stay
    // as they are. The connection is direct, so the sound count is read while the button is still
    // emitting.
    void clicked(int mx, int my)
    {
        ++clicks;
        soundsAtClick = host()->audio()->touches;
        at = QPoint(mx, my);
    }

public:
    int clicks = 0;
    // Stays -1 until a click arrives.
    int soundsAtClick = -1;
    QPoint at;
};

} // namespace

// The round button on the application's window: its look in each state, the highlight that
// follows the fade, and a click by mouse or finger.
class tst_RoundButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void look_data();
    void look();
    void content_data();
    void content();
    void highlightFollowsFade();
    void click_data();
    void click();
    void pressWhileFading();

private:
    QTouchDevice* m_touch = nullptr;
};

void tst_RoundButton::initTestCase()
{
    // Must come first: the next line already dereferences the host.
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    prepareWindow();
    m_touch = QTest::createTouchDevice();
}

// Crosses active with enabled: active alone picks the border colour, enabled alone picks the
// opacity.
void tst_RoundButton::look_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("borderColour");
    QTest::addColumn<double>("opacity");

    QTest::newRow("normal") << false << true << "buttonGrayBorderNormal" << 1.0;
    QTest::newRow("active") << true << true << "ch" << 1.0;
    QTest::newRow("disabled") << false << false << "buttonGrayBorderNormal" << 0.3;
    QTest::newRow("active, disabled") << true << false << "ch" << 0.3;
}

void tst_RoundButton::look()
{
    QFETCH(bool, active);
    QFETCH(bool, enabled);
    QFETCH(QString, borderColour);
    QFETCH(double, opacity);

    auto button = makeItem(kRoundButton, 100, 100, {{"active", active}, {"enabled", enabled}});
    QVERIFY(button);
    const float c = host()->grid()->c();
    const float i = host()->grid()->i();
    // With c = 54 and i = 6 the side is 2 * 54 + 6 = 114, and the radius checked below is 57, a
    // full circle.
    QCOMPARE(button->width(), qreal(2 * c + i));
    QCOMPARE(button->height(), button->width());
    QCOMPARE(button->opacity(), opacity);
    QCOMPARE(button->property("radius").toReal(), button->width() / 2);

    QQuickItem* border = findItem(button.get(), "border");
    QVERIFY(border);
    QCOMPARE(border->isVisible(), enabled);
    // c is widened before the division. 54 / 20 is inexact in float, and QCOMPARE on doubles would
    // not accept the rounded 2.7f for 2.7.
    QCOMPARE(border->property("border").value<QObject*>()->property("width").toReal(), qreal(c) / 20);
    QCOMPARE(border->property("border").value<QObject*>()->property("color").value<QColor>(),
             skinColour(borderColour.toLatin1().constData()));

    QQuickItem* highlight = findItem(button.get(), "highlight");
    QVERIFY(highlight);
    QCOMPARE(highlight->property("color").value<QColor>(), skinColour("ch"));
    QCOMPARE(highlight->opacity(), 0.0);
    // The resting scale is the fade formula of highlightFollowsFade at decay 0: 1 + 4 * 0.5 = 3.
    QCOMPARE(highlight->scale(), 3.0);
}

void tst_RoundButton::content_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("iconShown");

    QTest::newRow("icon") << "" << true;
    QTest::newRow("text") << "OK" << false;
}

// An empty text selects the icon and any other text replaces it, so exactly one of the two is
// visible in each row.
void tst_RoundButton::content()
{
    QFETCH(QString, text);
    QFETCH(bool, iconShown);

    auto button = makeItem(kRoundButton, 100, 100, {{"text", text}});
    QVERIFY(button);
    QQuickItem* icon = findItem(button.get(), "icon");
    QQuickItem* label = findItem(button.get(), "text");
    QVERIFY(icon && label);
    QCOMPARE(icon->isVisible(), iconShown);
    QCOMPARE(label->isVisible(), !iconShown);
    QCOMPARE(label->property("font").value<QFont>().pixelSize(), int(host()->grid()->fss()));
    QCOMPARE(label->property("color").value<QColor>(), skinColour("cm"));
    const float i = host()->grid()->i();
    // The icon is inset by i on all sides: a 114 button leaves 102 for it. This is compared in the
    // text row too, where the icon is hidden but keeps its place.
    QCOMPARE(sceneRect(icon), sceneRect(button.get()).adjusted(i, i, -i, -i));
}

void tst_RoundButton::highlightFollowsFade()
{
    auto button = makeItem(kRoundButton);
    auto* control = qobject_cast<FadingControl*>(button.get());
    QVERIFY(control);
    QQuickItem* highlight = findItem(control, "highlight");
    QVERIFY(highlight);
    QList<QPair<qreal, qreal>> mismatches;   // (decay, what the highlight shows)
    int checked = 0;
    // Compares inside each change of decay, so a highlight that lags by one step is recorded.
    // Mismatches are collected and judged after the fade, because a QVERIFY here would only leave
    // the lambda.
    connect(control, &FadingControl::decayChanged, highlight, [&] {
        const qreal decay = control->decay();
        ++checked;
        // qFuzzyCompare is relative and useless next to 0, so both sides are shifted by 1.
        if (!qFuzzyCompare(highlight->opacity() + 1, decay + 1))
            mismatches << qMakePair(decay, highlight->opacity());
        // The scale falls as decay rises: 3 at 0, 2 at 0.25, 1 at 0.5.
        if (!qFuzzyCompare(highlight->scale(), 1 + 4 * (0.5 - decay)))
            mismatches << qMakePair(decay, highlight->scale());
    });
    DecayRecorder recorder(control);
    const QPoint centre = sceneRect(control).center().toPoint();
    QTest::mousePress(host()->window(), Qt::LeftButton, {}, centre);
    // The release starts the fade, so it is handed to the recorder to run and not sent directly.
    recorder.startBy([&] { QTest::mouseRelease(host()->window(), Qt::LeftButton, {}, centre); });
    QTRY_VERIFY_WITH_TIMEOUT(recorder.now() > 600, 2000);
    // Without this, an empty mismatch list could just mean that no change was ever signalled.
    QVERIFY(checked > 2);
    QVERIFY(mismatches.isEmpty());
    const QString fault = checkSamples(recorder.samples, false);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(highlight->opacity(), 0.0);
}

void tst_RoundButton::click_data()
{
    QTest::addColumn<bool>("touch");

    QTest::newRow("mouse") << false;
    QTest::newRow("finger") << true;
}

void tst_RoundButton::click()
{
    QFETCH(bool, touch);

    auto button = makeItem(kRoundButton);
    QVERIFY(button);
    ClickWitness witness;
    // The string form looks the signal up at run time and returns false if the button lacks it,
    // hence the QVERIFY.
    QVERIFY(QObject::connect(button.get(), SIGNAL(clicked(int, int)), &witness, SLOT(clicked(int, int))));
    QSignalSpy released(button.get(), SIGNAL(released(int, int)));
    QSignalSpy pressed(button.get(), SIGNAL(pressed(int, int)));
    const int before = host()->audio()->touches;
    const QPoint centre = sceneRect(button.get()).center().toPoint();
    if (touch) {
        // Each statement sends its event when the temporary sequence dies at the semicolon.
        // Chaining press and release on point 0 would leave only the release.
        QTest::touchEvent(host()->window(), m_touch).press(0, centre, host()->window());
        QTest::touchEvent(host()->window(), m_touch).release(0, centre, host()->window());
    } else {
        QTest::mouseClick(host()->window(), Qt::LeftButton, {}, centre);
    }
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(witness.clicks, 1);
    // The sound was asked for before the click was announced.
    QCOMPARE(witness.soundsAtClick, before + 1);
    QCOMPARE(host()->audio()->touches, before + 1);
    // The signal carries coordinates of the button, not of the window.
    QCOMPARE(witness.at, button->mapFromScene(centre).toPoint());
}

void tst_RoundButton::pressWhileFading()
{
    auto button = makeItem(kRoundButton);
    auto* control = qobject_cast<FadingControl*>(button.get());
    QVERIFY(control);
    const QPoint centre = sceneRect(control).center().toPoint();
    QTest::mouseClick(host()->window(), Qt::LeftButton, {}, centre);
    // The fade must be under way, or the press below would have nothing to reset.
    QTRY_VERIFY_WITH_TIMEOUT(control->decay() > 0.2f, 1000);
    QTest::mousePress(host()->window(), Qt::LeftButton, {}, centre);
    QCOMPARE(control->decay(), 0.0f);
    // Lets the event loop run, so a fade that was still going would move decay away from 0 while
    // the button is held.
    QTest::qWait(100);
    QCOMPARE(control->decay(), 0.0f);
    QTest::mouseRelease(host()->window(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY_WITH_TIMEOUT(control->decay() > 0.3f, 1000);
}

// The moc include below is needed because classes with Q_OBJECT are declared in this .cpp.
BELVO_SHELL_TEST_MAIN(tst_RoundButton)
#include "tst_roundbutton.moc"
