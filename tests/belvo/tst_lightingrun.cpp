#include "ComposedRun.h"
#include "ScenePoints.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/controls/lighting/labels/LightingLabelControl.h"
#include "ui/controls/lighting/labels/SensorLabelControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <functional>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using State = E::DuvovodazState;

namespace {

// The demo's office 101 and its lighting devices.
constexpr int kOffice = 3;
constexpr int kSwitched = 1;
constexpr int kDimmer = 2;
constexpr int kLightSensor = 6;
constexpr int kPresenceSensor = 7;

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QColor pixelAt(const QPoint& point)
{
    return window()->grabWindow().pixelColor(point);
}

// A colour of that alpha blended over what is behind it, as the scene's blending does.
QColor over(const QColor& behind, const QColor& colour, double alpha)
{
    const auto mix = [alpha](double b, double c) { return b * (1.0 - alpha) + c * alpha; };
    return QColor::fromRgbF(mix(behind.redF(), colour.redF()), mix(behind.greenF(), colour.greenF()),
                            mix(behind.blueF(), colour.blueF()));
}

// The dimmable light's fill alpha while on: 0.15 at the lowest drawn level up to 1 at 100.
double levelAlpha(unsigned levelLimit)
{
    return 0.15 + 0.85 * (double(levelLimit) - 1.0) / 99.0;
}

// A light's painted surface is a closed box whose faces write no depth: any point inside its
// outline shows the fill twice, the near face over the far one.
QColor throughBox(const QColor& behind, const QColor& fill, double alpha)
{
    return over(over(behind, fill, alpha), fill, alpha);
}

// The opened modal bar made from that document, among the window's items; null when none is.
E::ModalBar* openBar(const char* document)
{
    std::function<E::ModalBar*(QQuickItem*)> find = [&](QQuickItem* item) -> E::ModalBar* {
        for (QQuickItem* child : item->childItems()) {
            auto* bar = qobject_cast<E::ModalBar*>(child);
            if (bar && QString::fromLatin1(bar->metaObject()->className()).startsWith(QLatin1String(document)))
                return bar;
            if (E::ModalBar* deeper = find(child))
                return deeper;
        }
        return nullptr;
    };
    return find(window()->contentItem());
}

void save(const char* step)
{
    QVERIFY(window()->grabWindow().save(QStringLiteral("lightingrun_%1.png").arg(QLatin1String(step))));
}

// One finger on the window, lifted where it last was when it goes: a failed check leaves no
// touch held for the cases after it.
class Finger
{
public:
    Finger(QTouchDevice* device, const QPoint& at)
        : m_device(device)
        , m_at(at)
    {
        QTest::touchEvent(window(), m_device).press(0, m_at, window());
    }
    ~Finger() { lift(); }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(const QPoint& at)
    {
        m_at = at;
        QTest::touchEvent(window(), m_device).move(0, m_at, window());
    }
    void lift()
    {
        if (!m_down)
            return;
        m_down = false;
        QTest::touchEvent(window(), m_device).release(0, m_at, window());
    }

private:
    QTouchDevice* m_device;
    QPoint m_at;
    bool m_down = true;
};

QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

QString langText(const char* key)
{
    return qmlValue(QStringLiteral("Langpack.%1").arg(QLatin1String(key))).toString();
}

QQuickItem* named(const QString& name)
{
    return BelvoShellTest::findItem(window()->contentItem(), name);
}

// A left click in the middle of the item, once the window has laid it out.
void click(QQuickItem* target)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

// The button held down until what its long press does has happened. A press just after a click
// would make a double click, so the double-click interval goes by first.
void longPress(QQuickItem* target, const std::function<bool()>& done)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to press");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QPoint at = BelvoShellTest::sceneRect(target).center().toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    const bool happened = QTest::qWaitFor(done, kWait);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QVERIFY2(happened, "the long press did nothing");
}

// The lighting side bar: the group of that type in a column of the side bars.
E::EngineryGroup* lightingSideBar()
{
    for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem())) {
        auto* group = qobject_cast<E::EngineryGroup*>(candidate);
        if (group && group->duvovodaz() == Vesk::Orvel::Zir::DuvovodazType::Lighting && candidate->parentItem()
            && candidate->parentItem()->objectName().endsWith(QLatin1String("Column")))
            return group;
    }
    return nullptr;
}

bool isLight(Vesk::Orvel::Zir::EngineryType::Enum type)
{
    using T = Vesk::Orvel::Zir::EngineryType;
    switch (type) {
    case T::SwitchingLight:
    case T::DimmingLight:
    case T::TunableWhiteLight:
    case T::RgbLight:
    case T::RgbwLight:
    case T::EmergencyUnit:
        return true;
    default:
        return false;
    }
}

} // namespace

// The lighting controls in the program as its executable composes it, on the demo project's
// office 101: real touches through the scene's input area on the real light controls, whose
// commands the demo's twins answer through the in-process gateway; the lights' colours in the
// window, their bars, the sensors on the lighting bar's pages, and the labels over them. The
// taps, holds and drags wait on the input's real 300 ms and 2 s timers, all on this one run.
class tst_LightingRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tapSwitchesTheDimmer();
    void holdAndDragSendsTheLevel();
    void longHoldOpensTheDimmerBar();
    void tapSwitchesTheSwitchedLight();
    void sensorsOnTheirPages();
    void longHoldOpensTheSwitchedBar();
    void labelsOnTheLightPages();
    void nameFilterShowsTheNames();
    void labelsOnTheOtherPages();
    void noLabelsAtTheTop();
    void cleanupTestCase();

private:
    E::DadodModel* office() const;
    template<class Control>
    Control* control(int devId) const
    {
        return qobject_cast<Control*>(m_scene->findControl(kOffice, devId));
    }
    State* lightingBar() const { return m_root->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)]; }
    // The window point of the middle of the light's painted surface.
    QPoint paintedPoint(int devId) const;
    // The camera at rest in the office, its controls shown.
    bool arrived() const;
    void tap(const QPoint& point)
    {
        Finger finger(m_finger, point);
    }
    // The window at the point once the light's new look has been drawn and holds still.
    bool settledPixel(const QPoint& point, QColor* colour);
    // A real hold on the light until the bar opens from its 2 s long click, then the release,
    // and the bar closed again.
    void holdOpensBar(int devId, const char* document, const char* step);

    E::DadodLabelsArea* labelsArea() const;
    // The devices of the office whose balloon shows now, by their label controls' kind.
    template<class Kind>
    QSet<int> shownBalloons() const;
    // The office's devices whose scene control has a label anchor and is of a light's type.
    QSet<int> anchoredLights() const;
    E::DadodLabelControl* labelControl(int devId) const;
    QString balloonText(int devId) const;
    // Each shown balloon of the office in the window: its tip on its anchor's projection, the
    // skin's contour colour drawn along its left edge just above the tip, where the picture
    // `before` (when given) did not have it.
    void tipsOnTheirAnchors(const QSet<int>& devIds, const QImage& before = {});

    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
    QTouchDevice* m_finger = nullptr;
    // What shows behind the dimmable light's painted surface while the light is off.
    QColor m_behindDimmer;
};

void tst_LightingRun::initTestCase()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    m_finger = QTest::createTouchDevice();
    QCOMPARE(view->skin()->lighting().dimmingLightFill, QColor(QStringLiteral("#e42583")));

    // The building's models all built and the start view reached before the move to the office.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_scene->models().size()), 4, kWait);
    QVERIFY(office());
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);
    QCOMPARE(m_scene->curLocId(), m_root->currentLocId());
    m_root->setCurrentLocId(kOffice);
    QVERIFY(arrived());
    // The real controls of the lighting rows, not the scene's placeholders.
    QVERIFY(control<C::SwitchingLightControl>(kSwitched));
    QVERIFY(control<C::DimmingLightControl>(kDimmer));
    QVERIFY(control<C::LightSensorControl>(kLightSensor));
    QVERIFY(control<C::PresenceSensorControl>(kPresenceSensor));
    lightingBar()->changeState(State::EXPANDED);
    QCOMPARE(lightingBar()->state(), State::EXPANDED);
}

E::DadodModel* tst_LightingRun::office() const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == kOffice)
            return m.get();
    }
    return nullptr;
}

QPoint tst_LightingRun::paintedPoint(int devId) const
{
    const E::DadodControl* light = m_scene->findControl(kOffice, devId);
    const E::DadodSurface* painted = light ? light->surface('S') : nullptr;
    return painted ? BelvoTest::toWindow(*m_scene, *office(), BelvoTest::onSurface(*painted)) : QPoint(-1, -1);
}

bool tst_LightingRun::arrived() const
{
    return QTest::qWaitFor(
        [&] { return m_scene->curLocId() == kOffice && !m_scene->animated() && m_scene->ctrlsOpacity() == 1.0f; }, kWait);
}

bool tst_LightingRun::settledPixel(const QPoint& point, QColor* colour)
{
    QColor& last = *colour;
    last = pixelAt(point);
    // Two grabs a moment apart that agree: no frame of the change is still on its way.
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(100);
            const QColor now = pixelAt(point);
            const bool same = now == last;
            last = now;
            return same;
        },
        kWait);
}

// A tap on the dimmable light with the lighting bar expanded switches it through its twin, and
// its painted surface shows the skin's fill at the alpha of its level over what lies behind.
void tst_LightingRun::tapSwitchesTheDimmer()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    L::Entities::DimmingLightObject* dimmer = light->object();
    QTRY_COMPARE_WITH_TIMEOUT(dimmer->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    // The demo starts it on, at a level of 90 to 100.
    QVERIFY(dimmer->isOn());
    const QPoint point = paintedPoint(kDimmer);
    QVERIFY(window()->contentItem()->contains(point));
    save("dimmer_on");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(!dimmer->isOn(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(light->surface('S')->fillColor.alpha(), 0, kWait);
    QVERIFY(settledPixel(point, &m_behindDimmer));
    save("dimmer_off");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(dimmer->isOn(), kWait);
    const QColor fill = host()->skin()->lighting().dimmingLightFill;
    const auto expected = [&] { return throughBox(m_behindDimmer, fill, levelAlpha(dimmer->getLevelLimit())); };
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected(), 3), qPrintable(describe(pixelAt(point), expected())), kWait);
    save("dimmer_on_again");
}

// One hold, drag and release: the slider appears under the finger after 300 ms, the drag moves
// it to another of the device's positions, the release sends that level, and the light's colour
// follows once the twin answers.
void tst_LightingRun::holdAndDragSendsTheLevel()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    L::Entities::DimmingLightObject* dimmer = light->object();
    QVERIFY(dimmer->isOn());
    // Positions 0, 5, 36, 68, 100 of the demo dimmer: one well away from where it stands.
    QCOMPARE(dimmer->positionCount(), 5u);
    QCOMPARE(dimmer->lowerLimit(), 5u);
    QCOMPARE(dimmer->upperLimit(), 100u);
    const unsigned before = dimmer->getLevel();
    const unsigned target = before > 52 ? 36u : 68u;
    const QPoint point = paintedPoint(kDimmer);

    Finger finger(m_finger, point);
    QTRY_VERIFY_WITH_TIMEOUT(light->popup(), kWait);
    QPointer<QQuickItem> slider = light->popup();
    QCOMPARE(slider->objectName(), QStringLiteral("dimmingSlider"));
    QCOMPARE(slider->property("curVal").toUInt(), std::min(before, 100u));
    // Its thumb, at the light's level, under the finger.
    const double thumb = slider->width();
    const QPointF thumbCentre =
        slider->mapToScene(QPointF(thumb / 2, slider->property("thumbTop").toDouble() + thumb / 2));
    QVERIFY2(QLineF(thumbCentre, point).length() < 1.5,
             qPrintable(QStringLiteral("thumb at %1,%2").arg(thumbCentre.x()).arg(thumbCentre.y())));
    save("slider");

    // The slider's thumb runs from 100 at its top to 0 at its bottom.
    const double localY = thumb / 2 + (1.0 - target / 100.0) * (slider->height() - thumb);
    const QPoint to(point.x(), qRound(slider->mapToScene(QPointF(0, localY)).y()));
    for (int step = 1; step <= 4; ++step)
        finger.moveTo(point + (to - point) * step / 4);
    // The window hands a finger's moves on with its next frame.
    QTRY_COMPARE_WITH_TIMEOUT(slider->property("curVal").toUInt(), target, kWait);
    QVERIFY(slider->property("changed").toBool());
    save("slider_dragged");
    finger.lift();
    QVERIFY(!light->popup());
    QTRY_VERIFY(slider.isNull());

    QTRY_COMPARE_WITH_TIMEOUT(dimmer->getLevel(), target, kWait);
    QVERIFY(dimmer->isOn());
    const QColor fill = host()->skin()->lighting().dimmingLightFill;
    const QColor expected = throughBox(m_behindDimmer, fill, levelAlpha(target));
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), expected, 3), qPrintable(describe(pixelAt(point), expected)), kWait);
    save("dimmer_level");
}

void tst_LightingRun::holdOpensBar(int devId, const char* document, const char* step)
{
    QVERIFY(arrived());
    QVERIFY(!openBar(document));
    const QPoint point = paintedPoint(devId);
    Finger finger(m_finger, point);
    QTRY_VERIFY_WITH_TIMEOUT(openBar(document), kWait);
    QPointer<E::ModalBar> bar = openBar(document);
    finger.lift();
    QCOMPARE(bar->property("control").value<QObject*>(), m_scene->findControl(kOffice, devId));
    // The light alone is highlighted while its bar is open.
    QCOMPARE(m_scene->highlightControls(), QSet<qint32>({devId}));
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    save(step);

    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
    QVERIFY(!m_scene->highlightControls().contains(devId));
    // The camera goes back to the office's view.
    QVERIFY(arrived());
}

// A 2 s hold that leaves the slider where it was opens the dimmer bar; the release after it
// sends nothing.
void tst_LightingRun::longHoldOpensTheDimmerBar()
{
    auto* light = control<C::DimmingLightControl>(kDimmer);
    const unsigned level = light->object()->getLevel();
    holdOpensBar(kDimmer, "DimmerModalBar", "dimmer_bar");
    QVERIFY(!light->popup());
    QCOMPARE(light->object()->getLevel(), level);
}

// A tap on the switched light switches it through its twin: the skin's fill while on, the
// invisible colour, and so what lies behind, while off.
void tst_LightingRun::tapSwitchesTheSwitchedLight()
{
    auto* light = control<C::SwitchingLightControl>(kSwitched);
    L::Entities::SwitchingLightObject* object = light->object();
    QTRY_COMPARE_WITH_TIMEOUT(object->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    const QPoint point = paintedPoint(kSwitched);
    const auto& colours = host()->skin()->lighting();
    QCOMPARE(colours.switchingLightInvisible.alpha(), 0);

    if (object->isOn()) {
        tap(point);
        QTRY_VERIFY_WITH_TIMEOUT(!object->isOn(), kWait);
    }
    QTRY_COMPARE_WITH_TIMEOUT(light->surface('S')->fillColor, colours.switchingLightInvisible, kWait);
    QColor behind;
    QVERIFY(settledPixel(point, &behind));
    save("switched_off");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(object->isOn(), kWait);
    const QColor lit = throughBox(behind, colours.switchingLightFill, colours.switchingLightFill.alphaF());
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), lit, 3), qPrintable(describe(pixelAt(point), lit)), kWait);
    save("switched_on");

    tap(point);
    QTRY_VERIFY_WITH_TIMEOUT(!object->isOn(), kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(near(pixelAt(point), behind, 3), qPrintable(describe(pixelAt(point), behind)), kWait);
}

// With the lighting bar full page the sensors are drawn on its pages 0 and 1 and the lights on
// 3 and 4.
void tst_LightingRun::sensorsOnTheirPages()
{
    lightingBar()->changeState(State::MONOPOLY);
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    const int sensors[] = {kLightSensor, kPresenceSensor};
    const int lights[] = {kSwitched, kDimmer};

    lightingBar()->setLayer(1);
    for (int id : sensors)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 1.0f, kWait);
    for (int id : lights)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 0.0f, kWait);
    save("page1");

    lightingBar()->setLayer(3);
    for (int id : sensors)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 0.0f, kWait);
    for (int id : lights)
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->findControl(kOffice, id)->opacity(), 1.0f, kWait);
    save("page3");
}

// With the lighting bar full page, a 2 s hold on the switched light opens its bar.
void tst_LightingRun::longHoldOpensTheSwitchedBar()
{
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    QCOMPARE(lightingBar()->layer(), 3);
    auto* light = control<C::SwitchingLightControl>(kSwitched);
    const bool on = light->object()->isOn();
    holdOpensBar(kSwitched, "SwitchingLightModalBar", "switched_bar");
    // A hold is no tap.
    QCOMPARE(light->object()->isOn(), on);
}

E::DadodLabelsArea* tst_LightingRun::labelsArea() const
{
    for (QQuickItem* child : m_scene->childItems()) {
        if (auto* area = qobject_cast<E::DadodLabelsArea*>(child))
            return area;
    }
    return nullptr;
}

template<class Kind>
QSet<int> tst_LightingRun::shownBalloons() const
{
    QSet<int> shown;
    const E::DadodLabelsArea* area = labelsArea();
    if (!area || !area->isVisible())
        return shown;
    for (E::DadodLabelControl* made : area->labelControls()) {
        const E::DadodControl* owner = made->dadodControl();
        if (qobject_cast<Kind*>(made) && owner->model() == office() && made->label() && made->label()->isVisible())
            shown.insert(owner->devId());
    }
    return shown;
}

QSet<int> tst_LightingRun::anchoredLights() const
{
    QSet<int> lights;
    for (E::DadodControl* control : office()->controls()) {
        if (control && control->entity() && control->label().present && isLight(control->entity()->type()))
            lights.insert(control->devId());
    }
    return lights;
}

E::DadodLabelControl* tst_LightingRun::labelControl(int devId) const
{
    for (E::DadodLabelControl* made : labelsArea()->labelControls()) {
        if (made->dadodControl()->model() == office() && made->dadodControl()->devId() == devId)
            return made;
    }
    return nullptr;
}

QString tst_LightingRun::balloonText(int devId) const
{
    const E::DadodLabelControl* made = labelControl(devId);
    return made && made->label() ? made->label()->property("value").toString() : QStringLiteral("<no balloon>");
}

void tst_LightingRun::tipsOnTheirAnchors(const QSet<int>& devIds, const QImage& before)
{
    // A grab draws a frame of its own, with the balloons where they stand now.
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    const QImage picture = window()->grabWindow();
    const QColor contour = qmlValue(QStringLiteral("Skin.settingsMain")).value<QColor>();
    QVERIFY(contour.isValid());
    for (int id : devIds) {
        const E::DadodLabelControl* made = labelControl(id);
        QVERIFY(made && made->label());
        const QPointF tip = made->label()->mapToScene(QPointF(0, 0));
        const QPoint anchor = BelvoTest::toWindow(*m_scene, *office(), made->dadodControl()->label().position);
        QVERIFY2(QLineF(tip, anchor).length() < 1.5, qPrintable(QStringLiteral("%1: tip %2,%3, anchor %4,%5")
                                                                   .arg(id)
                                                                   .arg(tip.x())
                                                                   .arg(tip.y())
                                                                   .arg(anchor.x())
                                                                   .arg(anchor.y())));
        // The outline's left edge runs straight up from the tip; its stroke of one pixel may fall
        // across two columns, so the closest of the pixels around it is taken.
        QPoint best;
        int bestDistance = 1 << 30;
        for (int dy = 3; dy <= 6; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint at(qRound(tip.x()) + dx, qRound(tip.y()) - dy);
                const QColor seen = picture.pixelColor(at);
                const int distance = qAbs(seen.red() - contour.red()) + qAbs(seen.green() - contour.green())
                                     + qAbs(seen.blue() - contour.blue());
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = at;
                }
            }
        }
        const QColor seen = picture.pixelColor(best);
        QVERIFY2(near(seen, contour, 24), qPrintable(QStringLiteral("%1: %2").arg(id).arg(describe(seen, contour))));
        if (!before.isNull())
            QVERIFY2(!near(before.pixelColor(best), contour, 24),
                     qPrintable(QStringLiteral("%1: already %2").arg(id).arg(before.pixelColor(best).name())));
    }
}

// Lighting made exclusive by a swipe on its side bar, its light page chosen, then the status
// bar's filter button shows the labels: one balloon per light of the office that has a scene
// control, on its anchor, with its twin's brightness, following the twin when it changes.
void tst_LightingRun::labelsOnTheLightPages()
{
    QVERIFY(arrived());
    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setShowLabels(false);
    options->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
    lightingBar()->changeState(State::EXPANDED);
    E::EngineryGroup* bar = lightingSideBar();
    QVERIFY(bar);
    const qreal c = qmlValue(QStringLiteral("ui.c")).toReal();
    const qreal i = qmlValue(QStringLiteral("ui.i")).toReal();
    // The bar widens again once the camera rests.
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->isEnabled() && bar->width() == 2 * c + i, kWait);

    // From inside the bar across its right edge into the scene.
    const QRectF rect = BelvoShellTest::sceneRect(bar);
    const QPoint from = (rect.topLeft() + QPointF(rect.width() / 2, c)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    for (qreal dx : {0.8, 1.6, 2.4, 3.2})
        QTest::mouseMove(window(), (QPointF(from) + QPointF(dx * c, 0)).toPoint());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (QPointF(from) + QPointF(3.2 * c, 0)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(lightingBar()->state(), State::MONOPOLY, kWait);
    lightingBar()->setLayer(3);

    E::DadodLabelsArea* area = labelsArea();
    QVERIFY(area);
    QVERIFY(!area->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, kWait));
    const QImage unlabelled = window()->grabWindow();
    QQuickItem* button = named(QStringLiteral("eventsFilterSelector"));
    QTRY_VERIFY_WITH_TIMEOUT(button && button->isVisible(), kWait);
    QCOMPARE(button->property("option").toString(), QStringLiteral("lightFilter"));
    click(button);
    QTRY_VERIFY(options->showLabels());
    QTRY_VERIFY(area->isVisible());

    // Lights without a scene control of their own (the colour lights, the emergency unit) have
    // no anchor and so no balloon.
    const QSet<int> lights = anchoredLights();
    QVERIFY(lights.contains(kSwitched) && lights.contains(kDimmer));
    QTRY_COMPARE_WITH_TIMEOUT(shownBalloons<C::LightingLabelControl>(), lights, kWait);
    QCOMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>());

    auto* switched = control<C::SwitchingLightControl>(kSwitched)->object();
    auto* dimmer = control<C::DimmingLightControl>(kDimmer)->object();
    const auto switchedText = [&] { return langText(switched->isOn() ? "engineryLightIsOn" : "engineryLightIsOff"); };
    const auto dimmerText = [&] {
        return dimmer->isOn() ? QStringLiteral("%1%").arg(dimmer->getLevel()) : langText("engineryLightIsOff");
    };
    QVERIFY(!langText("engineryLightIsOff").isEmpty());
    QTRY_COMPARE(balloonText(kSwitched), switchedText());
    QTRY_COMPARE(balloonText(kDimmer), dimmerText());
    tipsOnTheirAnchors(lights, unlabelled);
    if (QTest::currentTestFailed())
        return;
    save("labels");

    // A tap switches the dimmer through its twin; its balloon follows the twin's answer.
    const bool wasOn = dimmer->isOn();
    tap(paintedPoint(kDimmer));
    QTRY_VERIFY_WITH_TIMEOUT(dimmer->isOn() != wasOn, kWait);
    QTRY_COMPARE(balloonText(kDimmer), dimmerText());
}

// The button's long press lists the light rows; "Name" shows the lights' names.
void tst_LightingRun::nameFilterShowsTheNames()
{
    auto* options = Vesk::Orvel::GetCoreOptions();
    QVERIFY(options->showLabels());
    QQuickItem* button = named(QStringLiteral("eventsFilterSelector"));
    longPress(button, [button] { return button->property("expanded").toBool(); });
    if (QTest::currentTestFailed())
        return;
    const QString name = langText("engineryLightingNameLabel");
    QQuickItem* entry = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
            if (item->objectName() == QLatin1String("filterEntry") && item->isVisible()
                && item->property("text").toString() == name)
                entry = item;
        }
        return entry != nullptr;
    }());
    click(entry);
    QTRY_COMPARE(options->lightFilter(), Vesk::Orvel::LightFilter::Name);
    QVERIFY(options->showLabels());
    QTRY_COMPARE(balloonText(kSwitched), QStringLiteral("Ceiling light"));
    QTRY_COMPARE(balloonText(kDimmer), QStringLiteral("Desk lamp"));
    QCOMPARE(shownBalloons<C::LightingLabelControl>(), anchoredLights());
}

// The lighting areas' page shows no light's balloon, the sensors' pages the sensors'; a
// highlight keeps only its devices' balloons.
void tst_LightingRun::labelsOnTheOtherPages()
{
    QCOMPARE(lightingBar()->state(), State::MONOPOLY);
    lightingBar()->setLayer(2);
    QTRY_COMPARE(shownBalloons<C::LightingLabelControl>(), QSet<int>());
    QCOMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>());

    lightingBar()->setLayer(1);
    const QSet<int> sensors{kLightSensor, kPresenceSensor};
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), sensors);
    QCOMPARE(shownBalloons<C::LightingLabelControl>(), QSet<int>());
    // The sensors' row is their own option, which the button now offers.
    QCOMPARE(named(QStringLiteral("eventsFilterSelector"))->property("option").toString(),
             QStringLiteral("lightSensFilter"));
    Vesk::Orvel::GetCoreOptions()->setLightSensFilter(Vesk::Orvel::LightSensFilter::Name);
    QTRY_COMPARE(balloonText(kLightSensor), QStringLiteral("Light sensor"));
    QTRY_COMPARE(balloonText(kPresenceSensor), QStringLiteral("Presence sensor"));
    tipsOnTheirAnchors(sensors);
    if (QTest::currentTestFailed())
        return;

    m_scene->setHighlightControls({kPresenceSensor});
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), QSet<int>({kPresenceSensor}));
    m_scene->setHighlightControls({});
    QTRY_COMPARE(shownBalloons<C::SensorLabelControl>(), sensors);
}

// Up at the building, where no control of the office is presented, no balloon shows.
void tst_LightingRun::noLabelsAtTheTop()
{
    m_root->setCurrentLocId(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_scene->curLocId() == 1 && !m_scene->animated(), kWait);
    QTRY_VERIFY([&] {
        for (E::DadodLabelControl* made : labelsArea()->labelControls()) {
            if (made->label())
                return false;
        }
        return true;
    }());
    QVERIFY(!labelsArea()->labelControls().empty());
}

void tst_LightingRun::cleanupTestCase()
{
    if (auto* options = Vesk::Orvel::GetCoreOptions()) {
        options->setShowLabels(false);
        options->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
        options->setLightSensFilter(Vesk::Orvel::LightSensFilter::Address);
    }
    if (m_scene)
        m_scene->setHighlightControls({});
    if (m_root)
        lightingBar()->changeState(State::EXPANDED);
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_LightingRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: nothing here times one, and every frame
                                      // of a move is drawn in software.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_lightingrun.moc"
