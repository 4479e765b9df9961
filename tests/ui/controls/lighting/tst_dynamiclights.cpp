// The dynamic light's scene control and its scenes bar on a real scene in the program's engine
// host: real dynamic lights over the recording session manager and the registry tests' DALI
// stand-ins, their models built on the scene's build threads, the program's own row and bar.
// The spot's colours at given blink times, the gestures as handler calls in timeline order, the
// design colours by provider type, and the bar's glow texts, ring, marker, scenario and on/off
// commands under real mouse clicks. Only the entity inspector is a test document.
#include "ui/controls/lighting/support/LightScene.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/values/StoreType.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/DynamicLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::GetCoreOptions;
using E::DuvovodazState;
using E::WorkState;
using Row = L::Entities::LightLayout::DynamicLight;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 963;
// Dynamic lights: on a Vintra dimmer, on a Kestra DALI dimmer, on a plain DALI dimmer, on the
// demo's DALI RGBWAF gear, without providers; all with the scenarios 0, 2, 4. And one without
// providers that has a single scenario.
constexpr int kVintra = 1;
constexpr int kKestra = 2;
constexpr int kDaliDimmer = 3;
constexpr int kRgbwaf = 4;
constexpr int kBare = 5;
constexpr int kSingle = 6;
constexpr int kLast = kSingle;
constexpr int kGroup = 3;

const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";

struct Scenario
{
    uint index;
    const char* name;
    QColor colour;
};
// A name with markup, which must reach the screen as written.
const Scenario kScenarios[] = {{0, "Calm", QColor(200, 30, 60)},
                               {2, "<b>Party</b>", QColor(10, 220, 90)},
                               {4, "Night & day", QColor(40, 50, 250)}};
const Scenario kOnly = {7, "Only", QColor(250, 200, 10)};

QJsonObject scenario(const Scenario& s)
{
    return QJsonObject{{"index", int(s.index)}, {"number", int(s.index) + 10}, {"name", s.name}, {"color", s.colour.name()}};
}

} // namespace

class tst_DynamicLights : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByItsRow();
    void colours_data();
    void colours();
    void blinkColours_data();
    void blinkColours();
    void designColours_data();
    void designColours();
    void gestures_data();
    void gestures();
    void barTexts_data();
    void barTexts();
    void barRing_data();
    void barRing();
    void barCommands_data();
    void barCommands();
    void barOfGoneLight();

private:
    C::DynamicLightControl* dynamic(int devId) const { return qobject_cast<C::DynamicLightControl*>(control(devId)); }
    L::Entities::DynamicLightObject* light(int devId) const
    {
        return qobject_cast<L::Entities::DynamicLightObject*>(entity(devId));
    }
    // The device reports its on state and scenario index; an invalid report leaves the channel
    // not valid.
    void report(int devId, bool on, int index, bool invalidIndex = false);
    // The scenes bars now on the screen.
    QList<QQuickItem*> scenesBars() const
    {
        return itemsNamed(mainWindow()->contentItem(), QStringLiteral("dimmerScenesModalBar"));
    }
    // The scenes bar of the light, made as its control makes it and faded in.
    E::ModalBar* openBar(int devId);
    QPointF centreOf(QQuickItem* item) const;
    // Where the ring puts a ratio 0..1 of its lower half, left to right, in the bar.
    QPointF onRing(QQuickItem* bar, double ratio) const;
};

void tst_DynamicLights::report(int devId, bool on, int index, bool invalidIndex)
{
    deliver(devId, Row::onOff.single, R::createAtom(on), false);
    deliver(devId, Row::indexClass, R::createAtom(static_cast<unsigned char>(index)), invalidIndex);
}

E::ModalBar* tst_DynamicLights::openBar(int devId)
{
    control(devId)->OnPressed(0, QPoint(300, 300));
    const QList<QQuickItem*> bars = scenesBars();
    auto* bar = bars.size() == 1 ? qobject_cast<E::ModalBar*>(bars.first()) : nullptr;
    return bar && fadedIn(bar) ? bar : nullptr;
}

QPointF tst_DynamicLights::centreOf(QQuickItem* item) const
{
    return item->mapToItem(item->parentItem(), QPointF(item->width() / 2, item->height() / 2));
}

QPointF tst_DynamicLights::onRing(QQuickItem* bar, double ratio) const
{
    const double c = E::ui->c();
    const double i = E::ui->i();
    const double glow = c * 4 + i * 3;
    const QPointF centre(bar->width() / 2, c * 5 + i * 4);
    const double angle = -M_PI * (1 + ratio);
    return centre + QPointF(std::cos(angle), std::sin(angle)) * (2 * glow);
}

void tst_DynamicLights::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1).manager(9, "Vintra", 1);
    records.provider(11, "VintraDimmer", 9).provider(12, "KestraDaliDimmer", 7);
    records.provider(13, "DaliDimmer", 7).provider(14, "DaliRgbwaf", 7);
    QJsonArray three;
    for (const Scenario& s : kScenarios)
        three.append(scenario(s));
    const QJsonObject scenarios{{"scenarios", three}};
    records.enginery(kVintra, "DynamicLight", {11}, scenarios);
    records.enginery(kKestra, "DynamicLight", {12}, scenarios);
    records.enginery(kDaliDimmer, "DynamicLight", {13}, scenarios);
    records.enginery(kRgbwaf, "DynamicLight", {14}, scenarios);
    records.enginery(kBare, "DynamicLight", {}, scenarios);
    records.enginery(kSingle, "DynamicLight", {}, QJsonObject{{"scenarios", QJsonArray{scenario(kOnly)}}});
    placeSpots({kVintra, kKestra, kDaliDimmer, kRgbwaf, kBare, kSingle}, kBare);
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        factory.add<RegistryTest::DaliLight>("JointDaliDmRlObject");
        factory.add<RegistryTest::DaliLight>("VintraDmRlObject");
    });
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));

    // The scene host's window has no bars container of its own: the bars open on the root UI.
    QVERIFY(openScene(true, false));
    QVERIFY(sceneBuilt(1, 1));
    for (int dev = kVintra; dev <= kLast; ++dev)
        QVERIFY2(dynamic(dev) && light(dev), qPrintable(QString::number(dev)));
    swapConfigurator();
}

void tst_DynamicLights::cleanupTestCase()
{
    closeScene();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_DynamicLights::init()
{
    resetLightingBar();
    for (int dev = kVintra; dev <= kLast; ++dev) {
        dynamic(dev)->setWorkState(WorkState::Normal);
        dynamic(dev)->setPressed(false);
        report(dev, true, 0);
        entity(dev)->setValid(Row::onState, true);
        entity(dev)->setValid(Row::indexState, true);
    }
    resetConfigurator();
    manager().clear();
    m_log.clear();
}

void tst_DynamicLights::cleanup()
{
    for (QQuickItem* item : scenesBars()) {
        QPointer<QQuickItem> bar(item);
        if (auto* modal = qobject_cast<E::ModalBar*>(item))
            emit modal->closed();
        QTRY_VERIFY(bar.isNull());
    }
    deleteLoggedBars();
}

// The program's row makes the control; it draws "S", takes clicks on "C" and "S", unshaded.
void tst_DynamicLights::madeByItsRow()
{
    QCOMPARE(QString::fromLatin1(control(kVintra)->metaObject()->className()),
             QStringLiteral("Vesk::Orvel::Engine::Controls::DynamicLightControl"));
    QCOMPARE(signaturesOf(*control(kBare), control(kBare)->renderSurfaceInds()), QStringList({"S"}));
    QCOMPARE(signaturesOf(*control(kBare), control(kBare)->clickSurfaceInds()), QStringList({"C", "S"}));
    QVERIFY(!control(kBare)->surface('S')->useLight);
    QVERIFY(!control(kBare)->popup());
}

void tst_DynamicLights::colours_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("invalidIndex");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("lit");

    QTest::newRow("on, first") << true << 0 << false << false << kScenarios[0].colour << true;
    QTest::newRow("on, last") << true << 4 << false << false << kScenarios[2].colour << true;
    QTest::newRow("off") << false << 2 << false << false << kScenarios[1].colour << false;
    QTest::newRow("on, pressed") << true << 2 << false << true << kScenarios[1].colour << true;
    // No scenario of that index: black, still at the on state's alpha.
    QTest::newRow("on, index of no scenario") << true << 3 << false << false << QColor(Qt::black) << true;
    QTest::newRow("off, index of no scenario") << false << 255 << false << false << QColor(Qt::black) << false;
    // The index's validity is not read: the stored index keeps its colour.
    QTest::newRow("on, index reported invalid") << true << 4 << true << false << kScenarios[2].colour << true;
}

// The spot takes the colour of the scenario the index names, exactly 0.99 opaque while on; the
// border shows the press. Whatever the blink time.
void tst_DynamicLights::colours()
{
    QFETCH(bool, on);
    QFETCH(int, index);
    QFETCH(bool, invalidIndex);
    QFETCH(bool, pressed);
    QFETCH(QColor, fill);
    QFETCH(bool, lit);

    const auto& skin = E::skinSettings()->lighting();
    report(kBare, on, index, invalidIndex);
    QCOMPARE(light(kBare)->index()->state() == Vesk::Orvel::StoreType::IsValid, !invalidIndex);
    QCOMPARE(int(light(kBare)->getIndex()), index);
    // The light as a whole counted valid, so that only the channels' own validity is in play.
    entity(kBare)->setValid(Row::indexState, true);
    QVERIFY(dynamic(kBare)->valid());
    control(kBare)->setPressed(pressed);
    for (qint64 t : {0, 700, 1499}) {
        dynamic(kBare)->repaintAt(t);
        const E::DadodSurface* s = control(kBare)->surface('S');
        QCOMPARE(s->fillColor.rgb(), fill.rgb());
        // The single-precision 0.99 as the colour's 16-bit alpha holds it.
        QCOMPARE(s->fillColor.alphaF(), lit ? QColor::fromRgbF(0, 0, 0, double(0.99f)).alphaF() : 0.0);
        QCOMPARE(s->edgeColor, pressed ? skin.dynamicLightBorderPressed : skin.dynamicLightBorder);
        QCOMPARE(double(s->edgeThickness),
                 pressed ? skin.dynamicLightBorderThicknessPressed : skin.dynamicLightBorderThickness);
    }
    QCOMPARE(C::DynamicLightControl::fillAlpha(true), 0.9900000095367432);
    QCOMPARE(C::DynamicLightControl::fillAlpha(false), 0.0);
    // The press over, the usual border comes back at the next repaint.
    control(kBare)->setPressed(false);
    dynamic(kBare)->repaintAt(0);
    QCOMPARE(control(kBare)->surface('S')->edgeColor, skin.dynamicLightBorder);
}

void tst_DynamicLights::blinkColours_data()
{
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<qint64>("t");

    for (qint64 t : {qint64(0), qint64(750), qint64(1499), qint64(2250)}) {
        QTest::addRow("invalid, t %lld", t) << true << t;
        QTest::addRow("another manager, t %lld", t) << false << t;
    }
}

// An invalid light, and one whose manager is not the one being configured, blink in this
// kind's look: the border fades in over 1.5 s.
void tst_DynamicLights::blinkColours()
{
    QFETCH(bool, invalid);
    QFETCH(qint64, t);

    if (invalid)
        entity(kVintra)->setValid(Row::onState, false);
    else
        dynamic(kVintra)->setWorkState(WorkState::OtherManager);
    QCOMPARE(dynamic(kVintra)->valid(), !invalid);
    dynamic(kVintra)->repaintAt(t);
    checkBlinkLook(control(kVintra)->surface('S'), t, dynamicKeys());
}

void tst_DynamicLights::designColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("look");

    QTest::newRow("Vintra dimmer, bound") << kVintra << true << "bound";
    QTest::newRow("Vintra dimmer, not bound") << kVintra << false << "unbound";
    QTest::newRow("Kestra DALI dimmer, bound") << kKestra << true << "bound";
    QTest::newRow("Kestra DALI dimmer, not bound") << kKestra << false << "unbound";
    QTest::newRow("DALI dimmer, bound") << kDaliDimmer << true << "unchanged";
    QTest::newRow("DALI RGBWAF, bound") << kRgbwaf << true << "unchanged";
    QTest::newRow("no providers") << kBare << true << "unchanged";
}

// Configuring the light's own manager: only a light on the dimmer types of its kind shows
// whether it is in the chosen group, in the dimmable lights' look with a transparent fill.
void tst_DynamicLights::designColours()
{
    QFETCH(int, devId);
    QFETCH(bool, member);
    QFETCH(QString, look);

    configureDaliGroup(kGroup);
    setGroupMembership(kGroup, member);
    E::DadodSurface* s = control(devId)->surface('S');
    const QColor marker = markSurface(s, 0.25f);
    dynamic(devId)->setWorkState(WorkState::OwnManager);
    QVERIFY(!dynamic(devId)->animated());
    dynamic(devId)->repaintAt(0);
    checkDesignLook(s, look, marker, 0.25f, dimmingKeys());
}

void tst_DynamicLights::gestures_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<QStringList>("others");

    const QStringList hold{"press", "release"};
    const QStringList longHold{"press", "long", "release"};
    QTest::newRow("hold") << 0 << true << hold << 1 << QStringList();
    QTest::newRow("hold to a long click") << 0 << true << longHold << 1 << QStringList();
    QTest::newRow("hold, invalid light") << 0 << false << longHold << 1 << QStringList();
    QTest::newRow("hold, moved") << 0 << true << QStringList{"press", "move", "release"} << 1 << QStringList();
    QTest::newRow("long click alone") << 0 << true << QStringList{"long", "release"} << 0 << QStringList();
    QTest::newRow("move and release") << 0 << true << QStringList{"move", "release"} << 0 << QStringList();
    QTest::newRow("hold, own manager") << 1 << true << longHold << 0 << QStringList{"inspector"};
    QTest::newRow("hold, another manager") << 2 << true << longHold << 0 << QStringList{"inspector"};
}

// The handlers the scene's input calls, in timeline order: a hold opens the scenes bar (even for
// an invalid light), with the light and the control, leaving highlight and camera as they are;
// a long click adds nothing, there is no slider. While configuring, a hold opens the inspector.
// Nothing is sent.
void tst_DynamicLights::gestures()
{
    QFETCH(int, work);
    QFETCH(bool, valid);
    QFETCH(QStringList, steps);
    QFETCH(int, barCount);
    QFETCH(QStringList, others);

    host()->logic()->zirCfg()->setLogged(work != 0);
    dynamic(kVintra)->setWorkState(WorkState::Enum(work));
    entity(kVintra)->setValid(Row::onState, valid);
    const QSet<qint32> highlighted{kKestra};
    m_scene->setHighlightControls(highlighted);
    const auto aspect = m_scene->arrangement().aspect;
    const QPoint point(300, 300);
    for (const QString& step : steps) {
        if (step == QLatin1String("press"))
            control(kVintra)->OnPressed(0, point);
        else if (step == QLatin1String("long"))
            control(kVintra)->OnLongClick(0, point);
        else if (step == QLatin1String("move"))
            control(kVintra)->OnMoved(point + QPoint(5, -40));
        else
            control(kVintra)->OnReleased();
        QVERIFY(!control(kVintra)->popup());
    }
    const QList<QQuickItem*> bars = scenesBars();
    QCOMPARE(bars.size(), barCount);
    for (QQuickItem* bar : bars) {
        QVERIFY(qobject_cast<E::ModalBar*>(bar));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->property("object").value<QObject*>(), entity(kVintra));
        QCOMPARE(bar->property("control").value<QObject*>(), control(kVintra));
    }
    QCOMPARE(m_log.kinds, others);
    if (!others.isEmpty())
        QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(kVintra)});
    QCOMPARE(m_scene->highlightControls(), highlighted);
    QVERIFY(!m_scene->animated());
    QCOMPARE(m_scene->arrangement().aspect, aspect);
    QCOMPARE(itemsOf(manager()), QStringList());
    m_scene->setHighlightControls({});
    host()->logic()->zirCfg()->setLogged(false);
}

void tst_DynamicLights::barTexts_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("invalidIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("glow");

    QTest::newRow("on, first") << true << 0 << false << kScenarios[0].name << kScenarios[0].colour;
    QTest::newRow("off, marked-up name") << false << 2 << false << kScenarios[1].name << kScenarios[1].colour;
    QTest::newRow("on, index of no scenario") << true << 3 << false << "" << QColor(Qt::black);
    QTest::newRow("on, index not valid") << true << 4 << true << "" << QColor(Qt::black);
}

// The glow shows the current scenario: its colour as r|g|b, its name as written, the index
// above; empty texts and a black glow without one. The texts are black on, white off.
void tst_DynamicLights::barTexts()
{
    QFETCH(bool, on);
    QFETCH(int, index);
    QFETCH(bool, invalidIndex);
    QFETCH(QString, name);
    QFETCH(QColor, glow);

    report(kBare, on, index, invalidIndex);
    E::ModalBar* bar = openBar(kBare);
    QVERIFY(bar);
    QQuickItem* colourText = visualChild(bar, QStringLiteral("colourText"));
    QQuickItem* nameText = visualChild(bar, QStringLiteral("nameText"));
    QQuickItem* indexText = visualChild(bar, QStringLiteral("indexText"));
    QVERIFY(colourText && nameText && indexText);
    const QString rgb = name.isEmpty() ? QString()
                                       : QStringLiteral("%1|%2|%3").arg(glow.red()).arg(glow.green()).arg(glow.blue());
    QCOMPARE(colourText->property("text").toString(), rgb);
    QCOMPARE(nameText->property("text").toString(), name);
    QCOMPARE(nameText->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(indexText->property("text").toString(), QString::number(index));
    const QColor ink = on ? QColor(Qt::black) : QColor(Qt::white);
    for (QQuickItem* text : {colourText, nameText, indexText})
        QCOMPARE(text->property("color").value<QColor>(), ink);
    QCOMPARE(visualChild(bar, QStringLiteral("glow"))->property("color").value<QColor>().rgb(), glow.rgb());
    // Stacked over the glow's centre, colour, then name, then index upwards.
    const QPointF centre = centreOf(colourText);
    const QPointF expected(bar->width() / 2, E::ui->c() * 5 + E::ui->i() * 4);
    QVERIFY2(std::abs(centre.x() - expected.x()) < 1.0 && std::abs(centre.y() - expected.y()) < 1.0,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    QVERIFY(nameText->y() + nameText->height() < colourText->y());
    QVERIFY(indexText->y() + indexText->height() < nameText->y());
}

void tst_DynamicLights::barRing_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("pick");
    QTest::addColumn<double>("markerRatio");

    // Disks by list position: left end, bottom, right end. The marker by the index value.
    QTest::newRow("index 0") << kBare << 0 << 0.0;
    QTest::newRow("index 2: marker at the right end, its disk at the bottom") << kBare << 1 << 1.0;
    QTest::newRow("index 4: twice round to the left end") << kBare << 2 << 2.0;
    // One scenario: nothing to divide by; disk and marker at the bottom.
    QTest::newRow("a single scenario") << kSingle << 0 << 0.5;
}

// The scenarios lie along the lower half of the ring by their list position; a click on one
// sends its index, and the marker goes, in 500 ms, where the reported index puts it.
void tst_DynamicLights::barRing()
{
    QFETCH(int, devId);
    QFETCH(int, pick);
    QFETCH(double, markerRatio);

    const bool single = devId == kSingle;
    report(devId, true, single ? 0 : 1);
    E::ModalBar* bar = openBar(devId);
    QVERIFY(bar);
    const int count = single ? 1 : 3;
    for (int k = 0; k < count; ++k) {
        QQuickItem* disk = visualChild(bar, QStringLiteral("scenario%1").arg(k));
        QVERIFY(disk);
        const QPointF want = onRing(bar, single ? 0.5 : double(k) / double(count - 1));
        const QPointF got = centreOf(disk);
        QVERIFY2(std::abs(got.x() - want.x()) < 1.0 && std::abs(got.y() - want.y()) < 1.0,
                 qPrintable(QStringLiteral("disk %1 at %2,%3, not %4,%5").arg(k).arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y())));
        const QColor colour = single ? kOnly.colour : kScenarios[k].colour;
        QCOMPARE(disk->property("color").value<QColor>().rgb(), colour.rgb());
    }
    QVERIFY(!visualChild(bar, QStringLiteral("scenario%1").arg(count)));

    const uint index = single ? kOnly.index : kScenarios[pick].index;
    clickItem(mainWindow(), visualChild(bar, QStringLiteral("scenario%1").arg(pick)));
    QCOMPARE(itemsOf(manager()), QStringList{QStringLiteral("%1 DynamicLight_ScenarioIndex %2").arg(devId).arg(index)});
    report(devId, true, int(index));
    QQuickItem* marker = visualChild(bar, QStringLiteral("marker"));
    QVERIFY(marker);
    const QPointF want = onRing(bar, markerRatio);
    QTRY_VERIFY2(!marker->property("moving").toBool() && std::abs(centreOf(marker).x() - want.x()) < 1.0
                     && std::abs(centreOf(marker).y() - want.y()) < 1.0,
                 qPrintable(QStringLiteral("marker at %1,%2, not %3,%4")
                                .arg(centreOf(marker).x()).arg(centreOf(marker).y()).arg(want.x()).arg(want.y())));
    QVERIFY(std::isfinite(marker->x()) && std::isfinite(marker->y()));
    QCOMPARE(visualChild(bar, QStringLiteral("nameText"))->property("text").toString(),
             QString::fromUtf8(single ? kOnly.name : kScenarios[pick].name));
}

void tst_DynamicLights::barCommands_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("reviewer");
    QTest::addColumn<QStringList>("sent");

    // switchOn(true) toggles the light alone.
    QTest::newRow("on/off, light on") << true << false
                                      << QStringList{QStringLiteral("%1 DynamicLight_On false").arg(kBare),
                                                     QStringLiteral("%1 DynamicLight_ScenarioIndex 4").arg(kBare)};
    QTest::newRow("on/off, light off") << false << false
                                       << QStringList{QStringLiteral("%1 DynamicLight_On true").arg(kBare),
                                                      QStringLiteral("%1 DynamicLight_ScenarioIndex 4").arg(kBare)};
    // A reviewer's clicks go to the light's own checks, which send nothing.
    QTest::newRow("reviewer") << true << true << QStringList();
}

// The on/off button and a scenario disk command the light through its checked commands.
void tst_DynamicLights::barCommands()
{
    QFETCH(bool, on);
    QFETCH(bool, reviewer);
    QFETCH(QStringList, sent);

    report(kBare, on, 0);
    if (reviewer) {
        setReviewer(kBare, true);
        QCOMPARE(entity(kBare)->absAccessRights(), AccessRights::Reviewer);
    }
    E::ModalBar* bar = openBar(kBare);
    QVERIFY(bar);
    manager().clear();
    clickItem(mainWindow(), visualChild(bar, QStringLiteral("onOffButton")));
    clickItem(mainWindow(), visualChild(bar, QStringLiteral("scenario2")));
    QCOMPARE(itemsOf(manager()), sent);
    if (reviewer)
        setReviewer(kBare, false);
}

// A bar whose light goes closes and goes with it.
void tst_DynamicLights::barOfGoneLight()
{
    BelvoTest::RecordingNavoManager standalone;
    QJsonArray three;
    for (const Scenario& s : kScenarios)
        three.append(scenario(s));
    LightTest::Device device;
    device.rec = LightTest::record(QStringLiteral("DynamicLight"), 90, QJsonObject{{"scenarios", three}});
    device.object = LightTest::build(*device.rec, &standalone);
    QVERIFY(device.object);
    QPointer<E::ModalBar> bar = rootUI()->createBar(QLatin1String(C::DynamicLightControl::kBar),
                                                    {{"object", QVariant::fromValue<QObject*>(device.object.get())}});
    QVERIFY(bar);
    bar->open();
    QCOMPARE(bar->property("count").toInt(), 3);
    device.object.reset();
    QTRY_VERIFY(bar.isNull());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_DynamicLights>(); },
        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_dynamiclights.moc"
