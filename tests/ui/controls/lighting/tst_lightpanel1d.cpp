// The 1D lighting panel's parts in the program's own engine host and window, on a real lighting
// subsystem, real lights and real lighting areas built over the recording session manager: the
// level slider, the areas' switch, the scene buttons with the save confirmation, the lights'
// buttons in their kinds' order and the bars they open, each bar's header texts by the light's
// state and limits, and what each slider's release and the header's switch send; the lights'
// buttons and bars by the user's rights on the light; the compact and full panels on a small
// project's locations with and without lighting areas.
#include "entities/lighting/LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "app/values/OnOffState.h"
#include "app/values/QRGBBase.h"
#include "app/values/StoreType.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "model/Duvovodaz.h"
#include "model/auth/AccessRights.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"
#include "ui/scene/support/SceneProject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initLightBarsResources()
{
    Q_INIT_RESOURCE(lightbars);
}

namespace {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using R = O::Rozodu::ClassId;
using Rights = O::Auth::AccessRights;

const QString kDir = QStringLiteral("Classic/Common/Interface1D/Duvovodaz/Light/");
constexpr int kSubsystem = 500;
constexpr int kLocation = 3;
// The small project's locations: the office with a lighting area, the store room without one,
// each with a lighting subsystem of its own.
constexpr int kOffice = 3;
constexpr int kStore = 4;
constexpr int kOfficeLighting = 801;
constexpr int kStoreLighting = 802;
constexpr int kWait = 5000;

QQuickWindow* window()
{
    auto* host = BelvoShellTest::veskView();
    return host ? qobject_cast<QQuickWindow*>(host->mainWindow()) : nullptr;
}

O::Engine::RootUIControl* root()
{
    return O::Engine::getRootUI();
}

QVariant qml(const QString& expression)
{
    QQmlExpression e(BelvoShellTest::veskView()->rootContext(), nullptr, expression);
    return e.evaluate();
}

QString lang(const char* key)
{
    return qml(QStringLiteral("Langpack.%1").arg(QLatin1String(key))).toString();
}

QQuickItem* named(QQuickItem* under, const QString& name)
{
    return BelvoShellTest::findItem(under, name);
}

QList<QQuickItem*> allNamed(QQuickItem* under, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* one : BelvoShellTest::allItems(under))
        if (one->objectName() == name)
            found << one;
    return found;
}

QPoint centre(QQuickItem* item, double across = 0.5)
{
    return item->mapToScene(QPointF(item->width() * across, item->height() / 2)).toPoint();
}

void clickAt(QQuickItem* item, double across = 0.5)
{
    const QPoint at = centre(item, across);
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at, 20);
}

// The bars the components opened over the main interface (the root control), by object name.
QList<QQuickItem*> openBars(const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root()->childItems())
        if (child->objectName() == name)
            found << child;
    return found;
}

// The bar's card scrolls when it is taller than the window allows (an RGBW bar's fifth panel on
// a 1280 x 800 window): an item whose middle is out of the card's view is scrolled into it, as a
// finger would scroll to it. False when its middle is still out of the view.
bool scrollIntoView(QQuickItem* item)
{
    QQuickItem* flick = item->parentItem();
    while (flick && flick->objectName() != QLatin1String("cardFlick"))
        flick = flick->parentItem();
    if (!flick)
        return true;
    const auto inView = [item, flick] {
        const qreal y = item->mapToItem(flick, QPointF(item->width() / 2, item->height() / 2)).y();
        return y >= 0 && y < flick->height();
    };
    if (inView())
        return true;
    auto* content = flick->property("contentItem").value<QQuickItem*>();
    if (!content)
        return false;
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal most = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
    flick->setProperty("contentY", std::clamp(top + item->height() / 2 - flick->height() / 2, 0.0, most));
    return inView();
}

// A slider pressed where given, its value read while pressed, then released: the value the
// release sends.
double pressAndRelease(QQuickItem* slider, double across)
{
    const QPoint at = centre(slider, across);
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    const double value = slider->property("visualValue").toDouble();
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
    return value;
}

} // namespace

class tst_LightPanel1D : public QObject
{
    Q_OBJECT

    BelvoTest::RecordingNavoManager m_manager;
    int m_nextId = 600;
    // Built once: the panels take their subsystem from the shown project's current location.
    BelvoSceneTest::SceneProject m_project;

    // A light of the type as the registry builds it, with editor rights.
    LightTest::Device light(const QString& type, const QJsonObject& attributes = {},
                            const QJsonValue& recipe = QJsonValue(QJsonValue::Undefined))
    {
        LightTest::Device device;
        device.rec = LightTest::record(type, ++m_nextId, attributes, recipe);
        device.object = LightTest::build(*device.rec, &m_manager);
        editor(device);
        return device;
    }
    // The editor right on the device and, relative to its location, for the user.
    static void editor(LightTest::Device& device)
    {
        if (!device.object)
            return;
        device.object->invalidateAccessRights(false);
        device.object->invalidateAccessRights(int(kLocation));
    }

    // The user's rights on the device as the session installs them, for the device itself and
    // within the subsystem's location, and the device's cached rights taken anew.
    void grant(E::EngineryObject& device, Rights::Enum rights)
    {
        m_manager.initAR(O::Synchronizer::INavoManager::AbsRights{{device.devId(), rights}});
        m_manager.initAR(O::Synchronizer::INavoManager::PairRights{{qMakePair(int(kLocation), device.devId()), rights}});
        device.invalidateAccessRights(true);
        device.invalidateAccessRights(int(kLocation));
    }

    E::LightingObject* projectLighting(int id) const
    {
        return qobject_cast<E::LightingObject*>(m_project.registry()->getDuvovodaz(id).data());
    }

    // A lighting subsystem over the members, attached so that it follows them.
    struct Subsystem
    {
        O::Zir::Duvovodaz record;
        E::DuvovodazShell::Members members;
        std::vector<std::unique_ptr<LightTest::Record>> records;
        std::unique_ptr<E::LightingObject> object;
    };
    std::unique_ptr<Subsystem> subsystem(std::vector<LightTest::Device> devices)
    {
        auto s = std::make_unique<Subsystem>();
        s->record.fill(QJsonObject{{"id", kSubsystem}, {"type", "Lighting"}, {"locationID", kLocation}});
        for (LightTest::Device& d : devices) {
            s->members.append(QSharedPointer<E::EngineryShell>(d.object.release()));
            s->records.push_back(std::move(d.rec));
        }
        s->object = std::make_unique<E::LightingObject>(&s->record, s->members, &m_manager);
        s->object->invalidateAccessRights(false);
        s->object->attach();
        return s;
    }

    // A lighting area with editor rights.
    LightTest::Device area()
    {
        LightTest::Device device;
        device.rec = LightTest::record(QStringLiteral("LightingArea"), ++m_nextId);
        device.object = std::make_unique<E::LightingAreaObject>(&device.rec->enginery, device.rec->providers,
                                                                &m_manager, QSet<int>{m_nextId}, QMap<int, QSet<int>>());
        editor(device);
        return device;
    }

    // A component of the panel made in the window over the main interface with the properties.
    QQuickItem* make(const QString& name, const QVariantMap& properties)
    {
        QQuickItem* made = root()->createItem(kDir + name, properties);
        if (made)
            made->setParentItem(root());
        return made;
    }

    // The device reports a state item.
    template<class T>
    void report(int devId, R::Enum cls, T value)
    {
        LightTest::deliverState(m_manager, devId, cls, O::Rozodu::createAtom(value));
    }

    // Each item command since the last call, as "class data"; the record is cleared.
    QStringList commands()
    {
        QStringList out;
        for (O::Rozodu::SynItem* item : m_manager.synItems()) {
            const QJsonObject saved = item->save();
            out << QStringLiteral("%1 %2")
                       .arg(saved.value("address").toObject().value("class").toInt())
                       .arg(QString::fromUtf8(QJsonDocument(saved.value("data").toObject()).toJson(QJsonDocument::Compact)));
        }
        for (const auto& send : m_manager.variableSends)
            for (const auto& variable : send.variables)
                out << QStringLiteral("variable %1 %2").arg(variable.getId()).arg(LightTest::plain(variable.getVal()).toString());
        m_manager.clear();
        return out;
    }
    // The commands once as many as wanted were sent (or the wait ran out).
    QStringList awaitCommands(int count)
    {
        const bool enough = QTest::qWaitFor(
            [&] { return m_manager.synItems().size() + m_manager.variableSends.size() >= count; }, kWait);
        if (!enough)
            qWarning("fewer than %d commands", count);
        return commands();
    }
    static QString command(R::Enum cls, const QString& value)
    {
        return QStringLiteral("%1 {\"value\":%2}").arg(int(cls)).arg(value);
    }

private slots:
    void initTestCase()
    {
        LightTest::useMode(*O::GetCoreOptions(), LightTest::Mode::DemoItems);
        QVERIFY(root());
        QVERIFY(window());
        QTRY_VERIFY(window()->isExposed());

        // The office's lighting has a light and a lighting area, the store room's a light alone.
        auto& records = m_project.records();
        records.enginery(811, "DimmingLight").enginery(812, "LightingArea").enginery(813, "SwitchingLight");
        records.subsystem(kOfficeLighting, "Lighting", kOffice, {811, 812});
        records.subsystem(kStoreLighting, "Lighting", kStore, {813});
        // The store room lies under the office, so that both are the user's.
        m_project.location(BelvoSceneTest::location(
            kOffice, "Office", {}, {BelvoSceneTest::locationModel(20, {BelvoSceneTest::transition(kStore, false)})}));
        m_project.location(BelvoSceneTest::location(kStore, "Store room", {}));
        m_project.classes([](E::EntityFactory& factory) {
            E::EntityFactory simulated(E::FactorySide::Simulated);
            E::registerLightingEntities(factory, simulated);
        });
        m_project.build();
        for (int id : {kOfficeLighting, kStoreLighting}) {
            QVERIFY(projectLighting(id));
            // The rights of a source without sign-in.
            projectLighting(id)->invalidateAccessRights(false);
        }
        QVERIFY(projectLighting(kOfficeLighting)->hasLightingAreas());
        QVERIFY(!projectLighting(kStoreLighting)->hasLightingAreas());
    }

    void cleanupTestCase()
    {
        root()->setProject(nullptr);
    }

    void cleanup()
    {
        m_manager.releaseAR();
        root()->setProject(nullptr);
        for (QQuickItem* child : root()->childItems())
            if (child->objectName().endsWith(QLatin1String("1D")) || child->objectName() == "saveSceneConfirm"
                || child->objectName() == "scenesRow")
                delete child;
        m_manager.clear();
    }

    // The guard of the bars' percentage: equal limits show the level itself, and the result is
    // held within 0..100.
    void percentage_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("percent");
        QTest::newRow("middle of 10..90") << 50.0 << 10.0 << 90.0 << 50.0;
        QTest::newRow("top of 10..90") << 90.0 << 10.0 << 90.0 << 100.0;
        QTest::newRow("below the lower limit: not negative") << 0.0 << 10.0 << 90.0 << 0.0;
        QTest::newRow("above the upper limit: not past 100") << 95.0 << 10.0 << 90.0 << 100.0;
        QTest::newRow("equal limits: the level") << 30.0 << 40.0 << 40.0 << 30.0;
        QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("limits the wrong way round: the level") << 30.0 << 90.0 << 10.0 << 30.0;
    }

    void percentage()
    {
        QFETCH(double, level);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, percent);
        LightTest::Device d = light("DimmingLight");
        std::unique_ptr<QQuickItem> bar(make("Bars/DimmingLightBar", {{"dimmer", QVariant::fromValue<QObject*>(d.object.get())}}));
        QVERIFY(bar);
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(bar.get(), "percentOf", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, level),
                                          Q_ARG(QVariant, lower), Q_ARG(QVariant, upper)));
        QCOMPARE(result.toDouble(), percent);
    }

    // Each bar's header: the light's name and its state text by what the light reported.
    void barTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<int>("cls");      // the state reported; 0 for none
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("state");

        const QJsonObject limits{{"lowerLimit", 10}, {"upperLimit", 90}};
        QTest::newRow("switched, nothing reported") << "SwitchingLight" << "SwitchLightBar" << "sw" << QJsonObject()
                                                    << 0 << 0 << "---";
        QTest::newRow("switched on") << "SwitchingLight" << "SwitchLightBar" << "sw" << QJsonObject()
                                     << int(R::SwitchingLight_On) << 1 << "On";
        QTest::newRow("switched off") << "SwitchingLight" << "SwitchLightBar" << "sw" << QJsonObject()
                                      << int(R::SwitchingLight_On) << 0 << "Off";
        QTest::newRow("dimmable, nothing reported") << "DimmingLight" << "DimmingLightBar" << "dimmer" << limits << 0
                                                    << 0 << "---";
        QTest::newRow("dimmable 10..90 at 50") << "DimmingLight" << "DimmingLightBar" << "dimmer" << limits
                                               << int(R::DimmingLight_BrightnessLevel) << 50 << "50%";
        QTest::newRow("dimmable 10..90 at 90") << "DimmingLight" << "DimmingLightBar" << "dimmer" << limits
                                               << int(R::DimmingLight_BrightnessLevel) << 90 << "100%";
        QTest::newRow("dimmable 10..90 at 0: not negative") << "DimmingLight" << "DimmingLightBar" << "dimmer" << limits
                                                            << int(R::DimmingLight_BrightnessLevel) << 0 << "0%";
        QTest::newRow("dimmable with equal limits: the level")
            << "DimmingLight" << "DimmingLightBar" << "dimmer" << QJsonObject{{"lowerLimit", 40}, {"upperLimit", 40}}
            << int(R::DimmingLight_BrightnessLevel) << 30 << "30%";
        QTest::newRow("tunable white 10..90 at 50") << "TunableWhiteLight" << "TunableWhiteBar" << "twl" << limits
                                                    << int(R::TunableWhiteLight_BrightnessLevel) << 50 << "50%";
        QTest::newRow("RGB at 37") << "RgbLight" << "RgbLightBar" << "rgb" << QJsonObject()
                                   << int(R::RgbLight_BrightnessLevel) << 37 << "37 %";
        QTest::newRow("RGBW at 37") << "RgbwLight" << "RgbwLightBar" << "rgbw" << QJsonObject()
                                    << int(R::RgbwLight_BrightnessLevel) << 37 << "37 %";
        QTest::newRow("RGBW, nothing reported") << "RgbwLight" << "RgbwLightBar" << "rgbw" << QJsonObject() << 0 << 0
                                                << "---";
    }

    void barTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, bar);
        QFETCH(QString, key);
        QFETCH(QJsonObject, attributes);
        QFETCH(int, cls);
        QFETCH(int, value);
        QFETCH(QString, state);

        // The colour lights are simple, so that they have a level of their own.
        const bool colour = type.startsWith(QLatin1String("Rgb"));
        LightTest::Device d = light(type, attributes,
                                    colour ? QJsonValue(QJsonObject{{"type", "Simple"}}) : QJsonValue(QJsonValue::Undefined));
        QVERIFY(d.object);
        if (cls == int(R::SwitchingLight_On))
            report(d->devId(), R::Enum(cls), value != 0);
        else if (cls != 0)
            report(d->devId(), R::Enum(cls), static_cast<unsigned char>(value));
        std::unique_ptr<QQuickItem> made(make("Bars/" + bar, {{key, QVariant::fromValue<QObject*>(d.object.get())}}));
        QVERIFY(made);
        QCOMPARE(named(made.get(), "lightBarName")->property("text").toString(), d->name());
        QCOMPARE(named(made.get(), "lightBarName")->property("textFormat").toInt(), int(Qt::PlainText));
        QTRY_COMPARE(named(made.get(), "lightBarState")->property("text").toString(), state);
        // The column is 13 cells and 12 gaps wide.
        QCOMPARE(named(made.get(), "lightBarColumn")->width(), qml("ui.c * 13 + ui.i * 12").toReal());
    }

    // What a release of each slider of a bar sends, and the header's switch; the light reported
    // its state first, so that every slider works.
    void barCommands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("panel");   // the panel whose slider is released; "" for the switch
        QTest::addColumn<double>("across");

        QTest::newRow("dimmable brightness") << "DimmingLight" << "DimmingLightBar" << "dimmer" << "brightnessPanel" << 0.3;
        QTest::newRow("dimmable switch") << "DimmingLight" << "DimmingLightBar" << "dimmer" << "" << 0.0;
        QTest::newRow("switched switch") << "SwitchingLight" << "SwitchLightBar" << "sw" << "" << 0.0;
        QTest::newRow("tunable white brightness") << "TunableWhiteLight" << "TunableWhiteBar" << "twl"
                                                  << "brightnessPanel" << 0.6;
        QTest::newRow("tunable white temperature") << "TunableWhiteLight" << "TunableWhiteBar" << "twl"
                                                   << "temperaturePanel" << 0.45;
        QTest::newRow("RGB brightness") << "RgbLight" << "RgbLightBar" << "rgb" << "brightnessPanel" << 0.7;
        QTest::newRow("RGB green") << "RgbLight" << "RgbLightBar" << "rgb" << "greenPanel" << 0.5;
        QTest::newRow("RGBW red") << "RgbwLight" << "RgbwLightBar" << "rgbw" << "redPanel" << 0.25;
        QTest::newRow("RGBW white") << "RgbwLight" << "RgbwLightBar" << "rgbw" << "whitePanel" << 0.5;
    }

    void barCommands()
    {
        QFETCH(QString, type);
        QFETCH(QString, bar);
        QFETCH(QString, key);
        QFETCH(QString, panel);
        QFETCH(double, across);

        const bool colour = type.startsWith(QLatin1String("Rgb"));
        LightTest::Device d = light(type, {{"lowerLimit", 0}, {"upperLimit", 100}, {"warmestColor", 2700}, {"coolestColor", 6500}},
                                    colour ? QJsonValue(QJsonObject{{"type", "Simple"}}) : QJsonValue(QJsonValue::Undefined));
        QVERIFY(d.object);
        const int id = d->devId();
        const int family = int(R::DimmingLight_On) - 1;
        const int first = type == "SwitchingLight" ? int(R::SwitchingLight_On)
                          : type == "TunableWhiteLight" ? int(R::TunableWhiteLight_On)
                          : type == "RgbLight"          ? int(R::RgbLight_On)
                          : type == "RgbwLight"         ? int(R::RgbwLight_On)
                                                        : family + 1;
        // On, at level 20, with its colour (red 1000, green 2000, blue 3000, white 4000) and
        // temperature 3000 K.
        report(id, R::Enum(first), true);
        if (type != "SwitchingLight")
            report(id, R::Enum(first + 1), static_cast<unsigned char>(20));
        if (type == "TunableWhiteLight")
            report(id, R::TunableWhiteLight_Temperature, static_cast<unsigned short>(3000));
        if (type == "RgbLight")
            report(id, R::RgbLight_Color, O::QRGBBase(1000, 2000, 3000));
        if (type == "RgbwLight")
            report(id, R::RgbwLight_Color, O::QRGBWhite(1000, 2000, 3000, 4000));
        std::unique_ptr<QQuickItem> made(make("Bars/" + bar, {{key, QVariant::fromValue<QObject*>(d.object.get())}}));
        QVERIFY(made);
        QTRY_VERIFY(named(made.get(), "lightBarState")->property("text").toString() != QLatin1String("---"));
        commands();

        if (panel.isEmpty()) {
            QQuickItem* sw = named(made.get(), "lightBarSwitch");
            QVERIFY(sw);
            QTRY_VERIFY(sw->property("isOn").toBool());
            clickAt(sw);
            // The light alone switches off.
            QCOMPARE(awaitCommands(1), QStringList{command(R::Enum(first), "false")});
            return;
        }
        QQuickItem* slider = named(named(made.get(), panel), "panelSlider");
        QVERIFY(slider);
        QTRY_VERIFY(slider->property("enabled").toBool());
        QVERIFY(scrollIntoView(slider));
        const double before = slider->property("current").toDouble();
        const double value = pressAndRelease(slider, across);
        QVERIFY(value != before);
        const QStringList sent = commands();
        QCOMPARE(sent.size(), 1);
        if (panel == "brightnessPanel") {
            QCOMPARE(sent.first(), command(R::Enum(first + 1), QString::number(int(value))));
        } else if (panel == "temperaturePanel") {
            // From the warmest to the coolest colour in whole hundreds of kelvin.
            QCOMPARE(slider->property("min").toDouble(), 2700.0);
            QCOMPARE(slider->property("max").toDouble(), 6500.0);
            QCOMPARE(int(value) % 100, 0);
            QCOMPARE(slider->property("caption").toString(), QStringLiteral("3000"));
            QCOMPARE(sent.first(), command(R::TunableWhiteLight_Temperature, QString::number(int(value))));
        } else {
            // The whole colour: the released channel with the slider's value, the others as the
            // light shows them, each through the colour's 8 bits; the white as 0..255, rounded.
            constexpr double kScale = 39.2156862745098;
            double r = 1000, g = 2000, b = 3000, w = 4000;
            (panel == "redPanel" ? r : panel == "greenPanel" ? g : panel == "bluePanel" ? b : w) = value;
            const QColor c = QColor::fromRgbF(r / 10000, g / 10000, b / 10000);
            QJsonObject expected{{"red", int(std::lround(c.red() * kScale))},
                                 {"green", int(std::lround(c.green() * kScale))},
                                 {"blue", int(std::lround(c.blue() * kScale))}};
            if (type == "RgbwLight")
                expected.insert("white", int(std::lround(std::lround(w / kScale) * kScale)));
            const QString json = QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact));
            QVERIFY2(sent.first().startsWith(QString::number(int(type == "RgbLight" ? R::RgbLight_Color : R::RgbwLight_Color)))
                         && sent.first().contains(json),
                     qPrintable(sent.first() + " against " + json));
        }
        // The slider shows the light's value again, not the released one, until it reports.
        QTRY_COMPARE(slider->property("current").toDouble(), before);
    }

    // The subsystem's level slider: disabled until the level is valid, its caption the level
    // shown in percent, the finger's while pressed; a release sends the subsystem's level.
    void levelSlider()
    {
        std::unique_ptr<Subsystem> s = subsystem({});
        std::unique_ptr<QQuickItem> slider(make("LightLevelSlider", {{"light", QVariant::fromValue<QObject*>(s->object.get())}}));
        QVERIFY(slider);
        slider->setWidth(qml("ui.c * 12").toReal());
        slider->setX(100);
        slider->setY(100);
        QVERIFY(!slider->property("enabled").toBool());
        QCOMPARE(slider->property("caption").toString(), QStringLiteral("0%"));
        // A click on the disabled slider sends nothing.
        clickAt(slider.get(), 0.5);
        QTest::qWait(50);
        QCOMPARE(commands(), QStringList());

        report(s->object->devClassId(), R::Lighting_BrightnessLevel, static_cast<unsigned char>(40));
        QTRY_VERIFY(slider->property("enabled").toBool());
        QCOMPARE(slider->property("caption").toString(), QStringLiteral("40%"));
        const QPoint at = centre(slider.get(), 0.73);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
        const double pressed = slider->property("visualValue").toDouble();
        QCOMPARE(slider->property("caption").toString(), QString::number(pressed, 'f', 0) + "%");
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(commands(), QStringList{command(R::Lighting_BrightnessLevel, QString::number(int(pressed)))});
        // Until the subsystem reports, the level shown is the one it last reported.
        QCOMPARE(slider->property("caption").toString(), QStringLiteral("40%"));
        report(s->object->devClassId(), R::Lighting_BrightnessLevel, static_cast<unsigned char>(pressed));
        QTRY_COMPARE(slider->property("caption").toString(), QString::number(pressed, 'f', 0) + "%");
    }

    // The areas' switch by the areas' states: the knob right for all on, left for all off, in the
    // middle otherwise; a click on the right half switches every area on, on the left half off.
    void areaSwitch_data()
    {
        QTest::addColumn<bool>("firstOn");
        QTest::addColumn<bool>("secondOn");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("across");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("all on, left half") << true << true << int(O::OnOffState::On) << 0.2 << false;
        QTest::newRow("all off, right half") << false << false << int(O::OnOffState::Off) << 0.8 << true;
        QTest::newRow("mixed, right half") << true << false << int(O::OnOffState::Unknown) << 0.8 << true;
        QTest::newRow("mixed, left half") << false << true << int(O::OnOffState::Unknown) << 0.2 << false;
    }

    void areaSwitch()
    {
        QFETCH(bool, firstOn);
        QFETCH(bool, secondOn);
        QFETCH(int, state);
        QFETCH(double, across);
        QFETCH(bool, wanted);

        std::vector<LightTest::Device> areas;
        areas.push_back(area());
        areas.push_back(area());
        const int first = areas.at(0)->devId();
        const int second = areas.at(1)->devId();
        std::unique_ptr<Subsystem> s = subsystem(std::move(areas));
        QVERIFY(s->object->hasLightingAreas());
        report(first, R::LightingArea_On, firstOn);
        report(second, R::LightingArea_On, secondOn);
        QTRY_COMPARE(int(s->object->isLightAreasOn()), state);
        std::unique_ptr<QQuickItem> sw(make("LightOnOffState", {{"light", QVariant::fromValue<QObject*>(s->object.get())},
                                                                {"background", QColor("#FEDF1A")}}));
        QVERIFY(sw);
        sw->setPosition(QPointF(200, 200));
        QQuickItem* handle = named(sw.get(), "handle");
        QTRY_VERIFY(handle);
        const qreal gap = (sw->height() - handle->height()) / 2;
        const qreal x = state == int(O::OnOffState::On)    ? sw->width() - handle->width() - gap
                        : state == int(O::OnOffState::Off) ? gap
                                                           : (sw->width() - handle->width()) / 2;
        QTRY_COMPARE(handle->x(), x);
        QCOMPARE(named(sw.get(), "track")->property("color").value<QColor>(),
                 QColor(state == int(O::OnOffState::On) ? "#FEDF1A" : "#505561"));
        commands();
        clickAt(sw.get(), across);
        // Every area, each through its own checked channel.
        const QString value = wanted ? "true" : "false";
        QCOMPARE(awaitCommands(2), (QStringList{command(R::LightingArea_On, value), command(R::LightingArea_On, value)}));
    }

    // The scene buttons: a click recalls (true), the captions light up with their channels, a
    // hold on a scene asks first and its confirmation stores the scene (false); the other
    // buttons take no hold.
    void scenes()
    {
        std::unique_ptr<Subsystem> s = subsystem({});
        std::unique_ptr<QQuickItem> row(make("ScenesRow", {{"light", QVariant::fromValue<QObject*>(s->object.get())}}));
        QVERIFY(row);
        row->setWidth(qml("ui.c * 16").toReal());
        row->setPosition(QPointF(50, 300));
        const qreal c = qml("ui.c").toReal();
        QQuickItem* off = named(row.get(), "scenesOffButton");
        QQuickItem* one = named(row.get(), "scene1Button");
        QQuickItem* two = named(row.get(), "scene2Button");
        QQuickItem* on = named(row.get(), "scenesOnButton");
        QVERIFY(off && one && two && on);
        QTRY_COMPARE(one->width(), (row->width() - 3 * 0.4 * c) / 4);
        QCOMPARE(named(off, "sceneCaption")->property("text").toString(), lang("subjLightScenesOff"));
        QCOMPARE(named(on, "sceneCaption")->property("text").toString(), lang("subjLightScenesOn"));
        QCOMPARE(named(one, "sceneCaption")->property("color").value<QColor>(), QColor("#CFD1DA"));
        report(s->object->devClassId(), R::Lighting_Scene1On, true);
        QTRY_COMPARE(named(one, "sceneCaption")->property("color").value<QColor>(), QColor("#FEDF1A"));
        QCOMPARE(named(two, "sceneCaption")->property("color").value<QColor>(), QColor("#CFD1DA"));
        commands();

        // The subsystem sends a recall as the scene's number.
        const QList<QPair<QQuickItem*, QString>> clicks{{off, command(R::Lighting_Off, "true")},
                                                         {one, command(R::Lighting_SceneOn, "1")},
                                                         {two, command(R::Lighting_SceneOn, "2")},
                                                         {on, command(R::Lighting_On, "true")}};
        for (const auto& click : clicks) {
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            clickAt(click.first);
            QCOMPARE(awaitCommands(1), QStringList{click.second});
        }

        // A hold on scene 2: the confirmation over the main interface, with the save question.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centre(two));
        QTRY_COMPARE(openBars("saveSceneConfirm").size(), 1);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centre(two));
        QQuickItem* confirm = openBars("saveSceneConfirm").first();
        QCOMPARE(named(confirm, "confirmMessage")->property("text").toString(), lang("barConfirmSaveScene"));
        QTest::qWait(50);
        QCOMPARE(commands(), QStringList());
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        clickAt(named(confirm, "confirmOk"));
        QCOMPARE(awaitCommands(1), QStringList{command(R::Lighting_SaveScene, "2")});
        QTRY_COMPARE(openBars("saveSceneConfirm").size(), 0);

        // A hold on all off asks nothing.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centre(off));
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centre(off));
        QTest::qWait(50);
        QCOMPARE(openBars("saveSceneConfirm").size(), 0);
        QCOMPARE(commands(), QStringList());
    }

    // The lights' buttons in the kinds' order, their names as plain text; one without a valid
    // state takes no click; a click opens the bar of its kind with the light, a dynamic light
    // opens nothing.
    void lights()
    {
        std::vector<LightTest::Device> devices;
        devices.push_back(light("DynamicLight"));
        devices.push_back(light("RgbwLight"));
        devices.push_back(light("RgbLight"));
        devices.push_back(light("TunableWhiteLight"));
        devices.push_back(light("SwitchingLight"));
        devices.push_back(light("DimmingLight"));
        QVector<QObject*> byKind;
        for (auto it = devices.rbegin(); it != devices.rend(); ++it)
            byKind << it->object.get();
        std::unique_ptr<Subsystem> s = subsystem(std::move(devices));
        std::unique_ptr<QQuickItem> grid(make("Lights", {{"light", QVariant::fromValue<QObject*>(s->object.get())}}));
        QVERIFY(grid);
        grid->setWidth(qml("ui.c * 30").toReal());
        grid->setPosition(QPointF(20, 20));
        QList<QQuickItem*> buttons = allNamed(grid.get(), "lightButton1D");
        QCOMPARE(buttons.size(), 6);
        std::sort(buttons.begin(), buttons.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        const qreal c = qml("ui.c").toReal();
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(qvariant_cast<QObject*>(buttons.at(i)->property("object")), byKind.at(i));
            QCOMPARE(named(buttons.at(i), "lightName")->property("text").toString(), byKind.at(i)->property("name").toString());
            QCOMPARE(buttons.at(i)->size(), QSizeF(2.4 * c, 3.5 * c));
            QVERIFY(buttons.at(i)->isVisible());
            QCOMPARE(buttons.at(i)->opacity(), 1.0);
        }
        QCOMPARE(buttons.at(1)->x() - buttons.at(0)->x(), 3.4 * c);

        // Nothing reported: no light is valid, and a click opens nothing.
        QVERIFY(!buttons.first()->property("enabled").toBool());
        clickAt(buttons.first());
        QTest::qWait(50);
        QCOMPARE(openBars("dimmingLightBar1D").size(), 0);

        // The dimmable light with its states reported opens its bar with itself.
        const int dimmer = qobject_cast<E::EngineryObject*>(byKind.at(0))->devId();
        report(dimmer, R::DimmingLight_On, true);
        report(dimmer, R::DimmingLight_BrightnessLevel, static_cast<unsigned char>(60));
        report(dimmer, R::DimmingLight_Power, 12);
        QTRY_VERIFY(buttons.first()->property("enabled").toBool());
        clickAt(buttons.first());
        QTRY_COMPARE(openBars("dimmingLightBar1D").size(), 1);
        QQuickItem* bar = openBars("dimmingLightBar1D").first();
        QCOMPARE(qvariant_cast<QObject*>(bar->property("dimmer")), byKind.at(0));
        QTRY_COMPARE(named(bar, "lightBarState")->property("text").toString(), QStringLiteral("60%"));
        // A tap outside the card closes it.
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_COMPARE(openBars("dimmingLightBar1D").size(), 0);

        // Each kind's bar for its light; the dynamic light has none.
        const QStringList bars{"dimmingLightBar1D", "switchLightBar1D", "tunableWhiteBar1D", "rgbLightBar1D",
                               "rgbwLightBar1D", ""};
        const QStringList keys{"dimmer", "sw", "twl", "rgb", "rgbw", ""};
        const QVariantList entries = grid->property("entries").toList();
        QCOMPARE(entries.size(), 6);
        for (int i = 0; i < entries.size(); ++i) {
            QVariant opened;
            QVERIFY(QMetaObject::invokeMethod(grid.get(), "openBar", Q_RETURN_ARG(QVariant, opened),
                                              Q_ARG(QVariant, entries.at(i))));
            auto* made = qvariant_cast<QQuickItem*>(opened);
            if (bars.at(i).isEmpty()) {
                QVERIFY(!made);
                continue;
            }
            QVERIFY(made);
            QCOMPARE(made->objectName(), bars.at(i));
            QCOMPARE(made->parentItem(), static_cast<QQuickItem*>(root()));
            QCOMPARE(qvariant_cast<QObject*>(made->property(keys.at(i).toLatin1())), byKind.at(i));
            delete made;
        }
    }

    // A light's button and bar by the user's rights on it: without rights no button; without
    // the editor right a faint one whose bar is disabled, so that neither its switch nor its
    // slider sends anything, and the light refuses the commands given past the bar as well.
    void lightRights_data()
    {
        QTest::addColumn<int>("rights");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("opacity");
        QTest::newRow("none: no button") << int(Rights::None) << false << 0.0;
        QTest::newRow("reviewer: faint, sends nothing") << int(Rights::Reviewer) << true << 0.1;
        QTest::newRow("editor") << int(Rights::Editor) << true << 1.0;
    }

    void lightRights()
    {
        QFETCH(int, rights);
        QFETCH(bool, shown);
        QFETCH(double, opacity);

        std::vector<LightTest::Device> devices;
        devices.push_back(light("DimmingLight", {{"lowerLimit", 0}, {"upperLimit", 100}}));
        E::EngineryObject* dimmer = devices.front().object.get();
        const int id = dimmer->devId();
        std::unique_ptr<Subsystem> s = subsystem(std::move(devices));
        report(id, R::DimmingLight_On, true);
        report(id, R::DimmingLight_BrightnessLevel, static_cast<unsigned char>(20));
        report(id, R::DimmingLight_Power, 12);
        QTRY_VERIFY(dimmer->property("valid").toBool());
        grant(*dimmer, Rights::Enum(rights));
        QCOMPARE(int(dimmer->relAccessRights()), rights);
        QCOMPARE(int(dimmer->absAccessRights()), rights);

        std::unique_ptr<QQuickItem> grid(make("Lights", {{"light", QVariant::fromValue<QObject*>(s->object.get())}}));
        QVERIFY(grid);
        grid->setWidth(qml("ui.c * 30").toReal());
        grid->setPosition(QPointF(20, 20));
        const QList<QQuickItem*> buttons = allNamed(grid.get(), "lightButton1D");
        QCOMPARE(buttons.size(), 1);
        QQuickItem* button = buttons.first();
        QTRY_COMPARE(button->isVisible(), shown);
        QVERIFY(button->property("enabled").toBool());
        if (shown)
            QCOMPARE(button->opacity(), opacity);
        commands();

        clickAt(button);
        if (!shown) {
            QTest::qWait(50);
            QCOMPARE(openBars("dimmingLightBar1D").size(), 0);
        } else {
            QTRY_COMPARE(openBars("dimmingLightBar1D").size(), 1);
            QQuickItem* bar = openBars("dimmingLightBar1D").first();
            const bool editor = rights == int(Rights::Editor);
            QCOMPARE(named(bar, "lightBarColumn")->isEnabled(), editor);
            QQuickItem* sw = named(bar, "lightBarSwitch");
            QQuickItem* slider = named(named(bar, "brightnessPanel"), "panelSlider");
            QVERIFY(sw && slider);
            QTRY_VERIFY(sw->property("isOn").toBool());
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            clickAt(sw);
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            const double value = pressAndRelease(slider, 0.7);
            QTest::qWait(50);
            const QStringList expected =
                editor ? QStringList{command(R::DimmingLight_On, "false"),
                                     command(R::DimmingLight_BrightnessLevel, QString::number(int(value)))}
                       : QStringList();
            QCOMPARE(commands(), expected);
        }
        if (rights == int(Rights::Editor))
            return;

        // Past the bar the light checks the right itself.
        const QRegularExpression refused(QStringLiteral("not sent: no editor right"));
        QTest::ignoreMessage(QtWarningMsg, refused);
        QTest::ignoreMessage(QtWarningMsg, refused);
        QVERIFY(QMetaObject::invokeMethod(dimmer, "switchOn", Q_ARG(bool, true)));
        QVERIFY(QMetaObject::invokeMethod(dimmer, "setLevel", Q_ARG(uint, 70u), Q_ARG(bool, true)));
        QCOMPARE(commands(), QStringList());
    }

    // The compact and the full panel on the shown location's lighting: the areas' label and
    // switch only where the location has lighting areas.
    void panelAreas_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("lighting");
        QTest::addColumn<bool>("areas");
        QTest::newRow("with a lighting area") << kOffice << kOfficeLighting << true;
        QTest::newRow("without lighting areas") << kStore << kStoreLighting << false;
    }

    void panelAreas()
    {
        QFETCH(int, location);
        QFETCH(int, lighting);
        QFETCH(bool, areas);

        root()->setProject(m_project.project(), location);
        QCOMPARE(root()->currentLocId(), location);
        std::unique_ptr<QQuickItem> panel(make("Panel", {}));
        QVERIFY(panel);
        panel->setWidth(qml("ui.c * 16").toReal());
        panel->setPosition(QPointF(20, 20));
        QTRY_COMPARE(qvariant_cast<QObject*>(panel->property("light")), static_cast<QObject*>(projectLighting(lighting)));
        QVERIFY(panel->isVisible());
        QQuickItem* caption = named(panel.get(), "brightnessCaption");
        QVERIFY(caption && caption->isVisible());
        QCOMPARE(caption->property("text").toString(), lang("subjLightBrightness"));
        QQuickItem* label = named(panel.get(), "autoLabel");
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), lang("subjLightAuto"));
        QCOMPARE(label->isVisible(), areas);
        QQuickItem* sw = named(panel.get(), "lightOnOffState");
        QVERIFY(sw);
        QCOMPARE(sw->isVisible(), areas);
        // The level slider is there either way.
        QQuickItem* level = named(panel.get(), "lightLevelSlider");
        QVERIFY(level && level->isVisible());

        // The full panel takes the compact one's description.
        std::unique_ptr<QQuickItem> full(make("PanelMonopoly", {{"subjData", panel->property("subjData")}}));
        QVERIFY(full);
        full->setSize(QSizeF(qml("ui.c * 20").toReal(), qml("ui.c * 14").toReal()));
        full->setPosition(QPointF(20, 200));
        QTRY_COMPARE(qvariant_cast<QObject*>(full->property("light")), static_cast<QObject*>(projectLighting(lighting)));
        QVERIFY(full->isVisible());
        QCOMPARE(named(full.get(), "autoLabel")->isVisible(), areas);
        QCOMPARE(named(full.get(), "lightOnOffState")->isVisible(), areas);
        // Each location's one light is listed.
        QTRY_COMPARE(full->property("lightCount").toInt(), 1);
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    initLightBarsResources();
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {
        {QUrl(QStringLiteral("qrc:/Classic/main.qml")), QUrl(QStringLiteral("qrc:/lightbars/BarsMain.qml"))},
        {QUrl(QStringLiteral("qrc:/Classic/Common/Bars/ModalBars/Centered/ZirLoginModalBar.qml")),
         QUrl(QStringLiteral("qrc:/lightbars/LoginStandIn.qml"))}};
    setup.beforeApplication = [] {
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_LightPanel1D>(); }, setup);
}

#include "tst_lightpanel1d.moc"
