// The 1D page in one run of the real application object with the program's engine host, the
// demo project, the lighting family's live light and the demo's own twins: reached
// from the navigation bar, its header, status row, panels, exclusive page and footer, the
// controls of a panel on the light, and the ways back to the scene and on to the door screen.
#include "ui/shell/interface1d/OneDRun.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/base/StatusControlMakers.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/RootUIControl.h"
#include "support/Shots.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using T = Vesk::Orvel::Zir::DuvovodazType;
using Vesk::Orvel::System::CoreOptions;
using namespace OneDTest;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Classic/Common/Interface1D/main.qml"));
const QUrl kKorv(QStringLiteral("qrc:/Classic/Common/KorvCity/main.qml"));
const QString kPanel = QStringLiteral("qrc:/interface1dtest/TestPanel.qml");
const QString kMonopoly = QStringLiteral("qrc:/interface1dtest/TestMonopoly.qml");
// The demo's office with the desk lamp, its lighting, climate, shading and generics subsystems and
// two sensors, the dashboard and the portal in its status row.
constexpr int kOffice = 3;
constexpr int kLight = 2;

// A status control that counts the clicks the row hands it.
class CountingControl : public E::StatusControl
{
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void clicked() { ++clicks; }
};

QQuickItem* panel(const char* slot)
{
    QQuickItem* loader = item(slot, page());
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

L::Entities::Project* project()
{
    return host()->rootUI()->project();
}

} // namespace

class tst_Interface1D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toOneD();
    void header();
    void statusRow();
    void panels_data();
    void panels();
    void exclusivePage_data();
    void exclusivePage();
    void panelRights_data();
    void panelRights();
    void lightSwitch();
    void slider();
    void comboAndDialog();
    void backAndKorv();

private:
    QPointer<QQuickItem> m_controls;
};

void tst_Interface1D::initTestCase()
{
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                 && !host()->logic()->isDispatching() && project(),
                             30000);
    host()->rootUI()->setCurrentLocId(kOffice);
    // Whatever the start left open goes, so that clicks reach the frame.
    QObject* bars = qvariant_cast<QObject*>(host()->rootContext()->contextProperty("dynBarsContainer"));
    QMetaObject::invokeMethod(bars, "closeAllBars");
    QTRY_VERIFY(!qvariant_cast<QQuickItem*>(bars->property("shownBar")));
    QTRY_COMPARE(item("blur")->property("radius").toReal(), 0.0);
}

void tst_Interface1D::toOneD()
{
    options()->setEnableSwitchTo1D(true);
    QVERIFY(options()->start3D());
    QTRY_VERIFY(item("to1DButton") && item("to1DButton")->isVisible());
    click(item("to1DButton"));
    QTRY_VERIFY(!options()->start3D());
    QTRY_COMPARE(item("interfaceLoader")->property("source").toUrl(), kPage);
    QTRY_VERIFY(page());
    QCOMPARE(page()->objectName(), QStringLiteral("interface1D"));
    // The page covers the scene.
    QCOMPARE(BelvoShellTest::sceneRect(page()).size(), BelvoShellTest::sceneRect(item("Dadod")).size());
    // Its panels are the ones the families registered with their controls, climate and lighting
    // first: so far the lighting family's and the meeting rooms'.
    QStringList registered;
    for (T::Enum type : {T::Climate, T::Lighting, T::Shading, T::Coworking})
        registered << E::panel1DSource(type).toString();
    QCOMPARE(registered.filter(QStringLiteral("qrc:/")).size(), 2);
    QVERIFY(!registered.at(1).isEmpty());
    QVERIFY(!registered.at(3).isEmpty());
    QCOMPARE(qvariant_cast<QJSValue>(page()->property("panelUrls")).toVariant().toStringList(), registered);
}

void tst_Interface1D::header()
{
    QVERIFY(page());
    QObject* clock = page()->findChild<QObject*>(QStringLiteral("clockTimer"));
    QVERIFY(clock);
    QCOMPARE(clock->property("interval").toInt(), 1000);
    clock->setProperty("running", false);
    page()->setProperty("now", QDateTime(QDate(2026, 3, 5), QTime(7, 9, 41)));
    QCOMPARE(item("time1D", page())->property("text").toString(), QStringLiteral("07:09"));
    QCOMPARE(item("date1D", page())->property("text").toString(), QStringLiteral("05.03.2026"));
    // The time is centred in the header.
    const QRectF time = BelvoShellTest::sceneRect(item("time1D", page()));
    const QRectF bar = BelvoShellTest::sceneRect(item("header1D", page()));
    QVERIFY(qAbs(time.center().x() - bar.center().x()) <= 1);
    QCOMPARE(bar.height(), qml("ui.c * 1.5 + ui.i").toReal());
    // The 3D mark follows the option that allows the switch.
    QVERIFY(item("goto3D", page())->isVisible());
    // The 1D's own marks load from beside its components.
    QCOMPARE(item("goto3D", page())->property("status").toInt(), 1);
    options()->setEnableSwitchTo1D(false);
    QVERIFY(!item("goto3D", page())->isVisible());
    options()->setEnableSwitchTo1D(true);
    // The brand logo at the right of the footer.
    QQuickItem* brand = item("brandLogo", page());
    QCOMPARE(brand->height(), c() / 2);
    QCOMPARE(brand->width(), c() / 2 * 8.3125);
}

void tst_Interface1D::statusRow()
{
    L::Entities::ILocation* office = project()->location(kOffice);
    QVERIFY(office);
    const std::vector<E::StatusControl*> controls = office->engineries();
    QCOMPARE(int(controls.size()), 4);
    QQuickItem* row = item("statusRow1D", page());
    QTRY_VERIFY(row->isVisible());
    QCOMPARE(row->height(), 2 * c());
    const QList<QQuickItem*> buttons = shownNamed("statusButton1D", page());
    QCOMPARE(buttons.size(), 4);
    // Four shares of the row after the three gaps between them.
    const qreal share = qMax((row->width() - 3 * c() / 2) / 4, 3 * c());
    for (QQuickItem* button : buttons)
        QCOMPARE(button->width(), share);

    auto* first = qobject_cast<CountingControl*>(controls.front());
    QVERIFY(first);
    first->setActive(true);
    QQuickItem* firstButton = nullptr;
    for (QQuickItem* button : buttons)
        if (button->property("control").value<QObject*>() == first)
            firstButton = button;
    QVERIFY(firstButton);
    QQuickItem* icon = item("statusIcon1D", firstButton);
    const QColor highlight = qml("Skin.buttonBlackBorderHighLight").value<QColor>();
    QTRY_VERIFY(pixelsNear(window()->grabWindow(), BelvoShellTest::sceneRect(icon), highlight) > 10);
    first->setActive(false);
    QTRY_COMPARE(pixelsNear(window()->grabWindow(), BelvoShellTest::sceneRect(icon), highlight), 0);
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("interface1d-status.png")));
    QVERIFY(pixelsNear(picture, BelvoShellTest::sceneRect(icon), Qt::white) > 10);

    click(firstButton);
    QTRY_COMPARE(first->clicks, 1);
}

void tst_Interface1D::panels_data()
{
    QTest::addColumn<int>("climateKind");   // the type the panel of the climate place stands for
    QTest::addColumn<bool>("climateShown");
    QTest::newRow("no subsystem of its kind: lighting alone") << int(T::Water) << false;
    QTest::newRow("two panels side by side") << int(T::Lighting) << true;
    QTest::newRow("the office's climate beside its lighting") << int(T::Climate) << true;
}

void tst_Interface1D::panels()
{
    QFETCH(int, climateKind);
    QFETCH(bool, climateShown);
    page()->setProperty("panelUrls", QStringList{kPanel, kPanel, kPanel, kPanel});
    QTRY_VERIFY(panel("climatePanel") && panel("lightingPanel") && panel("shadingPanel") && panel("coworkingPanel"));
    panel("climatePanel")->setProperty("kind", climateKind);
    panel("lightingPanel")->setProperty("kind", int(T::Lighting));
    panel("shadingPanel")->setProperty("kind", int(T::Shading));
    panel("coworkingPanel")->setProperty("kind", int(T::Coworking));

    QQuickItem* climate = item("climatePanel", page());
    QQuickItem* lighting = item("lightingPanel", page());
    QQuickItem* column = item("panels1D", page());
    QTRY_COMPARE(climate->isVisible(), climateShown);
    QVERIFY(lighting->isVisible());
    // The office's shades have their subsystem, the meeting-room panel has none.
    QVERIFY(item("shadingPanel", page())->isVisible());
    QVERIFY(!item("coworkingPanel", page())->isVisible());
    const QRectF area = BelvoShellTest::sceneRect(column);
    const qreal spacing = 0.4 * c();
    const qreal half = (area.width() - spacing) / 2;
    QCOMPARE(lighting->width(), half);
    QCOMPARE(panel("lightingPanel")->height(), 6 * c());
    QTRY_COMPARE(BelvoShellTest::sceneRect(lighting).left(), climateShown ? area.left() + half + spacing : area.left());
    const QRectF light = BelvoShellTest::sceneRect(lighting);
    QCOMPARE(light.top(), area.top());
    // The panels start 0.6 cells under the status row.
    QCOMPARE(area.top(), BelvoShellTest::sceneRect(item("statusRow1D", page())).bottom() + 0.6 * c());
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("interface1d-panels-%1.png").arg(climateShown ? "pair" : "alone")));
    // The card's colour.
    QVERIFY(BelvoShellTest::near(picture.pixelColor((light.topLeft() + QPointF(c(), 5 * c())).toPoint()),
                                 QColor("#1B1C20"), 4));
    // The header names the subsystem from the language pack.
    QCOMPARE(item("subjName", panel("lightingPanel"))->property("text").toString(), QStringLiteral("Lighting"));
}

void tst_Interface1D::exclusivePage_data()
{
    QTest::addColumn<bool>("forceCoworking");
    QTest::addColumn<bool>("enableMonopoly");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("shownType");   // -1: the panels
    QTest::addColumn<bool>("footer");
    QTest::newRow("nothing chosen") << false << true << -1 << -1 << true;
    QTest::newRow("lighting chosen") << false << true << int(T::Lighting) << int(T::Lighting) << true;
    QTest::newRow("exclusive pages off") << false << false << int(T::Lighting) << -1 << false;
    QTest::newRow("forced meeting rooms") << true << true << int(T::Lighting) << int(T::Coworking) << false;
    QTest::newRow("forced, exclusive off") << true << false << -1 << int(T::Coworking) << false;
}

void tst_Interface1D::exclusivePage()
{
    QFETCH(bool, forceCoworking);
    QFETCH(bool, enableMonopoly);
    QFETCH(int, selected);
    QFETCH(int, shownType);
    QFETCH(bool, footer);
    page()->setProperty("panelUrls", QStringList{kPanel, kPanel, kPanel, kPanel});
    QTRY_VERIFY(panel("coworkingPanel"));
    panel("climatePanel")->setProperty("kind", int(T::Climate));
    panel("lightingPanel")->setProperty("kind", int(T::Lighting));
    panel("coworkingPanel")->setProperty("kind", int(T::Coworking));
    for (const char* slot : {"lightingPanel", "coworkingPanel"})
        panel(slot)->setProperty("monopoly", QUrl(kMonopoly));

    options()->setP1DforceCoworking(forceCoworking);
    options()->setP1DEnableMonopoly(enableMonopoly);
    page()->setProperty("selected", selected);
    QQuickItem* loader = item("monopolyLoader", page());
    if (shownType < 0) {
        QTRY_VERIFY(!loader->property("item").value<QQuickItem*>());
        QVERIFY(item("panels1D", page())->isVisible());
    } else {
        QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
        auto* shown = loader->property("item").value<QQuickItem*>();
        QCOMPARE(shown->objectName(), QStringLiteral("testMonopoly"));
        QCOMPARE(shown->property("subjData").value<QObject*>()->property("type").toInt(), shownType);
        QVERIFY(!item("panels1D", page())->isVisible());
        // An exclusive page always lets the controls work.
        QVERIFY(item("panelContent", shown)->isEnabled());
    }
    QCOMPARE(item("footerButtons", page())->isVisible(), footer);
    if (footer) {
        // One button for each subsystem of the office: its climate, its lighting and its shades.
        const QList<QQuickItem*> buttons = shownNamed("footerButton", page());
        QCOMPARE(buttons.size(), 3);
        QQuickItem* lightingButton = nullptr;
        for (QQuickItem* button : buttons) {
            QCOMPARE(button->width(), 1.3 * c());
            const QObject* shown = button->property("panel").value<QObject*>();
            if (shown && shown->property("subjData").value<QObject*>()->property("type").toInt() == int(T::Lighting))
                lightingButton = button;
        }
        QVERIFY(lightingButton);
        if (shownType < 0) {
            // A click on the footer chooses the page; its close mark goes back.
            click(lightingButton);
            QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
            QImage picture = window()->grabWindow();
            QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("interface1d-monopoly.png")));
            const QRectF button = BelvoShellTest::sceneRect(lightingButton);
            QVERIFY(BelvoShellTest::near(picture.pixelColor((button.topLeft() + QPointF(2, button.height() / 2)).toPoint()),
                                         QColor("#FFD700"), 8));
            QQuickItem* close = item("monopolyClose", loader->property("item").value<QQuickItem*>());
            QCOMPARE(close->property("status").toInt(), 1);
            QVERIFY(pixelsNear(picture, BelvoShellTest::sceneRect(close), Qt::white) > 10);
            click(close);
            QTRY_VERIFY(!loader->property("item").value<QQuickItem*>());
            QCOMPARE(page()->property("selected").toInt(), -1);
        }
    }
    options()->setP1DforceCoworking(false);
    options()->setP1DEnableMonopoly(true);
    page()->setProperty("selected", -1);
}

void tst_Interface1D::panelRights_data()
{
    using R = Vesk::Orvel::Auth::AccessRights;
    QTest::addColumn<int>("rights");   // -1: none installed, the demo's full rights
    QTest::addColumn<bool>("inner");
    QTest::newRow("full rights") << -1 << true;
    QTest::newRow("editor") << int(R::Editor) << true;
    QTest::newRow("reviewer") << int(R::Reviewer) << false;
    QTest::newRow("limited details") << int(R::LimitedDetails) << false;
    QTest::newRow("not granted") << int(R::None) << false;
}

void tst_Interface1D::panelRights()
{
    QFETCH(int, rights);
    QFETCH(bool, inner);
    QQuickItem* lighting = panel("lightingPanel");
    QVERIFY(lighting);
    auto* shell = qobject_cast<L::Entities::DuvovodazShell*>(lighting->property("subgShell").value<QObject*>());
    QVERIFY(shell);
    QCOMPARE(shell, project()->location(kOffice)->duvovodazByType(int(T::Lighting)));
    // The subsystem's right as the session installs a signed-in user's: by (location, id).
    Vesk::Orvel::Synchronizer::INavoManager* manager = shell->navoManager();
    QVERIFY(manager);
    // Back to the demo's full rights, whatever the checks find.
    const auto release = [shell, manager] {
        manager->releaseAR();
        shell->invalidateAccessRights(true);
    };
    auto restore = qScopeGuard(release);
    if (rights >= 0) {
        Vesk::Orvel::Synchronizer::INavoManager::PairRights map;
        if (rights != int(Vesk::Orvel::Auth::AccessRights::None))
            map.insert(qMakePair(kOffice, shell->devId()), Vesk::Orvel::Auth::AccessRights::Enum(rights));
        manager->initAR(std::move(map));
        shell->invalidateAccessRights(true);
    }
    QCOMPARE(int(shell->accessRights()), rights < 0 ? int(Vesk::Orvel::Auth::AccessRights::Editor) : rights);
    QQuickItem* content = item("panelContent", lighting);
    QCOMPARE(lighting->property("accessRights").toInt(), int(shell->accessRights()));
    QCOMPARE(lighting->property("allowInnerControls").toBool(), inner);
    QCOMPARE(content->isEnabled(), inner);
    QCOMPARE(content->opacity(), inner ? 1.0 : 0.3);
    // The panel and its header stay; its controls show through at 0.3 over the card.
    QVERIFY(lighting->isVisible());
    QVERIFY(item("subjHeader", lighting)->isVisible());
    QQuickItem* sw = item("lightSwitch", lighting);
    QVERIFY(!sw->property("isOn").toBool());
    const QPoint onTrack = BelvoShellTest::sceneRect(sw).topLeft().toPoint() + QPoint(sw->width() / 2, 3);
    const QColor track("#505561");
    const QColor expected = inner ? track : BelvoShellTest::over(QColor(track.red(), track.green(), track.blue(), 77), QColor("#1B1C20"));
    QImage picture;
    QTRY_VERIFY2(BelvoShellTest::near((picture = window()->grabWindow()).pixelColor(onTrack), expected, 6),
                 qPrintable(BelvoShellTest::describe(picture.pixelColor(onTrack), expected)));
    if (!inner && rights == int(Vesk::Orvel::Auth::AccessRights::Reviewer))
        QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("interface1d-reviewer.png")));

    restore.dismiss();
    release();
    QCOMPARE(shell->accessRights(), Vesk::Orvel::Auth::AccessRights::Editor);
    QTRY_COMPARE(content->opacity(), 1.0);
    QVERIFY(content->isEnabled());
    // Without the subsystem the panel is not there.
    lighting->setProperty("kind", int(T::Water));
    QVERIFY(!lighting->property("subgShell").value<QObject*>());
    QVERIFY(!lighting->isVisible());
    QCOMPARE(lighting->property("accessRights").toInt(), int(Vesk::Orvel::Auth::AccessRights::None));
    lighting->setProperty("kind", int(T::Lighting));
    QVERIFY(lighting->isVisible());
}

void tst_Interface1D::lightSwitch()
{
    QPointer<L::Entities::EngineryObject> light = host()->logic()->entities()->getEnginery(kLight).data();
    QVERIFY(light);
    QCOMPARE(QLatin1String(light->metaObject()->className()), QLatin1String("Vesk::Orvel::Logic::Entities::DimmingLightObject"));
    QQuickItem* lighting = panel("lightingPanel");
    // The controls work here whatever the demo user may do.
    lighting->setProperty("allowInnerControls", true);
    QQuickItem* sw = item("lightSwitch", lighting);
    // A mouse area's own "enabled" says whether it takes clicks.
    QVERIFY(!sw->property("enabled").toBool());
    lighting->setProperty("light", QVariant::fromValue<QObject*>(light.data()));
    auto* on = light->property("on").value<QObject*>();
    QVERIFY(on);
    // The switch shows the twin's state, whichever the demo twin starts in; from off on.
    QTRY_VERIFY_WITH_TIMEOUT(sw->property("enabled").toBool(), 10000);
    QCOMPARE(sw->property("isOn").toBool(), on->property("value").toBool());
    if (sw->property("isOn").toBool()) {
        click(sw);
        QTRY_VERIFY_WITH_TIMEOUT(!sw->property("isOn").toBool() && sw->property("enabled").toBool(), 10000);
    }
    QImage off = window()->grabWindow();
    QVERIFY(BelvoShellTest::near(off.pixelColor(BelvoShellTest::sceneRect(sw).topLeft().toPoint() + QPoint(sw->width() / 2, 3)),
                                 QColor("#505561"), 6));
    QSignalSpy clicked(sw, SIGNAL(clicked(QQuickMouseEvent*)));
    QSignalSpy updated(on, SIGNAL(updated()));
    click(sw);
    QCOMPARE(clicked.count(), 1);
    // Disabled while the command is pending, then on with the twin's state.
    QTRY_VERIFY2_WITH_TIMEOUT(sw->property("isOn").toBool() && sw->property("enabled").toBool(),
                              qPrintable(QStringLiteral("value %1, state %2, updates %3")
                                             .arg(on->property("value").toString())
                                             .arg(on->property("state").toInt())
                                             .arg(updated.count())),
                              10000);
    QCOMPARE(on->property("value").toBool(), true);
    QImage onPicture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(onPicture, QStringLiteral("interface1d-switch.png")));
    QVERIFY(BelvoShellTest::near(onPicture.pixelColor(BelvoShellTest::sceneRect(sw).topLeft().toPoint()
                                                      + QPoint(sw->width() / 2, 3)),
                                 Qt::white, 6));
    click(sw);
    QTRY_VERIFY_WITH_TIMEOUT(!sw->property("isOn").toBool() && sw->property("enabled").toBool(), 10000);
}

void tst_Interface1D::slider()
{
    QQuickItem* level = item("lightLevel", panel("lightingPanel"));
    QVERIFY(level);
    QTRY_VERIFY_WITH_TIMEOUT(level->property("enabled").toBool(), 10000);
    level->setProperty("current", 51);
    QCOMPARE(item("sliderPercent", level)->property("text").toString(), QStringLiteral("20.0"));
    // Held at 40 % of its width, the finger's position rounded up to the next step.
    const QRectF r = BelvoShellTest::sceneRect(level);
    const QPoint at = (r.topLeft() + QPointF(r.width() * 0.4 + 0.5, r.height() / 2)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, at);
    // The button goes up again whatever the checks below find.
    bool up = false;
    auto release = qScopeGuard([&] {
        if (!up)
            QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    });
    QTRY_VERIFY(level->property("pressed").toBool());
    const qreal x = (at.x() - r.left()) / r.width();
    QCOMPARE(level->property("visualValue").toReal(), std::ceil(255 * x));
    QCOMPARE(item("fill", level)->width(), r.width() * x);
    up = true;
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(level->property("current").toReal(), std::ceil(255 * x));
}

void tst_Interface1D::comboAndDialog()
{
    QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/interface1dtest/Controls.qml")));
    m_controls = qobject_cast<QQuickItem*>(component.create(qmlContext(page())));
    QVERIFY2(m_controls, qPrintable(component.errorString()));
    m_controls->setParentItem(page());
    QQuickItem* combo = item("combo", m_controls);
    QVariantList entries;
    for (int n = 0; n < 14; ++n)
        entries << QVariantMap{{"text", QStringLiteral("<i>v%1</i>").arg(n)}, {"value", n * 10}, {"enabled", n != 2}};
    combo->setProperty("model", entries);
    QCOMPARE(item("comboValue", combo)->property("text").toString(), QStringLiteral("<i>v0</i>"));
    QSignalSpy opened(combo, SIGNAL(opened()));
    click(combo);
    QCOMPARE(opened.count(), 1);
    QQuickItem* list = nullptr;
    QTRY_VERIFY((list = item("comboList")));
    // At most ten cells high, just under the field and as wide.
    QCOMPARE(list->height(), 10 * c());
    QCOMPARE(list->width(), combo->width());
    QCOMPARE(BelvoShellTest::sceneRect(list).top(), BelvoShellTest::sceneRect(combo).bottom() + qml("ui.i").toReal());
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("interface1d-combo.png")));
    QList<QQuickItem*> rows = shownNamed("comboEntry", list);
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QVERIFY(rows.size() >= 3);
    // A disabled value takes no click; the list stays.
    click(rows.at(2));
    QCOMPARE(combo->property("current").toInt(), 0);
    QVERIFY(item("comboList"));
    click(rows.at(1));
    QTRY_VERIFY(!item("comboList"));
    QCOMPARE(combo->property("current").toInt(), 1);
    QCOMPARE(combo->property("currentVal").toInt(), 10);
    // A tap outside takes the list away without a choice.
    click(combo);
    QTRY_VERIFY(item("comboList"));
    clickAt(BelvoShellTest::sceneRect(page()).bottomRight() - QPointF(c(), 4 * c()));
    QTRY_VERIFY(!item("comboList"));
    QCOMPARE(combo->property("current").toInt(), 1);

    // The dialog: a tap on its card stays, one outside destroys it.
    QQuickItem* dialog = nullptr;
    QVariant made;
    QMetaObject::invokeMethod(m_controls, "openDialog", Q_RETURN_ARG(QVariant, made));
    QTRY_VERIFY((dialog = item("confirm")));
    QPointer<QQuickItem> guard = dialog;
    QCOMPARE(item("confirmMessage", dialog)->property("text").toString(), QStringLiteral("<b>Saved</b>"));
    QSignalSpy done(dialog, SIGNAL(done()));
    click(item("confirmOk", dialog));
    QCOMPARE(done.count(), 1);
    QVERIFY(guard);
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("interface1d-dialog.png")));
    QVERIFY(BelvoShellTest::near(picture.pixelColor(5, 5), BelvoShellTest::over(QColor("#E31B1B1D"), Qt::black), 8));
    QQuickItem* mark = item("closeMark", dialog);
    QCOMPARE(mark->property("status").toInt(), 1);
    QCOMPARE(mark->width(), 2 * c());
    QVERIFY(pixelsNear(picture, BelvoShellTest::sceneRect(mark), Qt::white) > 10);
    clickAt(QPointF(5, 5));
    QTRY_VERIFY(!guard);
    delete m_controls;
}

void tst_Interface1D::backAndKorv()
{
    // The door screen takes the place of the page while its option is set.
    options()->setKorvCity(true);
    QTRY_COMPARE(item("interfaceLoader")->property("source").toUrl(), kKorv);
    QTRY_VERIFY(page() && page()->objectName() == QLatin1String("korvCity"));
    options()->setKorvCity(false);
    QTRY_COMPARE(item("interfaceLoader")->property("source").toUrl(), kPage);
    QTRY_VERIFY(page() && page()->objectName() == QLatin1String("interface1D"));
    // The 3D mark returns to the scene; the page and its timers go.
    QPointer<QObject> clock = page()->findChild<QObject*>(QStringLiteral("clockTimer"));
    click(item("goto3D", page()));
    QTRY_VERIFY(options()->start3D());
    QTRY_VERIFY(!page());
    QTRY_VERIFY(!clock);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        windowed();
        // Every entity of a status row gets a counting control. Set after the composition, whose
        // scenario maker it replaces; tried first, it takes the portal and the dashboard too.
        L::Entities::setStatusControlMaker(L::Entities::StatusControlKind::Scenario, [](QObject* entity) {
            auto* control = new CountingControl;
            control->setLogo(QStringLiteral("StatusBarIco03.svg"));
            control->setLabel(entity ? entity->objectName() : QString());
            return control;
        });
    };
    return runOneDTest<tst_Interface1D>(argc, argv, setup);
}

#include "tst_interface1d.moc"
