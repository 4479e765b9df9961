// The generic devices' scene controls in the program's engine host: on a real scene over the real
// generic entities (and one ventilation unit holding a generic member) of a small project on the
// recording session manager. The colour rules as one table, the button's taps and looks at given
// blink times, the editor's, indicator's and portal's taps, the full-screen property and the
// unit's branch to it, the dashboard's opening (a captured URL handler, fixture pages in the
// session folder; the web view's own cases are in tst_dashboardweb), the regulator's and selector's
// gestures with what they send, and the popup of a control that goes during a hold.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/controls/lighting/support/LightItems.h"

#include "entities/generic/GenericFixture.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/generic/GenericEntities.h"
#include "entities/ventilation/VentilationEntities.h"
#include "packets/classid/ClassId.h"
#include "packets/items/ActionMode.h"
#include "ui/controls/air/AirControls.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/generic/ButtonControl.h"
#include "ui/controls/generic/DashboardControl.h"
#include "ui/controls/generic/EditorControl.h"
#include "ui/controls/generic/GenericControls.h"
#include "ui/controls/generic/IndicatorControl.h"
#include "ui/controls/generic/PortalControl.h"
#include "ui/controls/generic/RegulatorControl.h"
#include "ui/controls/generic/SelectorControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using namespace BelvoSceneTest;

namespace {

// Project id that initTestCase() gives to showInSession(); the ids below are location, subsystem
// and device ids inside that project.
constexpr int kProjectId = 4110;
constexpr int kRoom = 1;
constexpr int kHall = 2;
// Id of the subsystem that lists devices 1 to 11. The ventilation unit, 12, is not in it.
constexpr int kGenerics = 60;
// An indicator with a frame, a state surface, a click area and a zone: the colour rules' device,
// also a member of the unit.
constexpr int kPainted = 1;
// The device ids run without a gap from kPainted to kUnit, because initTestCase() loops over the
// ranges 1 to 11 and 1 to 12. The expected texts spell the numbers out, as in "2 Button_On true",
// so a changed id has to be changed there too.
constexpr int kButton = 2;
// A button whose "on" gives a title but no colour.
constexpr int kPlainButton = 3;
constexpr int kEditor = 4;
// Like the demo's editor: its forms have no "Banner1".
constexpr int kFormlessEditor = 5;
constexpr int kPortal = 6;
constexpr int kDashboard = 7;
constexpr int kRegulator = 8;
// Limits of -20 to 20, so that a share of the slider's height can lead to a level below zero.
constexpr int kNegativeRegulator = 9;
// Its record has no "min", "max" or "step": the slider then runs from 0 to 100 without steps,
// while the look counts it as having no range.
constexpr int kBareRegulator = 10;
constexpr int kSelector = 11;
constexpr int kUnit = 12;
// The button's record is built from these two colours and buttonLook_data() expects them by name,
// so both sides change together.
const QColor kOn("#2e7d32");
const QColor kOff("#9e9e9e");
// What no repaint writes.
const QColor kMarker(1, 2, 3, 4);

// Colours are compared as "#aarrggbb" text, so that a wrong alpha shows in the failure message. An
// invalid QColor gets a word of its own, since its name() would read like black.
QString argb(const QColor& c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// A box 30 wide, 40 deep and 30 high, bound to one device and surface kind. The shift dx keeps the
// boxes of one device from lying exactly in each other: at x = -130 'S' starts at -130 and 'C',
// with dx 1, at -129.
QJsonObject box(int device, char kind, float x, float dx = 0)
{
    return enginerySurface(device, kind, {boxSubsurface({x + dx, -20, 0}, {x + dx + 30, 20, 30})});
}

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival; init() empties the list, so each case sees just what its own tap handed
    // over.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name "take" given to setUrlHandler(), so it has to stay a
    // slot taking one QUrl.
    void take(const QUrl& url) { urls << url; }
};

} // namespace

// All cases share one project and one scene, built once in initTestCase(). init() puts back the
// states that most cases change, and a case that changes something else has to put it back itself,
// as fullScreenMode() does with Awake().
class tst_GenericControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration, and init() and cleanup()
    // around each row of a data table. The order matters here: one case reads a page that an
    // earlier one wrote, and the last one empties the scene.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByTheirRows();
    void colours_data();
    void colours();
    void liveSurfacesFollowOnlyWhileAwake();
    void buttonTap_data();
    void buttonTap();
    void buttonLook_data();
    void buttonLook();
    void editorTap();
    void indicatorTapOnlyLogs();
    void portalTap_data();
    void portalTap();
    void fullScreenMode();
    void unitBranchesToGenericMembers();
    void dashboard_data();
    void dashboard();
    void projectPageStaysInside_data();
    void projectPageStaysInside();
    void dashboardReloadsOnUrl();
    void webViewOnlyFollowsWebPages();
    void webPageNotTriedForRoot();
    void regulatorGesture_data();
    void regulatorGesture();
    void regulatorWithoutNumberSendsNothing();
    void regulatorLook_data();
    void regulatorLook();
    void selectorList();
    void selectorGesture_data();
    void selectorGesture();
    void selectorLook_data();
    void selectorLook();
    // Last: it unloads the scene.
    void popupGoesWithItsControl();

private:
    // Looked up afresh at each call, so that no case keeps a control beyond the scene's hold on
    // it.
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    template<class T>
    T* as(int devId) const
    {
        // Gives null when the control is of another class, which makes a wrong class stop the case
        // at its first use.
        return qobject_cast<T*>(control(devId));
    }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    // Plays a value report for one device through the recording manager. The tag picks one entry
    // of a list, such as the surface kind "S"; modes takes ActionMode bits, and the default 0
    // reports a plain known value.
    void deliver(int devId, Cls::Enum cls, const QJsonValue& value, const QString& tag = QString(), int modes = 0)
    {
        GenericTest::deliverValue(manager(), devId, int(cls), value, tag, modes);
    }
    // What the controls have sent since the last manager().clear(), one text for each item in the
    // form "device class value", such as "8 Regulator_Level 21.5".
    QStringList sent() const { return LightTestSupport::itemsOf(manager()); }
    // Searched from the window's content item, so a bar is found wherever in the window it hangs.
    QList<E::ModalBar*> dashboardBars() const
    {
        return LightTestSupport::barsNamed(mainWindow()->contentItem(), QStringLiteral("DashboardBar"));
    }
    void closeBars();
    QString writePage(const QString& name, const QString& objectName);
    // The popup's point on the scene at that share of its height from its top, in its middle.
    static QPoint atShare(QQuickItem* item, double share)
    {
        // Shares outside 0 to 1 are allowed and give points beyond the popup: for a height of 200,
        // share -2 lies 400 above its top. The gesture rows use this for the clamping.
        return item->mapToScene(QPointF(item->width() / 2, item->height() * share)).toPoint();
    }

    SceneProject m_project;
    // Declared after m_project, so it would go first. cleanupTestCase() already resets it, after
    // the QML context has let go of it.
    std::unique_ptr<E::Dadod> m_scene;
    // Registered with QDesktopServices by address, so the handlers have to be taken off while this
    // object still lives.
    UrlCatcher m_catcher;
    const L::Skin* skin() const { return E::skinSettings(); }
    // The colour that the generic devices' subsystem has in the skin, read at each call. The
    // tables write it as "main", since its value is the skin's and not the project's. Inside the
    // class the name hides the global main().
    QColor main() const { return skin()->getColorByDuvovodaz(int(O::Zir::DuvovodazType::Generics)); }
};

void tst_GenericControls::initTestCase()
{
    // Set before the project is built and shown, and put back in cleanupTestCase().
    O::GetCoreOptions()->setUseJSONPacketsInDemo(true);
    C::registerGenericControls();
    // The ventilation unit's control comes from the air controls; without them the unit would have
    // none and the loop at the end of this method would fail for device 12.
    C::registerAirControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // Has to come before the next call, which takes the "ui" object from the same root context and
    // lets it calculate for the window's real size.
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, mainWindow()->width()), Q_ARG(int, mainWindow()->height()));
    // From here on openUrl() for these two schemes ends in m_catcher and starts no browser. Both
    // are needed, as the dashboard table has a row for each.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_catcher, "take");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "take");

    auto& records = m_project.records();
    // Each entry sets up one case of the colour table: 'F' has just a fill, 'Z' an edge and the
    // light flag, 'S' nothing beyond its signature. 'X' names a kind for which the model has no
    // surface, so it has to be passed over without effect.
    const QJsonArray described{QJsonObject{{"signature", "F"}, {"fillColor", "#102030"}},
                               QJsonObject{{"signature", "Z"}, {"edgeColor", "#405060"}, {"useLight", false}},
                               QJsonObject{{"signature", "S"}},
                               QJsonObject{{"signature", "X"}, {"fillColor", "#ffffff"}}};
    const QJsonArray onlyS{QJsonObject{{"signature", "S"}}};
    records.enginery(kPainted, "Indicator", {}, QJsonObject{{"title", "Painted"}, {"surfaces", described}});
    records.enginery(kButton, "Button", {},
                     QJsonObject{{"title", "Coffee"}, {"surfaces", onlyS},
                                 {"on", QJsonObject{{"title", "Brewing"}, {"color", kOn.name()}}},
                                 {"off", QJsonObject{{"title", "Idle"}, {"color", kOff.name()}}}});
    records.enginery(kPlainButton, "Button", {},
                     QJsonObject{{"title", "Plain"}, {"surfaces", onlyS}, {"on", QJsonObject{{"title", "On"}}}});
    // The form's name "Banner1" is what the editor's tap looks for; the other editor has the form
    // "comfort" alone.
    records.enginery(kEditor, "Editor", {},
                     QJsonObject{{"title", "Banner"}, {"forms", QJsonArray{QJsonObject{{"name", "Banner1"}, {"title", "Banner"}}}}});
    records.enginery(kFormlessEditor, "Editor", {},
                     QJsonObject{{"title", "Setpoints"}, {"forms", QJsonArray{QJsonObject{{"name", "comfort"}}}}});
    records.enginery(kPortal, "Portal", {}, QJsonObject{{"title", "To the hall"}, {"locationID", kHall}});
    records.enginery(kDashboard, "Dashboard", {}, QJsonObject{{"title", "Energy"}, {"url", "http://127.0.0.1:9/x"}});
    // A span of 20 in steps of 0.5 with one decimal: these numbers are the source of the expected
    // from, to, step and decimals in regulatorGesture_data().
    records.enginery(kRegulator, "Regulator", {},
                     QJsonObject{{"title", "Fan"}, {"surfaces", onlyS}, {"min", 10}, {"max", 30}, {"step", 0.5}, {"precision", 1}});
    records.enginery(kNegativeRegulator, "Regulator", {}, QJsonObject{{"title", "Cold"}, {"surfaces", onlyS}, {"min", -20}, {"max", 20}, {"step", 1}});
    records.enginery(kBareRegulator, "Regulator", {}, QJsonObject{{"title", "Bare"}, {"surfaces", onlyS}});
    // The list is out of order on purpose of the sorting check: index 2 comes first, then 0, then
    // a mode without an index. "boost" also has an empty title and no colour, so its row has to
    // fall back to its name and to the subsystem's colour.
    const QJsonArray modes{QJsonObject{{"name", "eco"}, {"index", 2}, {"title", "Eco"}, {"color", "#00ff00"}},
                           QJsonObject{{"name", "comfort"}, {"index", 0}, {"title", "Comfort"}, {"color", "#0000ff"}},
                           QJsonObject{{"name", "boost"}, {"title", ""}}};
    records.enginery(kSelector, "Selector", {}, QJsonObject{{"title", "Mode"}, {"surfaces", onlyS}, {"modes", modes}});
    // The indicator is a member of the unit and of the generics subsystem at once, which lets
    // unitBranchesToGenericMembers() follow one control through both.
    records.enginery(kUnit, "VentilationUnit", {}, QJsonObject{{"engineries", QJsonArray{kPainted}}});
    QJsonArray all;
    for (int dev = kPainted; dev <= kSelector; ++dev)
        all.append(dev);
    records.subsystem(kGenerics, "Generics", kRoom, all);

    QJsonArray surfaces;
    QJsonArray placed;
    for (int dev = kPainted; dev <= kUnit; ++dev) {
        // Six columns 70 apart, each further group of six shifted by 20: device 1 starts at -130,
        // device 6 at -180, device 7 at -110. The division is between integers. Boxes may overlap,
        // as those of 1 and 7 do, which does not matter because the cases call the controls
        // directly and do not aim at the scene.
        const float x = float(dev % 6) * 70.0f - 200.0f + float(dev / 6) * 20.0f;
        surfaces.append(box(dev, 'S', x));
        surfaces.append(box(dev, 'C', x, 1));
        placed.append(device(dev));
    }
    // Appended after the loop, so in the model's order 'F' and 'Z' come behind 'S' and 'C'.
    // madeByTheirRows() expects the drawn surfaces in just that order: S, F, Z.
    surfaces.append(box(kPainted, 'F', -200, 2));
    surfaces.append(box(kPainted, 'Z', -200, 3));
    m_project.model(model(10, {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 200, 0})})}, {}, surfaces));
    // The function is named in full because the local array "placed" hides it. Model 10 is the one
    // added above, and the same number ties the view and the location's device list to it.
    m_project.location(location(kRoom, "Room", {view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(10)})},
                                {locationModel(10, {transition(kHall, false)}, placed)}));
    // A location with a view and no models. It has to exist so that the portal has somewhere to
    // go.
    m_project.location(location(kHall, "Hall", {view("front", {0, -700, 300}, {0, 0, 0}, {})}));
    // The classes are handed over before build(), which needs them to make the entities from the
    // records.
    m_project.classes([](L::Entities::EntityFactory& factory) {
        // The register functions fill a real and a simulated factory together. The project here
        // takes the real one, and this one ends with the lambda.
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerVentilationEntities(factory, simulated);
        L::Entities::registerGenericEntities(factory, simulated);
    });
    m_project.build();
    for (int dev = kPainted; dev <= kUnit; ++dev)
        m_project.registry()->getEnginery(dev)->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));

    // The explicit QObject* is what lets the QML side see an object in the variant. Set before the
    // scene exists, so that its controls find the container from the start.
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    QVERIFY(m_scene);
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    // Loading runs on through the event loop, so the controls are looked up once the single model
    // is in and the view has stopped moving; ten seconds is the limit.
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && !m_scene->animated(); }, 10000));
    // The cases use control() without a check for null, so a device without a control has to stop
    // the run here, with its id in the message.
    for (int dev = kPainted; dev <= kUnit; ++dev)
        QVERIFY2(control(dev), qPrintable(QString::number(dev)));
}

void tst_GenericControls::cleanupTestCase()
{
    closeBars();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Both properties are emptied before the scene is reset, so that no QML binding is left with a
    // pointer to a deleted object.
    host()->setContextProperty(QStringLiteral("dadod"), QVariant());
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_scene.reset();
    O::GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_GenericControls::init()
{
    // A portal row may have left the hall as the current location, and the next row counts on
    // starting from the room.
    rootUI()->setCurrentLocId(kRoom);
    // An empty object takes the colours out of a live entry but keeps the entry, so the indicator
    // holds three live entries, F, S and Z, at the start of every case.
    for (const char* kind : {"F", "S", "Z"})
        deliver(kPainted, Cls::Indicator_Surfaces, QJsonObject(), QString::fromLatin1(kind));
    // These reports carry mode 0, so a state that the row before left as invalid is known again.
    deliver(kButton, Cls::Button_On, false);
    deliver(kPlainButton, Cls::Button_On, false);
    deliver(kRegulator, Cls::Regulator_Level, 20.0);
    deliver(kSelector, Cls::Selector_Mode, QStringLiteral("comfort"));
    O::GetCoreOptions()->setUseExternalBrowser(false);
    m_catcher.urls.clear();
    // Comes last, so that sent() starts empty whatever the steps above have recorded.
    manager().clear();
}

void tst_GenericControls::cleanup()
{
    // Bars go first and then the objects waiting for deletion, so that the next case counts
    // neither an old bar nor its content.
    closeBars();
    flushDeletions();
}

void tst_GenericControls::closeBars()
{
    // The loop runs over a list of its own, so closing a bar does not disturb it. QVERIFY returns
    // from this helper alone: a bar that fails to close marks the case as failed, and the caller
    // goes on.
    for (E::ModalBar* bar : dashboardBars())
        QVERIFY(LightTestSupport::closeBar(bar));
}

// Writes a one-item QML page into the session's resources folder and returns its path, or an empty
// string when the file cannot be opened. The object name is how the cases tell which page was
// loaded. A name such as "../x.qml" lands in the session folder itself, beside resources.
QString tst_GenericControls::writePage(const QString& name, const QString& objectName)
{
    QDir resources(rootUI()->sessionDir());
    resources.mkpath(QStringLiteral("resources"));
    QFile file(resources.filePath(QStringLiteral("resources/") + name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("import QtQuick 2.15\nItem { objectName: \"%1\" }\n").arg(objectName).toUtf8());
    // The buffered text reaches the disk when the QFile closes at the end of this scope, before
    // the caller can load the page.
    return file.fileName();
}

// Each row makes its own class; every surface but the click area is drawn, 'S' and 'C' take taps.
void tst_GenericControls::madeByTheirRows()
{
    const QList<QPair<int, const char*>> rows{{kPainted, "IndicatorControl"}, {kButton, "ButtonControl"},
                                              {kEditor, "EditorControl"},     {kPortal, "PortalControl"},
                                              {kDashboard, "DashboardControl"}, {kRegulator, "RegulatorControl"},
                                              {kSelector, "SelectorControl"}};
    for (const auto& row : rows) {
        E::DadodControl* c = control(row.first);
        // metaObject() is virtual and gives the class the control was really made as, so a control
        // of a mere base or derived class fails here. The cast below then checks the shared base.
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()),
                 QStringLiteral("Vesk::Orvel::Engine::Controls::") + QLatin1String(row.second));
        QVERIFY(qobject_cast<C::GenericsControl*>(c));
    }
    E::DadodControl* painted = control(kPainted);
    // The lists overlap: 'S' is drawn and takes taps, 'C' takes taps without being drawn, 'F' and
    // 'Z' are drawn alone. The order is the model's.
    QCOMPARE(LightTestSupport::signaturesOf(*painted, painted->renderSurfaceInds()), QStringList({"S", "F", "Z"}));
    QCOMPARE(LightTestSupport::signaturesOf(*painted, painted->clickSurfaceInds()), QStringList({"S", "C"}));
}

// One table: the subsystem's colour and border width on every drawn surface, then the project's
// description, then the live entries; the click area keeps what it had.
void tst_GenericControls::colours_data()
{
    // Split at ';' into reports and at the first '|' into tag and value, so the JSON itself may
    // hold '|' but no ';'.
    QTest::addColumn<QString>("live");       // "tag|JSON" entries, ';' between them
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fill");       // "main" for the subsystem's colour
    QTest::addColumn<QString>("edge");
    QTest::addColumn<bool>("useLight");
    QTest::addColumn<bool>("depth");

    QTest::newRow("description's fill") << "" << "F" << "#102030" << "main" << false << true;
    QTest::newRow("description's edge, a false use-light flag still lights") << "" << "Z" << "main" << "#405060" << true << true;
    QTest::newRow("described by signature alone") << "" << "S" << "main" << "main" << false << true;
    QTest::newRow("live fill over the description")
        << "S|{\"fillColor\":\"#ff0000\"}" << "S" << "#ff0000" << "main" << false << true;
    QTest::newRow("an edge-only live state keeps the fill")
        << "F|{\"edgeColor\":\"#00ff00\"}" << "F" << "#102030" << "#00ff00" << false << true;
    QTest::newRow("live use-light flag") << "S|{\"useLight\":false}" << "S" << "main" << "main" << true << true;
    // The report for 'S' comes second and must leave 'Z' alone: each live entry acts on the
    // surface its tag names. Both colours of 'Z' replace what its description gave.
    QTest::newRow("live over live, later wins")
        << "Z|{\"fillColor\":\"#aa0000\",\"edgeColor\":\"#00aa00\"};S|{\"fillColor\":\"#0000aa\"}" << "Z" << "#aa0000"
        << "#00aa00" << true << true;
    // The expected values are those that the loop in colours() writes beforehand, so any write to
    // the click area would show.
    QTest::newRow("click area untouched") << "S|{\"fillColor\":\"#ff0000\"}" << "C" << "marker" << "marker" << false << false;
}

void tst_GenericControls::colours()
{
    QFETCH(QString, live);
    QFETCH(QString, kind);
    QFETCH(QString, fill);
    QFETCH(QString, edge);
    QFETCH(bool, useLight);
    QFETCH(bool, depth);
    for (const QString& entry : live.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QJsonObject value = QJsonDocument::fromJson(entry.section(QLatin1Char('|'), 1).toUtf8()).object();
        deliver(kPainted, Cls::Indicator_Surfaces, value, entry.section(QLatin1Char('|'), 0, 0));
    }
    auto* c = as<C::IndicatorControl>(kPainted);
    // The reports above reuse the tags F, S and Z from init(), so they replace entries and the
    // count stays at three.
    QCOMPARE(c->liveSurfaces().size(), 3);
    // Overwrites all that a repaint may set. Without this a colour left from the report or from
    // the row before could pass for the work of repaintStep().
    for (E::DadodSurface& s : c->surfaces()) {
        s.fillColor = kMarker;
        s.edgeColor = kMarker;
        s.useLight = false;
        s.writeToDepth = false;
        s.edgeThickness = 7.0f;
    }
    c->repaintStep();
    const E::DadodSurface* s = c->surface(kind.at(0).toLatin1());
    // Turns the table's words into colours at run time: "main" is the skin's, "marker" the one no
    // repaint writes, and anything else is read as a colour name.
    const auto colour = [&](const QString& name) {
        return name == "main" ? main() : name == "marker" ? kMarker : QColor(name);
    };
    QCOMPARE(argb(s->fillColor), argb(colour(fill)));
    QCOMPARE(argb(s->edgeColor), argb(colour(edge)));
    QCOMPARE(s->useLight, useLight);
    QCOMPARE(s->writeToDepth, depth);
    // The click area keeps the 7 written above; the drawn surfaces take the skin's border width.
    QCOMPARE(s->edgeThickness, kind == "C" ? 7.0f : float(skin()->lighting().switchingLightBorderThickness));
}

// While awake a report of the surfaces re-registers and recolours at once; asleep nothing follows,
// and waking takes the list as it is then.
void tst_GenericControls::liveSurfacesFollowOnlyWhileAwake()
{
    auto* c = as<C::IndicatorControl>(kPainted);
    E::DadodSurface* s = c->surface('S');
    // The marker shows that the report itself recolours the surface, as no repaint is asked for
    // between the report and the check.
    s->fillColor = kMarker;
    deliver(kPainted, Cls::Indicator_Surfaces, QJsonObject{{"fillColor", "#ff0000"}}, "S");
    QCOMPARE(argb(s->fillColor), argb(QColor("#ff0000")));
    c->Sleep();
    s->fillColor = kMarker;
    deliver(kPainted, Cls::Indicator_Surfaces, QJsonObject{{"fillColor", "#00ff00"}}, "S");
    // Asleep, the report neither paints nor marks the control as changed, so it leaves no repaint
    // waiting.
    QCOMPARE(argb(s->fillColor), argb(kMarker));
    QVERIFY(!c->changed());
    c->Awake();
    // The green reported during the sleep appears, and not the red seen last while awake: waking
    // reads the list anew.
    QCOMPARE(argb(s->fillColor), argb(QColor("#00ff00")));
    QVERIFY(c->visible());
    QCOMPARE(LightTestSupport::signaturesOf(*c, c->clickSurfaceInds()), QStringList({"S", "C"}));
}

// A tap writes the negation, true while the state is not known.
void tst_GenericControls::buttonTap_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("sends");
    // The leading 2 is kButton. The value is the opposite of the reported state.
    QTest::newRow("off") << "off" << "2 Button_On true";
    QTest::newRow("on") << "on" << "2 Button_On false";
    QTest::newRow("invalid") << "invalid" << "2 Button_On true";
}

void tst_GenericControls::buttonTap()
{
    QFETCH(QString, state);
    QFETCH(QString, sends);
    // For "invalid" the value reported along is false, and the mode bit is what marks it as not
    // known. The clear() that follows keeps the check to what the tap sends.
    deliver(kButton, Cls::Button_On, state == "on", QString(), state == "invalid" ? int(R::ActionMode::invalid) : 0);
    manager().clear();
    control(kButton)->OnClick('S');
    QCOMPARE(sent(), QStringList({sends}));
}

// The state surface in the state's colours at full opacity; without a colour the subsystem's;
// not known, the invalid colours blinking: 250 ms up, 750 ms down, half a period on.
void tst_GenericControls::buttonLook_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("state");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<double>("opacity");
    QTest::newRow("on") << kButton << "on" << qint64(0) << kOn.name() << kOn.name() << 1.0;
    QTest::newRow("off") << kButton << "off" << qint64(0) << kOff.name() << kOff.name() << 1.0;
    QTest::newRow("on without a colour") << kPlainButton << "on" << qint64(0) << "main" << "main" << 1.0;
    QTest::newRow("off, no record") << kPlainButton << "off" << qint64(0) << "main" << "main" << 1.0;
    // Opacity by time over a period of 1000 ms, starting 500 ms in. At t = 0 the phase is 500,
    // which is 250 ms into the fall: 1 - 250/750 = 2/3. At 500 the phase is back at 0 with opacity
    // 0. At 900 the phase is 1400 - 1000 = 400, so 1 - 150/750 = 0.8.
    const QList<QPair<qint64, double>> blink{{0, 2.0 / 3.0}, {125, 0.5}, {250, 1.0 / 3.0}, {500, 0.0}, {900, 0.8}};
    for (const auto& step : blink)
        QTest::addRow("invalid at %lld", step.first) << kButton << "invalid" << step.first << "invisible" << "invalid" << step.second;
}

void tst_GenericControls::buttonLook()
{
    QFETCH(int, devId);
    QFETCH(QString, state);
    QFETCH(qint64, t);
    QFETCH(QString, fill);
    QFETCH(QString, edge);
    QFETCH(double, opacity);
    deliver(devId, Cls::Button_On, state == "on", QString(), state == "invalid" ? int(R::ActionMode::invalid) : 0);
    auto* c = as<C::ButtonControl>(devId);
    // Only a state that is not known blinks, and so only that one asks for animation.
    QCOMPARE(c->animated(), state == "invalid");
    // The time is passed in, so the result does not hang on the clock or on how fast the machine
    // draws.
    c->repaintAt(t);
    const auto colour = [&](const QString& name) {
        if (name == "main")
            return main();
        if (name == "invisible")
            return skin()->lighting().dimmingLightInvisible;
        if (name == "invalid")
            return skin()->lighting().lightInvalid;
        return QColor(name);
    };
    QCOMPARE(argb(c->surface('S')->fillColor), argb(colour(fill)));
    QCOMPARE(argb(c->surface('S')->edgeColor), argb(colour(edge)));
    // A tolerance is needed because values such as 2/3 have no exact form as a floating-point
    // number.
    QVERIFY2(qAbs(c->ownOpacity() - opacity) < 1e-3, qPrintable(QString::number(c->ownOpacity())));
}

// One form item tagged "Banner1" with the banner object; an editor without that form sends
// nothing and says why.
void tst_GenericControls::editorTap()
{
    control(kEditor)->OnClick('S');
    // QJsonObject keeps its keys sorted, so the text has "action", "banner" and "comment" in this
    // order however the control fills the object.
    QCOMPARE(sent(), QStringList({"4 Editor_Forms {\"action\":\"Banner Changed\",\"banner\":true,\"comment\":\"Banner!!!!\"}"}));
    // The text from sent() leaves out the tag, so the form's name is read from the saved item's
    // address.
    const QJsonObject item = manager().synItems().first()->save();
    QCOMPARE(item.value("address").toObject().value("tag").toString(), QStringLiteral("Banner1"));
    // Drops the first editor's item; otherwise the check for an empty list below would see it.
    manager().clear();
    BelvoTest::MessageCapture log;
    control(kFormlessEditor)->OnClick('S');
    QVERIFY(sent().isEmpty());
    QCOMPARE(log.texts(QtWarningMsg).filter("no form named").size(), 1);
}

void tst_GenericControls::indicatorTapOnlyLogs()
{
    // The tap leaves its only trace in a debug message, so that category is switched on for the
    // one call.
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.ui.controls.debug=true"));
    BelvoTest::MessageCapture log;
    const int location = rootUI()->currentLocId();
    control(kPainted)->OnClick('S');
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // debug output on for the cases after it.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(log.texts(QtDebugMsg).filter("Generic/IndicatorControl is clicked").size(), 1);
    QVERIFY(sent().isEmpty());
    QCOMPARE(rootUI()->currentLocId(), location);
}

// Without a link: to its location when the project has it, else nowhere; with one: the session
// is asked for that project with the portal's location and the current one.
void tst_GenericControls::portalTap_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("locationId");
    QTest::addColumn<int>("goesTo");
    QTest::addColumn<bool>("asksSession");
    // Columns: the link, the location asked for, the location the scene is in afterwards, and
    // whether the session gets a request. With a link the current location stays the room, even
    // though the hall exists.
    QTest::newRow("its location") << "" << kHall << kHall << false;
    QTest::newRow("a location the project lacks") << "" << 77 << kRoom << false;
    QTest::newRow("a link") << "belvo://127.0.0.1/other" << kHall << kRoom << true;
}

void tst_GenericControls::portalTap()
{
    QFETCH(QString, url);
    QFETCH(int, locationId);
    QFETCH(int, goesTo);
    QFETCH(bool, asksSession);
    // Both values are reported in every row, so none depends on what the row before left in the
    // portal.
    deliver(kPortal, Cls::Portal_Url, url);
    deliver(kPortal, Cls::Portal_LocationID, locationId);
    // The spy is set up before the tap, as the signal comes during OnClick() and is checked
    // without waiting.
    QSignalSpy asked(session(), &L::LNavoUISession::gotoProject);
    control(kPortal)->OnClick('S');
    QCOMPARE(rootUI()->currentLocId(), goesTo);
    QCOMPARE(asked.size(), asksSession ? 1 : 0);
    if (asksSession) {
        // The request's arguments in order: the link, the portal's own location, and the location
        // the user is leaving.
        QCOMPARE(asked.first().at(0).toUrl(), QUrl(url));
        QCOMPARE(asked.first().at(1).toInt(), locationId);
        QCOMPARE(asked.first().at(2).toInt(), kRoom);
    }
    QVERIFY(sent().isEmpty());
}

// False on a control never given true changes nothing; true shows, false hides.
void tst_GenericControls::fullScreenMode()
{
    auto* c = as<C::GenericsControl>(kButton);
    QSignalSpy changed(c, &C::GenericsControl::fullScreenModeChanged);
    QVERIFY(c->visible());
    // The control is not in full-screen mode, so this must neither signal nor hide it. Hiding here
    // would make an ordinary control vanish from the scene.
    c->setFullScreenMode(false);
    QCOMPARE(changed.size(), 0);
    QVERIFY(c->visible());
    c->setFullScreenMode(true);
    // The second call sets what is already set and must not signal again; the count stays at one.
    c->setFullScreenMode(true);
    QCOMPARE(changed.size(), 1);
    QVERIFY(c->visible());
    QVERIFY(c->property("fullScreenMode").toBool());
    c->setFullScreenMode(false);
    QCOMPARE(changed.size(), 2);
    QVERIFY(!c->visible());
    // Leaving the mode has hidden the button, and the scene is shared, so it is woken again for
    // the cases that follow.
    c->Awake();
}

// The unit's full view puts its generic member into full-screen mode and takes it out again.
void tst_GenericControls::unitBranchesToGenericMembers()
{
    auto* unit = as<C::VentilationUnitControl>(kUnit);
    auto* member = as<C::GenericsControl>(kPainted);
    QVERIFY(unit);
    unit->setFullScreenMode(true);
    QVERIFY(member->fullScreenMode());
    QVERIFY(member->visible());
    // The button is no member of the unit, so the unit's mode must not reach it.
    QVERIFY(!as<C::GenericsControl>(kButton)->fullScreenMode());
    unit->setFullScreenMode(false);
    QVERIFY(!member->fullScreenMode());
    QVERIFY(!member->visible());
    // Shows the indicator again, which the end of the unit's full view has hidden.
    member->Awake();
}

// Where a dashboard's address leads: the desktop, a project page, or the bar with its content.
void tst_GenericControls::dashboard_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("external");
    QTest::addColumn<QString>("handed");    // to the desktop
    QTest::addColumn<int>("pages");         // project pages made from "page.qml"
    QTest::addColumn<QString>("content");   // the bar's content by object name; "-" for no bar
    QTest::addColumn<QString>("logged");
    // In each row "handed", "pages" and "content" name the three possible ends, and those that the
    // address does not reach stay at "", 0 and "-". An empty "content" is something else: the bar
    // opens but holds no item.
    QTest::newRow("https, external browser") << "https://127.0.0.1:9/board" << true << "https://127.0.0.1:9/board" << 0 << "-" << "";
    QTest::newRow("http, external browser") << "http://127.0.0.1:58080/fmtLog" << true << "http://127.0.0.1:58080/fmtLog" << 0 << "-" << "";
    // The "qml:" scheme adds the suffix when it is left out, so this row and the next load the
    // same file. The external browser setting in the next row changes nothing, as it concerns web
    // addresses.
    QTest::newRow("qml page") << "qml:page" << false << "" << 1 << "-" << "";
    QTest::newRow("qml page with its suffix") << "qml:page.qml" << true << "" << 1 << "-" << "";
    QTest::newRow("dadod page") << "dadod:page.qml" << false << "" << 0 << "fixturePage" << "";
    // The "dadod:" scheme adds no suffix: it looks for a file called just "page", does not find
    // it, and the log names the path it tried.
    QTest::newRow("dadod without suffix") << "dadod:page" << false << "" << 0 << "" << "resources/page";
    QTest::newRow("dadod leaving the folder") << "dadod:../x.qml" << false << "" << 0 << "" << "refused the project QML name dadod:../x.qml";
    QTest::newRow("dadod absolute") << "dadod:/etc/x.qml" << false << "" << 0 << "" << "refused the project QML name dadod:/etc/x.qml";
    QTest::newRow("dadod drive") << "dadod:C:x.qml" << false << "" << 0 << "" << "refused the project QML name dadod:C:x.qml";
}

void tst_GenericControls::dashboard()
{
    QFETCH(QString, url);
    QFETCH(bool, external);
    QFETCH(QString, handed);
    QFETCH(int, pages);
    QFETCH(QString, content);
    QFETCH(QString, logged);
    QVERIFY(!writePage(QStringLiteral("page.qml"), QStringLiteral("fixturePage")).isEmpty());
    // Outside the resources folder, where "../x.qml" would lead.
    QVERIFY(!writePage(QStringLiteral("../x.qml"), QStringLiteral("escapedPage")).isEmpty());
    O::GetCoreOptions()->setUseExternalBrowser(external);
    deliver(kDashboard, Cls::Dashboard_Url, url);
    // Made after the report, so that it holds the messages of the tap alone.
    BelvoTest::MessageCapture log;
    as<C::DashboardControl>(kDashboard)->OnClick('S');
    QCOMPARE(m_catcher.urls, handed.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(handed)}));
    // A "qml:" page becomes a direct child of the root item, while a "dadod:" page sits deeper, in
    // its bar. Searching direct children keeps the two apart.
    const QList<QQuickItem*> made = rootUI()->findChildren<QQuickItem*>(QStringLiteral("fixturePage"), Qt::FindDirectChildrenOnly);
    QCOMPARE(made.size(), pages);
    // Nothing else takes these pages away, and the next row would count them again.
    qDeleteAll(made);
    const QList<E::ModalBar*> bars = dashboardBars();
    QCOMPARE(bars.size(), content == "-" ? 0 : 1);
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged), qPrintable(log.texts().join('\n')));
    if (content == "-")
        return;
    E::ModalBar* bar = bars.first();
    QCOMPARE(bar->property("header").toString(), QStringLiteral("Energy"));
    QCOMPARE(bar->property("url").toString(), url);
    auto* item = bar->property("content").value<QQuickItem*>();
    // An empty bar has no content item and gives an empty name, which matches the empty text in
    // the table.
    QCOMPARE(item ? item->objectName() : QString(), content);
    QVERIFY(!LightTestSupport::child(mainWindow()->contentItem(), "escapedPage"));
}

// The bar's one way to a project page: the path as written under the session's resources, or
// nothing for a path that would leave them.
void tst_GenericControls::projectPageStaysInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");   // under the resources folder; empty for none
    QTest::newRow("page") << "dadod:page.qml" << "page.qml";
    QTest::newRow("sub-folder, no suffix added") << "dadod:pages/a" << "pages/a";
    QTest::newRow("parent") << "dadod:../x.qml" << "";
    // The path starts inside the folder but steps out: "a/../../x.qml" comes down to "../x.qml".
    // Looking at the start of the name alone would miss it.
    QTest::newRow("parent inside") << "dadod:a/../../x.qml" << "";
    QTest::newRow("absolute") << "dadod:/etc/x.qml" << "";
    QTest::newRow("backslash") << "dadod:a\\x.qml" << "";
    QTest::newRow("drive") << "dadod:C:/x.qml" << "";
    QTest::newRow("another scheme") << "qml:page" << "";
}

void tst_GenericControls::projectPageStaysInside()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    BelvoTest::MessageCapture log;
    QUrl url;
    // Called by name through the meta-object, the way QML reaches it; the QVERIFY catches a
    // changed name or signature.
    QVERIFY(QMetaObject::invokeMethod(rootUI(), "projectPage", Q_RETURN_ARG(QUrl, url), Q_ARG(QString, name)));
    // The address is formed without asking whether the file exists: "pages/a" gets a URL although
    // these cases write no such page. A refused name gives an empty URL and exactly one warning.
    QCOMPARE(url, file.isEmpty() ? QUrl() : QUrl::fromLocalFile(QDir(rootUI()->sessionDir()).filePath("resources/" + file)));
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("refused the project")).size(), file.isEmpty() ? 1 : 0);
}

// A new address while the bar is open loads its content again.
void tst_GenericControls::dashboardReloadsOnUrl()
{
    QVERIFY(!writePage(QStringLiteral("page.qml"), QStringLiteral("fixturePage")).isEmpty());
    QVERIFY(!writePage(QStringLiteral("other.qml"), QStringLiteral("otherPage")).isEmpty());
    deliver(kDashboard, Cls::Dashboard_Url, QStringLiteral("dadod:page.qml"));
    // Opens the bar directly and not by a tap, so this case does not depend on what a tap does
    // with the address.
    as<C::DashboardControl>(kDashboard)->openDashboard();
    QCOMPARE(dashboardBars().size(), 1);
    E::ModalBar* bar = dashboardBars().first();
    QCOMPARE(bar->property("content").value<QQuickItem*>()->objectName(), QStringLiteral("fixturePage"));
    bar->setProperty("url", QStringLiteral("dadod:other.qml"));
    // Read straight after the change, with no waiting: a project page has to be in place by the
    // time setProperty() returns.
    QCOMPARE(bar->property("content").value<QQuickItem*>()->objectName(), QStringLiteral("otherPage"));
}

// The address is the building's: a file, a script or another scheme shows nothing (the web view's
// own cases are in tst_dashboardweb).
void tst_GenericControls::webViewOnlyFollowsWebPages()
{
    // init() has turned the external browser off, so each address leads to the bar, which opens
    // empty and warns once with the address in the text.
    for (const QString& url : {QStringLiteral("file:///etc/hostname"), QStringLiteral("javascript:alert(1)"),
                               QStringLiteral("ftp://127.0.0.1/x")}) {
        deliver(kDashboard, Cls::Dashboard_Url, url);
        BelvoTest::MessageCapture log;
        control(kDashboard)->OnClick('S');
        QCOMPARE(dashboardBars().size(), 1);
        QVERIFY(!dashboardBars().first()->property("content").value<QQuickItem*>());
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("the dashboard's address ") + url + QStringLiteral(" is no web page")).size(), 1);
        // Closed within the loop, since the next address again expects exactly one bar.
        closeBars();
    }
}

// Run as root without the sandbox turned off, the web engine would end the program as it starts:
// the bar makes no web view and says why in its place.
void tst_GenericControls::webPageNotTriedForRoot()
{
    if (::geteuid() != 0)
        QSKIP("the refusal for root needs the test run as root");
    // Taken before the variable is removed, since the refusal shows only without it. The guard
    // below gives it back on every way out, including a failed check, and leaves it unset if it
    // was not set before.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const auto restore = qScopeGuard([sandbox] {
        if (!sandbox.isNull())
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    });
    const QString url = QStringLiteral("https://127.0.0.1:1/page");
    deliver(kDashboard, Cls::Dashboard_Url, url);
    BelvoTest::MessageCapture log;
    control(kDashboard)->OnClick('S');
    QCOMPARE(dashboardBars().size(), 1);
    E::ModalBar* bar = dashboardBars().first();
    QVERIFY(!bar->property("content").value<QQuickItem*>());
    auto* text = bar->findChild<QQuickItem*>(QStringLiteral("blockedText"));
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->property("text").toString(),
             QStringLiteral("The web pages cannot be shown: the web engine does not start for root; run the program as another user"));
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("the dashboard's page ") + url + QStringLiteral(" cannot be shown")).size(), 1);
    // A project page that follows in the same bar shows without the refusal over it.
    bar->setProperty("url", QStringLiteral("dadod:other.qml"));
    // The page other.qml is the one dashboardReloadsOnUrl() wrote into the session folder, so that
    // case has to run before this one.
    QCOMPARE(bar->property("content").value<QQuickItem*>()->objectName(), QStringLiteral("otherPage"));
    QVERIFY(!text->isVisible());
    closeBars();
}

// The slider opens at the level within the project's limits; a move picks by the share of its
// height, clamped; the release sends what it shows.
void tst_GenericControls::regulatorGesture_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("share");     // of the height from the top, where the finger ends
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("sends");
    // The level grows upwards while the share counts from the top: 30 - 0.425 * 20 = 21.5, which
    // lies on a half step.
    QTest::newRow("21.5 on half steps") << kRegulator << 20.0 << (1.0 - 0.575) << 10.0 << 30.0 << 0.5 << 1 << "8 Regulator_Level 21.5";
    // Share -2 would give 30 + 2 * 20 = 70 and is held at 30; in the next row share 3 would give
    // 30 - 60 = -30 and is held at 10.
    QTest::newRow("above the top") << kRegulator << 20.0 << -2.0 << 10.0 << 30.0 << 0.5 << 1 << "8 Regulator_Level 30";
    QTest::newRow("below the bottom") << kRegulator << 20.0 << 3.0 << 10.0 << 30.0 << 0.5 << 1 << "8 Regulator_Level 10";
    QTest::newRow("negative") << kNegativeRegulator << 0.0 << 0.75 << -20.0 << 20.0 << 1.0 << 0 << "9 Regulator_Level -10";
    // Without limits the slider runs from 0 to 100: a quarter down from the top is 100 - 25 = 75.
    QTest::newRow("no limits") << kBareRegulator << 0.0 << 0.25 << 0.0 << 100.0 << 0.0 << 0 << "10 Regulator_Level 75";
}

void tst_GenericControls::regulatorGesture()
{
    QFETCH(int, devId);
    QFETCH(double, level);
    QFETCH(double, share);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(QString, sends);
    deliver(devId, Cls::Regulator_Level, level);
    manager().clear();
    E::DadodControl* c = control(devId);
    const QPoint press(400, 300);
    c->OnPressed('S', press);
    QQuickItem* slider = c->popup();
    QVERIFY(slider);
    // The popup hangs on the scene and not on the window, so its place is worked out in the
    // scene's coordinates.
    QCOMPARE(slider->parentItem(), m_scene.get());
    QVERIFY(slider->isVisible());
    QCOMPARE(slider->property("from").toDouble(), from);
    QCOMPARE(slider->property("to").toDouble(), to);
    QCOMPARE(slider->property("stepSize").toDouble(), step);
    QCOMPARE(slider->property("presizion").toInt(), decimals);
    QCOMPARE(slider->property("value").toDouble(), level);
    // The slider is centred on the finger sideways; rounded, because the centre may fall between
    // two pixels.
    QCOMPARE(qRound(slider->mapToScene(QPointF(slider->width() / 2, 0)).x()), press.x());
    // The label uses the regulator's decimals: an upper limit of 30 with one decimal reads "30.0",
    // 100 with none reads "100".
    QCOMPARE(LightTestSupport::textOf(slider, "topLabel"), QString::number(to, 'f', decimals));
    c->OnMoved(atShare(slider, share));
    QVERIFY(sent().isEmpty());
    // Read before the release, because the popup is gone after it. The value sent has to equal
    // what the user last saw.
    const double shown = slider->property("value").toDouble();
    c->OnReleased();
    // Without steps the cursor's whole pixels leave the value a hair off the round figure.
    const QStringList out = sent();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().section(QLatin1Char(' '), 0, 1), sends.section(QLatin1Char(' '), 0, 1));
    const double written = out.first().section(QLatin1Char(' '), 2).toDouble();
    QCOMPARE(written, shown);
    // With steps the value snaps and has to match almost exactly. Without them one pixel of the
    // slider is a visible part of the range, so half a unit is allowed.
    QVERIFY2(qAbs(written - sends.section(QLatin1Char(' '), 2).toDouble()) < (step > 0 ? 1e-9 : 0.5), qPrintable(out.first()));
    QVERIFY(!c->popup());
    c->OnClick('S');
    // The click after the release must not send again: the count stays at the one item from the
    // gesture.
    QCOMPARE(sent().size(), 1);
}

// D10: what the popup shows is no number: nothing is sent, a warning says so.
void tst_GenericControls::regulatorWithoutNumberSendsNothing()
{
    E::DadodControl* c = control(kRegulator);
    // A bare item has no "value" property, so the control finds nothing it could read as a level.
    auto* stranger = new QQuickItem;
    c->setPopup(stranger);
    BelvoTest::MessageCapture log;
    c->OnReleased();
    QVERIFY(sent().isEmpty());
    QVERIFY(log.contains(QStringLiteral("regulator slider of 8: no level to send")));
    // The popup is given up even though nothing was sent; otherwise it would stay on the scene
    // after the finger has gone.
    QVERIFY(!c->popup());
    flushDeletions();
}

// 'S' is opaque only with a known level and limits that make a range.
void tst_GenericControls::regulatorLook_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("known level, a range") << kRegulator << true << true;
    QTest::newRow("level not known") << kRegulator << false << false;
    // The level is known here, yet the fill keeps its alpha: the slider's fallback of 0 to 100
    // does not count as limits for the look.
    QTest::newRow("no limits") << kBareRegulator << true << false;
}

void tst_GenericControls::regulatorLook()
{
    QFETCH(int, devId);
    QFETCH(bool, valid);
    QFETCH(bool, opaque);
    deliver(devId, Cls::Regulator_Level, 15.0, QString(), valid ? 0 : int(R::ActionMode::invalid));
    // A half-transparent red, so that the check can tell whether the alpha was raised: "#80ff0000"
    // becomes "#ffff0000" when the surface is opaque and stays as it is otherwise.
    deliver(devId, Cls::Regulator_Surfaces, QJsonObject{{"fillColor", "#80ff0000"}}, "S");
    E::DadodControl* c = control(devId);
    c->repaint_Editor();
    QCOMPARE(argb(c->surface('S')->fillColor), opaque ? QStringLiteral("#ffff0000") : QStringLiteral("#80ff0000"));
    // init() clears the live surfaces of the indicator alone, so the regulator's entry is emptied
    // here.
    deliver(devId, Cls::Regulator_Surfaces, QJsonObject(), "S");
}

// Indexed modes by index, then the one without; a mode without a colour in the subsystem's.
void tst_GenericControls::selectorList()
{
    const auto modes = as<C::SelectorControl>(kSelector)->listedModes();
    QStringList shown;
    for (const auto& mode : modes)
        shown << mode.name() + QLatin1Char(' ') + argb(mode.color());
    // From the records' order eco (2), comfort (0), boost (none) the list becomes comfort, eco,
    // boost.
    QCOMPARE(shown, QStringList({"comfort #ff0000ff", "eco #ff00ff00", "boost " + argb(main())}));
}

// The row under the finger at the press: the current mode's, the middle one for none or for a mode
// the list does not hold; moves pick by row and keep the last outside; the release sends it.
void tst_GenericControls::selectorGesture_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("moves");   // rows (0 first) or "out", ',' between them
    QTest::addColumn<QString>("sends");
    QTest::newRow("released without moving") << "comfort" << "" << "11 Selector_Mode comfort";
    // Three rows, so the middle one is row 1, which is eco.
    QTest::newRow("empty mode: the middle row") << "" << "" << "11 Selector_Mode eco";
    QTest::newRow("a mode the list lacks: the middle row") << "turbo" << "" << "11 Selector_Mode eco";
    QTest::newRow("to the last row") << "comfort" << "1,2" << "11 Selector_Mode boost";
    QTest::newRow("out of the list keeps the last") << "comfort" << "2,out" << "11 Selector_Mode boost";
}

void tst_GenericControls::selectorGesture()
{
    QFETCH(QString, current);
    QFETCH(QString, moves);
    QFETCH(QString, sends);
    deliver(kSelector, Cls::Selector_Mode, current);
    manager().clear();
    E::DadodControl* c = control(kSelector);
    const QPoint press(420, 320);
    c->OnPressed('S', press);
    QQuickItem* list = c->popup();
    QVERIFY(list);
    QCOMPARE(list->parentItem(), m_scene.get());
    const auto row = [&](int n) { return LightTestSupport::child(list, QStringLiteral("row%1").arg(n)); };
    QVERIFY(row(0) && row(1) && row(2));
    QCOMPARE(LightTestSupport::textOf(row(0), "label"), QStringLiteral("Comfort"));
    // The record gives boost an empty title, so its row shows the name.
    QCOMPARE(LightTestSupport::textOf(row(2), "label"), QStringLiteral("boost"));
    const int start = current == "comfort" ? 0 : 1;
    const QPointF centre = row(start)->mapToScene(QPointF(row(start)->width() / 2, row(start)->height() / 2));
    // One pixel is allowed each way, because the list is placed so that the centre of the starting
    // row falls on the finger and either may be rounded.
    QVERIFY2(qAbs(centre.y() - press.y()) <= 1 && qAbs(list->mapToScene(QPointF(list->width() / 2, 0)).x() - press.x()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    QCOMPARE(list->property("picked").toInt(), start);
    for (const QString& move : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (move == "out") {
            c->OnMoved(list->mapToScene(QPointF(-50, -50)).toPoint());
            // Outside the list no row is highlighted, yet the control remembers the last one:
            // after "2,out" the release still sends boost.
            QCOMPARE(list->property("picked").toInt(), -1);
            continue;
        }
        QQuickItem* target = row(move.toInt());
        c->OnMoved(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        QCOMPARE(list->property("picked").toInt(), move.toInt());
    }
    QVERIFY(sent().isEmpty());
    c->OnReleased();
    QCOMPARE(sent(), QStringList({sends}));
    QVERIFY(!c->popup());
}

// The current mode's colour fills 'S'; a mode without one, or no mode, keeps the colours.
void tst_GenericControls::selectorLook_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("fill");
    QTest::newRow("eco") << "eco" << "#ff00ff00";
    QTest::newRow("boost, no colour") << "boost" << "main";
    // Mode names are matched with their case: "Eco" is not "eco" and so finds no colour.
    QTest::newRow("other case") << "Eco" << "main";
}

void tst_GenericControls::selectorLook()
{
    QFETCH(QString, mode);
    QFETCH(QString, fill);
    deliver(kSelector, Cls::Selector_Mode, mode);
    E::DadodControl* c = control(kSelector);
    // Called directly, so the colours are there for the check without waiting for a frame.
    c->repaint_Editor();
    QCOMPARE(argb(c->surface('S')->fillColor), fill == "main" ? argb(main()) : fill);
    QCOMPARE(argb(c->surface('S')->edgeColor), argb(main()));
}

// A control that goes with its popup open (the scene unloaded during a hold) hands it back.
void tst_GenericControls::popupGoesWithItsControl()
{
    control(kRegulator)->OnPressed('S', QPoint(400, 300));
    control(kSelector)->OnPressed('S', QPoint(300, 300));
    // A QPointer turns null when its item is deleted, so the checks below can ask about popups
    // that may be gone without touching freed memory.
    QPointer<QQuickItem> slider = control(kRegulator)->popup();
    QPointer<QQuickItem> list = control(kSelector)->popup();
    QVERIFY(slider && list);
    m_scene->setProject(nullptr);
    // The models leave through the event loop, so this waits; the flush after it then carries out
    // the deletions that the controls have put off.
    QTRY_VERIFY(m_scene->models().size() == 0);
    flushDeletions();
    QVERIFY(!slider);
    QVERIFY(!list);
    QVERIFY(LightTestSupport::itemsNamed(m_scene.get(), QStringLiteral("regulatorSlider")).isEmpty());
}

// Hands over a function that makes the test object and not the object itself, so runSceneTest()
// decides when it is made.
int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_GenericControls>(); });
}

#include "tst_genericcontrols.moc"
