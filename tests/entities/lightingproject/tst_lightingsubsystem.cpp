// The lighting subsystem built by the real live registry with its member devices and areas, on
// the recording session manager: member lists and nominal power, validity, subscription only
// while attached, the commands in both protocols and their refusals, legacy values, the joint
// state of the areas and the power chart with the real chart classes.
#include "entities/lighting/LightFixture.h"
#include "LightingProject.h"

#include "app/ChartProxies.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/lighting/LightingQml.h"
#include "entities/lighting/live/LightingObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/TypedSources.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// The sender of the equipment signals, for QSignalSpy.
Q_DECLARE_METATYPE(const QObject*)

Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// The subsystem is known by two ids, kept different here so that a mix-up fails a test. Legacy
// variables, access rights and warnings use its own id, 3.
constexpr int kLighting = 3;
// Items are addressed to the location, so class readers are registered under 4 and sent items
// carry 4 as their id.
constexpr int kLocation = 4;

// Members as "type:id" or "type:id:power"; the subsystem lists them in this order, with one id
// that names no device.
RegistryTest::ProjectJson project(const QStringList& members)
{
    RegistryTest::ProjectJson json;
    QJsonArray ids;
    for (const QString& member : members) {
        // "DimmingLight:12:40" gives the type DimmingLight, id 12 and power 40; "LightSensor:18"
        // has two parts and so gets no power attribute. The id part is required, since at(1) needs
        // it to exist.
        const QStringList parts = member.split(':');
        const int id = parts.at(1).toInt();
        QJsonObject attributes;
        if (parts.size() > 2)
            attributes.insert("power", parts.at(2).toInt());
        // The devices name no provider: the subsystem finds its members by the id list below, not
        // through shared providers as an area does.
        json.enginery(id, parts.at(0).toLatin1().constData(), {}, attributes);
        ids.append(id);
    }
    // Added even when there are no members, so in each of these projects the subsystem has one id
    // to skip.
    ids.append(99);
    json.subsystem(kLighting, "Lighting", kLocation, ids);
    return json;
}

// The powers add up to 40 + 100 + 25 + 5 + 7 + 2 = 179, which membersByKind and powerChart expect
// as the nominal power. Light 12 stands before 11 so that member order can be told from order by
// id.
const QStringList kEveryKind{"DimmingLight:12:40", "SwitchingLight:10:100", "TunableWhiteLight:13:25",
                             "RgbLight:14:5",      "RgbwLight:15:7",        "DynamicLight:16",
                             "EmergencyUnit:17",   "LightSensor:18",        "PresenceSensor:19",
                             "LightingArea:20",    "Fan:21",                "DimmingLight:11:2"};

// The class ids that get a reader on attach. Their order carries no meaning for the checks, since
// listenedClasses answers in the order it is asked.
const QList<int> kReaders{1010001, 1010002, 1010013, 1010003, 1010004, 1010006,
                            1010007, 1010008, 1010009, 1010005, 1010010};

} // namespace

// Each test works on a subsystem built from a list of member texts, on a manager of its own. The
// subsystem starts detached and without readers, so a test that delivers states to it must attach
// it first. Commands are checked by what the manager recorded: items addressed to the location, or
// legacy variables under the subsystem's own id.
class TestLightingSubsystem : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Members are destroyed in reverse order, so the project, built on a raw pointer to this
    // manager, goes before it.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    QSharedPointer<E::OVLEntities> m_project;

    // Subsystems are looked up apart from devices, through getDuvovodaz. The cast gives null if id
    // 3 is missing or of another class; build() checks for that after each build.
    E::LightingObject* lighting() const
    {
        return qobject_cast<E::LightingObject*>(m_project->getDuvovodaz(kLighting).data());
    }
    // Only for areas among the members the project was built from; for a device of another class
    // the cast gives null.
    E::LightingAreaObject* area(int id) const
    {
        return qobject_cast<E::LightingAreaObject*>(m_project->getEnginery(id).data());
    }
    // The order matters: the mode is set before anything is created, and the old project goes
    // before the manager it was built on is replaced. A test may call this again with another mode
    // or other members; everything recorded or delivered earlier is then gone.
    void build(Mode mode, const QStringList& members = kEveryKind)
    {
        useMode(*m_options, mode);
        m_project.reset();
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_project = buildProject(project(members), *m_manager);
        QVERIFY(lighting());
        lighting()->invalidateAccessRights(false);
        for (E::LightingAreaObject* a : lighting()->lightingAreas())
            a->invalidateAccessRights(false);
    }
    // Goes through the property system, so a channel that is not exposed as a property gives null
    // here and cannot be named in a data row.
    IStoredChannelProp* channel(const QString& name) const
    {
        return qobject_cast<IStoredChannelProp*>(lighting()->property(name.toLatin1().constData()).value<QObject*>());
    }
    // An item for the subsystem: addressed by its location.
    void state(C::Enum cls, Rozodu::SynDataBase* data) { deliverState(*m_manager, kLocation, cls, data); }

private slots:
    void initTestCase()
    {
        // The pair is the argument of JsonChartProxy::updateCurrent, which powerChart spies on;
        // the spy could not record it without this.
        qRegisterMetaType<QPair<qreal, bool>>();
        qRegisterMetaType<const QObject*>();
    }
    // Runs before each data row and builds the full member list in DemoItems; tests that need
    // something else build again. The options outlive a row, mode included, which is why build()
    // sets the mode each time.
    void init()
    {
        if (!m_options)
            m_options = std::make_unique<System::CoreOptions>();
        build(Mode::DemoItems);
    }
    // The project is taken down while its manager still exists.
    void cleanup()
    {
        m_project.reset();
        m_manager.reset();
    }

    // Each row checks three views of one member list: the flags for the kinds present, the summed
    // power, and the lists as QML reads them.
    void membersByKind_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QVector<bool>>("has");   // lights, light sensors, presence sensors, areas, emergency units
        QTest::addColumn<double>("nominal");
        QTest::addColumn<QString>("lists");       // the ids of the eight list properties

        // Bars separate the eight lists, commas the ids inside one. Fan 21 and the sensors 18 and
        // 19 appear in none of them, and light 16, given without a power, adds nothing to the 179.
        QTest::newRow("every kind") << kEveryKind << QVector<bool>{true, true, true, true, true} << 179.0
                                    << "10|12,11|13|14|15|16|17|20";
        // Emergency units count as lights but add no power and appear in no light list.
        QTest::newRow("only emergency units") << QStringList{"EmergencyUnit:17", "EmergencyUnit:18"}
                                              << QVector<bool>{true, false, false, false, true} << 0.0 << "||||||17,18|";
        // Seven bars with nothing between them are eight empty lists: sensors set their flags but
        // have no list among these.
        QTest::newRow("only sensors") << QStringList{"LightSensor:18", "PresenceSensor:19"}
                                      << QVector<bool>{false, true, true, false, false} << 0.0 << "|||||||";
        QTest::newRow("nothing of lighting") << QStringList{"Fan:21"} << QVector<bool>{false, false, false, false, false}
                                             << 0.0 << "|||||||";
    }
    void membersByKind()
    {
        QFETCH(QStringList, members);
        QFETCH(QVector<bool>, has);
        QFETCH(double, nominal);
        QFETCH(QString, lists);
        build(Mode::DemoItems, members);
        E::LightingObject* l = lighting();
        QCOMPARE((QVector<bool>{l->hasLights(), l->hasLightSensors(), l->hasPresenceSensors(), l->hasLightingAreas(),
                                l->hasEmergencyUnits()}),
                 has);
        QCOMPARE(l->nominalPower(), nominal);

        // What QML reads: each list rebuilt per read, in member order.
        QQmlEngine engine;
        E::registerLightingQmlTypes();
        engine.rootContext()->setContextProperty("lighting", l);
        // Each list is reduced to the devId of its elements, so the text shows which objects it
        // holds and in what order: 12,11 is the member order, not the order by id.
        QQmlExpression expression(engine.rootContext(), nullptr,
                                  "[lighting.switchingLights, lighting.dimmingLights, lighting.tunableWhiteLights,"
                                  " lighting.rgbLights, lighting.rgbwLights, lighting.dynamicLights, lighting.emergencyUnits,"
                                  " lighting.lightingAreas].map(list => list.map(e => e.devId).join(',')).join('|')");
        const QVariant read = expression.evaluate();
        // Checked before the lists are compared, because an expression that fails would otherwise
        // show up only as a wrong text without its cause.
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
        QCOMPARE(read.toString(), lists);
    }

    // The valid column has one entry more than states: the first is the validity right after
    // attach, the others follow one state each. In each row that starts invalid, validity turns
    // true only with the last state listed.
    void validityByKind_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QList<int>>("states");   // class ids reported valid, in order
        QTest::addColumn<QVector<bool>>("valid");   // valid() before, then after each state

        // Entries of absent kinds start true; those of present kinds wait for their channels.
        QTest::newRow("no members") << QStringList() << QList<int>() << QVector<bool>{true};
        // Two states are needed for this kind: after 1010006 the subsystem is still invalid, after
        // 1010007 it is valid.
        QTest::newRow("light sensors only")
            << QStringList{"LightSensor:18"} << QList<int>{1010006, 1010007} << QVector<bool>{false, false, true};
        // An ordinary light makes the subsystem wait for six states, the level 1010013 among them.
        QTest::newRow("lights")
            << QStringList{"SwitchingLight:10"} << QList<int>{1010001, 1010002, 1010003, 1010004, 1010013, 1010005}
            << QVector<bool>{false, false, false, false, false, false, true};
        // The same states without 1010013: emergency units alone do not make the subsystem wait
        // for a level.
        QTest::newRow("emergency units count as lights")
            << QStringList{"EmergencyUnit:17"} << QList<int>{1010001, 1010002, 1010003, 1010004, 1010005}
            << QVector<bool>{false, false, false, false, false, true};
    }
    void validityByKind()
    {
        QFETCH(QStringList, members);
        QFETCH(QList<int>, states);
        QFETCH(QVector<bool>, valid);
        build(Mode::DemoItems, members);
        // Without attach there would be no reader, and the states below would not reach the
        // channels.
        lighting()->attach();
        QVector<bool> seen{lighting()->valid()};
        for (int cls : states) {
            // The payload type has to fit the class: a byte for the level, an int for 1010005 and
            // a flag for the others used in the rows.
            if (cls == 1010013)
                state(C::Enum(cls), Rozodu::createAtom<unsigned char>(50));
            else if (cls == 1010005)
                state(C::Enum(cls), Rozodu::createAtom(120));
            else
                state(C::Enum(cls), Rozodu::createAtom(true));
            seen.append(lighting()->valid());
        }
        // Comparing the whole history shows at which state the validity turned, not just that it
        // did in the end.
        QCOMPARE(seen, valid);
    }

    // The class readers appear on attach in all four modes. What differs is the legacy indices
    // registered beside them and whether a broker topic is requested.
    void subscribedOnlyWhileAttached_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<int>("topicRequests");
        // Of the indices 0 to 22, those missing here are not listened to: 0, 1, 4, 5, 7, 8, 13,
        // 14, 17, 18 and 21 take commands, and 11 is the chart's command variable. Index 12
        // receives the chart answers and 255 the nominal total.
        const QList<int> legacy{2, 3, 6, 9, 10, 12, 15, 16, 19, 20, 22, 255};
        QTest::newRow("server") << int(Mode::Server) << legacy << 0;
        // With items the states come by class id, so the nominal total at 255 is the one legacy
        // variable left.
        QTest::newRow("demo items") << int(Mode::DemoItems) << QList<int>{255} << 0;
        QTest::newRow("broker") << int(Mode::Broker) << legacy << 0;
        // The one row with a topic request; plain broker mode expects none from the subsystem.
        QTest::newRow("broker items") << int(Mode::BrokerItems) << QList<int>{255} << 1;
    }
    void subscribedOnlyWhileAttached()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, indices);
        QFETCH(int, topicRequests);
        build(Mode(mode));
        E::LightingObject* l = lighting();
        const auto topics = [this] { return m_manager->topics()->subscribed.size(); };
        // Unlike an area, which holds a reference as soon as it is built, the subsystem starts
        // with none.
        QCOMPARE(l->refCount(), 0);
        QCOMPARE(listenedClasses(*m_manager, kLocation, kReaders), QList<int>());
        QCOMPARE(listenedIndices(*m_manager, kLighting), QList<int>());

        l->attach();
        QCOMPARE(l->refCount(), 1);
        // The two ids part here: class readers sit under the location, legacy indices under the
        // subsystem.
        QCOMPARE(listenedClasses(*m_manager, kLocation, kReaders), kReaders);
        QCOMPARE(listenedIndices(*m_manager, kLighting), indices);
        QCOMPARE(topics(), topicRequests);
        if (topicRequests)
            QCOMPARE(m_manager->topics()->subscribed.first(), l->buildTopics(m_manager->topics()->projectID(), {}));
        // The scene commands have no reader of their own.
        QCOMPARE(listenedClasses(*m_manager, kLocation, {1010011, 1010012}), QList<int>());

        // Detach must undo all that attach did: the readers, the indices and, where a topic was
        // requested, the subscription to it.
        l->detach();
        QCOMPARE(l->refCount(), 0);
        QCOMPARE(listenedClasses(*m_manager, kLocation, kReaders), QList<int>());
        QCOMPARE(listenedIndices(*m_manager, kLighting), QList<int>());
        QCOMPARE(m_manager->topics()->unsubscribed.size(), topicRequests);
    }

    // The destructor has to do the work of detach when nobody called it. A second subsystem is
    // made on the stack in broker items mode, where class readers, index 255 and a topic are all
    // in use, and the closing brace destroys it while still attached.
    void destroyedWhileAttachedLeavesNothing()
    {
        build(Mode::BrokerItems);
        // The area belongs to the project, so it lives on after the subsystem that has it as a
        // member.
        E::LightingAreaObject* a = area(20);
        {
            Zir::Duvovodaz record;
            // The ids 7 and 8 differ from the project's 3 and 4, so the checks see this subsystem
            // alone.
            record.fill(QJsonObject{{"id", 7}, {"type", "Lighting"}, {"locationID", 8}});
            E::DuvovodazShell::Members members{m_project->getEnginery(20)};
            // Declared after the record and the members it is built from, so it is destroyed
            // before them.
            E::LightingObject own(&record, members, m_manager.get());
            own.attach();
            QCOMPARE(listenedClasses(*m_manager, 8, kReaders), kReaders);
            QCOMPARE(listenedIndices(*m_manager, 7), QList<int>{255});
            QCOMPARE(m_manager->topics()->subscribed.size(), 1);
        }
        QCOMPARE(listenedClasses(*m_manager, 8, kReaders), QList<int>());
        QCOMPARE(listenedIndices(*m_manager, 7), QList<int>());
        QCOMPARE(m_manager->topics()->unsubscribed.size(), 1);
        // The area's changes reach no one any more.
        deliverState(*m_manager, 20, C::LightingArea_On, Rozodu::createAtom(true));
        // The area itself goes on working: it takes the state although the subsystem that followed
        // it is gone.
        QCOMPARE(a->on()->stored().value(), true);
    }

    // The columns serve both protocols. With cls set, a row expects one item and leaves index and
    // legacyValue unused; with cls 0 it expects one legacy variable and leaves value unused.
    void commands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("cls");          // 0: a legacy variable
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("legacyValue");
        // One call makes two rows with the same target and input, so a channel write is held to
        // the same meaning in both protocols. Columns that a row does not use are filled with -1
        // or a null value.
        const auto both = [](const char* name, const char* target, const QVariant& input, int cls,
                             const QJsonValue& value, int index, const QVariant& legacyValue) {
            QTest::addRow("%s, items", name) << int(Mode::DemoItems) << target << input << cls << value << -1
                                             << QVariant();
            QTest::addRow("%s, legacy", name) << int(Mode::Server) << target << input << 0 << QJsonValue() << index
                                              << legacyValue;
        };
        both("all on", "on", true, 1010001, true, 0, true);
        // Off is a channel of its own and is written with true; it is not reached by writing false
        // to "on".
        both("all off", "off", true, 1010002, true, 1, true);
        both("level", "level", 150, 1010013, 150, 21, 150);
        // 300 is held to 255 before it is sent, in both protocols. A received level is treated
        // differently and cut to its low byte, as legacyValues shows.
        both("level held to a byte", "level", 300, 1010013, 255, 21, 255);
        // For a scene channel true recalls and false stores. An item names the operation by its
        // class, 1010012 or 1010011, and the scene by its value, while the legacy protocol has one
        // index for each pair of operation and scene.
        both("recall scene 1", "scene1On", true, 1010012, 1, 5, true);
        // The legacy value is true although the input was false: index 4 already means "store
        // scene 1", and the value merely triggers it.
        both("store scene 1", "scene1On", false, 1010011, 1, 4, true);
        both("recall scene 2", "scene2On", true, 1010012, 2, 8, true);
        both("store scene 2", "scene2On", false, 1010011, 2, 7, true);
        // The text "true" here and the number 1 in the next row both convert to a flag.
        both("light sensors on", "lssOn", "true", 1010006, true, 13, true);
        both("light sensors off", "lssOff", 1, 1010007, true, 14, true);
        both("presence sensors on", "pssOn", true, 1010008, true, 17, true);
        both("presence sensors off", "pssOff", true, 1010009, true, 18, true);
    }
    void commands()
    {
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, index);
        QFETCH(QVariant, legacyValue);
        build(Mode(mode));
        // Attached so that the On state delivered next finds a reader and the channel really shows
        // it.
        lighting()->attach();
        // A trigger sends even while the channel already shows its state.
        state(C::Lighting_On, Rozodu::createAtom(true));
        // Cleared after the attach and the state, so that only the write below is counted.
        m_manager->clear();

        BelvoTest::MessageCapture cap(false);
        channel(target)->setValue(input);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        const Sent out = sent(*m_manager);
        if (cls) {
            QCOMPARE(out.variables, 0);
            QCOMPARE(out.items, 1);
            QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
            // The item goes to the location, 4, and not to the subsystem's own id, 3.
            QCOMPARE(out.item.value("address").toObject().value("id").toInt(), kLocation);
            QCOMPARE(out.item.value("address").toObject().value("class").toInt(), cls);
            QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", value}}));
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            // For the level this is 3 * 256 + 21 = 789, the same numbering by which
            // listenedIndices looks variables up.
            QCOMPARE(out.variableId, kLighting * 256 + index);
            QCOMPARE(out.variableValue, legacyValue);
        }
    }

    // An empty warning means that the write is dropped silently: a trigger given false, an input
    // of the wrong kind, or a channel without a command. The rows with a text expect exactly one
    // warning.
    void nothingSent_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("warning");
        QTest::newRow("on false") << "on" << QVariant(false) << QString();
        // 0 converts to false, and this trigger acts on true alone, so there is nothing to send
        // and nothing to complain about.
        QTest::newRow("sensors off false") << "lssOff" << QVariant(0) << QString();
        QTest::newRow("a map to on") << "on" << QVariant(QVariantMap()) << QString();
        QTest::newRow("power has no command") << "power" << QVariant(5) << QString();
        // A malformed write must never store over a scene.
        QTest::newRow("a text that is no flag to a scene")
            << "scene1On" << QVariant("later") << "command to record 3 (3) not sent: the value does not convert:";
        // The level takes whole numbers; 12.5 is refused rather than rounded to 12 or 13.
        QTest::newRow("a fraction to the level")
            << "level" << QVariant(12.5) << "command to record 3 (3) not sent: the value does not convert:";
    }
    void nothingSent()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(QString, warning);
        // Only the mode changes between the two rounds. Both write to the detached project that
        // init() built, so the refusals must hold without a rebuild and without a subscription.
        for (Mode mode : {Mode::DemoItems, Mode::Server}) {
            useMode(*m_options, mode);
            m_manager->clear();
            BelvoTest::MessageCapture cap(false);
            channel(target)->setValue(input);
            const Sent out = sent(*m_manager);
            QCOMPARE(out.items + out.variables, 0);
            const QStringList warnings = cap.texts(QtWarningMsg);
            QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
            // Only the beginning is compared, so what the message says after the colon is left
            // open.
            if (!warning.isEmpty())
                QVERIFY2(warnings.first().startsWith(warning), qPrintable(warnings.first()));
        }
    }

    // A plain trigger and the storing of a scene are tried, since false on scene2On would store
    // scene 2. Each must be stopped with a warning of its own.
    void reviewerIsRefused()
    {
        // The rights of a subsystem are keyed by a pair, here -1 and its own id, where those of an
        // area are given under a single id.
        m_manager->initAR(Synchronizer::INavoManager::PairRights{{{-1, kLighting}, Auth::AccessRights::Reviewer}});
        lighting()->invalidateAccessRights(false);
        QCOMPARE(lighting()->accessRights(), Auth::AccessRights::Reviewer);
        m_manager->clear();
        BelvoTest::MessageCapture cap(false);
        lighting()->on()->setValue(true);
        lighting()->scene2On()->setValue(false);
        QCOMPARE(sent(*m_manager).items, 0);
        QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("command to record 3 (3) not sent: no editor right")), 2);
    }

    // Each row delivers one raw variable and names the channel it feeds, the value then read, the
    // number of stateChanged signals and the critical message, if one is due.
    void legacyValues_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<QString>("target");       // a channel, or "nominal"
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("critical");
        const int server = int(Mode::Server);
        // A value announces itself, and a channel that takes part in validity once more.
        QTest::newRow("all on") << server << 2 << boolValue(true) << "on" << QVariant(true) << 2 << QString();
        // Index 9 reports on scene 2, while the commands for that scene are sent on 7 and 8.
        QTest::newRow("scene 2 matches") << server << 9 << boolValue(true) << "scene2On" << QVariant(true) << 2
                                         << QString();
        // 0x1a5 is 421 and its low byte 0xa5 is 165: the higher bits are dropped, not held to 255.
        QTest::newRow("level keeps its low byte") << server << 22 << intValue(0x1a5) << "level" << QVariant(0xa5) << 2
                                                  << QString();
        // One signal only, so power takes no part in validity. The negative value is kept as it
        // came.
        QTest::newRow("power") << server << 10 << intValue(-3) << "power" << QVariant(-3) << 1 << QString();
        // A value of the wrong type logs a critical message and leaves the flag reading false, yet
        // one change is still announced.
        QTest::newRow("a text on a flag") << server << 3 << textValue("on") << "off" << QVariant(false) << 1
                                          << "Wrong value type: 4";
        // The nominal total is listened to in every protocol and announces nothing.
        for (Mode mode : {Mode::Server, Mode::DemoItems, Mode::BrokerItems})
            QTest::addRow("nominal total, mode %d", int(mode))
                << int(mode) << 255 << intValue(1500) << "nominal" << QVariant(1500.0) << 0 << QString();
    }
    void legacyValues()
    {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(QString, target);
        QFETCH(QVariant, expected);
        QFETCH(int, announced);
        QFETCH(QString, critical);
        build(Mode(mode));
        lighting()->attach();
        // Created after attach, so that anything attach itself announces is not counted.
        QSignalSpy changes(lighting(), &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        deliverVariable(*m_manager, kLighting, index, value);
        QCOMPARE(cap.texts(QtCriticalMsg), critical.isEmpty() ? QStringList() : QStringList{critical});
        QCOMPARE(changes.count(), announced);
        // The nominal total is no channel but a number read through nominalPower(), so this target
        // name is handled apart.
        if (target == "nominal")
            QCOMPARE(QVariant(lighting()->nominalPower()), expected);
        else
            QCOMPARE(channel(target)->value(), expected);
    }

    // Areas that agree give their common state; a mix, or an area without a state, gives Unknown.
    // Without areas the answer is Off, not Unknown.
    void areasState_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QVariantList>("on");   // per area: true, false, or null for no state
        QTest::addColumn<int>("expected");
        QTest::newRow("no areas") << QStringList{"DimmingLight:12"} << QVariantList() << int(OnOffState::Off);
        QTest::newRow("one empty area") << QStringList{"LightingArea:20"} << QVariantList{QVariant()}
                                        << int(OnOffState::Unknown);
        QTest::newRow("all on") << QStringList{"LightingArea:20", "LightingArea:21"} << QVariantList{true, true}
                                << int(OnOffState::On);
        QTest::newRow("all off") << QStringList{"LightingArea:20", "LightingArea:21"} << QVariantList{false, false}
                                 << int(OnOffState::Off);
        QTest::newRow("mixed") << QStringList{"LightingArea:20", "LightingArea:21"} << QVariantList{true, false}
                               << int(OnOffState::Unknown);
    }
    void areasState()
    {
        QFETCH(QStringList, members);
        QFETCH(QVariantList, on);
        QFETCH(int, expected);
        build(Mode::DemoItems, members);
        // Entry i belongs to area 20 + i, so a row has to list its areas from 20 upwards. A null
        // entry is skipped and leaves its area without a state.
        for (int i = 0; i < on.size(); ++i)
            if (!on.at(i).isNull())
                deliverState(*m_manager, 20 + i, C::LightingArea_On, Rozodu::createAtom(on.at(i).toBool()));
        // The areas already hold their states, but the subsystem has not gathered them before
        // attach, so each row reads Unknown here, even the one that has no areas.
        QCOMPARE(lighting()->isLightAreasOn(), OnOffState::Unknown);
        lighting()->attach();
        QCOMPARE(int(lighting()->isLightAreasOn()), expected);
    }

    void areasStateFollowsWhileAttached()
    {
        build(Mode::DemoItems, {"LightingArea:20", "LightingArea:21"});
        // Created before attach, so that a signal sent by attach itself would be counted.
        QSignalSpy changed(lighting(), &E::LightingObject::isLightAreasOnChanged);
        lighting()->attach();
        // Both areas still empty: Unknown, as before, is no change.
        QCOMPARE(changed.count(), 0);
        deliverState(*m_manager, 20, C::LightingArea_On, Rozodu::createAtom(true));
        // One area on and the other still empty is Unknown as before, so there is no signal.
        QCOMPARE(changed.count(), 0);
        deliverState(*m_manager, 21, C::LightingArea_On, Rozodu::createAtom(true));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lighting()->isLightAreasOn(), OnOffState::On);
        // The same state again leaves the joint state at On, and no second signal may follow.
        deliverState(*m_manager, 21, C::LightingArea_On, Rozodu::createAtom(true));
        QCOMPARE(changed.count(), 1);
        lighting()->detach();
        // After detach the areas are no longer followed: both go off, yet the subsystem gives no
        // signal and keeps its last answer, On.
        deliverState(*m_manager, 20, C::LightingArea_On, Rozodu::createAtom(false));
        deliverState(*m_manager, 21, C::LightingArea_On, Rozodu::createAtom(false));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lighting()->isLightAreasOn(), OnOffState::On);

        // Every area's own on command, in member order; none without areas.
        m_manager->clear();
        // Sent while detached and although the subsystem still shows On: the command depends
        // neither on the subscription nor on the shown state.
        lighting()->turnLightAreasOn(true);
        const auto items = m_manager->synItems();
        QCOMPARE(items.size(), 2);
        // Item i must carry id 20 + i, so each command is addressed to the area itself and not to
        // the subsystem's location.
        for (int i = 0; i < 2; ++i) {
            const QJsonObject item = items.at(i)->save();
            QCOMPARE(item.value("address").toObject().value("id").toInt(), 20 + i);
            QCOMPARE(item.value("address").toObject().value("class").toInt(), 1010701);
            QCOMPARE(item.value("data").toObject(), (QJsonObject{{"value", true}}));
        }
    }

    // Follows the chart from the creation of its assistant through the upper line and the latest
    // point to the history answers. Server mode matters here: the power at index 10 and the
    // answers at index 12 are registered as legacy variables in it, but not in the item modes.
    void powerChart()
    {
        build(Mode::Server);
        E::LightingObject* l = lighting();
        l->attach();
        // Becomes the parent of the assistant, which is therefore deleted with it at the end of
        // the test, before cleanup() takes down the project.
        QObject owner;
        E::ChartAssistant* chart = l->assistant(&owner);
        QVERIFY(chart);
        // Asking again with the same owner must give the same assistant, not a second one.
        QCOMPARE(l->assistant(&owner), chart);
        QVERIFY(dynamic_cast<E::ChartAssistantTmpl<E::PowerDS>*>(chart));
        QCOMPARE(chart->parent(), &owner);
        // Index 11 is not among the indices listened to on attach; the answers arrive on index 12.
        QCOMPARE(chart->commandVariable(), 11);
        QCOMPARE(chart->chartClass(), C::Lighting_Chart);
        QVERIFY(chart->path().isEmpty());
        QVERIFY(chart->rawDBDS());
        auto* source = qobject_cast<E::PowerDS*>(chart->chartDS());
        QVERIFY(source);
        QCOMPARE(source->dataType(), E::ChartDSrcReader::DOUBLE);
        QCOMPARE(source->dataPrec(), 1);
        QCOMPARE(source->dataUnits(), QStringLiteral("Wt"));
        // The upper line follows the nominal total, also when the building reports a new one.
        QCOMPARE(source->makeUpper(10.0, 0), 179.0);
        // The reported total of 1500 takes the place of the 179 summed from the members. The 10.0
        // passed to makeUpper lies below both, so the result shows the total and not the argument.
        deliverVariable(*m_manager, kLighting, 255, intValue(1500));
        QCOMPARE(source->makeUpper(10.0, 0), 1500.0);

        // Each power value reaches the chart's latest point.
        QSignalSpy current(source->jsonChartProxy(), &System::JsonChartProxy::updateCurrent);
        // The 640 must arrive as the first half of the pair, with the second half true.
        deliverVariable(*m_manager, kLighting, 10, intValue(640));
        QCOMPARE(current.count(), 1);
        const auto point = current.at(0).at(0).value<QPair<qreal, bool>>();
        QCOMPARE(point.first, qreal(640));
        QVERIFY(point.second);

        // Chart answers reach the assistant's handlers only when valid.
        QSignalSpy history(source->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
        const QJsonObject answer{{"algorithm", "candles"}, {"encoding", "json"}, {"data", QJsonObject{{"n", 1}}}};
        const QString text = QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        // The last argument marks the variable as not valid, so the chart must ignore it. The same
        // text delivered again without that mark gets through, which shows that the text was not
        // the reason.
        deliverVariable(*m_manager, kLighting, 12, textValue(text), false);
        QCOMPARE(history.count(), 0);
        deliverVariable(*m_manager, kLighting, 12, textValue(text));
        QCOMPARE(history.count(), 1);
        // Only the data object is handed on; algorithm and encoding do not reach the signal.
        QCOMPARE(history.at(0).at(0).toJsonObject(), (QJsonObject{{"n", 1}}));
        // A text that is no object is an empty answer, not a fault.
        BelvoTest::MessageCapture cap(false);
        deliverVariable(*m_manager, kLighting, 12, textValue("[1, 2"));
        // Either outcome passes: no further signal, or one more that carries an empty object. A
        // signal with anything left over from the broken text would fail.
        QVERIFY(history.count() <= 2);
        if (history.count() == 2)
            QCOMPARE(history.at(1).at(0).toJsonObject(), QJsonObject());
    }

    // Nobody has called assistant() here, so the answer on index 12 has no receiver, although
    // attach has registered that index. It must not count as a change of state and must not log a
    // critical message.
    void chartAnswerWithoutAssistantIsDropped()
    {
        build(Mode::Server);
        lighting()->attach();
        BelvoTest::MessageCapture cap(false);
        QSignalSpy changes(lighting(), &E::IEquipment::stateChanged);
        deliverVariable(*m_manager, kLighting, 12, textValue(R"({"algorithm":"candles","encoding":"json","data":{}})"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    }
};

BELVO_TEST_MAIN(TestLightingSubsystem)
#include "tst_lightingsubsystem.moc"
