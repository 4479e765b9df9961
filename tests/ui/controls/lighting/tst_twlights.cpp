// The tunable-white light's scene control and its bar on a real scene in the program's engine
// host: the lights are the real tunable-white entities, over the registry tests' DALI stand-ins
// and the recording session manager, their models built on the scene's build threads. The
// colour of a temperature (limits crossed and equal included), the spot's colours at given blink
// times by page state, project source, validity and work state, the order of the change signals,
// the gestures as handler calls in timeline order, and the program's own bar: what its two
// sliders send, its disk, its preset, and its closing when its control goes.
#include "ui/controls/lighting/support/LightScene.h"
#include "ui/shell/support/Pixels.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using Vesk::Orvel::ProjectSrc;
using E::DuvovodazState;
using E::WorkState;
using Row = L::Entities::LightLayout::TunableWhiteLight;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 963;
// Devices: tunable-white lights on a DALI tunable-white gear (manager 7), on a Kestra one, on a
// DALI dimmer (a gear of another kind), one without providers with the lower limit 20 and limits
// that are no whole hundreds, one whose limits are equal; and a lighting area.
constexpr int kTw = 1;
constexpr int kKestra = 2;
constexpr int kOnDimmer = 3;
constexpr int kOdd = 4;
constexpr int kEqual = 5;
constexpr int kArea = 6;
constexpr int kGroup = 3;
constexpr uint kCoolest = 6000;
constexpr uint kWarmest = 3000;

const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
const char kBarName[] = "twDimmerModalBar";

// The colour of a temperature as the mapping defines it: from the cool end through white to the
// warm end, by the share of the way from the coolest to the warmest, held within 0..1.
QColor expectedColour(double coolest, double warmest, double kelvin)
{
    const double x = coolest == warmest ? 0.5 : std::clamp((coolest - kelvin) / (coolest - warmest), 0.0, 1.0);
    const QColor cool(0, 161, 254);
    const QColor white(255, 255, 255);
    const QColor warm(253, 190, 0);
    const auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                                a.blueF() * (1 - t) + b.blueF() * t);
    };
    return x < 0.5 ? mix(cool, white, 2 * x) : mix(white, warm, 2 * x - 1);
}

} // namespace

class tst_TwLights : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void made();
    void temperatureColour_data();
    void temperatureColour();
    void spotColours_data();
    void spotColours();
    void notReported_data();
    void notReported();
    void blinkColours_data();
    void blinkColours();
    void designColours_data();
    void designColours();
    void repaintSignals_data();
    void repaintSignals();
    void gestures_data();
    void gestures();
    void barTemperature_data();
    void barTemperature();
    void barTemperatureDrag();
    void barDisk_data();
    void barDisk();
    void barPreset();
    void barOfReviewer();
    void barGoesWithItsControl();

private:
    C::TunableWhiteLightControl* tw(int devId = kTw) const
    {
        return qobject_cast<C::TunableWhiteLightControl*>(control(devId));
    }
    RecordingAreaControl* area() const { return qobject_cast<RecordingAreaControl*>(control(kArea)); }
    L::Entities::TunableWhiteLightObject* light(int devId = kTw) const
    {
        return qobject_cast<L::Entities::TunableWhiteLightObject*>(entity(devId));
    }
    // The device reports its on state, level and temperature.
    void report(int devId, bool on, int level, int kelvin);
    // The program's tunable-white bars up now.
    QList<E::ModalBar*> twBars() const { return barsNamed(rootUI(), QLatin1String(kBarName)); }
    // The light's bar as its control opens it, faded in.
    E::ModalBar* openBar(int devId = kTw);

    ProjectSrc::Enum m_source = ProjectSrc::Demo;
};

void tst_TwLights::report(int devId, bool on, int level, int kelvin)
{
    deliver(devId, Row::onOff.single, R::createAtom(on), false);
    deliver(devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)), false);
    deliver(devId, Row::colourClass, R::createAtom(static_cast<unsigned short>(kelvin)), false);
    for (int row : {Row::onState, Row::levelState, Row::colourState})
        entity(devId)->setValid(row, true);
}

E::ModalBar* tst_TwLights::openBar(int devId)
{
    tw(devId)->showFullBar();
    const QList<E::ModalBar*> bars = twBars();
    return bars.size() == 1 && fadedIn(bars.first()) ? bars.first() : nullptr;
}

void tst_TwLights::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    useRecordingArea();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1);
    records.provider(11, "DaliTunableWhite", 7).provider(12, "KestraDaliTunableWhite", 7).provider(13, "DaliDimmer", 7);
    const QJsonObject limits{{"power", 40},
                             {"lowerLimit", 0},
                             {"upperLimit", 100},
                             {"positionCount", 101},
                             {"coolestColor", int(kCoolest)},
                             {"warmestColor", int(kWarmest)}};
    records.enginery(kTw, "TunableWhiteLight", {11}, limits);
    records.enginery(kKestra, "TunableWhiteLight", {12}, limits);
    records.enginery(kOnDimmer, "TunableWhiteLight", {13}, limits);
    records.enginery(kOdd, "TunableWhiteLight", {},
                     {{"lowerLimit", 20}, {"upperLimit", 100}, {"positionCount", 81}, {"coolestColor", 6550},
                      {"warmestColor", 2710}});
    records.enginery(kEqual, "TunableWhiteLight", {}, {{"coolestColor", 4000}, {"warmestColor", 4000}});
    records.enginery(kArea, "LightingArea");
    placeSpots({kTw, kKestra, kOnDimmer, kOdd, kEqual, kArea}, kTw);
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        RegistryTest::addDaliClasses(factory);
    });
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);

    // The program's bars open over the whole window, as in the main document.
    QVERIFY(openScene(true, true));
    QVERIFY(sceneBuilt(1, 1));
    for (int dev : {kTw, kKestra, kOnDimmer, kOdd, kEqual})
        QVERIFY2(tw(dev), qPrintable(QString::number(dev)));
    QVERIFY(area());

    swapConfigurator();
    m_source = GetCoreOptions()->projectSrc();
    // Nothing saved before a bar has closed.
    QVERIFY(GetSessionSettings()->twPreset().isEmpty());
}

void tst_TwLights::cleanupTestCase()
{
    closeScene();
    restoreLightingMakers();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_TwLights::init()
{
    GetCoreOptions()->setProjectSrc(m_source);
    resetLightingBar();
    resetLights({kTw, kKestra, kOnDimmer, kOdd, kEqual});
    for (int dev : {kTw, kKestra, kOnDimmer, kOdd, kEqual})
        report(dev, true, 40, 4500);
    resetConfigurator();
    area()->longClicks.clear();
    manager().clear();
    m_log.clear();
    GetSessionSettings()->setTwPreset({});
}

void tst_TwLights::cleanup()
{
    // Bars still open close as their closing animation would end, so highlight and camera return.
    for (E::ModalBar* bar : twBars())
        closeBar(bar);
    closeLoggedBars();
    deleteLoggedBars();
    QTRY_VERIFY(!m_scene->animated());
    m_scene->setHighlightControls({});
    dropPopups({kTw, kOdd});
    GetCoreOptions()->setProjectSrc(m_source);
}

// The row of the scene's maker seam makes this control for the tunable-white lights, with their
// surfaces: "S" drawn unshaded, "C" then "S" clicked.
void tst_TwLights::made()
{
    QCOMPARE(QString::fromLatin1(control(kTw)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::TunableWhiteLightControl"));
    QCOMPARE(tw()->object(), light());
    QCOMPARE(signaturesOf(*control(kTw), control(kTw)->renderSurfaceInds()), QStringList({"S"}));
    QCOMPARE(signaturesOf(*control(kTw), control(kTw)->clickSurfaceInds()), QStringList({"C", "S"}));
    QVERIFY(!control(kTw)->surface('S')->useLight);
    // The bar gets its control in a variant.
    QVERIFY(QMetaType::type("Vesk::Orvel::Engine::Controls::TunableWhiteLightControl*") != QMetaType::UnknownType);
}

void tst_TwLights::temperatureColour_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<uint>("kelvin");

    QTest::newRow("coolest: the cool end") << kTw << 6000u;
    QTest::newRow("middle: white") << kTw << 4500u;
    QTest::newRow("warmest: the warm end") << kTw << 3000u;
    QTest::newRow("halfway from cool to white") << kTw << 5250u;
    QTest::newRow("halfway from white to warm") << kTw << 3750u;
    // Past the limits the differences are signed: no ratio from a wrapped subtraction.
    QTest::newRow("above the coolest") << kTw << 6001u;
    QTest::newRow("far above the coolest") << kTw << 65535u;
    QTest::newRow("below the warmest") << kTw << 2999u;
    QTest::newRow("zero") << kTw << 0u;
    QTest::newRow("equal limits, at them") << kEqual << 4000u;
    QTest::newRow("equal limits, above") << kEqual << 5000u;
    QTest::newRow("equal limits, below") << kEqual << 1000u;
}

void tst_TwLights::temperatureColour()
{
    QFETCH(int, devId);
    QFETCH(uint, kelvin);

    const L::Entities::TunableWhiteLightObject* l = light(devId);
    const QColor want = expectedColour(l->coolestColor(), l->warmestColor(), kelvin);
    const QColor got = tw(devId)->rgbColor(kelvin);
    QVERIFY2(BelvoShellTest::near(got, want, 1), qPrintable(argb(got) + " for " + argb(want)));
    QCOMPARE(got.alpha(), 255);
    // The anchors themselves, exactly, where the mapping lands on them.
    if (devId == kTw && (kelvin >= 6000 || kelvin <= 3000))
        QCOMPARE(got.rgb(), kelvin >= 6000 ? QColor(0, 161, 254).rgb() : QColor(253, 190, 0).rgb());
    if (devId == kEqual || kelvin == 4500)
        QCOMPARE(got.rgb(), QColor(Qt::white).rgb());
    // As QML asks for it.
    QColor invoked;
    QVERIFY(QMetaObject::invokeMethod(tw(devId), "rgbColor", Q_RETURN_ARG(QColor, invoked), Q_ARG(uint, kelvin)));
    QCOMPARE(invoked, got);
}

void tst_TwLights::spotColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("monopoly");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("alpha");

    const int demo = ProjectSrc::Demo;
    const int mqtt = ProjectSrc::MQTT;
    const int sopra = ProjectSrc::Sopra;
    // The DALI arc power of the level over its full scale, away from the demo.
    const auto arc = [](double level) { return ((level > 0 ? std::log10(level) : 0.0) + 1.0) * 253.0 / 3.0 / 254.0 + 1.0 / 254.0; };
    QTest::newRow("off") << kTw << mqtt << false << false << 50 << false << 0.0;
    QTest::newRow("off, full page") << kTw << demo << true << false << 100 << false << 0.0;
    QTest::newRow("demo, 50") << kTw << demo << false << true << 50 << false << 0.5;
    QTest::newRow("demo, 0") << kTw << demo << false << true << 0 << false << 0.0;
    QTest::newRow("demo, at the lower limit") << kOdd << demo << false << true << 20 << false << 0.0;
    QTest::newRow("demo, 100") << kTw << demo << true << true << 100 << false << 1.0;
    QTest::newRow("broker, 0") << kTw << mqtt << false << true << 0 << false << arc(0);
    QTest::newRow("broker, at the lower limit") << kOdd << mqtt << false << true << 20 << false << arc(0);
    QTest::newRow("broker, above the lower limit") << kOdd << mqtt << false << true << 21 << false << arc(21);
    QTest::newRow("broker, 50") << kTw << mqtt << true << true << 50 << false << arc(50);
    QTest::newRow("broker, 100") << kTw << mqtt << false << true << 100 << false << 1.0;
    QTest::newRow("server, 100") << kTw << sopra << false << true << 100 << false << 1.0;
    QTest::newRow("server, 1") << kTw << sopra << true << true << 1 << false << arc(1);
    QTest::newRow("pressed") << kTw << demo << false << true << 60 << true << 0.6;
    QTest::newRow("pressed, full page") << kTw << demo << true << true << 60 << true << 0.6;
}

// The temperature's colour only while the lighting bar is full page, the dimming colour
// otherwise; as opaque as the level by the project's source; the border shows the press.
void tst_TwLights::spotColours()
{
    QFETCH(int, devId);
    QFETCH(int, source);
    QFETCH(bool, monopoly);
    QFETCH(bool, on);
    QFETCH(int, level);
    QFETCH(bool, pressed);
    QFETCH(double, alpha);

    const auto& skin = E::skinSettings()->lighting();
    const int kelvin = 5250;
    report(devId, on, level, kelvin);
    GetCoreOptions()->setProjectSrc(ProjectSrc::Enum(source));
    lightingBar()->setState(monopoly ? DuvovodazState::MONOPOLY : DuvovodazState::EXPANDED);
    control(devId)->setPressed(pressed);
    const L::Entities::TunableWhiteLightObject* l = light(devId);
    const QColor fill = monopoly ? expectedColour(l->coolestColor(), l->warmestColor(), kelvin) : skin.dimmingLightBorder;
    for (qint64 t : {0, 700, 1499}) {
        tw(devId)->repaintAt(t);
        const E::DadodSurface* s = control(devId)->surface('S');
        QVERIFY2(std::abs(s->fillColor.alphaF() - alpha) < 0.003, qPrintable(argb(s->fillColor)));
        QVERIFY2(BelvoShellTest::near(s->fillColor, fill, 1), qPrintable(argb(s->fillColor) + " for " + argb(fill)));
        if (pressed)
            QCOMPARE(s->edgeColor, monopoly ? skin.twLightBorderPressed : skin.dimmingLightBorderPressed);
        else
            QCOMPARE(s->edgeColor, monopoly ? skin.twLightBorder : skin.dimmingLightBorder);
        QCOMPARE(double(s->edgeThickness),
                 pressed ? skin.dimmingLightBorderThicknessPressed : skin.dimmingLightBorderThickness);
    }
    // The press over, the next repaint brings the plain border back.
    control(devId)->setPressed(false);
    tw(devId)->repaintAt(0);
    QCOMPARE(control(devId)->surface('S')->edgeColor, monopoly ? skin.twLightBorder : skin.dimmingLightBorder);
    QCOMPARE(double(control(devId)->surface('S')->edgeThickness), skin.dimmingLightBorderThickness);
    QCOMPARE(tw(devId)->ownOpacity(), 1.0f);
}

void tst_TwLights::notReported_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("on state not valid") << int(Row::onState);
    QTest::newRow("temperature not valid") << int(Row::colourState);
}

// While the on state or the temperature has no valid value the spot keeps the look it had.
void tst_TwLights::notReported()
{
    QFETCH(int, row);

    if (row == Row::onState)
        deliver(kTw, Row::onOff.single, R::createAtom(true), true);
    else
        deliver(kTw, Row::colourClass, R::createAtom(static_cast<unsigned short>(3500)), true);
    // The device counted as valid, so that only the channel's own validity decides.
    for (int r : {Row::onState, Row::levelState, Row::colourState})
        entity(kTw)->setValid(r, true);
    QVERIFY(tw()->valid());
    E::DadodSurface* s = control(kTw)->surface('S');
    const QColor marker = markSurface(s, 0.25f);
    lightingBar()->setState(DuvovodazState::MONOPOLY);
    tw()->repaintAt(100);
    checkMarked(s, marker, 0.25f);
}

void tst_TwLights::blinkColours_data()
{
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<qint64>("t");

    for (qint64 t : {qint64(0), qint64(750), qint64(1499), qint64(2250)}) {
        QTest::addRow("invalid, t %lld", t) << true << t;
        QTest::addRow("another manager, t %lld", t) << false << t;
    }
}

// An invalid light, and one whose manager is not the one being configured, blink: the border
// fades in over 1.5 s, in this kind's invisible fill and width.
void tst_TwLights::blinkColours()
{
    QFETCH(bool, invalid);
    QFETCH(qint64, t);

    if (invalid)
        entity(kTw)->setValid(Row::onState, false);
    else
        tw()->setWorkState(WorkState::OtherManager);
    QCOMPARE(tw()->valid(), !invalid);
    QCOMPARE(tw()->animated(), !invalid);
    tw()->repaintAt(t);
    checkBlinkLook(control(kTw)->surface('S'), t, tunableWhiteKeys());
    entity(kTw)->setValid(Row::onState, true);
}

void tst_TwLights::designColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("look");

    QTest::newRow("DALI tunable white, bound") << kTw << true << "bound";
    QTest::newRow("DALI tunable white, not bound") << kTw << false << "unbound";
    QTest::newRow("Kestra tunable white, bound") << kKestra << true << "bound";
    QTest::newRow("Kestra tunable white, not bound") << kKestra << false << "unbound";
    QTest::newRow("on a DALI dimmer") << kOnDimmer << true << "unchanged";
    QTest::newRow("without providers") << kOdd << true << "unchanged";
}

// Configuring the light's own manager: a light on a tunable-white gear shows whether it is in the
// chosen group, unfilled; one on a gear of another kind keeps its look.
void tst_TwLights::designColours()
{
    QFETCH(int, devId);
    QFETCH(bool, member);
    QFETCH(QString, look);

    configureDaliGroup(kGroup);
    setGroupMembership(kGroup, member);
    E::DadodSurface* s = control(devId)->surface('S');
    const QColor marker = markSurface(s, 0.25f);
    tw(devId)->setWorkState(WorkState::OwnManager);
    QVERIFY(!tw(devId)->animated());
    tw(devId)->repaintAt(0);
    checkDesignLook(s, look, marker, 0.25f, tunableWhiteKeys());
}

void tst_TwLights::repaintSignals_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("normal use") << "normal";
    QTest::newRow("invalid") << "invalid";
    QTest::newRow("configuring its manager") << "design";
    QTest::newRow("the scene's repaint") << "slot";
}

// After every repaint, whatever it painted: on state, level, colour, in this order, once each.
void tst_TwLights::repaintSignals()
{
    QFETCH(QString, situation);

    QStringList heard;
    C::TunableWhiteLightControl* c = tw();
    const auto a = connect(c, &C::TunableWhiteLightControl::isOnChanged, this, [&] { heard << "isOn"; });
    const auto b = connect(c, &C::TunableWhiteLightControl::levelChanged, this, [&] { heard << "level"; });
    const auto d = connect(c, &C::TunableWhiteLightControl::colorChanged, this, [&] { heard << "color"; });
    if (situation == QLatin1String("invalid"))
        entity(kTw)->setValid(Row::onState, false);
    if (situation == QLatin1String("design"))
        c->setWorkState(WorkState::OwnManager);
    if (situation == QLatin1String("slot"))
        QVERIFY(QMetaObject::invokeMethod(c, "repaint_Editor"));
    else
        c->repaintAt(300);
    disconnect(a);
    disconnect(b);
    disconnect(d);
    entity(kTw)->setValid(Row::onState, true);
    QCOMPARE(heard, (QStringList{"isOn", "level", "color"}));
}

// Steps: "press x,y", "move x,y" (a pointer move over the slider), "long", "release"; after
// each step the slider is there or not ("s"/"-"). At the end: the items sent, the tunable-white
// bars up, the presses handed to the area and the inspector's selections.
void tst_TwLights::gestures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sliderAfter");
    QTest::addColumn<bool>("levelSent");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("areaPresses");
    QTest::addColumn<bool>("inspector");

    QTest::newRow("hold and let go") << "" << QStringList{"press 400,300", "release"} << "s-" << false << 0 << 0 << false;
    QTest::newRow("hold, drag up, let go")
        << "" << QStringList{"press 400,300", "move 400,200", "release"} << "ss-" << true << 0 << 0 << false;
    QTest::newRow("drag, then the long click comes")
        << "" << QStringList{"press 400,300", "move 400,290", "long", "release"} << "sss-" << true << 0 << 0 << false;
    QTest::newRow("long click unchanged: the bar")
        << "" << QStringList{"press 400,300", "long", "release"} << "s--" << false << 1 << 0 << false;
    QTest::newRow("long click without press") << "" << QStringList{"long"} << "-" << false << 1 << 0 << false;
    QTest::newRow("in an area, group: the area's")
        << "area" << QStringList{"press 400,300", "release"} << "--" << false << 0 << 1 << false;
    QTest::newRow("in an area, full page: the slider")
        << "area monopoly" << QStringList{"press 400,300", "move 400,200", "release"} << "ss-" << true << 0 << 0 << false;
    QTest::newRow("in an area, version 4: the slider")
        << "area v4" << QStringList{"press 400,300", "release"} << "s-" << false << 0 << 0 << false;
    QTest::newRow("invalid: nothing") << "invalid" << QStringList{"press 400,300", "long", "release"} << "---" << false
                                      << 0 << 0 << false;
    QTest::newRow("configuring its manager: the inspector")
        << "work 1" << QStringList{"press 400,300", "long", "release"} << "---" << false << 0 << 0 << true;
    QTest::newRow("configuring another manager: the inspector")
        << "work 2" << QStringList{"press 400,300", "long", "release"} << "---" << false << 0 << 0 << true;
}

void tst_TwLights::gestures()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, steps);
    QFETCH(QString, sliderAfter);
    QFETCH(bool, levelSent);
    QFETCH(int, bars);
    QFETCH(int, areaPresses);
    QFETCH(bool, inspector);

    C::TunableWhiteLightControl* c = tw();
    if (setup.startsWith(QLatin1String("area")))
        c->setLAId(kArea);
    if (setup.contains(QLatin1String("monopoly")))
        lightingBar()->setState(DuvovodazState::MONOPOLY);
    if (setup.contains(QLatin1String("v4")))
        GetCoreOptions()->setInterfaceV5(false);
    if (setup == QLatin1String("invalid"))
        entity(kTw)->setValid(Row::levelState, false);
    L::ZirConfigurator* session = host()->logic()->zirCfg();
    if (setup.startsWith(QLatin1String("work"))) {
        session->setLogged(true);
        c->setWorkState(WorkState::Enum(setup.section(QLatin1Char(' '), 1).toInt()));
    }
    const QSet<qint32> highlighted{kKestra};
    m_scene->setHighlightControls(highlighted);

    int shownBeforeRelease = -1;
    for (int k = 0; k < steps.size(); ++k) {
        playStep(c, steps[k], shownBeforeRelease);
        QCOMPARE(QChar(c->popup() ? 's' : '-'), sliderAfter.at(k));
        if (steps[k].startsWith(QLatin1String("press")) && c->popup()) {
            QCOMPARE(c->popup()->property("dimmer").value<QObject*>(), light());
            QCOMPARE(c->popup()->property("curVal").toInt(), 40);
        }
    }
    entity(kTw)->setValid(Row::levelState, true);
    session->setLogged(false);

    const QStringList sent = itemsOf(manager());
    if (levelSent) {
        QVERIFY(shownBeforeRelease > 40);
        const bool single = setup.contains(QLatin1String("monopoly"));
        QCOMPARE(sent, QStringList{QStringLiteral("1 %1 %2")
                                       .arg(QLatin1String(single ? "TunableWhiteLight_BrightnessLevel"
                                                                 : "TunableWhiteLight_GroupLevel"))
                                       .arg(shownBeforeRelease)});
    } else {
        QCOMPARE(sent, QStringList());
    }
    const QList<E::ModalBar*> made = twBars();
    QCOMPARE(made.size(), bars);
    if (bars) {
        QCOMPARE(made.first()->property("control").value<QObject*>(), c);
        QCOMPARE(made.first()->property("object").value<QObject*>(), entity(kTw));
        QCOMPARE(m_scene->highlightControls(), QSet<qint32>{kTw});
        QVERIFY(!c->pressed());
        QVERIFY(closeBar(made.first()));
        QCOMPARE(m_scene->highlightControls(), highlighted);
    }
    QCOMPARE(area()->longClicks.size(), areaPresses);
    QCOMPARE(m_log.kinds, inspector ? QStringList{"inspector"} : QStringList());
    QCOMPARE(m_log.selections, inspector ? QStringList{QStringLiteral("enginery %1").arg(kTw)} : QStringList());
}

void tst_TwLights::barTemperature_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("sent");

    QTest::newRow("down to the hundred") << kTw << 4449.9 << 4400;
    QTest::newRow("a half up") << kTw << 4450.0 << 4500;
    QTest::newRow("near the warmest") << kTw << 3000.2 << 3000;
    QTest::newRow("the coolest") << kTw << 6000.0 << 6000;
    // Limits that are no whole hundreds: the hundred past a limit is not offered.
    QTest::newRow("coolest 6550") << kOdd << 6550.0 << 6550;
    QTest::newRow("warmest 2710") << kOdd << 2710.0 << 2710;
    QTest::newRow("inside odd limits") << kOdd << 5049.0 << 5000;
}

// The temperature slider's release sends the temperature in whole hundreds, once, for the light
// alone, and the label over the disk shows the same.
void tst_TwLights::barTemperature()
{
    QFETCH(int, devId);
    QFETCH(double, value);
    QFETCH(int, sent);

    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    QQuickItem* slider = child(bar, "temperatureSlider");
    QVERIFY(slider);
    QCOMPARE(slider->property("min").toDouble(), double(light(devId)->coolestColor()));
    QCOMPARE(slider->property("max").toDouble(), double(light(devId)->warmestColor()));
    QCOMPARE(slider->property("value").toDouble(), 4500.0);
    QCOMPARE(textOf(bar, "kelvinLabel"), QStringLiteral("4500K"));
    QCOMPARE(textOf(bar, "warmestLabel"), QString::number(light(devId)->warmestColor()));
    QCOMPARE(textOf(bar, "coolestLabel"), QString::number(light(devId)->coolestColor()));
    manager().clear();
    // Where a drag would have left it, then its release.
    slider->setProperty("value", value);
    QVERIFY(QMetaObject::invokeMethod(slider, "newValue", Q_ARG(qreal, value)));
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("%1 TunableWhiteLight_Temperature %2").arg(devId).arg(sent)});
    QCOMPARE(textOf(bar, "kelvinLabel"), QStringLiteral("%1K").arg(sent));
    QCOMPARE(bar->property("savePresetOnClose").toBool(), true);
    // The handle in the colour of where it is.
    const QColor handle = child(slider, "handle")->property("color").value<QColor>();
    QVERIFY2(BelvoShellTest::near(handle, tw(devId)->rgbColor(uint(value)), 1), qPrintable(argb(handle)));
}

// A real drag over the temperature slider: the value follows the pointer, the release sends it.
void tst_TwLights::barTemperatureDrag()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* slider = child(bar, "temperatureSlider");
    QQuickItem* handle = child(slider, "handle");
    QVERIFY(slider && handle);
    manager().clear();
    QQuickWindow* window = mainWindow();
    const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const QPoint end = slider->mapToScene(QPointF(slider->width() / 2, slider->height() * 0.2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window, QPoint(start.x(), (start.y() + end.y()) / 2));
    QTest::mouseMove(window, end);
    // Nothing goes while the pointer moves.
    QCOMPARE(itemsOf(manager()), QStringList());
    const double d = std::clamp(slider->mapFromScene(QPointF(end)).y() / slider->height(), 0.0, 1.0);
    const double value = kCoolest + (double(kWarmest) - double(kCoolest)) * (1 - d);
    QVERIFY(std::abs(slider->property("value").toDouble() - value) < 1e-6);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    const int sent = int(std::lround(value / 100)) * 100;
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("1 TunableWhiteLight_Temperature %1").arg(sent)});
    // The dragged value stays, whatever the device reports.
    report(kTw, true, 40, 5500);
    QVERIFY(std::abs(slider->property("value").toDouble() - value) < 1e-6);
}

void tst_TwLights::barDisk_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<QString>("text");

    QTest::newRow("100, coolest") << 100 << 6000 << "100%";
    QTest::newRow("40, middle") << 40 << 4500 << "40%";
    QTest::newRow("1, warmest") << 1 << 3000 << "1%";
    QTest::newRow("0") << 0 << 5250 << "Off";
}

// The disk: the temperature's colour darkened by 100 / level, its texts the level (or "off") and
// the temperature, each channel of their colour the fill's plus 0.3, modulo 1.
void tst_TwLights::barDisk()
{
    QFETCH(int, level);
    QFETCH(int, kelvin);
    QFETCH(QString, text);

    report(kTw, true, level, kelvin);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QQuickItem* disk = child(bar, "lightOnOffButton");
    QVERIFY(disk);
    QCOMPARE(textOf(disk, "label"), text);
    // The temperature in whole hundreds, as the slider sends it.
    QCOMPARE(textOf(bar, "kelvinLabel"), QStringLiteral("%1K").arg(std::lround(kelvin / 100.0) * 100));
    const QColor expected =
        expectedColour(kCoolest, kWarmest, kelvin).darker(int(std::lround(100.0 / std::max(level, 1) * 100)));
    const QColor got = disk->property("color").value<QColor>();
    QVERIFY2(BelvoShellTest::near(got, expected, 1), qPrintable(argb(got) + " for " + argb(expected)));
    const auto shifted = [](double c) { return std::fmod(c + 0.3, 1.0); };
    const QColor label = child(disk, "label")->property("color").value<QColor>();
    const QColor wanted = QColor::fromRgbF(shifted(got.redF()), shifted(got.greenF()), shifted(got.blueF()));
    QVERIFY2(BelvoShellTest::near(label, wanted, 1), qPrintable(argb(label) + " for " + argb(wanted)));
    QCOMPARE(child(bar, "kelvinLabel")->property("color").value<QColor>(), label);
}

// A change sends the level for the light alone and, on closing, fills the tunable-white preset
// slot; the next bar offers it, and loading it sends its temperature and level and leaves
// nothing to save.
void tst_TwLights::barPreset()
{
    report(kTw, true, 30, 3700);
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    QVERIFY(!child(bar, "presetControl")->isVisible());
    QQuickItem* level = child(bar, "levelSlider");
    QVERIFY(level);
    QVERIFY(QMetaObject::invokeMethod(level, "newValue", Q_ARG(int, 70)));
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("1 TunableWhiteLight_BrightnessLevel 70")});
    QVERIFY(closeBar(bar));
    const QJsonObject saved = GetSessionSettings()->twPreset();
    // The level the device reported: it has not reported 70.
    QCOMPARE(saved.value("level").toInt(), 30);
    QCOMPARE(saved.value("captionText").toString(), QStringLiteral("30%"));
    QCOMPARE(saved.value("color").toInt(), 3700);
    QVERIFY(QColor(saved.value("captionColor").toString()).isValid());
    // Another kind's slot stays empty.
    QVERIFY(GetSessionSettings()->dimmerPreset().isEmpty());

    report(kTw, true, 80, 5000);
    manager().clear();
    bar = openBar();
    QVERIFY(bar);
    QQuickItem* button = child(bar, "presetButton");
    QVERIFY(button && button->isVisible());
    clickItem(mainWindow(), button);
    QCOMPARE(itemsOf(manager()), (QStringList{QStringLiteral("1 TunableWhiteLight_Temperature 3700"),
                                              QStringLiteral("1 TunableWhiteLight_BrightnessLevel 30")}));
    QCOMPARE(bar->property("savePresetOnClose").toBool(), false);
    QVERIFY(closeBar(bar));
    QCOMPARE(GetSessionSettings()->twPreset(), saved);
}

// The light's own gate refuses a user who only reviews it: neither slider's release sends, and
// each says so.
void tst_TwLights::barOfReviewer()
{
    E::ModalBar* bar = openBar();
    QVERIFY(bar);
    setReviewer(kTw, true);
    QCOMPARE(entity(kTw)->absAccessRights(), AccessRights::Reviewer);
    BelvoTest::MessageCapture capture;
    QVERIFY(QMetaObject::invokeMethod(child(bar, "temperatureSlider"), "newValue", Q_ARG(qreal, 3500.0)));
    QVERIFY(QMetaObject::invokeMethod(child(bar, "levelSlider"), "newValue", Q_ARG(int, 90)));
    setReviewer(kTw, false);
    QCOMPARE(itemsOf(manager()), QStringList());
    QCOMPARE(capture.count(QtWarningMsg, QStringLiteral("command to record %1 (%1) not sent: no editor right").arg(kTw)), 2);
}

// A bar whose control goes, as with the project it came from, closes and gives back the
// provider references it took.
void tst_TwLights::barGoesWithItsControl()
{
    auto* provider = dynamic_cast<RegistryTest::DaliLight*>(m_project.registry()->getProvider(11).data());
    QVERIFY(provider);
    const int references = provider->refCount();
    auto gone = std::make_unique<C::TunableWhiteLightControl>(light());
    QPointer<E::ModalBar> bar = rootUI()->createBar(
        QLatin1String(C::TunableWhiteLightControl::kBar),
        {{"control", QVariant::fromValue(gone.get())}, {"object", QVariant::fromValue(light())}});
    QVERIFY(bar);
    bar->open();
    QCOMPARE(provider->refCount(), references + 1);
    QCOMPARE(bar->property("control").value<QObject*>(), gone.get());
    BelvoTest::MessageCapture capture(false);
    gone.reset();
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(provider->refCount(), references);
    QCOMPARE(capture.texts(QtWarningMsg), QStringList());
    QCOMPARE(itemsOf(manager()), QStringList());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_TwLights>(); },
        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_twlights.moc"
