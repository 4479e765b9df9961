// Ventilation units and the ventilation subsystem built by the real live registry on the
// recording session manager: the members of a unit as its project list gives them and their
// owner, the units a subsystem lists, its state topics only while attached over a broker with
// the Ferro protocol, the unit's alerts through the registry's events controller, and the
// subsystem's list from QML.
#include "VentilationProject.h"

#include "entities/ventilation/VentFixture.h"
#include "entities/ventilation/VentilationQml.h"
#include "entities/ventilation/live/AirObject.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "app/settings/CoreOptions.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;
using LightTest::Mode;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

constexpr int kAir = 104;
constexpr int kLocation = 4;

// Devices as "type:id"; a ventilation unit as "VentilationUnit:id:m1,m2,..." ("-" for a unit
// whose record has no attributes, "null" for a list that is null).
RegistryTest::ProjectJson project(const QStringList& devices, const QVector<int>& airMembers = {})
{
    RegistryTest::ProjectJson json;
    for (const QString& device : devices) {
        const QStringList parts = device.split(':');
        QJsonObject attributes;
        if (parts.size() > 2 && parts.at(2) == QLatin1String("null")) {
            attributes.insert("engineries", QJsonValue());
        } else if (parts.size() > 2 && parts.at(2) != QLatin1String("-")) {
            QJsonArray ids;
            for (const QString& id : parts.at(2).split(',', Qt::SkipEmptyParts))
                ids.append(id.toInt());
            attributes.insert("engineries", ids);
        }
        json.enginery(parts.at(1).toInt(), parts.at(0).toLatin1().constData(), {}, attributes);
    }
    if (!airMembers.isEmpty() || devices.isEmpty()) {
        QJsonArray ids;
        for (int id : airMembers)
            ids.append(id);
        json.subsystem(kAir, "Air", kLocation, ids);
    }
    return json;
}

QVector<int> ids(const QVector<QSharedPointer<E::EngineryShell>>& members)
{
    QVector<int> out;
    for (const auto& m : members)
        out.append(m->devId());
    return out;
}

} // namespace

class TestAirSubsystem : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    QSharedPointer<E::OVLEntities> m_project;
    VentTest::Alerts m_events;

    void build(const RegistryTest::ProjectJson& json, Mode mode = Mode::DemoItems)
    {
        LightTest::useMode(*m_options, mode);
        m_project.reset();
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_events = VentTest::Alerts();
        m_project = VentTest::buildProject(json, *m_manager, &m_events);
    }
    E::VentilationUnitObject* unit(int id) const
    {
        return qobject_cast<E::VentilationUnitObject*>(m_project->getEnginery(id).data());
    }
    E::AirObject* air() const { return qobject_cast<E::AirObject*>(m_project->getDuvovodaz(kAir).data()); }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        qRegisterMetaType<const QObject*>("const QObject*");
        E::registerVentilationQmlTypes();
    }
    void cleanup()
    {
        m_project.reset();
        m_manager.reset();
    }

    // A unit's members in the order of its list, a missing id left out without a word and an id
    // listed twice kept twice; each member owned by the unit processed last that lists it; no
    // attributes or a null list: no members.
    void subUnits_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QVector<int>>("members41");
        QTest::addColumn<QVector<int>>("members51");
        QTest::addColumn<QVector<int>>("owners"); // of 5, 6, 7

        const QStringList plain{"InflowDuctFan:5", "InflowAirPipe:6", "Indicator:7"};
        QTest::newRow("twice and missing") << (plain + QStringList{"VentilationUnit:41:5,99,5"}) << QVector<int>{5, 5}
                                           << QVector<int>() << QVector<int>{41, -1, -1};
        QTest::newRow("in list order") << (plain + QStringList{"VentilationUnit:41:7,6,5"}) << QVector<int>{7, 6, 5}
                                       << QVector<int>() << QVector<int>{41, 41, 41};
        QTest::newRow("listed by two units")
            << (plain + QStringList{"VentilationUnit:41:5,6", "VentilationUnit:51:6,7"}) << QVector<int>{5, 6}
            << QVector<int>{6, 7} << QVector<int>{41, 51, 51};
        QTest::newRow("no attributes") << (plain + QStringList{"VentilationUnit:41:-"}) << QVector<int>()
                                       << QVector<int>() << QVector<int>{-1, -1, -1};
        QTest::newRow("null list") << (plain + QStringList{"VentilationUnit:41:null"}) << QVector<int>()
                                   << QVector<int>() << QVector<int>{-1, -1, -1};
        QTest::newRow("empty list") << (plain + QStringList{"VentilationUnit:41:"}) << QVector<int>()
                                    << QVector<int>() << QVector<int>{-1, -1, -1};
    }

    void subUnits()
    {
        QFETCH(QStringList, devices);
        QFETCH(QVector<int>, members41);
        QFETCH(QVector<int>, members51);
        QFETCH(QVector<int>, owners);
        BelvoTest::MessageCapture cap(false);
        build(project(devices));
        QVERIFY(unit(41));
        QCOMPARE(ids(unit(41)->subUnits()), members41);
        if (unit(51))
            QCOMPARE(ids(unit(51)->subUnits()), members51);
        const int ownerIds[] = {m_project->getEnginery(5)->devOwnerId(), m_project->getEnginery(6)->devOwnerId(),
                                m_project->getEnginery(7)->devOwnerId()};
        QCOMPARE(QVector<int>(std::begin(ownerIds), std::end(ownerIds)), owners);
        // The missing member is passed over silently.
        QVERIFY(!cap.contains(QStringLiteral("99")));
        // The pipe stays valid and unsubscribed whoever owns it.
        QVERIFY(m_project->getEnginery(6)->valid());
        QCOMPARE(VentTest::readClasses(*m_manager, 6), QVector<int>());
        // The unit reads its ten functions and got the registry's events controller.
        QCOMPARE(VentTest::readClasses(*m_manager, 41).size(), 10);
        unit(41)->invalidateAccessRights(false);
        LightTest::deliverState(*m_manager, 41, C::VentilationUnit_NoInputVoltage, Rozodu::createAtom(true));
        QCOMPARE(m_events.added, QStringList{"VentilationUnit_NoInputVoltage"});
    }

    // The units of a subsystem: a member unit itself, the owner of any other member, each once;
    // a member owned by no unit contributes nothing and logs its missing owner, and the subsystem
    // is built all the same.
    void unitSets_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QVector<int>>("members");
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<QStringList>("debug");

        const QStringList two{"InflowDuctFan:5", "InflowAirFilter:6", "Indicator:7", "VentilationUnit:41:5,6",
                              "VentilationUnit:51:7"};
        QTest::newRow("two members of one unit") << two << QVector<int>{5, 6} << QVector<int>{41} << QStringList();
        QTest::newRow("the unit and its member") << two << QVector<int>{41, 5} << QVector<int>{41} << QStringList();
        QTest::newRow("two units") << two << QVector<int>{5, 7, 6, 51} << QVector<int>{41, 51} << QStringList();
        QTest::newRow("an unowned member")
            << QStringList{"InflowDuctFan:5", "InflowAirFilter:6", "VentilationUnit:41:5"} << QVector<int>{5, 6}
            << QVector<int>{41} << QStringList{"Enginery not found: -1"};
        QTest::newRow("no units") << QStringList{"InflowDuctFan:5"} << QVector<int>{5} << QVector<int>()
                                  << QStringList{"Enginery not found: -1"};
    }

    void unitSets()
    {
        QFETCH(QStringList, devices);
        QFETCH(QVector<int>, members);
        QFETCH(QVector<int>, units);
        QFETCH(QStringList, debug);
        BelvoTest::MessageCapture cap(false);
        build(project(devices, members));
        QVERIFY(air());
        QCOMPARE(air()->self(), C::Air);
        QCOMPARE(air()->members().size(), members.size());
        QVector<int> listed;
        for (QObject* u : air()->ventilationUnits())
            listed.append(qobject_cast<E::VentilationUnitObject*>(u)->devId());
        // The list follows the set's own order: compared as a set, each unit once.
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, units);
        for (const QString& line : debug)
            QVERIFY2(cap.texts(QtDebugMsg).contains(line), qPrintable(cap.texts(QtDebugMsg).join(" | ")));
        if (debug.isEmpty())
            QVERIFY(!cap.contains(QStringLiteral("Enginery not found:")));
    }

    // The state topics are subscribed when the subsystem is attached over a broker with the
    // Ferro protocol, and only then; detaching takes them back.
    void topics_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("subscribes");
        QTest::newRow("server") << int(Mode::Server) << false;
        QTest::newRow("demo") << int(Mode::Demo) << false;
        QTest::newRow("demo items") << int(Mode::DemoItems) << false;
        QTest::newRow("broker") << int(Mode::Broker) << false;
        QTest::newRow("broker ferro") << int(Mode::BrokerItems) << true;
    }

    void topics()
    {
        QFETCH(int, mode);
        QFETCH(bool, subscribes);
        build(project({"InflowDuctFan:5", "VentilationUnit:41:5"}, {41, 5}), Mode(mode));
        E::AirObject* a = air();
        QVERIFY(a);
        BelvoTest::RecordingTopicManager* topics = m_manager->topics();
        QCOMPARE(a->refCount(), 0);
        QVERIFY(topics->subscribed.isEmpty());
        a->attach();
        QCOMPARE(a->refCount(), 1);
        QCOMPARE(topics->subscribed.size(), subscribes ? 1 : 0);
        if (subscribes) {
            const QStringList expected = a->buildTopics(topics->projectID(), {});
            QCOMPARE(topics->subscribed.first(), expected);
            QCOMPARE(expected.size(), 1);
            QVERIFY2(expected.first().startsWith("Ferro/State/") && expected.first().endsWith("/#"),
                     qPrintable(expected.first()));
        }
        QVERIFY(topics->unsubscribed.isEmpty());
        a->detach();
        QCOMPARE(a->refCount(), 0);
        QCOMPARE(topics->unsubscribed.size(), subscribes ? 1 : 0);
        if (subscribes)
            QCOMPARE(topics->unsubscribed.first(), topics->subscribed.first());
        // The subsystem reads no items of its own.
        QCOMPARE(VentTest::readClasses(*m_manager, a->devClassId()), QVector<int>());
    }

    // From QML the subsystem's list is an array of the units.
    void qmlList()
    {
        build(project({"InflowDuctFan:5", "InflowAirFilter:6", "VentilationUnit:41:5", "VentilationUnit:51:6"},
                      {5, 6, 41}));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("air", air());
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nQtObject {\n"
                          "function ids() { var out = []; var units = air.ventilationUnits();\n"
                          "  for (var i = 0; i < units.length; ++i) out.push(units[i].devId);\n"
                          "  return out.sort().join(',') }\n}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVariant out;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "ids", Q_RETURN_ARG(QVariant, out)));
        QCOMPARE(out.toString(), QStringLiteral("41,51"));
    }
};

BELVO_TEST_MAIN(TestAirSubsystem)
#include "tst_airsubsystem.moc"
