#include "FadingFixture.h"
#include "ui/shell/controls/LeverCtrlBase.h"
#include "support/Shots.h"

#include <QQmlContext>
#include <QQmlExpression>

#include <QtTest>
#include <QSignalSpy>

#include <vector>

using Vesk::Orvel::Engine::FadingControl;
using Vesk::Orvel::Engine::LeverCtrlBase;
using Vesk::Orvel::Engine::createLever;
using namespace FadingTest;

namespace {

const QColor kBackground(0x20, 0x20, 0x20);

QColor blend(const QColor& under, const QColor& over, double alpha)
{
    alpha *= over.alphaF();
    return QColor::fromRgbF(under.redF() * (1 - alpha) + over.redF() * alpha,
                            under.greenF() * (1 - alpha) + over.greenF() * alpha,
                            under.blueF() * (1 - alpha) + over.blueF() * alpha);
}

// A skin colour as QML reads it ("divider", "application.gray"), as drawn over the background:
// some skin colours are transparent.
QColor skinColour(const char* name)
{
    QQmlExpression expression(host()->rootContext(), nullptr, QStringLiteral("Skin.") + QLatin1String(name));
    return blend(kBackground, expression.evaluate().value<QColor>(), 1.0);
}

QString farFrom(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    if (qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance)
        return {};
    return QStringLiteral("%1, expected %2").arg(actual.name(), expected.name());
}

#define CHECK_PIXEL(shot, point, expected)                                                        \
    do {                                                                                          \
        const QString fault = farFrom((shot).pixelColor(point), (expected));                      \
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral(#point ": ") + fault));               \
    } while (false)

} // namespace

// Round buttons at rest, active, disabled and in the middle of a fade, and the air lever opened
// on and off, drawn in a real window. The pictures are saved in the test's build folder.
class tst_FadingGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundButtons();
    void leverPopups();

private:
    std::unique_ptr<QQuickItem> m_scene;
};

void tst_FadingGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    window->setColor(kBackground);
    // A small window: the software rasteriser draws a frame of it in well under a fade's length.
    window->resize(800, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    m_scene = std::make_unique<QQuickItem>();
    m_scene->setParentItem(window->contentItem());
    m_scene->setSize(QSizeF(800, 400));
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
}

void tst_FadingGl::roundButtons()
{
    QQuickWindow* window = host()->window();
    auto resting = makeItem(kRoundButton, 50, 50);
    auto active = makeItem(kRoundButton, 200, 50, {{"active", true}});
    auto disabled = makeItem(kRoundButton, 350, 50, {{"enabled", false}});
    // Right of the others and below them: its highlight grows to three times its size, and a
    // point just outside that must fall on the background, never on another button's border.
    auto fading = makeItem(kRoundButton, 560, 200);
    QVERIFY(resting && active && disabled && fading);
    auto* control = qobject_cast<FadingControl*>(fading.get());
    // The picture is taken at the first step of the fade past its middle, from inside the
    // change itself: polling could miss the window, since a frame of the whole window may take
    // longer to draw than the fade has left. The highlight's bindings have run by then.
    QImage shot;
    double decay = 0;
    bool faded = false;
    connect(control, &FadingControl::decayChanged, this, [&] {
        if (shot.isNull() && control->decay() > 0.0f && control->decay() < 0.45f) {
            decay = control->decay();
            shot = window->grabWindow();
        }
        faded = faded || control->decay() > 0.0f;
    });
    // The frame with the new buttons is drawn before the fade starts.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(swapped.wait(5000));
    // The fade runs on the wall clock: on a loaded machine its first frames (a new shader to
    // build, say) can take longer than the fade has, and its steps then jump past the window.
    // Each further click starts it again; the shaders are ready by then.
    for (int tries = 0; tries < 5 && shot.isNull(); ++tries) {
        faded = false;
        QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(control).center().toPoint());
        // Until a picture, the end of a fade that was seen, or a fade's life and more.
        QElapsedTimer clock;
        clock.start();
        while (shot.isNull() && !(faded && control->decay() == 0.0f) && clock.elapsed() < 3000)
            QTest::qWait(10);
    }
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("fading_buttons.png")));

    const QPoint restingCentre = sceneRect(resting.get()).center().toPoint();
    CHECK_PIXEL(shot, restingCentre, kBackground);
    const int edge = 1;
    const QPoint restingEdge(int(sceneRect(resting.get()).left()) + edge, restingCentre.y());
    CHECK_PIXEL(shot, restingEdge, skinColour("buttonGrayBorderNormal"));
    const QPoint activeEdge(int(sceneRect(active.get()).left()) + edge, restingCentre.y());
    CHECK_PIXEL(shot, activeEdge, skinColour("ch"));
    const QPoint disabledEdge(int(sceneRect(disabled.get()).left()) + edge, restingCentre.y());
    CHECK_PIXEL(shot, disabledEdge, kBackground);

    // The highlight has grown to 1 + 4 (0.5 - decay) times the button, faded to decay.
    const QRectF box = sceneRect(control);
    const qreal scale = 1 + 4 * (0.5 - decay);
    const qreal reach = box.width() / 2 * scale;
    QQmlExpression highlight(host()->rootContext(), nullptr, QStringLiteral("Skin.ch"));
    const QColor lit = blend(kBackground, highlight.evaluate().value<QColor>(), decay);
    const QPoint insideReach = (box.center() + QPointF(0, -(reach - 4))).toPoint();
    const QPoint outsideReach = (box.center() + QPointF(0, -(reach + 4))).toPoint();
    for (const auto* other : {resting.get(), active.get(), disabled.get()}) {
        QVERIFY2(!sceneRect(other).contains(insideReach) && !sceneRect(other).contains(outsideReach),
                 "the highlight's reach meets another button");
    }
    CHECK_PIXEL(shot, box.center().toPoint(), lit);
    CHECK_PIXEL(shot, insideReach, lit);
    CHECK_PIXEL(shot, outsideReach, kBackground);
}

void tst_FadingGl::leverPopups()
{
    QQuickWindow* window = host()->window();
    std::unique_ptr<LeverCtrlBase> on(createLever("Classic/Common/Controls/AirOnOffTumbler", LeverCtrlBase::On));
    std::unique_ptr<LeverCtrlBase> off(createLever("Classic/Common/Controls/AirOnOffTumbler", LeverCtrlBase::Off));
    QVERIFY(on && off);
    const QPoint onFinger(500, 200);
    const QPoint offFinger(650, 200);
    on->open(onFinger);
    off->open(offFinger);
    QQuickItem* onHandle = findItem(on.get(), QStringLiteral("handle"));
    QQuickItem* offHandle = findItem(off.get(), QStringLiteral("handle"));
    QTRY_COMPARE_WITH_TIMEOUT(sceneRect(onHandle).center(), QPointF(onFinger), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(sceneRect(offHandle).center(), QPointF(offFinger), 2000);
    const QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("fading_levers.png")));

    CHECK_PIXEL(shot, onFinger, skinColour("goodState"));
    CHECK_PIXEL(shot, offFinger, skinColour("application.gray"));
    // The track's outline at the middle of each side.
    const QRectF track = sceneRect(on.get());
    CHECK_PIXEL(shot, QPoint(int(track.left()) + 1, int(track.center().y())), skinColour("divider"));
    // Where the handle has left, only the background inside the outline.
    CHECK_PIXEL(shot, QPoint(int(track.center().x()), int(track.bottom()) - 20), kBackground);
}

BELVO_SHELL_TEST_MAIN(tst_FadingGl)
#include "tst_fadinggl.moc"
