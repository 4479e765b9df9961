// Lighting areas built by the real live registry over generic DALI providers, on the recording
// session manager: what each channel write sends in every protocol, the refusals, the scene
// operations, subscription, validity and the member sets found through shared providers.
#include "entities/lighting/LightFixture.h"
#include "LightingProject.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <cmath>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// The sender of the equipment signals, for QSignalSpy.
Q_DECLARE_METATYPE(const QObject*)

namespace {

// The area that the tests write to and deliver states for; area() uses it when no id is given.
constexpr int kArea = 20;

// Provider 2 dims, 3 and 4 sense, 5 is an emergency converter; area 20 names all four, area 21
// shares the dimmer, area 22 names nothing.
RegistryTest::ProjectJson project()
{
    // Devices and areas meet through provider ids: area 20 and light 10 both name provider 2,
    // which makes the light a member of the area. Provider 6 is named by area 21 and presence
    // sensor 14 alone.
    return RegistryTest::ProjectJson()
        .provider(2, "DaliDimmer", 1)
        .provider(3, "DaliLightSensor", 1)
        .provider(4, "DaliPresenceSensor", 1)
        .provider(5, "DaliEmergency", 1)
        .provider(6, "KestraDaliPresenceSensor", 1)
        .enginery(10, "DimmingLight", {2})
        .enginery(11, "LightSensor", {3})
        .enginery(12, "PresenceSensor", {4})
        .enginery(13, "EmergencyUnit", {5})
        .enginery(14, "PresenceSensor", {6})
        .enginery(kArea, "LightingArea", {2, 3, 4, 5})
        .enginery(21, "LightingArea", {2, 6})
        .enginery(22, "LightingArea");
}

// The state class ids in the order the area listens to them.
const QList<int> kStates{1010701, 1010702, 1010773, 1010721, 1010727, 1010722, 1010728, 1010729, 1010723, 1010730,
                           1010724, 1010725, 1010726, 1010771, 1010772, 1010777, 1010774, 1010775, 1010782};

// Lets a data row spell a set in braces; ids({}) is the empty set.
QSet<int> ids(std::initializer_list<int> list)
{
    return QSet<int>(list);
}

} // namespace

// Each data row gets a new manager and a project built on it. Commands are checked by what the
// manager recorded, and states are fed in through deliverState as if the building had sent them.
class TestLightingArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // The registry is built on a raw pointer to this manager, so the manager must outlive the
    // project. Declared first, it is also destroyed after it.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    QSharedPointer<E::OVLEntities> m_project;

    // Pass only the ids 20, 21 or 22: for a device of another class the cast gives null, and the
    // callers do not check for it.
    E::LightingAreaObject* area(int id = kArea) const
    {
        return qobject_cast<E::LightingAreaObject*>(m_project->getEnginery(id).data());
    }
    // Finds a channel by its property name, so that data rows can name it as text. The result is
    // null when there is no such property or its object is not a channel.
    IStoredChannelProp* channel(const QString& name) const
    {
        return qobject_cast<IStoredChannelProp*>(area()->property(name.toLatin1().constData()).value<QObject*>());
    }
    // The mode is set before the registry creates the entities. The old project goes before the
    // new one is made, so two sets of entities with the same ids never share the manager.
    void build(Mode mode)
    {
        useMode(*m_options, mode);
        m_project.reset();
        m_project = buildProject(project(), *m_manager);
        for (int id : {kArea, 21, 22})
            area(id)->invalidateAccessRights(false);
    }

private slots:
    // QSignalSpy can record an argument only if its type is known to the meta-type system at run
    // time, so this must come before the first spy.
    void initTestCase() { qRegisterMetaType<const QObject*>(); }
    // Runs before each data row. The options are made once and kept, while manager and project are
    // new, so nothing recorded or delivered in one row reaches the next.
    void init()
    {
        if (!m_options)
            m_options = std::make_unique<System::CoreOptions>();
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        build(Mode::DemoItems);
    }
    void cleanup()
    {
        m_project.reset();
        m_manager.reset();
    }

    // A row names a channel, the value written to it, and the class id and JSON value that the
    // sent item must carry. Enumerations go out as key texts, whether written by value or by key.
    void commands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonValue>("value");

        // The area talks in items whatever the protocol of the lights.
        for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems})
            QTest::addRow("on, mode %d", int(mode)) << int(mode) << "on" << QVariant(true) << 1010701 << QJsonValue(true);
        const int items = int(Mode::DemoItems);
        QTest::newRow("discovery") << items << "discovery" << QVariant(true) << 1010702 << QJsonValue(true);
        // Not a trigger: false is sent as well as true.
        QTest::newRow("pause off") << items << "pause" << QVariant(false) << 1010773 << QJsonValue(false);
        // The value 3 is sent as its key, so the item never carries the bare number of an
        // enumerator.
        QTest::newRow("tuning type by value") << items << "tuningType" << QVariant(3) << 1010721 << QJsonValue("Idle");
        QTest::newRow("tuning type by key")
            << items << "tuningType" << QVariant("Luminosity") << 1010721 << QJsonValue("Luminosity");
        QTest::newRow("occupancy action 2") << items << "occupancyAction" << QVariant(2) << 1010727 << QJsonValue("Level");
        QTest::newRow("occupancy level") << items << "occupancyLevel" << QVariant(42.5) << 1010722 << QJsonValue(42.5);
        QTest::newRow("occupancy scene") << items << "occupancyScene" << QVariant(255) << 1010728 << QJsonValue(255);
        // 300 becomes 255, the largest byte; cutting off the high bits would give 300 - 256 = 44,
        // another scene.
        QTest::newRow("occupancy scene held to a byte")
            << items << "occupancyScene" << QVariant(300) << 1010728 << QJsonValue(255);
        QTest::newRow("vacancy action") << items << "vacancyAction" << QVariant("Off") << 1010729 << QJsonValue("Off");
        QTest::newRow("vacancy level") << items << "vacancyLevel" << QVariant(10) << 1010723 << QJsonValue(10.0);
        QTest::newRow("vacancy scene") << items << "vacancyScene" << QVariant(3u) << 1010730 << QJsonValue(3);
        QTest::newRow("target luminosity") << items << "tarLuminosity" << QVariant(500) << 1010724 << QJsonValue(500);
        // A text that reads as a whole number converts, and the item carries the number 10, not
        // the text.
        QTest::newRow("hysteresis") << items << "hysteresis" << QVariant("10") << 1010725 << QJsonValue(10);
        QTest::newRow("tuning speed") << items << "tuningSpeed" << QVariant(250.0) << 1010726 << QJsonValue(250.0);
        // Presence and luminosity are written under ids that are not in kStates, 1010785 and
        // 1010786: the area commands these two but does not listen to them.
        QTest::newRow("presence commands the virtual presence")
            << items << "presence" << QVariant(true) << 1010785 << QJsonValue(true);
        QTest::newRow("luminosity commands the virtual luminosity")
            << items << "luminosity" << QVariant(300) << 1010786 << QJsonValue(300);
        // 70000 is held to 65535 instead of wrapping to 70000 - 65536 = 4464.
        QTest::newRow("luminosity held to 16 bits")
            << items << "luminosity" << QVariant(70000) << 1010786 << QJsonValue(65535);
        QTest::newRow("hold time") << items << "holdTime" << QVariant(120) << 1010777 << QJsonValue(120);
        // The value is one behind the number in the key: 4 is Profile5.
        QTest::newRow("current profile") << items << "currentProfile" << QVariant(4) << 1010774
                                         << QJsonValue("Profile5");
    }
    void commands()
    {
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        // init() has already built the project in DemoItems; it is built again under the row's
        // mode.
        build(Mode(mode));
        // Drops whatever the build recorded, so the counts below cover the one write alone.
        m_manager->clear();

        BelvoTest::MessageCapture cap(false);
        QSignalSpy announced(area(), &E::IEquipment::stateChanged);
        channel(target)->setValue(input);
        // Joined into one text so that a failure prints the warnings themselves.
        QCOMPARE(cap.texts(QtWarningMsg).join('\n'), QString());
        const Sent out = sent(*m_manager);
        // Holds for Mode::Server too: the write must not fall back to a legacy variable.
        QCOMPARE(out.variables, 0);
        QCOMPARE(out.items, 1);
        QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
        QCOMPARE(out.item.value("address").toObject().value("class").toInt(), cls);
        QCOMPARE(out.item.value("address").toObject().value("id").toInt(), kArea);
        // The whole object is compared, so an extra key beside the value fails as well.
        QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", value}}));
        // The shown value waits for the building's state.
        QVERIFY(channel(target)->storedValue()->isEmpty());
        // A write alone is no change of state, so there is nothing to announce yet.
        QCOMPARE(announced.count(), 0);
    }

    // There are two kinds of refusal. With warned false the write is dropped silently, because the
    // channel has no command or the input is a map. With warned true the input is a plain value
    // whose content does not convert, and one warning says so.
    void refusals_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("warned");

        QTest::newRow("profiles have no command") << "profiles" << QVariant(QJsonObject{{"Profile1", 1}}) << false;
        QTest::newRow("buttons have no command") << "buttons" << QVariant(QJsonArray{1}) << false;
        QTest::newRow("a map is no flag") << "on" << QVariant(QVariantMap{{"on", true}}) << false;
        QTest::newRow("a text that is no flag") << "on" << QVariant("perhaps") << true;
        // 9 lies outside the enumeration and is refused; it is not held to the nearest enumerator
        // the way a large number is held to its range.
        QTest::newRow("no value of the enumeration") << "occupancyAction" << QVariant(9) << true;
        QTest::newRow("a negative enumerator") << "vacancyAction" << QVariant(-1) << true;
        QTest::newRow("no key of the enumeration") << "tuningType" << QVariant("Sideways") << true;
        QTest::newRow("a text that is no number") << "occupancyLevel" << QVariant("high") << true;
        QTest::newRow("not a finite level") << "vacancyLevel" << QVariant(std::nan("")) << true;
        // The hysteresis takes whole numbers; 1.5 is refused rather than rounded.
        QTest::newRow("a fraction of a percent") << "hysteresis" << QVariant(1.5) << true;
    }
    void refusals()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(bool, warned);
        m_manager->clear();
        BelvoTest::MessageCapture cap(false);
        channel(target)->setValue(input);
        QCOMPARE(sent(*m_manager).items, 0);
        QCOMPARE(cap.texts(QtWarningMsg).size(), warned ? 1 : 0);
        if (warned)
            QVERIFY(cap.texts(QtWarningMsg).first().contains("does not convert"));
    }

    // An area can be commanded by a channel write or by a scene operation. Both must check for the
    // editor right, and each adds one warning, which makes the count 2.
    void reviewerIsRefused()
    {
        m_manager->initAR(Synchronizer::INavoManager::AbsRights{{kArea, Auth::AccessRights::Reviewer}});
        // Called after initAR so that the area takes up the new rights; the next line makes sure
        // it did before the refusals are tried.
        area()->invalidateAccessRights(true);
        QCOMPARE(area()->absAccessRights(), Auth::AccessRights::Reviewer);
        m_manager->clear();
        BelvoTest::MessageCapture cap(false);
        area()->on()->setValue(true);
        area()->occupancySceneLoadSave(true);
        QCOMPARE(sent(*m_manager).items, 0);
        // arg() replaces both markers, which gives "record 20 (20)".
        QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("command to record %1 (%1) not sent: no editor right")
                                             .arg(kArea)),
                 2);
    }

    // Each operation has a class id of its own, the save id one above its load id: 1010780 loads
    // the occupancy scene and 1010781 saves it.
    void sceneOperations_data()
    {
        QTest::addColumn<bool>("occupancy");
        QTest::addColumn<bool>("load");
        QTest::addColumn<int>("cls");
        QTest::newRow("occupancy load") << true << true << 1010780;
        QTest::newRow("occupancy save") << true << false << 1010781;
        QTest::newRow("vacancy load") << false << true << 1010778;
        QTest::newRow("vacancy save") << false << false << 1010779;
    }
    void sceneOperations()
    {
        QFETCH(bool, occupancy);
        QFETCH(bool, load);
        QFETCH(int, cls);
        m_manager->clear();
        // Called by name through the meta-object, so the test also fails if the methods stop being
        // invokable or lose their bool parameter.
        QVERIFY(QMetaObject::invokeMethod(area(), occupancy ? "occupancySceneLoadSave" : "vacancySceneLoadSave",
                                          Q_ARG(bool, load)));
        QCOMPARE(m_manager->synBundles.size(), 1);
        const Sent out = sent(*m_manager);
        QCOMPARE(out.items, 1);
        QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
        QCOMPARE(out.item.value("address").toObject().value("class").toInt(), cls);
        // The class id alone says what to do, so the item has no data at all, not even an empty
        // value.
        QVERIFY(!out.item.contains("data"));
    }

    // The method sends the luminosity the area shows as a command for the target luminosity, class
    // 1010724. It is called before and after a state of 420, so the two items must carry 0 and
    // then 420.
    void saveCurrentLuminocity()
    {
        // Before any state the empty channel reads 0.
        area()->saveCurrentLuminocity();
        deliverState(*m_manager, kArea, C::LightingArea_Luminosity, Rozodu::createAtom<unsigned short>(420));
        area()->saveCurrentLuminocity();
        // The manager is not cleared between the calls, so the list holds both items in the order
        // they were sent.
        const auto items = m_manager->synItems();
        QCOMPARE(items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject item = items.at(i)->save();
            QCOMPARE(item.value("address").toObject().value("class").toInt(), 1010724);
            QCOMPARE(item.value("data").toObject(), (QJsonObject{{"value", i == 0 ? 0 : 420}}));
        }
        // The target itself still reads 0, since no state for it was delivered.
        QCOMPARE(area()->tarLuminosity()->stored().value(), 0);
    }

    void subscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("legacy server") << int(Mode::Server);
        QTest::newRow("demo items") << int(Mode::DemoItems);
    }
    void subscription()
    {
        QFETCH(int, mode);
        build(Mode(mode));
        // Only the class ids the area shows are listened to, never the ones it only commands.
        QList<int> candidates = kStates;
        // None of these may have a reader. listenedClasses answers in the order it is asked, so a
        // result equal to kStates proves both that each state id is listened to and that no id
        // added here is.
        candidates << 1010778 << 1010779 << 1010780 << 1010781 << 1010783 << 1010784 << 1010785 << 1010786;
        QCOMPARE(listenedClasses(*m_manager, kArea, candidates), kStates);
        // No legacy index is registered even in server mode: the area works by class ids in both
        // rows.
        QCOMPARE(listenedIndices(*m_manager, kArea), QList<int>());
        // A built area is already subscribed, with one reference. A second reference and its
        // release leave the readers in place; releasing the last one removes them all.
        QCOMPARE(area()->refCount(), 1);
        QCOMPARE(area()->addRef(), 2);
        QCOMPARE(area()->release(), 1);
        QCOMPARE(listenedClasses(*m_manager, kArea, kStates), kStates);
        QCOMPARE(area()->release(), 0);
        QCOMPARE(listenedClasses(*m_manager, kArea, candidates), QList<int>());
    }

    void validityFollowsOn()
    {
        QSignalSpy announced(area(), &E::IEquipment::stateChanged);
        QSignalSpy validity(area(), &E::IEquipment::validChanged);
        QVERIFY(!area()->valid());
        // These two states leave the area invalid and are not announced. The On state below
        // changes both, with one signal of each kind.
        deliverState(*m_manager, kArea, C::LightingArea_Discovery, Rozodu::createAtom(true));
        deliverState(*m_manager, kArea, C::LightingArea_Luminosity, Rozodu::createAtom<unsigned short>(7));
        QCOMPARE(announced.count(), 0);
        QVERIFY(!area()->valid());
        deliverState(*m_manager, kArea, C::LightingArea_On, Rozodu::createAtom(true));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(validity.count(), 1);
        QVERIFY(area()->valid());
        QCOMPARE(area()->on()->stored().value(), true);
    }

    // The current profile is delivered first and checked after both objects, so the test also
    // shows that replacing the profiles leaves it alone.
    void profilesReplaceTheWholeObject()
    {
        deliverState(*m_manager, kArea, C::LightingArea_CurrentProfile,
                     Rozodu::createEnum(Rozodu::Profiles::Profile3, QString()));
        const QJsonObject first{{"Profile1", QJsonObject{{"TuningType", "Combo"}, {"HoldTime", 60}}},
                                {"Profile2", QJsonObject{{"TuningType", "Idle"}}}};
        const QJsonObject second{{"Profile4", QJsonObject{{"OccupancyAction", "Scene"}}}};
        deliverState(*m_manager, kArea, C::LightingArea_Profiles, Rozodu::createAtom(first));
        QCOMPARE(area()->profiles()->stored().value(), first);
        deliverState(*m_manager, kArea, C::LightingArea_Profiles, Rozodu::createAtom(second));
        // Had the objects been merged, Profile1 and Profile2 would still be there.
        QCOMPARE(area()->profiles()->stored().value(), second);
        QCOMPARE(area()->currentProfile()->stored().value(), Rozodu::Profiles::Profile3);
        // Before any state the buttons read as an empty array.
        QCOMPARE(area()->buttons()->value().value<QJsonArray>(), QJsonArray());
    }

    void memberSets_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSet<int>>("lights");
        QTest::addColumn<QSet<int>>("lightSensors");
        QTest::addColumn<QSet<int>>("presenceSensors");
        // The emergency converter's device joins no set; no area is a member of another.
        QTest::newRow("every kind of provider") << kArea << ids({10}) << ids({11}) << ids({12});
        // Area 21 names providers 2 and 6. Provider 2 gives light 10, shared with area 20, and
        // provider 6 gives presence sensor 14; sensor 12 sits on provider 4 and stays out.
        QTest::newRow("a second area on the same dimmer") << 21 << ids({10}) << ids({}) << ids({14});
        QTest::newRow("no provider") << 22 << ids({}) << ids({}) << ids({});
    }
    void memberSets()
    {
        QFETCH(int, id);
        QFETCH(QSet<int>, lights);
        QFETCH(QSet<int>, lightSensors);
        QFETCH(QSet<int>, presenceSensors);
        QCOMPARE(area(id)->lightIds(), lights);
        QCOMPARE(area(id)->lightSensorIds(), lightSensors);
        QCOMPARE(area(id)->presenceSensorIds(), presenceSensors);
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output must be included below for the
// program to link.
BELVO_TEST_MAIN(TestLightingArea)
#include "tst_lightingarea.moc"
