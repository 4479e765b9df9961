// The climate, safety, shading and door families' scene controls in the program as its executable
// composes it on the first built-in project: taps, holds and drags through the real input area,
// the twins' answers, the bars they open. Two parts, one program start each: the default item
// packets, and the demo's first-generation blinds with text packets off.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/climate/live/FanObject.h"
#include "entities/core/project/Project.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/session/LNavoUISession.h"
#include "history/chart/ChartAssistant.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/views/charts/ChartView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// The slots of the part that runs with text packets off in the demo: the first-generation blinds.
const char* const kLegacySlots[] = {"blindDragOpensAndTapStops", "mechanicsBarStopsItsGroup"};

bool legacyPart(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* slot : kLegacySlots) {
            if (std::strcmp(argv[i], slot) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_FamiliesRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- part "items": climate --
    void climateFanSwitchesThroughItsTwin();
    void climateSensorOpensTheGraphBar();

    // -- part "items": alarm --
    void intruderOpensThePad();
    void smokeDetectorPulsesWhenTriggered();

    // -- part "legacy": first-generation shading --
    void blindDragOpensAndTapStops();
    void mechanicsBarStopsItsGroup();
};

void tst_FamiliesRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// ---- climate ----

namespace {

// Office 101 of the demo (location and model 3), its fan, temperature sensor and subsystem.
constexpr int kClimateOffice = 3;
constexpr int kClimateFan = 23;
constexpr int kClimateSensor = 25;

E::DuvovodazState* climateBarState()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Climate)];
}

E::DadodModel* climateOfficeModel(const E::Dadod& scene)
{
    for (const auto& m : scene.models()) {
        if (m->id() == kClimateOffice)
            return m.get();
    }
    return nullptr;
}

// Where the middle of the device's symbol lands in the window; outside it when there is none.
QPoint climateSymbolPoint(const E::Dadod& scene, int devId)
{
    const E::DadodControl* control = scene.findControl(kClimateOffice, devId);
    const E::DadodSurface* symbol = control ? control->surface('S') : nullptr;
    const E::DadodModel* model = climateOfficeModel(scene);
    return symbol && model ? BelvoTest::toWindow(scene, *model, BelvoTest::onSurface(*symbol)) : QPoint(-1, -1);
}

void climateTap(const QPoint& point)
{
    static QTouchDevice* const finger = QTest::createTouchDevice();
    BelvoTest::Finger touch(window(), finger, point);
}

// The office shown with the climate bar full page, its devices faded in; gives back what it
// changed when it goes.
class ClimateOfficeShown
{
public:
    ClimateOfficeShown()
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_location(host()->rootUI()->currentLocId())
        , m_state(climateBarState()->state())
    {
    }
    ~ClimateOfficeShown()
    {
        climateBarState()->changeState(m_state);
        if (m_scene && m_location != kClimateOffice) {
            host()->rootUI()->setCurrentLocId(m_location);
            BelvoTest::settledAt(*m_scene, m_location, kWait);
        }
    }
    // False when the scene never comes to rest in the office with the devices shown.
    bool show(std::initializer_list<int> devices)
    {
        if (!m_scene || !QTest::qWaitFor([&] { return climateOfficeModel(*m_scene) != nullptr; }, kWait))
            return false;
        host()->rootUI()->setCurrentLocId(kClimateOffice);
        if (!BelvoTest::settledAt(*m_scene, kClimateOffice, kWait))
            return false;
        climateBarState()->changeState(E::DuvovodazState::MONOPOLY);
        return QTest::qWaitFor(
            [&] {
                for (int dev : devices) {
                    const E::DadodControl* control = m_scene->findControl(kClimateOffice, dev);
                    if (!control || control->opacity() < 1.0f || !window()->contentItem()->contains(
                                                                     climateSymbolPoint(*m_scene, dev)))
                        return false;
                }
                return !m_scene->animated();
            },
            kWait);
    }
    E::Dadod* scene() const { return m_scene; }

private:
    QPointer<E::Dadod> m_scene;
    int m_location;
    E::DuvovodazState::Enum m_state;
};

QList<E::ModalBar*> climateGraphBars()
{
    QList<E::ModalBar*> bars;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (auto* bar = qobject_cast<E::ModalBar*>(item); bar && bar->objectName() == QLatin1String("dynamicGraphsBar"))
            bars << bar;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(window()->contentItem());
    return bars;
}

} // namespace

// With the climate bar full page the fan is drawn in the climate colour while on, outlined only
// while off; a tap switches it through its twin, a second tap back.
void tst_FamiliesRun::climateFanSwitchesThroughItsTwin()
{
    ClimateOfficeShown office;
    QVERIFY(office.show({kClimateFan}));
    E::Dadod* scene = office.scene();
    auto* fan = qobject_cast<C::FanControl*>(scene->findControl(kClimateOffice, kClimateFan));
    QVERIFY(fan);
    Vesk::Orvel::IStoredChannelProp* on = fan->object()->on();
    QTRY_VERIFY_WITH_TIMEOUT(fan->valid(), kWait);
    const QColor main = host()->skin()->climate().main;
    const bool wasOn = on->value().toBool();
    const QPoint point = climateSymbolPoint(*scene, kClimateFan);

    for (bool expectOn : {!wasOn, wasOn}) {
        climateTap(point);
        QTRY_COMPARE_WITH_TIMEOUT(on->value().toBool(), expectOn, kWait);
        const E::DadodSurface* symbol = fan->surface('S');
        QTRY_COMPARE_WITH_TIMEOUT(symbol->fillColor, expectOn ? main : QColor(Qt::transparent), kWait);
        QCOMPARE(symbol->edgeColor, main);
    }
}

// A tap on the sensor opens the temperature graph bar of the office's climate: the average, then
// the sensors, the tapped one's graph on in row 1.
void tst_FamiliesRun::climateSensorOpensTheGraphBar()
{
    ClimateOfficeShown office;
    QVERIFY(office.show({kClimateSensor}));
    QVERIFY(climateGraphBars().isEmpty());
    climateTap(climateSymbolPoint(*office.scene(), kClimateSensor));
    QTRY_COMPARE_WITH_TIMEOUT(climateGraphBars().size(), 1, kWait);
    QPointer<E::ModalBar> bar = climateGraphBars().first();
    auto* chart = qobject_cast<E::Charts::ChartView*>(bar->property("chart").value<QObject*>());
    QVERIFY(chart);
    QTRY_VERIFY_WITH_TIMEOUT(chart->assistants().size() >= 2, kWait);
    const QList<L::Entities::ChartAssistant*> owners = chart->assistants();
    const L::Entities::EngineryShell* sensor = office.scene()->findControl(kClimateOffice, kClimateSensor)->entity();
    QCOMPARE(owners[1]->name(), sensor->projectName());
    QTRY_VERIFY_WITH_TIMEOUT(owners[1]->show(), kWait);
    QVERIFY(!owners[0]->show());
    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(!bar, kWait);
}

// ---- alarm ----

void tst_FamiliesRun::intruderOpensThePad()
{
    QSKIP("alarm: not built yet");
}

void tst_FamiliesRun::smokeDetectorPulsesWhenTriggered()
{
    QSKIP("alarm: not built yet");
}

// ---- first-generation shading ----

void tst_FamiliesRun::blindDragOpensAndTapStops()
{
    QSKIP("shading: not built yet");
}

void tst_FamiliesRun::mechanicsBarStopsItsGroup()
{
    QSKIP("shading: not built yet");
}

int main(int argc, char** argv)
{
    const bool legacy = legacyPart(argc, argv);
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_FamiliesRun>(); },
                                  [legacy](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                      if (legacy)
                                          settings.setValue(QStringLiteral("useJSONPacketsInDemo"), false);
                                  });
}

#include "tst_familiesrun.moc"
