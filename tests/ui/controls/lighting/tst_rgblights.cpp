// The RGB and RGBW lights' scene controls and colour bars on a real scene in the program's
// engine host: their devices are the real lighting entities (and the registry tests' DALI
// stand-ins as providers) over a recording session manager. The spot's colours at given blink
// times, the gestures as handler calls in timeline order, the program's own colour bars opened
// by the controls (texts, what a slider's release sends, the preset slots), and the gradient
// slider under real mouse events. Only the entity inspector is a test bar.
#include "ui/controls/lighting/support/LightScene.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "app/values/QRGBBase.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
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
using Vesk::Orvel::QRGBBase;
using Vesk::Orvel::QRGBWhite;
using E::DuvovodazState;
using E::WorkState;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 963;
// An RGB light on a DALI RGBWAF gear (so simple: its recipe lists the gear), one without
// providers (not simple), one on a DALI dimmer; an RGBW light on a DALI RGBWAF gear, one without
// providers; a lighting area.
constexpr int kRgb = 1;
// The texts expected in presetHeld_data spell out this id and that of kRgbwPlain as "2" and "5",
// so renumbering the devices means changing those rows too.
constexpr int kRgbPlain = 2;
constexpr int kRgbDimmer = 3;
constexpr int kRgbw = 4;
constexpr int kRgbwPlain = 5;
constexpr int kArea = 6;
// The DALI group that blinkAndDesign selects and sets membership for. It is a group number, not a
// device id, and has nothing to do with kRgbDimmer, which happens to be 3 as well.
constexpr int kGroup = 3;
// The area is left out because loops over this list cast the control to a light and call light
// methods on it, which would give null for kArea.
const QVector<int> kLights{kRgb, kRgbPlain, kRgbDimmer, kRgbw, kRgbwPlain};

// The address under which the program asks for the inspector bar; main maps it to the test's own
// bar.
const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
// Stored channel units per eight-bit step, 10000 / 255. Channels are stored as 0..10000 but partly
// travel as 0..255, so a value that goes there and back shifts a little: 2500 becomes 64 and
// returns as 2510.
constexpr double kScale = 39.2156862745098;

// The text is compared letter by letter with what was sent, so the keys stand in alphabetical
// order, as QJsonObject writes them, and without spaces. The placeholders are numbered to let the
// arguments still come as red, green, blue.
QString rgbJson(int r, int g, int b)
{
    return QStringLiteral("{\"blue\":%3,\"green\":%2,\"red\":%1}").arg(r).arg(g).arg(b);
}

// Rounds to the nearest step: 2500 / 39.2157 is 63.75 and gives 64, and 10000 gives 255.
int to8(int channel)
{
    return int(std::lround(channel / kScale));
}

} // namespace

// The lighting area's control, recording its own presses beside the holds its member lights
// hand it.
class PressRecordingArea : public RecordingAreaControl
{
    Q_OBJECT
public:
    using RecordingAreaControl::RecordingAreaControl;
    // Only notes the point and does not pass the press on to the base class. The gestures test
    // expects this list to stay empty even for a light in the area, since such a light hands over
    // its holds and not its presses.
    void OnPressed(int, const QPoint& point) override { presses << point; }
    QList<QPoint> presses;
};

// One scene is built in initTestCase and shared by all tests. Qt Test calls init and cleanup
// around every data row, so each row starts from the same reported light states, empty preset
// slots and no open bars, and a test may change these freely. The Q_OBJECT classes live in a .cpp,
// which is why the .moc include at the end is needed.
class tst_RgbLights : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowsAndTypes();
    void rgbSpot_data();
    void rgbSpot();
    void rgbwSpot_data();
    void rgbwSpot();
    void blinkAndDesign_data();
    void blinkAndDesign();
    void gestures_data();
    void gestures();
    void barTexts_data();
    void barTexts();
    void barSends_data();
    void barSends();
    void barSliderMouse_data();
    void barSliderMouse();
    void barGoesWithLight_data();
    void barGoesWithLight();
    void presetSlots_data();
    void presetSlots();
    void presetHeld_data();
    void presetHeld();
    void gradientDimmer_data();
    void gradientDimmer();

private:
    // Null when the device's control is no light control; initTestCase checks every id in kLights
    // once, so the tests use the result without asking again.
    C::BaseLightControl* light(int devId) const { return qobject_cast<C::BaseLightControl*>(control(devId)); }
    PressRecordingArea* area() const { return qobject_cast<PressRecordingArea*>(control(kArea)); }
    static bool isRgbw(int devId) { return devId == kRgbw || devId == kRgbwPlain; }
    void repaint(int devId, qint64 t);
    // The light reports its on state, level and colour as the device does.
    void report(int devId, bool on, int level, int r, int g, int b, int w = 0);
    // The colour bars open now, by object name.
    QList<E::ModalBar*> openBars(const QString& name) const { return barsNamed(mainWindow()->contentItem(), name); }
    // Opens the bar by a direct call, without a gesture, and returns it, or null unless exactly
    // one bar of the light's kind is then open. A bar left over from earlier therefore shows up as
    // a failure here.
    E::ModalBar* openBar(int devId);
    // Closes the bar; true once it has gone and the camera stands still again.
    bool closeBar(E::ModalBar* bar);
};

// The time is handed in rather than taken from a clock, so blink colours can be checked at exact
// moments. The id must be one of kLights, as the cast result is used directly.
void tst_RgbLights::repaint(int devId, qint64 t)
{
    if (isRgbw(devId))
        qobject_cast<C::RgbwLightControl*>(control(devId))->repaintAt(t);
    else
        qobject_cast<C::RgbLightControl*>(control(devId))->repaintAt(t);
}

// Delivers the three states one by one and the colour as a single atom with all its channels.
// Channels are in 0..10000 and the level in percent; the white is dropped for an RGB light, which
// lets callers pass the same values to both kinds.
void tst_RgbLights::report(int devId, bool on, int level, int r, int g, int b, int w)
{
    if (isRgbw(devId)) {
        using Row = L::Entities::LightLayout::RgbwLight;
        LightTest::deliverState(manager(), devId, Row::onOff.single, R::createAtom(on));
        // The atom is made from an unsigned char, not from the int that the tests carry; levels of
        // 0..100 fit in it.
        LightTest::deliverState(manager(), devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)));
        LightTest::deliverState(manager(), devId, Row::colourClass, R::createAtom(QRGBWhite(r, g, b, w)));
    } else {
        using Row = L::Entities::LightLayout::RgbLight;
        LightTest::deliverState(manager(), devId, Row::onOff.single, R::createAtom(on));
        LightTest::deliverState(manager(), devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)));
        LightTest::deliverState(manager(), devId, Row::colourClass, R::createAtom(QRGBBase(r, g, b)));
    }
}

E::ModalBar* tst_RgbLights::openBar(int devId)
{
    if (isRgbw(devId))
        qobject_cast<C::RgbwLightControl*>(control(devId))->showFullBar();
    else
        qobject_cast<C::RgbLightControl*>(control(devId))->showFullBar();
    // The bar is looked up by the object name of its own kind, so an open bar of the other kind
    // does not count.
    const QList<E::ModalBar*> bars = openBars(isRgbw(devId) ? "rgbwDimmerModalBar" : "rgbDimmerModalBar");
    return bars.size() == 1 ? bars.first() : nullptr;
}

bool tst_RgbLights::closeBar(E::ModalBar* bar)
{
    // The namespace must be written out: inside this class the bare name finds this method and
    // would call it again. If the bar does not go, the wait for the camera is skipped and the
    // result is false at once.
    return LightTestSupport::closeBar(bar) && QTest::qWaitFor([&] { return !m_scene->animated(); }, 5000);
}

void tst_RgbLights::initTestCase()
{
    // This option outlives the test object's methods, as it belongs to the process-wide core
    // options, so cleanupTestCase switches it back.
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    // The program's rows; the area's control is a recording stand-in.
    C::registerLightingControls();
    // Must be in place before openScene makes the controls; otherwise area() casts an ordinary
    // area control to null and the check at the end of the scene setup fails.
    useRecordingArea<PressRecordingArea>();
    QVERIFY(mainWindow());
    mainWindow()->show();
    // The bar and slider tests send real mouse events to this window and read positions from it,
    // so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1);
    // All three gears hang on manager 7. The two RGBWAF lights get a gear each, 11 and 13, while
    // 12 is the dimmer, whose light must not react to DALI configuring.
    records.provider(11, "DaliRgbwaf", 7).provider(12, "DaliDimmer", 7).provider(13, "DaliRgbwaf", 7);
    records.enginery(kRgb, "RgbLight", {11}).enginery(kRgbPlain, "RgbLight").enginery(kRgbDimmer, "RgbLight", {12});
    records.enginery(kRgbw, "RgbwLight", {13}).enginery(kRgbwPlain, "RgbwLight");
    records.enginery(kArea, "LightingArea");
    // Every device that a test looks up by control() needs a place here, the area included.
    placeSpots({kRgb, kRgbPlain, kRgbDimmer, kRgbw, kRgbwPlain, kArea});
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        factory.add<RegistryTest::DaliLight>("JointDaliDmRlObject");
    });
    // The records, the spots and the class factory have to be complete by now, because the session
    // shown next and the scene opened after it are made from the built project.
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));

    // The program's bars open over the root UI control, as in the main window.
    QVERIFY(openScene(true, true));
    QVERIFY(sceneBuilt(1, 1));
    // Later tests dereference these controls unchecked, so a wrong or missing one is reported here
    // with its id.
    for (int dev : kLights)
        QVERIFY2(light(dev), qPrintable(QString::number(dev)));
    QVERIFY(area());
    for (int dev : kLights)
        entity(dev)->invalidateAccessRights(false);
    // Done before the first init, which resets the configurator ahead of every row.
    swapConfigurator();
}

void tst_RgbLights::cleanupTestCase()
{
    // The scene with its recording area goes first, and then the makers that initTestCase replaced
    // are put back.
    closeScene();
    restoreLightingMakers();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_RgbLights::init()
{
    resetLightingBar();
    resetLights(kLights);
    for (int dev : kLights) {
        // The common start that several tables count on: red 5000, green 10000, blue 2500, white
        // 5000, on at level 60. barSends and barSliderMouse expect 5020, 10000 and 2510 for the
        // channels they leave alone, so changing a number here changes their rows.
        report(dev, true, 60, 5000, 10000, 2500, 5000);
        // A light that is not valid blinks and would not show the looks that the tests compare, so
        // this is settled before any row runs.
        QVERIFY2(light(dev)->valid(), qPrintable(QString::number(dev)));
    }
    resetConfigurator();
    area()->longClicks.clear();
    area()->presses.clear();
    // Comes last, so nothing from the resets and reports counts as sent. barTexts and
    // barGoesWithLight rely on it, as they check for an empty list without clearing it themselves.
    manager().clear();
}

void tst_RgbLights::cleanup()
{
    // A row that failed half way, or one that leaves its bar open on purpose, has its bars closed
    // here. One left open would make the next openBar find two and return null.
    for (const QString& name : {QStringLiteral("rgbDimmerModalBar"), QStringLiteral("rgbwDimmerModalBar")})
        for (E::ModalBar* bar : openBars(name))
            QVERIFY(closeBar(bar));
    closeLoggedBars();
    deleteLoggedBars();
    dropPopups(kLights);
    // The next row compares repainted surfaces and positions, so the camera must have come to rest
    // after the bars closed.
    QTRY_VERIFY(!m_scene->animated());
    // gestures compares the highlighted set with exactly one id, so nothing may stay behind.
    m_scene->setHighlightControls({});
    // Undoes the reviewer rights given by some barSends rows: the manager's side is released
    // first, and then each light is made to drop the rights it holds.
    manager().releaseAR();
    for (int dev : kLights)
        entity(dev)->invalidateAccessRights(false);
    // Must follow the closing of the bars above, because a bar that was changed saves its colour
    // into one of these slots as it closes. A filled slot would make the first bar of the next
    // presetSlots row offer a preset.
    GetSessionSettings()->setRgbPreset({});
    GetSessionSettings()->setRgbsPreset({});
    GetSessionSettings()->setRgbwPreset({});
    GetSessionSettings()->setRgbwsPreset({});
}

// The program's rows make the controls; the RGB control is the module's type, both pointer
// types travel in variants; the spot is drawn unshaded.
void tst_RgbLights::rowsAndTypes()
{
    // Compares the class of the object itself, so a subclass or a base control from another row
    // would fail, which a cast would let through.
    QCOMPARE(QString::fromLatin1(control(kRgb)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::RgbLightControl"));
    QCOMPARE(QString::fromLatin1(control(kRgbw)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::RgbwLightControl"));
    QVERIFY(QMetaType::type("Vesk::Orvel::Engine::Controls::RgbLightControl*") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("Vesk::Orvel::Engine::Controls::RgbwLightControl*") != QMetaType::UnknownType);
    // Writing the element in QML must give an error: the control comes from the scene's makers and
    // not from a document. Compiling is enough to see it, so nothing is created.
    QQmlComponent made(host(), nullptr);
    made.setData("import Orvel 1.0\nRgbLightControl {}", QUrl());
    QVERIFY(made.isError());
    for (int dev : {kRgb, kRgbw}) {
        // The one surface S is both what is drawn and what takes clicks, which is why all the
        // colour checks below read surface 'S' alone.
        QCOMPARE(signaturesOf(*control(dev), control(dev)->renderSurfaceInds()), QStringList({"S"}));
        QCOMPARE(signaturesOf(*control(dev), control(dev)->clickSurfaceInds()), QStringList({"S"}));
        QVERIFY(!control(dev)->surface('S')->useLight);
    }
    // The two differ only in their providers. Being simple decides whether a press shows the level
    // slider, what the bar's disk says and which preset slot is used.
    QVERIFY(qobject_cast<L::Entities::RgbLightObject*>(entity(kRgb))->isSimple());
    QVERIFY(!qobject_cast<L::Entities::RgbLightObject*>(entity(kRgbPlain))->isSimple());
}

void tst_RgbLights::rgbSpot_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("level");
    QTest::addColumn<QVector<int>>("rgb");
    QTest::addColumn<bool>("monopoly");
    QTest::addColumn<double>("alpha");

    // The brightest channel of this one is 10000, which gives alpha 1.0; the next one peaks at
    // 2500 and gives 0.25.
    const QVector<int> green{5000, 10000, 2500};
    const QVector<int> dim{2500, 1000, 0};
    QTest::newRow("off") << false << 60 << green << false << 0.0;
    QTest::newRow("off, full page") << false << 60 << green << true << 0.0;
    QTest::newRow("on, brightest channel full") << true << 60 << green << false << 1.0;
    QTest::newRow("on, a quarter") << true << 60 << dim << false << 0.25;
    // Together with the row before it, this shows that the level plays no part: 60 and 1 give the
    // same alpha.
    QTest::newRow("on, a quarter, level 1") << true << 1 << dim << false << 0.25;
    // On and at full level, yet the alpha is 0, as every channel is 0.
    QTest::newRow("on, black") << true << 100 << QVector<int>{0, 0, 0} << false << 0.0;
    QTest::newRow("full page: its own colour") << true << 60 << green << true << 1.0;
    QTest::newRow("full page, a quarter") << true << 20 << dim << true << 0.25;
}

// The spot's alpha is the brightest channel's while on, whatever the level; its colour the
// skin's, or the light's own while the lighting bar is full page. A press shows in the border
// and the next repaint after it takes it back. The same for a simple and a plain light.
void tst_RgbLights::rgbSpot()
{
    QFETCH(bool, on);
    QFETCH(int, level);
    QFETCH(QVector<int>, rgb);
    QFETCH(bool, monopoly);
    QFETCH(double, alpha);

    const auto& skin = E::skinSettings()->lighting();
    // The state of the lighting bar alone switches between the two colours; the light's own state
    // is the same in both cases.
    lightingBar()->setState(monopoly ? DuvovodazState::MONOPOLY : DuvovodazState::EXPANDED);
    for (int dev : {kRgb, kRgbPlain}) {
        report(dev, on, level, rgb[0], rgb[1], rgb[2]);
        const QColor own(to8(rgb[0]), to8(rgb[1]), to8(rgb[2]));
        // The pressed pass comes first, so the second one proves that a repaint takes the border
        // back and does not merely leave it untouched.
        for (bool pressed : {true, false}) {
            control(dev)->setPressed(pressed);
            repaint(dev, 700);
            const E::DadodSurface* s = control(dev)->surface('S');
            // The small margin allows for an alpha kept in eight bits: 0.25 would be stored as 64
            // / 255, or 0.251.
            QVERIFY2(std::abs(s->fillColor.alphaF() - alpha) < 0.003, qPrintable(QString::number(s->fillColor.alphaF())));
            // rgb() leaves the alpha out, so the colour is checked even where the spot is fully
            // transparent: a light that is off still gets its proper colour, with alpha 0.
            QCOMPARE(s->fillColor.rgb(), monopoly ? own.rgb() : skin.rgbLightFill.rgb());
            QCOMPARE(s->edgeColor, pressed ? skin.rgbLightBorderPressed : skin.rgbLightBorder);
            QCOMPARE(double(s->edgeThickness), pressed ? skin.rgbLightBorderThicknessPressed : skin.rgbLightBorderThickness);
        }
    }
    // The same rule asked of the static function, which takes no level: for 2500, 1000 and 0 it
    // gives 2500 / 10000, or 0.25, and 0 for a light that is off.
    QCOMPARE(C::RgbLightControl::fillAlpha(on, rgb[0], rgb[1], rgb[2]), on ? alpha : 0.0);
}

void tst_RgbLights::rgbwSpot_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QVector<int>>("rgbw");
    QTest::addColumn<bool>("monopoly");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<int>("white");
    QTest::addColumn<int>("factor");

    // The factor is white / 2.55 + 50 with the fraction dropped, so it runs from 50 without white
    // to 150 at full white; 100 leaves the colour as it is.
    QTest::newRow("white only") << true << QVector<int>{0, 0, 0, 10000} << false << 1.0 << 255 << 150;
    QTest::newRow("red, no white: half the value") << true << QVector<int>{10000, 0, 0, 0} << true << 1.0 << 0 << 50;
    QTest::newRow("red, no white, skin's colour") << true << QVector<int>{10000, 0, 0, 0} << false << 1.0 << 0 << 50;
    // 4980 reads as 127 of 255. 127 / 2.55 is 49.8, and 99.8 is cut to 99, not rounded to 100.
    QTest::newRow("white 127") << true << QVector<int>{2000, 0, 0, 4980} << true << 0.498 << 127 << 99;
    // 5000 / 39.2157 is 127.5, which is rounded up to 128, and 128 / 2.55 + 50 is 100.2, cut to
    // 100. The alpha comes from the stored value, so it is 0.5.
    QTest::newRow("white stored 5000 reads 128") << true << QVector<int>{4000, 2000, 0, 5000} << true << 0.5 << 128 << 100;
    // Being off clears the alpha but not the white, which still reads 255 with its factor of 150.
    QTest::newRow("off") << false << QVector<int>{10000, 10000, 0, 10000} << true << 0.0 << 255 << 150;
}

// The white counts in the alpha as a fourth channel and lightens the colour by its factor.
void tst_RgbLights::rgbwSpot()
{
    QFETCH(bool, on);
    QFETCH(QVector<int>, rgbw);
    QFETCH(bool, monopoly);
    QFETCH(double, alpha);
    QFETCH(int, white);
    QFETCH(int, factor);

    const auto& skin = E::skinSettings()->lighting();
    lightingBar()->setState(monopoly ? DuvovodazState::MONOPOLY : DuvovodazState::EXPANDED);
    report(kRgbw, on, 60, rgbw[0], rgbw[1], rgbw[2], rgbw[3]);
    auto* object = qobject_cast<L::Entities::RgbwLightObject*>(entity(kRgbw));
    QCOMPARE(object->getWhite(), white);
    QCOMPARE(C::RgbwLightControl::whiteFactor(white), factor);
    // Beside the table's number, the formula itself is checked, so a wrong row cannot agree with a
    // wrong function by chance.
    QCOMPARE(C::RgbwLightControl::whiteFactor(white), int(std::trunc(white / 2.55 + 50)));
    repaint(kRgbw, 0);
    const E::DadodSurface* s = control(kRgbw)->surface('S');
    QColor base = monopoly ? QColor(to8(rgbw[0]), to8(rgbw[1]), to8(rgbw[2])) : skin.rgbLightFill;
    base.setAlphaF(alpha);
    QColor expected = base.lighter(factor);
    // Set once more because lighter() works on the whole colour; this way the expected alpha is
    // the table's number and not what the conversion left.
    expected.setAlphaF(alpha);
    // Two eight-bit steps of room, as rounding differs slightly between channels stored as
    // 0..10000, their eight-bit values and the way through hue and value.
    QVERIFY2(nearArgb(s->fillColor, expected, 2.0 / 255), qPrintable(argb(s->fillColor) + " for " + argb(expected)));
    // QColor::lighter() darkens for factors under 100. With 50 the value of pure red drops from
    // 255 to about 127 while its hue stays 0, which this checks without using the expected colour
    // above.
    if (monopoly && rgbw == QVector<int>{10000, 0, 0, 0}) {
        QCOMPARE(s->fillColor.hue(), 0);
        QVERIFY2(std::abs(s->fillColor.value() - 127) <= 1, qPrintable(QString::number(s->fillColor.value())));
    }
    QCOMPARE(s->edgeColor, skin.rgbLightBorder);
}

void tst_RgbLights::blinkAndDesign_data()
{
    QTest::addColumn<int>("devId");
    // The bare number of a WorkState. As the rows use it, 0 is the ordinary state, 1 means that
    // the light's own DALI manager is being configured and 2 that another one is.
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("look");

    QTest::newRow("RGB on RGBWAF, bound") << kRgb << 1 << false << true << "bound";
    QTest::newRow("RGB on RGBWAF, not bound") << kRgb << 1 << false << false << "unbound";
    QTest::newRow("RGBW on RGBWAF, bound") << kRgbw << 1 << false << true << "bound";
    // The light is in the group and its manager is being configured, yet nothing changes, because
    // its gear is not an RGBWAF one.
    QTest::newRow("RGB on a DALI dimmer") << kRgbDimmer << 1 << false << true << "unchanged";
    QTest::newRow("RGB without providers") << kRgbPlain << 1 << false << true << "unchanged";
    QTest::newRow("RGB, another manager") << kRgb << 2 << false << false << "blink";
    QTest::newRow("RGBW, another manager") << kRgbw << 2 << false << false << "blink";
    QTest::newRow("RGB invalid") << kRgb << 0 << true << false << "blink";
    // Here the light is in the group as well, so the row shows that being invalid comes before the
    // look of a group member.
    QTest::newRow("RGBW invalid, configuring") << kRgbw << 1 << true << true << "blink";
}

// Configuring DALI: an RGBWAF light shows whether it is in the chosen group, any other keeps its
// look; another manager's, or an invalid light, blinks by the blink time given.
void tst_RgbLights::blinkAndDesign()
{
    QFETCH(int, devId);
    QFETCH(int, work);
    QFETCH(bool, invalid);
    QFETCH(bool, member);
    QFETCH(QString, look);

    // The group and the membership are set up before the work state, so that the first repaint
    // already finds them.
    configureDaliGroup(kGroup);
    setGroupMembership(kGroup, member);
    // Losing the validity of the on state alone is enough to make the whole light count as
    // invalid. The RGB layout's entry is used for the RGBW row too.
    if (invalid)
        entity(devId)->setValid(L::Entities::LightLayout::RgbLight::onState, false);
    light(devId)->setWorkState(WorkState::Enum(work));
    E::DadodSurface* s = control(devId)->surface('S');
    for (qint64 t : {qint64(0), qint64(750), qint64(2249)}) {
        // A known colour and a border of 0.25 are put on before each repaint. This makes
        // "unchanged" a real check: the marker has to survive, which could not be told apart if
        // the surface still had its last painted look.
        const QColor marker = markSurface(s, 0.25f);
        repaint(devId, t);
        if (look == QLatin1String("blink"))
            checkBlinkLook(s, t, rgbKeys());
        else
            checkDesignLook(s, look, marker, 0.25f, rgbKeys());
        // A failing check inside a helper returns from the helper only, so the loop has to ask for
        // it and stop by itself.
        if (QTest::currentTestFailed())
            return;
    }
    // Reached when all the checks held; after an early return, init verifies that the light is
    // valid before the next row starts.
    entity(devId)->setValid(L::Entities::LightLayout::RgbLight::onState, true);
}

// Steps: "press x,y", "move x,y", "long", "release"; after each step the slider is there or
// not ("s"/"-"). Then the level sent (or none), the bars made and the holds the area got.
void tst_RgbLights::gestures_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("inArea");
    QTest::addColumn<QStringList>("steps");
    // One character for each step, so this text must be as long as the list of steps.
    QTest::addColumn<QString>("sliderAfter");
    QTest::addColumn<bool>("levelSent");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("areaHolds");

    const QStringList hold{"press 400,300", "release"};
    // A drag of 100 pixels up, far enough to move the slider clearly away from where it started.
    const QStringList drag{"press 400,300", "move 400,200", "release"};
    // Only 10 pixels, to show that even a short move keeps the later long click from opening the
    // bar.
    const QStringList dragThenLong{"press 400,300", "move 400,290", "long", "release"};
    const QStringList longHold{"press 400,300", "long", "release"};
    for (int dev : {kRgb, kRgbw}) {
        const char* kind = dev == kRgb ? "RGB" : "RGBW";
        const QString bar = dev == kRgb ? "rgbDimmerModalBar" : "rgbwDimmerModalBar";
        // The slider opens at the stored 60 and is let go at 60, so there is nothing to send.
        QTest::addRow("%s simple: hold and let go", kind) << dev << true << 0 << false << hold << "s-" << false << "" << 0;
        // Letting go without a move does send here: for a light that is off the slider starts at
        // 0, which already differs from the stored 60.
        QTest::addRow("%s simple, off: hold and let go", kind) << dev << false << 0 << false << hold << "s-" << true << "" << 0;
        QTest::addRow("%s simple: drag up", kind) << dev << true << 0 << false << drag << "ss-" << true << "" << 0;
        // Once the slider has moved, a long click no longer takes it away; the release sends the
        // level and no bar opens.
        QTest::addRow("%s simple: drag, then the long click", kind)
            << dev << true << 0 << false << dragThenLong << "sss-" << true << "" << 0;
        // Without a move the long click replaces the slider with the colour bar, and no level goes
        // out.
        QTest::addRow("%s simple: long click unchanged", kind) << dev << true << 0 << false << longHold << "s--" << false << bar << 0;
        // For a light in an area no slider appears at all. The area receives the hold once, and
        // the light's own colour bar opens beside that.
        QTest::addRow("%s in an area, group: the area's", kind)
            << dev << true << 0 << true << longHold << "---" << false << bar << 1;
        QTest::addRow("%s configuring: the inspector", kind)
            << dev << true << 1 << false << longHold << "---" << false << "inspector" << 0;
    }
    QTest::newRow("RGB not simple: no slider, the bar") << kRgbPlain << true << 0 << false << longHold << "---" << false
                                                         << "rgbDimmerModalBar" << 0;
    QTest::newRow("RGBW not simple: no slider, the bar") << kRgbwPlain << true << 0 << false << longHold << "---" << false
                                                          << "rgbwDimmerModalBar" << 0;
    QTest::newRow("RGB not simple, another manager") << kRgbPlain << true << 2 << false << longHold << "---" << false
                                                      << "inspector" << 0;
}

void tst_RgbLights::gestures()
{
    QFETCH(int, devId);
    QFETCH(bool, on);
    QFETCH(int, work);
    QFETCH(bool, inArea);
    QFETCH(QStringList, steps);
    QFETCH(QString, sliderAfter);
    QFETCH(bool, levelSent);
    QFETCH(QString, bar);
    QFETCH(int, areaHolds);

    const bool rgbw = isRgbw(devId);
    // Repeats init's colours with the row's on state, and the list is cleared afterwards so that
    // only the gesture's own commands are compared.
    report(devId, on, 60, 5000, 10000, 2500, 5000);
    manager().clear();
    if (inArea)
        light(devId)->setLAId(kArea);
    if (work) {
        // Logged on is needed for the rows that expect the inspector, and only for the time the
        // steps are played.
        host()->logic()->zirCfg()->setLogged(true);
        light(devId)->setWorkState(WorkState::Enum(work));
    }
    E::DadodControl* c = control(devId);
    // Holds the value the slider showed just before it was let go; -1 is no level, so it cannot be
    // mistaken for one.
    int shownBeforeRelease = -1;
    for (int k = 0; k < steps.size(); ++k) {
        playStep(c, steps[k], shownBeforeRelease);
        // The slider starts at the stored level, at 0 while off.
        if (steps[k].startsWith(QLatin1String("press")) && c->popup())
            QCOMPARE(c->popup()->property("curVal").toInt(), on ? 60 : 0);
        QCOMPARE(QChar(c->popup() ? 's' : '-'), sliderAfter.at(k));
    }
    // Switched off before the comparisons, since a failing one returns from the test and would
    // leave it on.
    host()->logic()->zirCfg()->setLogged(false);
    const QString levelClass = className(int(rgbw ? R::ClassId::RgbwLight_GroupLevel : R::ClassId::RgbLight_GroupLevel));
    if (levelSent) {
        // The row promises a command because the level changed, so a slider still at the stored 60
        // would mean that the gesture did nothing.
        QVERIFY(shownBeforeRelease != 60);
        // One command in total, for this light, with exactly the level that was last shown.
        QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("%1 %2 %3").arg(devId).arg(levelClass).arg(shownBeforeRelease)});
    } else {
        QCOMPARE(itemsOf(manager()), QStringList());
    }
    QCOMPARE(area()->longClicks.size(), areaHolds);
    // The light keeps a press to itself even in an area; just the long click is handed on.
    QCOMPARE(area()->presses.size(), 0);
    const QList<E::ModalBar*> colourBars = openBars(rgbw ? "rgbwDimmerModalBar" : "rgbDimmerModalBar");
    if (bar == QLatin1String("inspector")) {
        QCOMPARE(m_log.kinds, QStringList{"inspector"});
        QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(devId)});
        QVERIFY(colourBars.isEmpty());
    } else if (bar.isEmpty()) {
        QVERIFY(colourBars.isEmpty());
        QVERIFY(m_log.kinds.isEmpty());
    } else {
        QCOMPARE(colourBars.size(), 1);
        // The bar must belong to the very light that was held, both by its control and by its
        // entity, since every light of a kind shares the bar's object name.
        QCOMPARE(colourBars.first()->property("control").value<QObject*>(), c);
        QCOMPARE(colourBars.first()->property("object").value<QObject*>(), entity(devId));
        QCOMPARE(m_scene->highlightControls(), QSet<qint32>{devId});
    }
}

void tst_RgbLights::barTexts_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("level");
    QTest::addColumn<QVector<int>>("rgbw");
    QTest::addColumn<QString>("main");
    QTest::addColumn<int>("saturation");

    QTest::newRow("RGB red") << kRgbPlain << true << 0 << QVector<int>{10000, 0, 0, 0} << "100%" << 100;
    // 49 of 10000 is 0.49 percent, which rounds to 0, and 0 reads as "off" although the light is
    // on.
    QTest::newRow("RGB below half a percent") << kRgbPlain << true << 0 << QVector<int>{49, 0, 0, 0} << "off" << 100;
    // The text follows the brightest channel, 10000. The saturation is the spread between the
    // brightest and darkest channel over the brightest: (10000 - 2500) / 10000 is 75 percent.
    QTest::newRow("RGB green-ish") << kRgbPlain << true << 0 << QVector<int>{5000, 10000, 2500, 0} << "100%" << 75;
    // Switching off changes neither text; it shows in the disk's black fill.
    QTest::newRow("RGB off") << kRgbPlain << false << 0 << QVector<int>{5000, 10000, 2500, 0} << "100%" << 75;
    // A simple light shows its level and not its brightest channel, so the same colour reads 40
    // and not 100 percent.
    QTest::newRow("RGB simple at 40") << kRgb << true << 40 << QVector<int>{5000, 10000, 2500, 0} << "40%" << 75;
    QTest::newRow("RGB simple at 0") << kRgb << true << 0 << QVector<int>{5000, 10000, 2500, 0} << "off" << 75;
    QTest::newRow("RGBW white only") << kRgbwPlain << true << 0 << QVector<int>{0, 0, 0, 10000} << "100%" << 0;
    // The white counts for the main text, where 5000 beats the red's 2500, but not for the
    // saturation, where red alone gives 100 percent.
    QTest::newRow("RGBW half white, red") << kRgbwPlain << true << 0 << QVector<int>{2500, 0, 0, 5000} << "50%" << 100;
    QTest::newRow("RGBW simple at 70") << kRgbw << true << 70 << QVector<int>{10000, 5000, 0, 2000} << "70%" << 100;
}

// The disk: its text, the channels above the centre, the saturation below, its fill (alpha by
// the level only for a simple light, black while off, lightened by the white) and its texts'
// colour; the level slider only for a simple light.
void tst_RgbLights::barTexts()
{
    QFETCH(int, devId);
    QFETCH(bool, on);
    QFETCH(int, level);
    QFETCH(QVector<int>, rgbw);
    QFETCH(QString, main);
    QFETCH(int, saturation);

    const bool rgbw4 = isRgbw(devId);
    const bool simple = devId == kRgb || devId == kRgbw;
    report(devId, on, level, rgbw[0], rgbw[1], rgbw[2], rgbw[3]);
    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    QQuickItem* disk = visualChild(bar, "lightOnOffButton");
    QVERIFY(disk);
    // "off" in the table stands for the word of the current language, so the row does not depend
    // on which one is set.
    QCOMPARE(visualChild(disk, "label")->property("text").toString(),
             main == QLatin1String("off") ? langText("barLightStateOff") : main);
    // The channels appear as eight-bit numbers: 5000, 10000 and 2500 give 128|255|64, with the
    // white as a fourth number for an RGBW light.
    QStringList channels;
    for (int k = 0; k < (rgbw4 ? 4 : 3); ++k)
        channels << QString::number(int(std::lround(rgbw[k] * 255.0 / 10000)));
    QCOMPARE(visualChild(bar, "colourLabel")->property("text").toString(), channels.join(QLatin1Char('|')));
    QCOMPARE(visualChild(bar, "saturationLabel")->property("text").toString(), QStringLiteral("%1%").arg(saturation));
    QCOMPARE(visualChild(bar, "levelSlider")->isVisible(), simple);

    QColor fill = Qt::black;
    if (on) {
        // For a plain light the alpha stays 1 whatever level was reported.
        fill = QColor::fromRgbF(rgbw[0] / 10000.0, rgbw[1] / 10000.0, rgbw[2] / 10000.0, simple ? level / 100.0 : 1.0);
        if (rgbw4)
            fill = fill.lighter(int((rgbw[3] / 10000.0 + 0.5) * 100));
    }
    const QColor got = disk->property("color").value<QColor>();
    QVERIFY2(nearArgb(got, fill, 2.0 / 255), qPrintable(argb(got) + " for " + argb(fill)));
    // Each channel is shifted by 0.3 and wraps round at 1, so 0.5 becomes 0.8 and 0.9 becomes 0.2.
    // It starts from the colour the disk really has, so rounding in the fill does not count twice.
    const QColor textColour = QColor::fromRgbF(std::fmod(got.redF() + 0.3, 1.0), std::fmod(got.greenF() + 0.3, 1.0),
                                               std::fmod(got.blueF() + 0.3, 1.0));
    const QColor shown = visualChild(disk, "label")->property("color").value<QColor>();
    QVERIFY2(nearArgb(shown, textColour), qPrintable(argb(shown) + " for " + argb(textColour)));
    // Pictures of two bars for the eye, in the build directory.
    if (QByteArray(QTest::currentDataTag()) == "RGB simple at 40" || QByteArray(QTest::currentDataTag()) == "RGBW simple at 70") {
        // Waits for the bar to fade in fully, or the picture would show it half transparent.
        QTRY_COMPARE(visualChild(bar, "content")->opacity(), 1.0);
        QVERIFY(savePicture(mainWindow(), QStringLiteral(QT_TESTCASE_BUILDDIR "/pictures"),
                            QLatin1String(rgbw4 ? "rgbwbar.png" : "rgbbar.png")));
    }
    QVERIFY(closeBar(bar));
    // Opening a bar, looking at it and closing it sends nothing to the light.
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_RgbLights::barSends_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("reviewer");

    // The light stores (5000, 10000, 2500) and white 5000 (init).
    QTest::newRow("RGB red to full") << kRgbPlain << "redSlider" << 10000.0 << rgbJson(10000, 10000, 2510) << false;
    QTest::newRow("RGB blue to none") << kRgb << "blueSlider" << 0.0 << rgbJson(5020, 10000, 0) << false;
    QTest::newRow("RGBW white to 5000: 127") << kRgbwPlain << "whiteSlider" << 5000.0 << "white 127" << false;
    QTest::newRow("RGBW white to full") << kRgbw << "whiteSlider" << 10000.0 << "white 255" << false;
    QTest::newRow("RGB level to 80") << kRgb << "levelSlider" << 80.0 << "level 80" << false;
    // The light's own gate refuses a user who only reviews it.
    QTest::newRow("RGB red, reviewer") << kRgbPlain << "redSlider" << 10000.0 << "" << true;
    QTest::newRow("RGBW white, reviewer") << kRgbw << "whiteSlider" << 10000.0 << "" << true;
    QTest::newRow("RGBW level, reviewer") << kRgbw << "levelSlider" << 80.0 << "" << true;
}

// A slider's release sends one command for this light alone and marks the bar for saving; the
// sliders carry the light's colour until then.
void tst_RgbLights::barSends()
{
    QFETCH(int, devId);
    QFETCH(QString, slider);
    QFETCH(double, value);
    QFETCH(QString, sent);
    QFETCH(bool, reviewer);

    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    QQuickItem* s = visualChild(bar, slider);
    QVERIFY(s);
    // The slider starts at the stored 5000, not at the 5020 that the eight-bit value would give.
    if (slider == QLatin1String("redSlider"))
        QCOMPARE(s->property("value").toDouble(), 5000.0);
    QCOMPARE(bar->property("savePresetOnClose").toBool(), false);
    // The rights are taken away after the bar has opened, so the refusal being tested is that of
    // the command and not of the bar.
    if (reviewer) {
        setReviewer(devId, true);
        QCOMPARE(entity(devId)->absAccessRights(), AccessRights::Reviewer);
    }
    manager().clear();
    if (slider == QLatin1String("levelSlider")) {
        // The level slider's signal carries an int and the colour sliders' a qreal; the argument
        // type has to match the signature, or invokeMethod finds nothing to call and returns
        // false.
        QVERIFY(QMetaObject::invokeMethod(s, "newValue", Q_ARG(int, int(value))));
    } else {
        // The value is set before the signal goes out, the same order a drag produces, where the
        // value moves first and the release reports it.
        s->setProperty("value", value);
        QVERIFY(QMetaObject::invokeMethod(s, "newValue", Q_ARG(qreal, value)));
    }
    if (reviewer) {
        QCOMPARE(itemsOf(manager()), QStringList());
        return;
    }
    const QStringList items = itemsOf(manager());
    QCOMPARE(items.size(), 1);
    const bool rgbw = isRgbw(devId);
    if (sent.startsWith(QLatin1String("level"))) {
        // The class name can be fixed to the RGB one because the RGBW level row is a reviewer row
        // and has returned above.
        QCOMPARE(items.first(), QStringLiteral("%1 RgbLight_BrightnessLevel %2").arg(devId).arg(sent.section(' ', 1)));
    } else if (sent.startsWith(QLatin1String("white"))) {
        // The white goes as 0..255 with its fraction dropped, which the light scales back.
        const int w8 = sent.section(' ', 1).toInt();
        // Red 5020 and blue 2510 are init's 5000 and 2500 after the trip through 128 and 64. White
        // 127 scales back to 4980 and 255 to 10000.
        const QJsonObject expected{{"red", 5020}, {"green", 10000}, {"blue", 2510}, {"white", int(std::lround(w8 * kScale))}};
        QCOMPARE(items.first(), QStringLiteral("%1 RgbwLight_Color %2")
                                    .arg(devId)
                                    .arg(QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact))));
        // The number is also written out, so the check does not rest on the same scaling that
        // built the expected object.
        if (w8 == 127)
            QVERIFY(items.first().contains(QLatin1String("\"white\":4980")));
    } else {
        QCOMPARE(items.first(), QStringLiteral("%1 %2 %3").arg(devId).arg(rgbw ? "RgbwLight_Color" : "RgbLight_Color", sent));
    }
    // Set by the send itself: it was false when the bar opened, and closing the bar is what then
    // stores the preset.
    QCOMPARE(bar->property("savePresetOnClose").toBool(), true);
}

void tst_RgbLights::barSliderMouse_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("sent");

    QTest::newRow("RGB red dragged to the top") << kRgbPlain << "redSlider" << true << rgbJson(10000, 10000, 2510);
    // A press without a move must leave the light alone, so no command is expected.
    QTest::newRow("RGB red pressed and let go") << kRgbPlain << "redSlider" << false << "";
    // The white goes along as the bar holds it: 5000 as 127, which the light scales to 4980.
    QTest::newRow("RGBW blue dragged to the top") << kRgbwPlain << "blueSlider" << true
                                                   << "{\"blue\":10000,\"green\":10000,\"red\":5020,\"white\":4980}";
}

// Under real mouse events in the open bar: one colour per release of a moved slider, none for a
// slider let go where it was pressed.
void tst_RgbLights::barSliderMouse()
{
    QFETCH(int, devId);
    QFETCH(QString, slider);
    QFETCH(bool, moved);
    QFETCH(QString, sent);

    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    // The mouse positions below are taken from the items, so the bar must have finished opening.
    QTRY_COMPARE(visualChild(bar, "content")->opacity(), 1.0);
    QQuickItem* s = visualChild(bar, slider);
    QQuickItem* handle = visualChild(s, "handle");
    QVERIFY(s && handle);
    // The middle of the handle is pressed. With red at 5000, half of its range, this is also the
    // middle of the strip, the place that stands for 5000, so the press alone changes nothing.
    const QPoint press = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    const QPoint top = s->mapToScene(QPointF(s->width() / 2, 0)).toPoint();
    manager().clear();
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, press);
    QCOMPARE(s->property("pressed").toBool(), true);
    if (moved) {
        // A stop half way, so the slider sees a drag and not one jump; the top edge then gives the
        // full 10000.
        QTest::mouseMove(mainWindow(), QPoint(press.x(), (press.y() + top.y()) / 2));
        QTest::mouseMove(mainWindow(), top);
        QCOMPARE(s->property("value").toDouble(), 10000.0);
        // Dragging changes the slider but sends nothing; the command waits for the release.
        QCOMPARE(itemsOf(manager()), QStringList());
    }
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, moved ? top : press);
    const QString cls = isRgbw(devId) ? QStringLiteral("RgbwLight_Color") : QStringLiteral("RgbLight_Color");
    QCOMPARE(itemsOf(manager()), sent.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1 %2 %3").arg(devId).arg(cls, sent)});
}

void tst_RgbLights::barGoesWithLight_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("RGB") << "RgbLight";
    QTest::newRow("RGBW") << "RgbwLight";
}

// A bar whose light goes (another project replaces the registry) closes and goes too.
void tst_RgbLights::barGoesWithLight()
{
    QFETCH(QString, type);

    // A separate light that is not part of the scene and is owned by this test, so it can be
    // destroyed without touching the shared project.
    LightTest::Device d = LightTest::makeDevice(type, 90, &manager());
    QVERIFY(d.object);
    const bool rgbw = type == QLatin1String("RgbwLight");
    // The bar gets a control from the scene but the separate light as its object. The control
    // stays alive throughout, so it is the loss of the object that must close the bar.
    QPointer<E::ModalBar> bar = rootUI()->createBar(
        QString::fromLatin1(rgbw ? C::RgbwLightControl::kBar : C::RgbLightControl::kBar),
        {{"control", QVariant::fromValue<QObject*>(control(rgbw ? kRgbwPlain : kRgbPlain))},
         {"object", QVariant::fromValue<QObject*>(d.object.get())}});
    QVERIFY(bar);
    bar->open();
    QTRY_COMPARE(visualChild(bar, "content")->opacity(), 1.0);
    d.object.reset();
    // The bar is watched through a QPointer, which turns null when it is deleted; closing takes a
    // while, so this waits instead of checking at once.
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(itemsOf(manager()), QStringList());
}

void tst_RgbLights::presetSlots_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("offered");

    QTest::newRow("simple RGB, then simple RGB") << kRgb << kRgb << true;
    QTest::newRow("simple RGB, then plain RGB") << kRgb << kRgbPlain << false;
    // Both lights are simple but of different kinds, and that alone is enough for nothing to be
    // offered.
    QTest::newRow("simple RGB, then simple RGBW") << kRgb << kRgbw << false;
    QTest::newRow("plain RGB, then plain RGB") << kRgbPlain << kRgbPlain << true;
    QTest::newRow("plain RGB, then plain RGBW") << kRgbPlain << kRgbwPlain << false;
    QTest::newRow("simple RGBW, then simple RGB") << kRgbw << kRgb << false;
    QTest::newRow("plain RGBW, then plain RGBW") << kRgbwPlain << kRgbwPlain << true;
}

// The first bar of a run offers nothing; a bar closed after a change fills its own kind's slot,
// which only bars of that kind offer. Loading it sends the saved colour.
void tst_RgbLights::presetSlots()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, offered);

    report(first, true, 40, 10000, 0, 0, 0);
    E::ModalBar* bar = openBar(first);
    QVERIFY(bar);
    // cleanup has emptied all four slots, so no first bar has anything to offer.
    QVERIFY(!visualChild(bar, "presetControl")->isVisible());
    // Sends the light's present colour and so marks the bar for saving, without needing a slider.
    QVERIFY(QMetaObject::invokeMethod(bar, isRgbw(first) ? "sendColorAndWhite" : "sendColor"));
    QVERIFY(closeBar(bar));
    // Read after the bar has closed, as the slot is filled only then. The order matters for the
    // index below: plain RGB, simple RGB, plain RGBW, simple RGBW.
    const QJsonObject presets[] = {GetSessionSettings()->rgbPreset(), GetSessionSettings()->rgbsPreset(),
                                 GetSessionSettings()->rgbwPreset(), GetSessionSettings()->rgbwsPreset()};
    // RGBW adds 2 and simple adds 1, so kRgbPlain gives 0, kRgb 1, kRgbwPlain 2 and kRgbw 3.
    const int filled = (isRgbw(first) ? 2 : 0) + ((first == kRgb || first == kRgbw) ? 1 : 0);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(presets[k].isEmpty(), k != filled);
    const QJsonObject saved = presets[filled];
    QCOMPARE(saved.value("red").toInt(), 10000);
    // The caption is the bar's main text: the level of 40 for a simple light, the brightest
    // channel for a plain one.
    QCOMPARE(saved.value("captionText").toString(), (first == kRgb || first == kRgbw) ? QStringLiteral("40%") : QStringLiteral("100%"));
    QCOMPARE(saved.contains("white"), isRgbw(first));

    // Green at level 60, so that the red and the 40 from the preset can be told from what the
    // light already has, also where both lights are the same device.
    report(second, true, 60, 0, 10000, 0, 0);
    manager().clear();
    bar = openBar(second);
    QVERIFY(bar);
    QCOMPARE(visualChild(bar, "presetControl")->isVisible(), offered);
    if (offered) {
        QVERIFY(QMetaObject::invokeMethod(bar, "applyPreset"));
        const QStringList items = itemsOf(manager());
        // The colour comes first; for a simple light the saved level follows as the last command.
        QVERIFY2(!items.isEmpty() && items.first().contains(QLatin1String("\"red\":10000")), qPrintable(items.join("; ")));
        if (second == kRgb || second == kRgbw)
            QCOMPARE(items.last(), QStringLiteral("%1 %2 40").arg(second).arg(isRgbw(second) ? "RgbwLight_BrightnessLevel"
                                                                                                : "RgbLight_BrightnessLevel"));
    }
}

void tst_RgbLights::presetHeld_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QJsonObject>("preset");
    QTest::addColumn<QString>("sent");

    // Red and white lie above the range, green below it, and blue is no number and counts as 0.
    // The level and caption are there to show that they do no harm to a plain light, which gets a
    // colour and nothing else.
    const QJsonObject wild{{"red", 20000}, {"green", -100}, {"blue", "x"}, {"white", 99999}, {"level", 400}, {"captionText", "?"}};
    QTest::newRow("RGB") << kRgbPlain << wild << QStringLiteral("2 RgbLight_Color ") + rgbJson(10000, 0, 0);
    QTest::newRow("RGBW") << kRgbwPlain << wild
                          << QStringLiteral("5 RgbwLight_Color {\"blue\":0,\"green\":0,\"red\":10000,\"white\":10000}");
}

// A preset's channels outside 0..10000, or no numbers at all, reach the light held to the range.
void tst_RgbLights::presetHeld()
{
    QFETCH(int, devId);
    QFETCH(QJsonObject, preset);
    QFETCH(QString, sent);

    // Both devices are plain, so these are the slots that their bars read.
    if (isRgbw(devId))
        GetSessionSettings()->setRgbwPreset(preset);
    else
        GetSessionSettings()->setRgbPreset(preset);
    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    QVERIFY(visualChild(bar, "presetControl")->isVisible());
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(bar, "applyPreset"));
    QCOMPARE(itemsOf(manager()), QStringList{sent});
    // Loading a preset is not a change to save, unlike a slider's release, so closing the bar will
    // not write the slot again.
    QCOMPARE(bar->property("savePresetOnClose").toBool(), false);
}

void tst_RgbLights::gradientDimmer_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // 0 is the top edge and 1 the bottom; values beyond them put the pointer outside the strip
    // while the button is held.
    QTest::addColumn<QList<double>>("moves");   // pointer y as a fraction of the strip's height
    QTest::addColumn<bool>("sends");

    QTest::newRow("up to a quarter from the top") << 0.0 << 10000.0 << QList<double>{0.5, 0.25} << true;
    QTest::newRow("past the top") << 0.0 << 10000.0 << QList<double>{0.3, -0.4} << true;
    // Ends below the strip, so the value stops at the minimum of 20; the range that does not start
    // at 0 also checks the offset.
    QTest::newRow("past the bottom") << 20.0 << 80.0 << QList<double>{0.9, 1.2} << true;
    QTest::newRow("press and release") << 0.0 << 100.0 << QList<double>{} << false;
    // The value goes up and down on the way, but the last point is the starting one, so nothing
    // has changed at the release.
    QTest::newRow("back where it started") << 0.0 << 100.0 << QList<double>{0.1, 0.8, 0.5} << false;
}

// The value follows the pointer, held to min..max, and is reported on release only when it
// changed to two decimals; the handle's top sits where the value puts it.
void tst_RgbLights::gradientDimmer()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QList<double>, moves);
    QFETCH(bool, sends);

    std::unique_ptr<QQuickItem> d(rootUI()->createItem(QStringLiteral("Classic/Duvovodaz/Lighting/Controls/GradientDimmer"),
                                                        {{"min", min}, {"max", max}}));
    QVERIFY(d);
    // This sets the visual parent only; the unique_ptr still owns the slider and removes it from
    // the window at the end of the row.
    d->setParentItem(mainWindow()->contentItem());
    d->setPosition(QPointF(600, 100));
    // Puts the slider above everything else in the window, so that the mouse events reach it.
    d->setZ(1000);
    QQuickItem* handle = visualChild(d.get(), "handle");
    QVERIFY(handle);
    const double h = d->height();
    const auto pixel = [&](double fraction) { return d->mapToScene(QPointF(d->width() / 2, fraction * h)).toPoint(); };
    // The top stands for the maximum: with 20..80 a pointer at 0.9 of the height gives 20 + 60 *
    // 0.1, or 26. It starts from the whole pixel and not from the fraction, because the mouse
    // events carry rounded points.
    const auto valueAt = [&](const QPoint& p) {
        const double f = std::clamp(d->mapFromScene(QPointF(p)).y() / h, 0.0, 1.0);
        return min + (max - min) * (1 - f);
    };
    const QPoint start = pixel(0.5);
    // The value is set to fit the pixel that will be pressed, so the press itself does not change
    // it.
    d->setProperty("value", valueAt(start));
    // The string form of the signal is used because the slider comes from QML and has no C++ class
    // to name.
    QSignalSpy spy(d.get(), SIGNAL(newValue(qreal)));
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, start);
    QPoint last = start;
    for (double fraction : moves) {
        last = pixel(fraction);
        QTest::mouseMove(mainWindow(), last);
        QCOMPARE(d->property("value").toDouble(), valueAt(last));
        QVERIFY(d->property("value").toDouble() >= min && d->property("value").toDouble() <= max);
        QCOMPARE(spy.count(), 0);
    }
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, last);
    QCOMPARE(spy.count(), sends ? 1 : 0);
    if (sends)
        QCOMPARE(spy.at(0).at(0).toDouble(), valueAt(last));
    const double v = d->property("value").toDouble();
    // The handle travels the strip's height less its own, so its top is at 0 for the maximum and
    // its lower edge meets the strip's end at the minimum.
    QVERIFY(std::abs(handle->y() - (h - handle->height()) * (1 - (v - min) / (max - min))) < 0.01);
}

// The test object is passed as a function that makes it, so runSceneTest can set up the
// application first. The pair of addresses puts the test's inspector bar in place of the
// program's; all other bars are the real ones.
int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_RgbLights>(); },
                                        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_rgblights.moc"
