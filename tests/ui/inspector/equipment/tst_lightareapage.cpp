// The lighting area's inspector control without a window, on a real live area built by the live
// registry over the recording session manager: what completion binds, the get, save, cancel and
// the commands sent at once as packet tables, the rights gate and the refused values, the buttons'
// names, and the chart's series and axes driven by the control's clock and ticks.
#include "entities/lighting/LightingEntities.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/channels/IStoredChannel.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/Root.h"
#include "packets/holders/SynDataBase.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using Engine::StoredChannelView;
using BelvoShellTest::ShellHost;
using C = R::ClassId;

namespace {

// Ids the registry is built with in initTestCase(). The lamp is an enginery of another kind, for
// the case where the id exists but is no lighting area; the button provider's id comes back in the
// expected button name "record 3".
constexpr int kArea = 20;
constexpr int kLamp = 10;
constexpr int kButtonProvider = 3;

// The control over the test's registry in place of the UI session's.
class RecordedArea : public H::LightAreaEqCtrl
{
    Q_OBJECT
public:
    // Static because the QML engine constructs the control itself and leaves no place to hand a
    // registry in. initTestCase() must fill it before the first page is made, and
    // cleanupTestCase() empties it again.
    static QSharedPointer<E::OVLEntities> registry;
    using H::LightAreaEqCtrl::saveCurrentProfile;

protected:
    // Lets the control find its entity in the test's registry. With no registry set, or an id the
    // registry doesn't hold, the control has to cope with a null pointer, which
    // completionUnbound() exercises with id 9999.
    QSharedPointer<E::EngineryObject> findEnginery(int id) const override
    {
        return registry ? registry->getEnginery(id) : QSharedPointer<E::EngineryObject>();
    }
};
QSharedPointer<E::OVLEntities> RecordedArea::registry;

// Names of the StoredChannelView properties the control looks for on its page. pageQml() declares
// one view for each, completion() and cancel() walk the whole list, and the keys of the edits in
// save_data() must come from it, apart from "nan".
const char* const kViews[] = {"onoff", "tuningType", "occupancyAction", "occupancyLevel", "occupancyScene",
                              "vacancyAction", "vacancyLevel", "vacancyScene", "targetLuminosity", "hysteresis",
                              "tuningSpeed", "presence", "profiles", "buttons"};

// Builds the smallest document that has the properties the control reads and writes by name. No
// window or visual item is involved, so the control's logic runs without the real page.
QByteArray pageQml()
{
    QByteArray qml = "import QtQuick 2.15\nimport Orvel 1.0\nRecordedArea {\n"
                     "  property bool discovery: false\n  property bool discoveryIsValid: false\n"
                     "  property int curLuminocity: 0\n  property var buttonsNames: []\n"
                     "  property var daliButtonsPresets: ({})\n  property string controlCurrentProfile: \"\"\n";
    // The chart properties start as null and page() sets the objects before completion. They are
    // typed QtObject, so axes and series alike can be assigned from C++.
    for (const char* chart : {"xAxis", "yAxis", "lineSeries", "validSeries", "invalidSeries", "presenceSeries"})
        qml += QByteArray("  property QtObject ") + chart + ": null\n";
    for (const char* view : kViews)
        qml += QByteArray("  property QtObject ") + view + ": StoredChannelView { objectName: \"" + view + "\" }\n";
    return qml + "}\n";
}

// Writes a final value to a channel as an answer from the device would: a fresh id for each write,
// and the last flag telling whether the value is invalid. The time stamp is the real clock and not
// m_now, so chart points expected at m_now also prove that the control places marks by its own
// clock.
template<typename T>
void store(IStoredChannel* channel, const T& value, bool invalid = false)
{
    channel->setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, invalid);
}

// Only the target luminosity varies, which keeps the five profiles distinguishable while their
// other fields stay equal.
QJsonObject profile(int target)
{
    return QJsonObject{{"OccupancyAction", "Level"}, {"OccupancyLevel", 80}, {"OccupancyScene", 1},
                       {"TuningType", "Combo"}, {"TuningSpeed", 500}, {"VacancyAction", "Off"},
                       {"VacancyLevel", 10}, {"VacancyScene", 2}, {"TargetLuminosity", target},
                       {"Hysteresis", 10}, {"HoldTime", 300}};
}

// Profile1 to Profile5 with target luminosities 100 to 500, so Profile3 holds 300. save_data()
// edits a copy of this object and expects all five profiles back in the packet.
QJsonObject profiles()
{
    QJsonObject all;
    for (int i = 1; i <= 5; ++i)
        all.insert(QStringLiteral("Profile%1").arg(i), profile(100 * i));
    return all;
}

// One item as "class:action:value", the value compact JSON.
QString line(const R::SynItem* item)
{
    // An item without data, such as a get, yields a null JSON value whose text is empty, so its
    // line ends in a bare colon. Scalars go through QVariant, which gives "true", "60.5" or an
    // enum's key as plain text.
    const QJsonValue value = item->get_data() ? item->get_data()->save().value(QStringLiteral("value")) : QJsonValue();
    QString text;
    if (value.isObject())
        text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    else if (value.isArray())
        text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    else if (!value.isUndefined())
        text = value.toVariant().toString();
    return QStringLiteral("%1:%2:%3").arg(int(item->get_address()->cls())).arg(int(item->action())).arg(text);
}

} // namespace

// One registry serves all cases, since building it is the costly part. init() puts the channel
// values, the clock and the recorded packets back before each data row, and each case makes its
// own control, so no case depends on the edits of another.
class tst_LightAreaPage : public QObject
{
    Q_OBJECT

    BelvoTest::RecordingNavoManager m_manager;
    // Declared after the manager and before the registry: members are destroyed in reverse order,
    // so the factory and the manager outlive the registry member that was built with them.
    std::unique_ptr<E::EntityFactory> m_factory;
    QSharedPointer<E::OVLEntities> m_registry;
    // The time the control sees. Cases advance it by hand, which makes sample positions and axis
    // ranges exact instead of dependent on how fast the test runs.
    QDateTime m_now;

    // The area's channels as the registry holds them, the same ones the control binds to. Storing
    // into them after page() therefore acts like a value arriving while the page is open.
    R::JIOVLLightingArea* area() const
    {
        return qobject_cast<R::JIOVLLightingArea*>(m_registry->getEnginery(kArea).data());
    }
    // The same enginery through its on/off interface, as the on channel is not reached through the
    // lighting area interface here.
    R::JIOVLOn* on() const { return qobject_cast<R::JIOVLOn*>(m_registry->getEnginery(kArea).data()); }

    // The area's values as its answers would leave them.
    void answer()
    {
        // These values are the baseline for the expectations: an edit in save_data() counts as a
        // change only if it differs from what is stored here, for example target luminosity 400 or
        // vacancy level 30.
        R::JIOVLLightingArea* a = area();
        store<bool>(on()->on(), false);
        store<bool>(a->discovery(), false);
        store<R::TuningType::Enum>(a->tuningType(), R::TuningType::Combo);
        store<R::OccupancyAction::Enum>(a->occupancyAction(), R::OccupancyAction::MaxLevel);
        store<double>(a->occupancyLevel(), 50);
        store<unsigned char>(a->occupancyScene(), 4);
        store<R::VacancyAction::Enum>(a->vacancyAction(), R::VacancyAction::MinLevel);
        store<double>(a->vacancyLevel(), 30);
        store<unsigned char>(a->vacancyScene(), 5);
        store<unsigned short>(a->tarLuminosity(), 400);
        store<unsigned short>(a->hysteresis(), 10);
        store<double>(a->tuningSpeed(), 1000);
        store<bool>(a->presence(), false);
        store<unsigned short>(a->luminosity(), 7);
        store<R::Profiles::Enum>(a->currentProfile(), R::Profiles::Profile2);
        store<QJsonObject>(a->profiles(), profiles());
        // Index 0 has a Button ingredient in the project and index 1 has none, so the names start
        // as "record 3" and "Unknown".
        store<QJsonArray>(a->buttons(), QJsonArray{QJsonObject{{"index", 0}, {"preset", 1}},
                                                   QJsonObject{{"index", 1}, {"preset", 3}}});
    }

    // The page's document, compiled once for every case.
    std::unique_ptr<QQmlComponent> m_component;

    // Makes a control in two stages, so that the id, the initial get flag, the clock and the chart
    // objects are in place before completion binds and samples. Returns null, after printing the
    // component's errors, if the object can't be created. The caller owns the control.
    std::unique_ptr<RecordedArea> page(int id, bool initialGet = false, bool withChart = true)
    {
        // Compiled on first use, after initTestCase() has registered the QML types the document
        // names.
        if (!m_component) {
            m_component = std::make_unique<QQmlComponent>(ShellHost::instance());
            m_component->setData(pageQml(), QUrl("qrc:/inspector/recordedarea.qml"));
        }
        QQmlComponent& component = *m_component;
        std::unique_ptr<QObject> made(component.beginCreate(ShellHost::instance()->rootContext()));
        if (!made) {
            qWarning() << component.errors();
            return nullptr;
        }
        made->setProperty("entityId", id);
        made->setProperty("initialGet", initialGet);
        auto* ctrl = qobject_cast<RecordedArea*>(made.get());
        // The lambda reads m_now at every call, so a case can move the time after the control was
        // made.
        ctrl->setClock([this] { return m_now; });
        if (withChart) {
            // The axes and series are children of the control and are deleted with it. They are
            // wrapped as QObject* because that is the type the QML properties hold.
            auto* x = new QtCharts::QDateTimeAxis(ctrl);
            auto* y = new QtCharts::QValueAxis(ctrl);
            // Starts below zero on purpose: chartSamples() expects the lower end at 0 and the
            // upper end still at 12.5 after the first sample of 7.
            y->setRange(-0.5, 12.5);
            made->setProperty("xAxis", QVariant::fromValue<QObject*>(x));
            made->setProperty("yAxis", QVariant::fromValue<QObject*>(y));
            made->setProperty("lineSeries", QVariant::fromValue<QObject*>(new QtCharts::QLineSeries(ctrl)));
            for (const char* marks : {"validSeries", "invalidSeries", "presenceSeries"})
                made->setProperty(marks, QVariant::fromValue<QObject*>(new QtCharts::QScatterSeries(ctrl)));
        }
        // Completion happens here, with every property already set. Properties set after this
        // point would miss the binding, the initial get and the first chart window.
        component.completeCreate();
        // made and ctrl point to the same object. Ownership has to leave the first pointer before
        // the typed one takes it, or the control would be deleted twice.
        made.release();
        return std::unique_ptr<RecordedArea>(ctrl);
    }

    // Gives null if the property is missing or holds another type, so a name must be one from
    // kViews before the result is used.
    static StoredChannelView* view(QObject* ctrl, const char* name)
    {
        return qobject_cast<StoredChannelView*>(ctrl->property(name).value<QObject*>());
    }
    template<typename T>
    static T* chart(QObject* ctrl, const char* name)
    {
        return qobject_cast<T*>(ctrl->property(name).value<QObject*>());
    }
    // The line and the scatter series share the base QXYSeries, so one helper reads them all.
    static QList<QPointF> points(QObject* ctrl, const char* series)
    {
        return chart<QtCharts::QXYSeries>(ctrl, series)->points();
    }

    // One string per packet, its items joined by spaces, so the size of the list is the number of
    // packets and the text shows the order inside each. Reading also clears the record: a second
    // call reports only what was sent since the first.
    QStringList sent()
    {
        QStringList lines;
        for (const auto& bundle : qAsConst(m_manager.synBundles)) {
            QStringList items;
            for (const auto& item : bundle.items)
                items << line(item.data());
            lines << items.join(QLatin1Char(' '));
        }
        m_manager.synBundles.clear();
        return lines;
    }

private slots:
    // The order matters: QML types before any page is compiled, entity classes before the registry
    // is created from the factory, and the button ingredient changed before the registry is built
    // from the project.
    void initTestCase()
    {
        qmlRegisterType<RecordedArea>("Orvel", 1, 0, "RecordedArea");
        Engine::registerInspectorQmlTypes();
        m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
        // The registration call fills a live and a simulated factory together. Only the live one
        // goes on to build the registry, so this one can stay local.
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerLightingEntities(*m_factory, simulated);
        RegistryTest::addGenericClasses(*m_factory);
        RegistryTest::ProjectJson project;
        project.provider(2, "DaliDimmer", 1)
            .provider(kButtonProvider, "DaliPushButton", 1)
            .enginery(kLamp, "DimmingLight", {2})
            .enginery(kArea, "LightingArea", {2, kButtonProvider})
            .named(kArea, QStringLiteral("Area 20"));
        auto root = project.root();
        // The push button as the area's button 0; no ingredient is button 1.
        for (const auto& enginery : root->engineries())
            if (enginery->get_id() == kArea) {
                // The area's providers are listed as {2, 3}, so position 1 is the ingredient of
                // the push button. The accessor hands out const pointers, hence the cast; the
                // object is still the test's own project at this stage.
                auto* button = const_cast<Zir::Ingredient*>(enginery->get_recipe()->get_ingredients().at(1).constData());
                button->set_type(Zir::IngredientType::Button);
                button->set_index(0);
            }
        m_registry = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 17, *m_factory);
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*m_registry, root);
        // From here on the controls created by QML find the same entities that the cases write to.
        RecordedArea::registry = m_registry;
        m_registry->getEnginery(kArea)->invalidateAccessRights(false);
    }

    void init()
    {
        // A fixed start, so the expected chart positions are the same in each run.
        m_now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL);
        answer();
        // Cleared after answer(), so that packets left by an earlier case or caused by the stores
        // are not counted against the case about to run.
        m_manager.synBundles.clear();
    }

    void cleanupTestCase()
    {
        // The component goes first, as it belongs to the shell host's engine. The static pointer
        // shares the registry, so it must be reset as well: otherwise the registry would live on
        // after this object's factory and manager are gone.
        m_component.reset();
        RecordedArea::registry.reset();
        m_registry.reset();
    }

    // Without an entity, or on one that is no lighting area, nothing is bound, fetched or sampled.
    void completionUnbound_data()
    {
        // Id 9999 is in no project entry, so the lookup gives null. The lamp is found, but the
        // cast to a lighting area fails. Both have to end in the same unbound state.
        QTest::addColumn<int>("id");
        QTest::newRow("no entity") << 9999;
        QTest::newRow("no area") << kLamp;
    }

    void completionUnbound()
    {
        QFETCH(int, id);
        BelvoTest::MessageCapture quiet(false);
        const auto ctrl = page(id, true);
        QVERIFY(ctrl);
        QCOMPARE(ctrl->area(), nullptr);
        QVERIFY(!ctrl->isSampling());
        // The lamp is a real entity and may still have rows of information to show; only the
        // missing entity must have none.
        QVERIFY(ctrl->info().isEmpty() || id == kLamp);
        // The views have no channel behind them here, so a value typed into them must not make the
        // page look edited.
        view(ctrl.get(), "onoff")->setValue(true);
        view(ctrl.get(), "profiles")->setValue(QJsonObject{});
        QVERIFY(!ctrl->changed());
        // Each command is called in turn on the unbound control. None may dereference the missing
        // area, and the empty list below shows that none sends a packet.
        ctrl->load();
        ctrl->save();
        ctrl->setDiscovery(true);
        ctrl->saveCurrentProfile("Profile3");
        ctrl->tick();
        QCOMPARE(sent(), QStringList());
        QCOMPARE(ctrl->property("controlCurrentProfile").toString(), QString());
        QCOMPARE(points(ctrl.get(), "lineSeries").size(), 0);
    }

    // Completion: the current profile's key, the views on their channels, three rows, the initial
    // get of the fifteen settings in one packet, the chart's first window and its sampling.
    void completion()
    {
        const auto ctrl = page(kArea, true);
        QVERIFY(ctrl->area());
        QCOMPARE(ctrl->property("controlCurrentProfile").toString(), QStringLiteral("Profile2"));
        // Passing the name as the message tells which view stayed unbound when the check fails.
        for (const char* name : kViews)
            QVERIFY2(view(ctrl.get(), name)->valid(), name);
        QCOMPARE(view(ctrl.get(), "targetLuminosity")->current().toInt(), 400);
        QCOMPARE(view(ctrl.get(), "profiles")->current().toJsonObject(), profiles());
        QCOMPARE(ctrl->info().size(), 3);
        QVERIFY(!ctrl->changed());
        const QString get = QString::number(int(R::Action::get));
        QStringList classes;
        // The current profile (1010774) and the buttons (1010782) can be set by this control, yet
        // they are not among the fifteen classes asked for here.
        for (int cls : {1010701, 1010702, 1010721, 1010722, 1010723, 1010724, 1010725, 1010726, 1010727, 1010728,
                        1010729, 1010730, 1010771, 1010772, 1010775})
            classes << QStringLiteral("%1:%2:").arg(cls).arg(get);
        // A list with a single string demands one packet, not fifteen. The load() that follows
        // must ask for the same again, since an explicit get does not depend on what was already
        // fetched.
        QCOMPARE(sent(), QStringList{classes.join(QLatin1Char(' '))});
        ctrl->load();
        QCOMPARE(sent(), QStringList{classes.join(QLatin1Char(' '))});
        QVERIFY(ctrl->isSampling());
        auto* x = chart<QtCharts::QDateTimeAxis>(ctrl.get(), "xAxis");
        // With no sample taken yet, the window starts at the current time and spans 180 s forward.
        QCOMPARE(x->min(), m_now);
        QCOMPARE(x->max(), m_now.addSecs(180));
        // Without initialGet nothing is asked.
        const auto quiet = page(kArea, false);
        QCOMPARE(sent(), QStringList());
    }

    // Save: nothing edited sends nothing; otherwise one packet of what differs, in the set order.
    void save_data()
    {
        // Each row maps view names to edited values and lists the items expected in the packet.
        // The key "nan" names no view: it tells save() to store NaN as the vacancy level first.
        QTest::addColumn<QVariantMap>("edits");
        QTest::addColumn<QStringList>("items");
        const QString set = QString::number(int(R::Action::set)) + QLatin1Char(':');
        const auto item = [&](int cls, const QString& value) { return QString::number(cls) + QLatin1Char(':') + set + value; };
        QTest::newRow("nothing edited") << QVariantMap{} << QStringList{};
        // What counts is the difference from the channel's value, not the fact that a view was
        // touched.
        QTest::newRow("values as they are") << QVariantMap{{"onoff", false}, {"targetLuminosity", 400}} << QStringList{};
        // QVariantMap hands the edits over sorted by name, so the order expected here is the
        // control's own: each action goes before its level and scene. Enum numbers leave as keys,
        // for example tuning type 2 as "Luminosity", and scene 255 passes as the largest byte.
        QTest::newRow("every setting, in order")
            << QVariantMap{{"onoff", true}, {"tuningType", 2}, {"occupancyAction", 3}, {"occupancyLevel", 60.5},
                           {"occupancyScene", 9}, {"vacancyAction", 3}, {"vacancyLevel", 20}, {"vacancyScene", 255},
                           {"targetLuminosity", 700}, {"hysteresis", 15}, {"tuningSpeed", 1500}}
            << QStringList{item(1010701, "true"), item(1010721, "Luminosity"), item(1010727, "Scene"),
                           item(1010722, "60.5"), item(1010728, "9"), item(1010729, "Off"), item(1010723, "20"),
                           item(1010730, "255"), item(1010724, "700"), item(1010725, "15"), item(1010726, "1500")};
        // A level the area reports as NaN differs from any edit; left as it is, no number goes.
        QTest::newRow("NaN level differs") << QVariantMap{{"nan", 0}, {"vacancyLevel", 0}} << QStringList{item(1010723, "0")};
        // NaN is unequal even to itself, so a plain comparison would report a change on an
        // untouched page and put NaN in the packet.
        QTest::newRow("NaN level left") << QVariantMap{{"nan", 0}} << QStringList{};
        // A scene clicked again is none.
        QTest::newRow("scene clicked again") << QVariantMap{{"occupancyScene", -1}, {"vacancyScene", -1}} << QStringList{};
        // 300 does not fit the channel's unsigned char. It is held at 255; a plain conversion
        // would wrap it to 44.
        QTest::newRow("scene held to a byte") << QVariantMap{{"occupancyScene", 300}} << QStringList{item(1010728, "255")};
        QTest::newRow("tuning type by key") << QVariantMap{{"tuningType", "Idle"}} << QStringList{item(1010721, "Idle")};
        // QJsonObject hands out copies, so the changed Profile3 has to be inserted back. HoldTime
        // goes from 300 to 310, and the packet still carries all five profiles.
        QJsonObject edited = profiles();
        QJsonObject third = edited.value("Profile3").toObject();
        third.insert("HoldTime", 310);
        edited.insert("Profile3", third);
        QTest::newRow("one profile field, the whole object")
            << QVariantMap{{"profiles", edited}}
            << QStringList{item(1010775, QString::fromUtf8(QJsonDocument(edited).toJson(QJsonDocument::Compact)))};
        // A profiles value that is no object sends nothing; an empty object would wipe the five.
        QTest::newRow("profiles no object") << QVariantMap{{"profiles", "junk"}} << QStringList{};
        // The text "7" becomes the number 7. Button 1 is unchanged but goes along, because the
        // array is sent as a whole.
        QTest::newRow("button preset as text")
            << QVariantMap{{"buttons", QJsonArray{QJsonObject{{"index", 0}, {"preset", "7"}},
                                                  QJsonObject{{"index", 1}, {"preset", 3}}}}}
            << QStringList{item(1010782, R"([{"index":0,"preset":7},{"index":1,"preset":3}])")};
        // One preset that can't be read refuses the whole array, including the intact entry for
        // button 1, and leaves one warning.
        QTest::newRow("button preset no number")
            << QVariantMap{{"buttons", QJsonArray{QJsonObject{{"index", 0}, {"preset", "seven"}},
                                                  QJsonObject{{"index", 1}, {"preset", 3}}}}}
            << QStringList{};
        // 2.5 is a number but no preset, so it is refused like the text above instead of being
        // rounded.
        QTest::newRow("button preset not whole")
            << QVariantMap{{"buttons", QJsonArray{QJsonObject{{"index", 0}, {"preset", 2.5}}}}} << QStringList{};
    }

    void save()
    {
        QFETCH(QVariantMap, edits);
        QFETCH(QStringList, items);
        // take() also removes the key, which the loop below would otherwise look up as a view and
        // get null. The NaN is stored before the page is made, so the view starts from it.
        if (edits.take("nan").isValid())
            store<double>(area()->vacancyLevel(), std::nan(""));
        const auto ctrl = page(kArea);
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            view(ctrl.get(), it.key().toLatin1().constData())->setValue(it.value());
        // Capturing starts after the edits, so the count below covers only what save() reports.
        BelvoTest::MessageCapture cap(false);
        ctrl->save();
        // With nothing to send, no packet at all is expected, not an empty one.
        QCOMPARE(sent(), items.isEmpty() ? QStringList() : QStringList{items.join(QLatin1Char(' '))});
        // The prefix "button preset n" matches the rows "no number" and "not whole" but leaves out
        // "as text", which is accepted. A new row for a refused preset must keep to this naming,
        // or the warning count won't fit.
        const bool refused = QTest::currentDataTag() == QByteArray("profiles no object")
                             || QByteArray(QTest::currentDataTag()).startsWith("button preset n");
        QCOMPARE(cap.texts(QtWarningMsg).size(), refused ? 1 : 0);
        // The page waits for the answer only when something went out.
        QCOMPARE(ctrl->isEnabled(), items.isEmpty());
    }

    // Cancel: every view but presence takes its channel's value again; the names are recomputed.
    void cancel()
    {
        const auto ctrl = page(kArea);
        // The same text goes into each view whatever its type, so any view that still shows it
        // after the cancel was not reset.
        for (const char* name : kViews)
            view(ctrl.get(), name)->setValue(QStringLiteral("edited"));
        QVERIFY(ctrl->changed());
        // The channel now has one button, but the names keep the state of completion until
        // cancel() computes them again from the new array.
        store<QJsonArray>(area()->buttons(), QJsonArray{QJsonObject{{"index", 1}, {"preset", 3}}});
        QCOMPARE(ctrl->property("buttonsNames").toStringList(), QStringList({"record 3", "Unknown"}));
        ctrl->cancel();
        // The two sides are compared as booleans: "edited" may survive in presence and must be
        // gone from each other view.
        for (const char* name : kViews)
            QCOMPARE(view(ctrl.get(), name)->value() == QVariant(QStringLiteral("edited")), QByteArray(name) == "presence");
        QCOMPARE(ctrl->property("buttonsNames").toStringList(), QStringList({"Unknown"}));
        QCOMPARE(sent(), QStringList());
    }

    // Discovery and the current profile go at once, through the rights gate, and leave the page
    // usable; a name that is no profile sends nothing after the conversion's critical line.
    void sentAtOnce_data()
    {
        // The command column is "discovery", "save" or, for anything else, the profile name to
        // make current.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("rights");
        QTest::addColumn<QStringList>("items");
        const QString set = QString::number(int(R::Action::set));
        QTest::newRow("discovery") << "discovery" << int(Auth::AccessRights::Editor)
                                   << QStringList{QStringLiteral("1010702:%1:true").arg(set)};
        QTest::newRow("make current") << "Profile3" << int(Auth::AccessRights::Editor)
                                      << QStringList{QStringLiteral("1010774:%1:Profile3").arg(set)};
        QTest::newRow("no profile key") << "Profile9" << int(Auth::AccessRights::Editor) << QStringList{};
        QTest::newRow("discovery, reviewer") << "discovery" << int(Auth::AccessRights::Reviewer) << QStringList{};
        QTest::newRow("make current, reviewer") << "Profile3" << int(Auth::AccessRights::Reviewer) << QStringList{};
        // save() is added here to show that it passes the same gate, although it is not one of the
        // commands sent at once.
        QTest::newRow("save, reviewer") << "save" << int(Auth::AccessRights::Reviewer) << QStringList{};
    }

    void sentAtOnce()
    {
        QFETCH(QString, command);
        QFETCH(int, rights);
        QFETCH(QStringList, items);
        // The page is made while the area may still be edited, and the rights drop afterwards. The
        // refusal must therefore come from a check at the time of the command.
        const auto ctrl = page(kArea);
        const bool reviewer = rights != int(Auth::AccessRights::Editor);
        if (reviewer) {
            // The manager's rights and the area's own state are changed together, here and on
            // release, so that the next command is judged by the new rights.
            m_manager.initAR(Synchronizer::INavoManager::AbsRights{{kArea, Auth::AccessRights::Enum(rights)}});
            m_registry->getEnginery(kArea)->invalidateAccessRights(true);
        }
        BelvoTest::MessageCapture cap(false);
        if (command == "discovery") {
            ctrl->setDiscovery(true);
        } else if (command == "save") {
            // Without an edit save() would send nothing in any case, and the row would pass even
            // if the gate were gone.
            view(ctrl.get(), "onoff")->setValue(true);
            ctrl->save();
        } else {
            ctrl->saveCurrentProfile(command);
        }
        const QStringList got = sent();
        // The rights are restored before the comparisons, because a failing QCOMPARE returns from
        // the function at once and would leave the following cases with a reviewer's rights.
        if (reviewer) {
            m_manager.releaseAR();
            m_registry->getEnginery(kArea)->invalidateAccessRights(true);
        }
        QCOMPARE(got, items);
        // Each refusal leaves one warning that names the area, so a user's log shows why nothing
        // happened.
        QCOMPARE(cap.texts(QtWarningMsg).filter("Area 20").size(), reviewer ? 1 : 0);
        QCOMPARE(cap.texts(QtCriticalMsg).filter("unknown key Profile9").size(), command == "Profile9" ? 1 : 0);
        // Nothing here waits for an answer: neither a command sent at once nor a refused save may
        // lock the page.
        QVERIFY(ctrl->isEnabled());
        // Gets need no right.
        if (reviewer) {
            m_manager.initAR(Synchronizer::INavoManager::AbsRights{{kArea, Auth::AccessRights::Enum(rights)}});
            m_registry->getEnginery(kArea)->invalidateAccessRights(true);
            ctrl->load();
            QCOMPARE(sent().size(), 1);
            m_manager.releaseAR();
            m_registry->getEnginery(kArea)->invalidateAccessRights(true);
        }
    }

    // The discovery channel's validity and final value reach the page.
    void discoveryState()
    {
        // The values are stored after the page exists, so the page's properties can change only
        // through the channel's notification. The second store marks its value invalid, which must
        // turn the validity off.
        const auto ctrl = page(kArea);
        store<bool>(area()->discovery(), true);
        QCOMPARE(ctrl->property("discoveryIsValid").toBool(), true);
        QCOMPARE(ctrl->property("discovery").toBool(), true);
        store<bool>(area()->discovery(), false, true);
        QCOMPARE(ctrl->property("discoveryIsValid").toBool(), false);
    }

    // Button names: the provider behind ingredient Button of each index, "Unknown" without one;
    // computed at completion only (and on cancel).
    void buttonNames()
    {
        const auto ctrl = page(kArea);
        QCOMPARE(ctrl->property("buttonsNames").toStringList(), QStringList({"record 3", "Unknown"}));
        // The indexes are deliberately out of order and one has no ingredient. The names follow
        // the position in the array, so the second page shows "record 3" in the middle, where
        // index 0 stands.
        store<QJsonArray>(area()->buttons(), QJsonArray{QJsonObject{{"index", 1}}, QJsonObject{{"index", 0}},
                                                        QJsonObject{{"index", 5}}});
        QCOMPARE(ctrl->property("buttonsNames").toStringList(), QStringList({"record 3", "Unknown"}));
        const auto again = page(kArea);
        QCOMPARE(again->property("buttonsNames").toStringList(), QStringList({"Unknown", "record 3", "Unknown"}));
    }

    // Ticks append to the line and the window follows the newest 180 s; changes of the luminosity
    // mark valid or invalid points, settled presence 1 or 0; the y axis only grows.
    void chartSamples()
    {
        const auto ctrl = page(kArea);
        auto* x = chart<QtCharts::QDateTimeAxis>(ctrl.get(), "xAxis");
        auto* y = chart<QtCharts::QValueAxis>(ctrl.get(), "yAxis");
        const QDateTime start = m_now;
        ctrl->tick();
        // The x value is the control's time in milliseconds since the epoch, the unit a
        // QDateTimeAxis plots; 7 is the luminosity from answer().
        QCOMPARE(points(ctrl.get(), "lineSeries"), QList<QPointF>({QPointF(double(start.toMSecsSinceEpoch()), 7)}));
        QCOMPARE(ctrl->property("curLuminocity").toInt(), 7);
        QCOMPARE(y->min(), 0.0);
        QCOMPARE(y->max(), 12.5);
        QCOMPARE(x->min(), start);
        // 400 ticks of 500 ms cover 200 s, and with the first tick the line has 401 points. The
        // window then shows the seconds 20 to 200, while points that have left it stay in the
        // series for dragging back.
        for (int i = 0; i < 400; ++i) {
            m_now = m_now.addMSecs(500);
            ctrl->tick();
        }
        QCOMPARE(points(ctrl.get(), "lineSeries").size(), 401);
        QCOMPARE(x->max(), m_now);
        QCOMPARE(x->min(), m_now.addSecs(-180));

        // 30 lies above the upper end of 12.5 and raises it. The invalid 20 that follows must not
        // lower it again, and it goes to the invalid series only, so the valid one keeps a single
        // point.
        store<unsigned short>(area()->luminosity(), 30);
        QCOMPARE(y->max(), 30.0);
        store<unsigned short>(area()->luminosity(), 20, true);
        QCOMPARE(y->max(), 30.0);
        QCOMPARE(y->min(), 0.0);
        QCOMPARE(points(ctrl.get(), "validSeries").size(), 1);
        QCOMPARE(points(ctrl.get(), "invalidSeries"), QList<QPointF>({QPointF(double(m_now.toMSecsSinceEpoch()), 20)}));
        store<bool>(area()->presence(), true);
        // A preliminary value is no settled change.
        area()->presence()->setData<bool>(QUuid::createUuid(), m_now, false, false, true, false);
        // A single point also shows that the presence stored before the page was made is not
        // marked; only a change seen by the control is.
        QCOMPARE(points(ctrl.get(), "presenceSeries"), QList<QPointF>({QPointF(double(m_now.toMSecsSinceEpoch()), 1)}));
    }

    // Drags move the window by the pressed minimum and a fraction of 180 s; past the newest sample
    // it snaps back and follows, before the oldest it stops there; without samples nothing moves.
    void chartDrags()
    {
        const auto ctrl = page(kArea);
        auto* x = chart<QtCharts::QDateTimeAxis>(ctrl.get(), "xAxis");
        // Created after completion, so the count at the end covers only the changes made by the
        // drags and jumps below.
        QSignalSpy follow(ctrl.get(), &H::LightAreaEqCtrl::followChartChanged);
        const QDateTime start = m_now;
        // No tick has run, so there is no sample range to move in: the window and the following
        // state must stay as completion left them.
        ctrl->chartPressed();
        ctrl->chartMoved(0.5);
        QCOMPARE(x->min(), start);
        QVERIFY(ctrl->followChart());
        QCOMPARE(follow.count(), 0);

        // 1201 samples from 0 to 600 s. The clock is advanced after each tick, so it ends at 600.5
        // s, half a second past the last sample; the later tick adds a sample there.
        for (int i = 0; i <= 1200; ++i) {
            ctrl->tick();
            m_now = m_now.addMSecs(500);
        }
        const QDateTime last = start.addSecs(600);
        QCOMPARE(x->min(), last.addSecs(-180));
        // The press remembers the window's start at 420 s. Half a window back is 90 s, so the
        // start moves to 330 s and following stops.
        ctrl->chartPressed();
        ctrl->chartMoved(-0.5);
        QVERIFY(!ctrl->followChart());
        QCOMPARE(x->min(), last.addSecs(-180 - 90));
        // The new sample at 600.5 s must not pull the window away from where the user dragged it.
        ctrl->tick();
        QCOMPARE(x->min(), last.addSecs(-270));
        // 0.3 of 180 s is 54 s: whole seconds.
        ctrl->chartMoved(-0.3001);
        // Counted from the pressed 420 s and not from the current 330 s, so the result is 366 s.
        // Moves within one drag don't add up.
        QCOMPARE(x->min(), last.addSecs(-180 - 54));
        // Ten windows back would be 1800 s, far before the first sample, so the start is held at
        // that sample.
        ctrl->chartMoved(-10);
        QCOMPARE(x->min(), start);
        // One window forward would start at 600 s and end beyond the newest sample, so the window
        // ends at 600.5 s instead, starts at 420.5 s and follows again.
        ctrl->chartMoved(1);
        QVERIFY(ctrl->followChart());
        QCOMPARE(x->min(), start.addMSecs(600500 - 180000));
        ctrl->chartToLeft();
        QVERIFY(!ctrl->followChart());
        QCOMPARE(x->min(), start);
        QCOMPARE(x->max(), start.addSecs(180));
        ctrl->chartToRight();
        QVERIFY(ctrl->followChart());
        QCOMPARE(x->max(), start.addMSecs(600500));
        // Off at the first drag back, on at the snap, off at the jump left and on at the jump
        // right. The moves between them keep the state and must not signal.
        QCOMPARE(follow.count(), 4);
    }
};

// Both Q_OBJECT classes are declared in this source, so the moc output has to be included below;
// without it their meta-objects would be missing at link time.
BELVO_SHELL_TEST_MAIN(tst_LightAreaPage)

#include "tst_lightareapage.moc"
