// The emergency units' scene control on a real scene in the program's engine host, over the real
// units and the registry tests' DALI stand-ins on a recording session manager, made by the
// program's row; its small bar and the units' table are the program's documents. The spot's
// colours by charge at given blink times and in DALI configuration, the tap in every work state,
// the bar's texts and its going with its unit; the table's column widths, its cells by channel
// state and value, its test buttons and its location links.
#include "ui/controls/lighting/support/LightScene.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/NValData.h"
#include "packets/items/SynItem.h"
#include "ui/controls/lighting/EmergencyUnitControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QJSValue>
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
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::QTestInfo;
using Vesk::Orvel::QTestResult;
using Vesk::Orvel::Auth::AccessRights;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using E::WorkState;
using R::EmergencyMode;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

constexpr int kProjectId = 963;
constexpr int kLighting = 30;
// Units: on a DALI emergency gear (manager 7) in the office, on a DALI dimmer in the office, one
// without providers in the hall, and one placed nowhere.
constexpr int kDali = 1;
constexpr int kDimmerGear = 2;
constexpr int kHallUnit = 3;
constexpr int kNowhere = 4;
constexpr int kEmergencyProvider = 11;
constexpr int kOffice = 1;
constexpr int kHall = 2;
constexpr int kGroup = 5;
const int kUnits[] = {kDali, kDimmerGear, kHallUnit, kNowhere};

const char kBar[] = "Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitBar";
const char kTable[] = "Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitsTableModalBar";
const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";

const QDateTime kTested(QDate(2024, 3, 5), QTime(9, 7, 41), Qt::LocalTime);

} // namespace

class tst_EmergencyUnits : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByRow();
    void chargeColours_data();
    void chargeColours();
    void blinkColours_data();
    void blinkColours();
    void designColours_data();
    void designColours();
    void tapOpensBar_data();
    void tapOpensBar();
    void barInspector();
    void barGoesWithUnit();
    void tableWidths();
    void tableCharge_data();
    void tableCharge();
    void tableCodes_data();
    void tableCodes();
    void tableTimes_data();
    void tableTimes();
    void tableNotValid();
    void tableTestButtons_data();
    void tableTestButtons();
    void tableLocations();

private:
    C::EmergencyUnitControl* unitControl(int devId) const
    {
        return qobject_cast<C::EmergencyUnitControl*>(control(devId));
    }
    L::Entities::EmergencyUnitObject* unit(int devId) const
    {
        return qobject_cast<L::Entities::EmergencyUnitObject*>(m_project.registry()->getEnginery(devId).data());
    }
    L::Entities::LightingObject* lighting() const
    {
        return qobject_cast<L::Entities::LightingObject*>(m_project.registry()->getDuvovodaz(kLighting).data());
    }
    RegistryTest::DaliLight* daliProvider() const
    {
        return dynamic_cast<RegistryTest::DaliLight*>(m_project.registry()->getProvider(kEmergencyProvider).data());
    }
    void reportCharge(int devId, int charge, bool invalid = false);
    void reportMode(int devId, int mode);
    // The bar of the document, made on the root UI with the property and opened.
    E::ModalBar* openBar(const char* document, const char* property, QObject* value);
    // The table with its four rows laid out (the list makes them as it polishes). One table serves
    // the cases in turn, for it follows its units' values; a case that closes it gets a new one.
    E::ModalBar* openTable();
    QQuickItem* cell(E::ModalBar* table, int row, const char* name) const;
    // A picture of the window once the bar has faded in, for the eye, in the build directory.
    void savePicture(QQuickItem* bar, const char* name);

    QList<QPointer<E::ModalBar>> m_bars;
    QPointer<E::ModalBar> m_table;
};

void tst_EmergencyUnits::reportCharge(int devId, int charge, bool invalid)
{
    auto* holder = new R::NValData<unsigned short>;
    holder->fill(QJsonObject{{"value", charge}});
    deliver(devId, Cls::EmergencyUnit_ChargeLevel, holder, invalid);
}

void tst_EmergencyUnits::reportMode(int devId, int mode)
{
    deliver(devId, Cls::EmergencyUnit_Mode, R::createEnum(EmergencyMode::Enum(mode), QString()));
}

E::ModalBar* tst_EmergencyUnits::openBar(const char* document, const char* property, QObject* value)
{
    E::ModalBar* bar = rootUI()->createBar(QLatin1String(document), {{QLatin1String(property), QVariant::fromValue(value)}});
    if (bar) {
        m_bars << bar;
        bar->open();
    }
    return bar;
}

E::ModalBar* tst_EmergencyUnits::openTable()
{
    if (m_table && m_table->isVisible())
        return m_table;
    E::ModalBar* table = rootUI()->createBar(QLatin1String(kTable), {{"lightObj", QVariant::fromValue<QObject*>(lighting())}});
    if (!table)
        return nullptr;
    m_table = table;
    table->open();
    if (!QTest::qWaitFor([&] { return child(table, QStringLiteral("unitRow_3")) != nullptr; }, 5000))
        return nullptr;
    return table;
}

QQuickItem* tst_EmergencyUnits::cell(E::ModalBar* table, int row, const char* name) const
{
    return child(child(table, QStringLiteral("unitRow_%1").arg(row)), QLatin1String(name));
}

void tst_EmergencyUnits::savePicture(QQuickItem* bar, const char* name)
{
    QTRY_COMPARE(child(bar, "unitRows") ? child(bar, "unitRows")->parentItem()->opacity()
                                        : child(bar, "texts")->parentItem()->opacity(),
                 1.0);
    QVERIFY(LightTestSupport::savePicture(mainWindow(), QStringLiteral(QT_TESTCASE_BUILDDIR "/pictures"), QLatin1String(name)));
}

void tst_EmergencyUnits::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    // The program's rows.
    C::registerLightingControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1);
    records.provider(kEmergencyProvider, "DaliEmergency", 7).provider(12, "DaliDimmer", 7);
    records.enginery(kDali, "EmergencyUnit", {kEmergencyProvider}).enginery(kDimmerGear, "EmergencyUnit", {12});
    records.enginery(kHallUnit, "EmergencyUnit").enginery(kNowhere, "EmergencyUnit");
    // Names are plain text, whatever they look like.
    records.named(kDali, QStringLiteral("<b>Exit</b> 1"));
    records.subsystem(kLighting, "Lighting", kOffice, {kDali, kDimmerGear, kHallUnit, kNowhere});
    const auto spot = [](int dev) { return spotSurface(dev, float(dev - 2) * 60.0f); };
    const QJsonArray floor = floorOf();
    const QJsonObject clickOnly = enginerySurface(kDali, 'C', {boxSubsurface({-200, -20, 0}, {-160, 20, 40})});
    m_project.model(model(10, floor, {}, {spot(kDali), spot(kDimmerGear), clickOnly}));
    m_project.model(model(20, floor, {}, {spot(kHallUnit)}));
    m_project.location(location(kOffice, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {transition(kHall, false)}, {device(kDali), device(kDimmerGear)})}));
    m_project.location(location(kHall, "Hall", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(20)})},
                                {locationModel(20, {}, {device(kHallUnit)})}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        factory.add<RegistryTest::DaliLight>("JointDaliDmRlObject");
    });
    m_project.build();
    QVERIFY(daliProvider());
    QVERIFY(lighting());
    QVERIFY(showInSession(m_project, kProjectId));

    // The bars open over the whole window, as in the program.
    QVERIFY(openScene(true, true));
    QVERIFY(sceneBuilt(2));
    for (int dev : kUnits)
        unit(dev)->invalidateAccessRights(false);
    swapConfigurator();
}

void tst_EmergencyUnits::cleanupTestCase()
{
    if (m_table)
        QVERIFY(closeBar(m_table));
    closeScene();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_EmergencyUnits::init()
{
    for (int dev : {kDali, kDimmerGear, kHallUnit}) {
        unitControl(dev)->setWorkState(WorkState::Normal);
        unitControl(dev)->setPressed(false);
    }
    resetConfigurator();
    // Three units have reported; the fourth never has.
    for (int dev : {kDali, kDimmerGear, kHallUnit}) {
        reportCharge(dev, 4250);
        reportMode(dev, int(EmergencyMode::Normal));
        deliver(dev, Cls::EmergencyUnit_On, R::createAtom(true));
    }
    rootUI()->setCurrentLocId(kOffice);
    manager().clear();
    m_log.kinds.clear();
    m_log.selections.clear();
}

void tst_EmergencyUnits::cleanup()
{
    for (const QPointer<E::ModalBar>& bar : qAsConst(m_bars))
        if (bar)
            QVERIFY(closeBar(bar));
    m_bars.clear();
    deleteLoggedBars();
    host()->logic()->zirCfg()->setLogged(false);
}

// The program's row makes the control of every placed unit; the spot is drawn unshaded and
// clicked on "C" and "S".
void tst_EmergencyUnits::madeByRow()
{
    for (int dev : {kDali, kDimmerGear, kHallUnit})
        QVERIFY2(unitControl(dev), qPrintable(QString::number(dev)));
    QVERIFY(!control(kNowhere));
    QCOMPARE(signaturesOf(*control(kDali), control(kDali)->renderSurfaceInds()), QStringList({"S"}));
    QCOMPARE(signaturesOf(*control(kDali), control(kDali)->clickSurfaceInds()), QStringList({"C", "S"}));
    QVERIFY(!control(kDali)->surface('S')->useLight);
}

void tst_EmergencyUnits::chargeColours_data()
{
    QTest::addColumn<int>("charge");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("fill");

    QTest::newRow("0, on") << 0 << true << "low";
    QTest::newRow("999") << 999 << true << "low";
    QTest::newRow("1000") << 1000 << true << "normal";
    QTest::newRow("1999, off") << 1999 << false << "normal";
    QTest::newRow("2000") << 2000 << true << "high";
    QTest::newRow("65534") << 65534 << true << "high";
    QTest::newRow("65535: undefined") << 65535 << true << "undefined";
}

// The fill tells the charge, the lamp's state playing no part; the border is the unit's own, drawn
// three times its thickness wide, the thickness itself left alone.
void tst_EmergencyUnits::chargeColours()
{
    QFETCH(int, charge);
    QFETCH(bool, on);
    QFETCH(QString, fill);

    const auto& skin = E::skinSettings()->lighting();
    const QMap<QString, QColor> fills{{"low", skin.emergencyUnitChargeLevelLow},
                                      {"normal", skin.emergencyUnitChargeLevelNormal},
                                      {"high", skin.emergencyUnitChargeLevelHi},
                                      {"undefined", skin.emergencyUnitChargeLevelUndefined}};
    reportCharge(kDali, charge);
    deliver(kDali, Cls::EmergencyUnit_On, R::createAtom(on));
    QCOMPARE(int(unit(kDali)->chargeLevel()->stored().value()), charge);
    E::DadodSurface* s = control(kDali)->surface('S');
    s->edgeThickness = 1.25f;
    s->lineWidth = 2.0f;
    unitControl(kDali)->repaintAt(300);
    QCOMPARE(s->fillColor, fills.value(fill));
    QCOMPARE(s->fillColor.alpha(), fills.value(fill).alpha());
    QCOMPARE(s->edgeColor, skin.emergencyUnitBorder);
    QCOMPARE(s->lineWidth, 3.0f);
    QCOMPARE(s->edgeThickness, 1.25f);
    QCOMPARE(control(kDali)->opacity(), 1.0f);
}

void tst_EmergencyUnits::blinkColours_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<qint64>("t");

    QTest::newRow("unit not valid, t 0") << "invalid" << qint64(0);
    QTest::newRow("unit not valid, t 750") << "invalid" << qint64(750);
    QTest::newRow("unit not valid, t 3749") << "invalid" << qint64(3749);
    QTest::newRow("another manager configured, t 1200") << "other manager" << qint64(1200);
}

// An invalid unit, or one whose manager is not the one being configured, blinks at the blink
// time given; the border's line factor stays as the normal look left it.
void tst_EmergencyUnits::blinkColours()
{
    QFETCH(QString, why);
    QFETCH(qint64, t);

    const auto& skin = E::skinSettings()->lighting();
    C::EmergencyUnitControl* c = unitControl(kDali);
    c->repaintAt(0);
    E::DadodSurface* s = c->surface('S');
    QCOMPARE(s->lineWidth, 3.0f);
    if (why == QLatin1String("invalid")) {
        // The unit is valid exactly when its mode is.
        deliver(kDali, Cls::EmergencyUnit_Mode, R::createEnum(EmergencyMode::Normal, QString()), true);
        QVERIFY(!c->valid());
    } else {
        c->setWorkState(WorkState::OtherManager);
        QVERIFY(c->animated());
    }
    c->repaintAt(t);
    checkBlinkLook(s, t, switchingKeys());
    if (QTest::currentTestFailed())
        return;
    // Not only near: the border's alpha is the blink clock's own.
    QColor border = skin.lightInvalid;
    border.setAlphaF(blinkAlpha(t));
    QCOMPARE(s->edgeColor, border);
    QCOMPARE(s->lineWidth, 3.0f);
}

void tst_EmergencyUnits::designColours_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("look");

    QTest::newRow("emergency gear, bound") << kDali << true << "bound";
    QTest::newRow("emergency gear, not bound") << kDali << false << "unbound";
    QTest::newRow("on a dimmer gear") << kDimmerGear << true << "unchanged";
    QTest::newRow("without providers") << kHallUnit << true << "unchanged";
}

// While its own manager is configured, only a unit on a DALI emergency gear shows whether it is
// bound; the others keep their look. The line factor is left alone either way.
void tst_EmergencyUnits::designColours()
{
    QFETCH(int, devId);
    QFETCH(bool, bound);
    QFETCH(QString, look);

    configureDaliGroup(kGroup);
    daliProvider()->set_groups({R::IdxVal<bool>{kGroup, bound}});
    QCOMPARE(m_configurator->needDaliLightBound(0, unit(kDali)), bound);
    C::EmergencyUnitControl* c = unitControl(devId);
    c->setWorkState(WorkState::OwnManager);
    E::DadodSurface* s = c->surface('S');
    const QColor marker = markSurface(s, 0.5f);
    s->lineWidth = 5.0f;
    c->repaintAt(100);
    QCOMPARE(s->lineWidth, 5.0f);
    checkDesignLook(s, look, marker, 0.5f, switchingKeys());
}

void tst_EmergencyUnits::tapOpensBar_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("valid");

    QTest::newRow("normal use") << 0 << true;
    QTest::newRow("own manager configured") << 1 << true;
    QTest::newRow("another manager configured") << 2 << true;
    QTest::newRow("unit not valid") << 0 << false;
}

// A tap opens the unit's bar in every work state and whatever its validity, with the raw values;
// it never switches the unit nor toggles its gear in the configurator's group.
void tst_EmergencyUnits::tapOpensBar()
{
    QFETCH(int, work);
    QFETCH(bool, valid);

    configureDaliGroup(kGroup);
    daliProvider()->set_groups({R::IdxVal<bool>{kGroup, false}});
    if (!valid)
        deliver(kDali, Cls::EmergencyUnit_Mode, R::createEnum(EmergencyMode::Normal, QString()), true);
    C::EmergencyUnitControl* c = unitControl(kDali);
    c->setWorkState(WorkState::Enum(work));
    c->OnClick('S');
    // The long and the short hold do nothing.
    c->OnPressed('S', QPoint(300, 300));
    c->OnLongClick('S', QPoint(300, 300));
    QCOMPARE(manager().synItems().size(), 0);
    QVERIFY(m_log.kinds.isEmpty());
    QQuickItem* bar = child(mainWindow()->contentItem(), QStringLiteral("emergencyUnitBar"));
    QVERIFY(bar);
    m_bars << qobject_cast<E::ModalBar*>(bar);
    QCOMPARE(qvariant_cast<QObject*>(bar->property("button")), unit(kDali));
    QCOMPARE(child(bar, "onText")->property("text").toString(), QStringLiteral("On: yes"));
    QCOMPARE(child(bar, "chargeText")->property("text").toString(), QStringLiteral("charge 4250"));
    QCOMPARE(child(bar, "modeText")->property("text").toString(), QStringLiteral("mode 1"));
    deliver(kDali, Cls::EmergencyUnit_On, R::createAtom(false));
    QCOMPARE(child(bar, "onText")->property("text").toString(), QStringLiteral("On: no"));
    if (work == 0 && valid)
        savePicture(bar, "emergencyunitbar.png");
}

// The bar's button opens the entity inspector at the unit.
void tst_EmergencyUnits::barInspector()
{
    host()->logic()->zirCfg()->setLogged(true);
    E::ModalBar* bar = openBar(kBar, "object", unit(kDali));
    QVERIFY(bar);
    QQuickItem* button = child(bar, "inspectorButton");
    QVERIFY(button);
    QTRY_COMPARE(child(bar, "texts")->parentItem()->opacity(), 1.0);
    clickItem(mainWindow(), button);
    QCOMPARE(m_log.kinds, QStringList{"inspector"});
    QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(kDali)});
}

// A bar whose unit goes with its project closes and goes too.
void tst_EmergencyUnits::barGoesWithUnit()
{
    BelvoTest::RecordingNavoManager apart;
    LightTest::Device passing = LightTest::makeDevice(QStringLiteral("EmergencyUnit"), 90, &apart);
    QVERIFY(passing.object);
    QPointer<E::ModalBar> bar = openBar(kBar, "object", passing.object.get());
    QVERIFY(bar);
    QCOMPARE(child(bar, "chargeText")->property("text").toString(), QStringLiteral("charge 0"));
    passing.object.reset();
    QTRY_VERIFY(bar.isNull());
}

// Ten columns in shares of 32 of the header's width, none narrower than its share of the grid
// while those shares fit; a header too narrow for them shrinks every column by the same fraction,
// so that the columns end at its edge.
void tst_EmergencyUnits::tableWidths()
{
    E::ModalBar* table = openTable();
    QVERIFY(table);
    QCOMPARE(table->property("caption").value<QObject*>()->property("text").toString(), langText("barEmergencyUnitsCaption"));
    QQuickItem* header = child(table, "header");
    QVERIFY(header && header->width() > 0);
    const int parts[] = {4, 3, 3, 3, 4, 3, 2, 4, 4, 2};
    const auto expectedWidths = [&parts](double total) {
        std::vector<double> out;
        double sum = 0;
        for (int part : parts) {
            out.push_back(std::max(total * part / 32.0, double(E::ui->size(float(part)))));
            sum += out.back();
        }
        for (double& width : out)
            width *= sum > total ? total / sum : 1.0;
        return out;
    };
    const auto widthsFor = [table](double total) {
        QVariant made;
        const bool called = QMetaObject::invokeMethod(table, "columnWidths", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, total));
        return called ? made.toList() : QVariantList();
    };

    const QVariantList widths = table->property("widths").toList();
    QCOMPARE(widths.size(), 10);
    const std::vector<double> expected = expectedWidths(header->width());
    double x = 0;
    for (int n = 0; n < 10; ++n) {
        QVERIFY2(std::abs(widths.at(n).toDouble() - expected[size_t(n)]) < 1e-3, qPrintable(QString::number(n)));
        if (n == 4 || n == 7)
            QVERIFY(std::abs(child(table, n == 4 ? "splitter_5" : "splitter_8")->x() + 1 - x) < 1e-3);
        x += expected[size_t(n)];
    }
    QVERIFY(x <= header->width() + 1e-3);

    // A header wider than the grid's cells keeps every column at least at its cells.
    double cells = 0;
    for (int part : parts)
        cells += E::ui->size(float(part));
    const QVariantList wide = widthsFor(cells * 1.25);
    QCOMPARE(wide.size(), 10);
    for (int n = 0; n < 10; ++n) {
        QVERIFY(wide.at(n).toDouble() >= E::ui->size(float(parts[n])) - 1e-3);
        QVERIFY(std::abs(wide.at(n).toDouble() - expectedWidths(cells * 1.25)[size_t(n)]) < 1e-3);
    }
    // A narrow one shares its width out in the cells' proportions and ends at its edge.
    const double narrowTotal = E::ui->size(10.0f);
    const QVariantList narrow = widthsFor(narrowTotal);
    QCOMPARE(narrow.size(), 10);
    double narrowSum = 0;
    for (int n = 0; n < 10; ++n) {
        QVERIFY(std::abs(narrow.at(n).toDouble() - E::ui->size(float(parts[n])) * narrowTotal / cells) < 1e-3);
        narrowSum += narrow.at(n).toDouble();
    }
    QVERIFY(std::abs(narrowSum - narrowTotal) < 1e-3);
}

void tst_EmergencyUnits::tableCharge_data()
{
    QTest::addColumn<int>("charge");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    QTest::newRow("1500") << 1500 << false << "15" << "normal";
    QTest::newRow("999, rounded up, still low") << 999 << false << "10" << "low";
    QTest::newRow("1000") << 1000 << false << "10" << "normal";
    QTest::newRow("2000") << 2000 << false << "20" << "high";
    QTest::newRow("65535") << 65535 << false << "key" << "undefined";
    QTest::newRow("flagged invalid") << 1500 << true << "--" << "#AA0000";
}

void tst_EmergencyUnits::tableCharge()
{
    QFETCH(int, charge);
    QFETCH(bool, invalid);
    QFETCH(QString, text);
    QFETCH(QString, colour);

    const auto& skin = E::skinSettings()->lighting();
    const QMap<QString, QColor> colours{{"low", skin.emergencyUnitChargeLevelLow},
                                        {"normal", skin.emergencyUnitChargeLevelNormal},
                                        {"high", skin.emergencyUnitChargeLevelHi},
                                        {"undefined", skin.emergencyUnitChargeLevelUndefined},
                                        {"#AA0000", QColor("#AA0000")}};
    E::ModalBar* table = openTable();
    QVERIFY(table);
    reportCharge(kDali, charge, invalid);
    QQuickItem* shown = cell(table, 0, "charge");
    QVERIFY(shown);
    QCOMPARE(shown->property("text").toString(), text == QLatin1String("key") ? langText("barEmergencyTableChargeLevelUndefined") : text);
    QCOMPARE(shown->property("color").value<QColor>(), colours.value(colour));
}

void tst_EmergencyUnits::tableCodes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    const char* modes[] = {"Rest", "Normal", "Inhibit", "HardwiredInhibit", "Emergency", "ExtendedEmergency",
                           "FunctionTest", "DurationTest", "Unknown"};
    for (int m = 0; m <= 8; ++m)
        QTest::addRow("mode %d", m) << "mode" << m << modes[m];
    const char* results[] = {"Failed", "FailedAndTimeOut", "Interrupted", "InterruptedAndTimeOut", "Pending",
                             "PendingAndTimeOut", "InProgress", "InProgressAndTimeOut", "Passed",
                             "PassedAndTimeOut", "Unknown"};
    for (int r = 0; r <= 10; ++r)
        QTest::addRow("result %d", r) << "result" << r << results[r];
}

// The mode and each test's result by their key and colour; the duration takes its test's result
// colour.
void tst_EmergencyUnits::tableCodes()
{
    QFETCH(QString, column);
    QFETCH(int, value);
    QFETCH(QString, name);

    E::ModalBar* table = openTable();
    QVERIFY(table);
    const auto skinColour = [&](const QString& key) {
        QQmlExpression e(host()->rootContext(), nullptr, QStringLiteral("Skin.lighting.") + key);
        return e.evaluate().value<QColor>();
    };
    if (column == QLatin1String("mode")) {
        reportMode(kDali, value);
        QQuickItem* shown = cell(table, 0, "mode");
        QCOMPARE(shown->property("text").toString(), langText("barEmergencyTableMode" + name));
        QCOMPARE(shown->property("color").value<QColor>(), skinColour("emergencyUnitMode" + name));
        QVERIFY(skinColour("emergencyUnitMode" + name).isValid());
        return;
    }
    const QTestInfo info(kTested, 120, 180, QTestResult::Enum(value));
    deliver(kDali, Cls::EmergencyUnit_LastFunctionTestInfo, R::createAtom(info));
    deliver(kDali, Cls::EmergencyUnit_LastDurationTestInfo, R::createAtom(info));
    const QColor expected = skinColour("emergencyUnitTestResult" + name);
    QVERIFY(expected.isValid());
    QCOMPARE(cell(table, 0, "functionResult")->property("text").toString(), langText("barEmergencyTableTestResult" + name));
    QCOMPARE(cell(table, 0, "functionResult")->property("color").value<QColor>(), expected);
    QCOMPARE(cell(table, 0, "duration")->property("text").toString(), QStringLiteral("00:02:00"));
    QCOMPARE(cell(table, 0, "duration")->property("color").value<QColor>(), expected);
}

void tst_EmergencyUnits::tableTimes_data()
{
    QTest::addColumn<QDateTime>("stamp");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a day and more") << kTested << 93784 << "05.03.2024 09:07" << "26:03:04";
    QTest::newRow("a day, an hour, a minute") << kTested << 90061 << "05.03.2024 09:07" << "25:01:01";
    QTest::newRow("59 s") << QDateTime(QDate(2023, 11, 25), QTime(17, 30), Qt::LocalTime) << 59 << "25.11.2023 17:30"
                          << "00:00:59";
    QTest::newRow("0 s") << kTested << 0 << "05.03.2024 09:07" << "00:00:00";
    QTest::newRow("not reported, no time") << QDateTime() << -1 << "--" << "--:--";
}

// Test times as local day.month.year hour:minute in white, durations as hh:mm:ss.
void tst_EmergencyUnits::tableTimes()
{
    QFETCH(QDateTime, stamp);
    QFETCH(int, duration);
    QFETCH(QString, time);
    QFETCH(QString, shown);

    E::ModalBar* table = openTable();
    QVERIFY(table);
    const QTestInfo info(stamp, duration, 3600, QTestResult::Passed);
    deliver(kDali, Cls::EmergencyUnit_LastFunctionTestInfo, R::createAtom(info));
    deliver(kDali, Cls::EmergencyUnit_LastDurationTestInfo, R::createAtom(info));
    for (const char* name : {"functionTime", "durationTime"}) {
        QCOMPARE(cell(table, 0, name)->property("text").toString(), time);
        QCOMPARE(cell(table, 0, name)->property("color").value<QColor>(), QColor("#ffffff"));
    }
    QCOMPARE(cell(table, 0, "duration")->property("text").toString(), shown);
}

// A unit that never reported has a red row and "--" in white in every value column ("--:--" for
// the duration); a channel flagged invalid shows "--" in dark red. Names are plain text.
void tst_EmergencyUnits::tableNotValid()
{
    E::ModalBar* table = openTable();
    QVERIFY(table);
    QCOMPARE(cell(table, 0, "name")->property("text").toString(), QStringLiteral("<b>Exit</b> 1"));
    QCOMPARE(cell(table, 0, "name")->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(cell(table, 0, "background")->property("color").value<QColor>().alpha(), 0);
    QCOMPARE(cell(table, 3, "background")->property("color").value<QColor>(), QColor("#33FF0000"));
    for (const char* name : {"charge", "mode", "functionTime", "functionResult", "durationTime", "duration"}) {
        QQuickItem* shown = cell(table, 3, name);
        QVERIFY2(shown, name);
        QCOMPARE(shown->property("text").toString(),
                 qstrcmp(name, "duration") == 0 ? QStringLiteral("--:--") : QStringLiteral("--"));
        QCOMPARE(shown->property("color").value<QColor>(), QColor("#FFFFFF"));
    }
    deliver(kDali, Cls::EmergencyUnit_LastDurationTestInfo, R::createAtom(QTestInfo(kTested, 5, 5, QTestResult::Passed)),
           true);
    for (const char* name : {"durationTime", "duration"}) {
        QCOMPARE(cell(table, 0, name)->property("text").toString(), QStringLiteral("--"));
        QCOMPARE(cell(table, 0, name)->property("color").value<QColor>(), QColor("#AA0000"));
    }
}

void tst_EmergencyUnits::tableTestButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reviewer");
    QTest::addColumn<QString>("sent");

    const QString function = QString::number(int(Cls::EmergencyUnit_FunctionTest));
    const QString duration = QString::number(int(Cls::EmergencyUnit_DurationTest));
    QTest::newRow("function test, starts") << "functionButton" << 1 << false << function + " true";
    QTest::newRow("function test, stops") << "functionButton" << 6 << false << function + " false";
    QTest::newRow("function test during a duration test, starts") << "functionButton" << 7 << false << function + " true";
    QTest::newRow("duration test, starts") << "durationButton" << 1 << false << duration + " true";
    QTest::newRow("duration test, stops") << "durationButton" << 7 << false << duration + " false";
    QTest::newRow("a reviewer sends nothing") << "functionButton" << 1 << true << "";
}

// A test button starts its test while the unit is not in it and stops it while it is, through
// the unit's channel, which checks the rights; its icon's colour tells which.
void tst_EmergencyUnits::tableTestButtons()
{
    QFETCH(QString, button);
    QFETCH(int, mode);
    QFETCH(bool, reviewer);
    QFETCH(QString, sent);

    const auto& skin = E::skinSettings()->lighting();
    reportMode(kDali, mode);
    if (reviewer)
        setReviewer(kDali, true);
    E::ModalBar* table = openTable();
    QVERIFY(table);
    QTRY_COMPARE(child(table, "unitRows")->opacity() * child(table, "unitRows")->parentItem()->opacity(), 1.0);
    QQuickItem* shown = cell(table, 0, button.toLatin1().constData());
    QVERIFY(shown);
    const bool running = (button == QLatin1String("functionButton") && mode == 6)
                         || (button == QLatin1String("durationButton") && mode == 7);
    const QColor icon = !running                                     ? skin.emergencyBarTableHeader
                        : button == QLatin1String("functionButton") ? skin.emergencyUnitModeFunctionTest
                                                                      : skin.emergencyUnitModeDurationTest;
    const QString source = shown->property("img").value<QObject*>()->property("source").toUrl().toString();
    QCOMPARE(source, QStringLiteral("image://orvel/Classic/Images/Play.svg?iconSystem3=") + icon.name(QColor::HexRgb));
    manager().clear();
    // Columns no narrower than their share of the grid reach past the list of a 1280 px window,
    // which clips them: a button out of sight takes its click as its own signal.
    QQuickItem* rows = child(table, "unitRows");
    const QPointF centre = shown->mapToItem(rows, QPointF(shown->width() / 2, shown->height() / 2));
    if (rows->contains(centre))
        clickItem(mainWindow(), shown);
    else
        QVERIFY(QMetaObject::invokeMethod(shown, "clicked", Q_ARG(int, 0), Q_ARG(int, 0)));
    QStringList items;
    for (const R::SynItem* item : manager().synItems()) {
        const R::Address* a = item->get_address();
        items << QStringLiteral("%1 %2").arg(a ? a->cls() : 0).arg(item->getRawData().value("value").toVariant().toString());
    }
    QCOMPARE(items, sent.isEmpty() ? QStringList() : QStringList{sent});
    if (reviewer)
        setReviewer(kDali, false);
}

// A unit's location is that of its scene control; a unit without one has none. A click on a
// known location goes there and closes the table.
void tst_EmergencyUnits::tableLocations()
{
    E::ModalBar* table = openTable();
    QVERIFY(table);
    QCOMPARE(cell(table, 0, "location")->property("text").toString(), QStringLiteral("Office"));
    QCOMPARE(cell(table, 2, "location")->property("text").toString(), QStringLiteral("Hall"));
    QCOMPARE(cell(table, 3, "location")->property("text").toString(), langText("barEmergencyTableLocationUnknown"));
    QTRY_COMPARE(child(table, "unitRows")->parentItem()->opacity(), 1.0);
    savePicture(table, "emergencyunitstable.png");
    QPointer<E::ModalBar> guard(table);
    // Nowhere to go: the table stays.
    clickItem(mainWindow(), cell(table, 3, "location"));
    QCOMPARE(rootUI()->currentLocId(), kOffice);
    QVERIFY(guard && guard->isVisible());
    clickItem(mainWindow(), cell(table, 2, "location"));
    QCOMPARE(rootUI()->currentLocId(), kHall);
    QTRY_VERIFY(guard.isNull());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_EmergencyUnits>(); },
        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_emergencyunits.moc"
