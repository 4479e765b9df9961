// The hardware tiers' entities on the recording session manager: what each class reads from its
// own record copy, what its first reference registers and subscribes, and what it leaves behind.
#include "entities/lighting/LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "support/RecordingScheduler.h"
#include "entities/core/base/INameSolver.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/live/AnimeoObject.h"
#include "entities/hardware/live/AnimeoRemoteObject.h"
#include "entities/hardware/live/DefaultMqttMgrObject.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/hardware/live/KestraIOChannelObject.h"
#include "entities/hardware/live/KnxDmRlObject.h"
#include "entities/hardware/live/KnxMotorObject.h"
#include "entities/hardware/live/KnxTmpSensorObject.h"
#include "entities/hardware/live/ModbusGenericObject.h"
#include "entities/hardware/live/ModbusObject.h"
#include "entities/hardware/live/UbroDmObject.h"
#include "entities/hardware/live/UbroObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace L = Vesk::Orvel::Logic::Entities::HardwareLayout;
using C = Rozodu::ClassId;

namespace {

// A record as the archive reader fills it; attributes only when given.
template<class R>
std::unique_ptr<R> record(int id, const char* type, const char* parentKey, int parentId,
                          const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined))
{
    // The key is a fresh UUID for each call, so two records never share one even when their ids
    // match. The parent's field name comes in as an argument, since providers name a manager and
    // managers name a server. For example providerRecord(9, "UbroDimmer") gives id 9, the name
    // "record 9" and managerID 4.
    QJsonObject object{{"id", id},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", QStringLiteral("record %1").arg(id)},
                       {"type", QLatin1String(type)},
                       {QLatin1String(parentKey), parentId}};
    // Undefined is the marker for "no attributes": the key is then left out altogether. Any other
    // value is inserted as it is, so a plain number such as the 12 in providersWithoutAttributes
    // does reach fill().
    if (!attributes.isUndefined())
        object.insert("attributes", attributes);
    auto out = std::make_unique<R>();
    // Filling goes through the record's own JSON reader, so the tests depend on the same field
    // names as real records, not on setters.
    out->fill(object);
    return out;
}

// The manager id is always 4, but it is only a number in the record. A test that needs a real
// parent links it itself with setZirParent. The caller keeps the record in a local declared before
// the entity, so that the record outlives it.
std::unique_ptr<Zir::Provider> providerRecord(int id, const char* type, const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined))
{
    return record<Zir::Provider>(id, type, "managerID", 4, attributes);
}

std::unique_ptr<Zir::Manager> managerRecord(int id, const char* type, const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined))
{
    return record<Zir::Manager>(id, type, "serverID", 1, attributes);
}

// Every reader the variable manager holds for the entity among the class ids of the family.
QVector<int> readersOf(BelvoTest::RecordingNavoManager& manager, int id, int family)
{
    // The ids are probed in ascending order, so the result is sorted by class id and says nothing
    // about the order of registration. A comparison with ubroChannels() therefore also needs the
    // layout's table to be in ascending order.
    QVector<int> out;
    // The range is the 10000 ids from the family on, so passing C::Ubro also finds the channels of
    // the Ubro dimmer. A reader outside that range would go unnoticed.
    for (int cls = family; cls < family + 10000; ++cls)
        if (manager.variableManager().classIdReader({id, cls}))
            out.append(cls);
    return out;
}

QVector<int> ubroChannels()
{
    // The expected ids come from the layout's own table, so the reference tests follow it when a
    // channel is added or moved. ubroDimmerStates does not: its channel array and its switch are
    // written out by position.
    QVector<int> out;
    for (C::Enum cls : L::UbroDimmer::channels)
        out.append(int(cls));
    return out;
}

// A mail manager that answers every resolution with the entries it was given and keeps the
// aliases it was asked for.
class TestMailManager : public E::ManagerObject, public BelvoTest::RecordingScheduler
{
public:
    TestMailManager(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
        : E::ManagerObject(record, providers, manager)
    {
    }
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Unknown; }
    // The override is const, which is why the list of aliases has to be mutable. The alias is
    // noted before the answer is returned, so a request that yields nothing is recorded as well.
    QJsonArray resolve(const QString& alias) const override
    {
        asked.append(alias);
        return answer;
    }

    // Left empty it plays a failed resolution.
    QJsonArray answer;
    mutable QStringList asked;
};

QJsonObject roomEntry(const QString& name)
{
    return QJsonObject{{"Mailbox", QJsonObject{{"Name", name},
                                               {"EmailAddress", name.toLower() + QStringLiteral("@example.org")},
                                               {"RoutingType", "SMTP"},
                                               {"MailboxType", "Mailbox"}}}};
}

} // namespace

// Each test function builds its own recording manager and entities, so only the options are shared
// between them. Every addRef and release is made with the manager's mutex held, and new tests
// should keep to that. Tests that look at topic requests pass true to the recording manager.
class TestHardwareProviders : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    // Qt Test runs this slot before all others. The options are a member and not a local, so they
    // stay alive while every later test builds and destroys its entities.
    void initTestCase() { m_options = std::make_unique<System::CoreOptions>(); }

    // ---- The other managers, the KNX, street-light, mailbox and attribute-only providers ----

    // Each of the managers without functions answers its family, the relay-controller and KNX
    // class by the record's type; a reference only counts, registers and subscribes nothing,
    // not even in a broker session.
    void otherManagers_data();
    void otherManagers();
    // D6: the shading and street-light controllers' logins stay in their record copies and
    // reach no log line.
    void managerLoginsStayUnlogged();
    // The KNX providers' group addresses, from records with and without each part.
    void knxProviders_data();
    void knxProviders();
    // Building the street-light dimmer registers nothing; the first reference registers its ten
    // readers in order before it subscribes "/#", a second does nothing more, and the last
    // release unsubscribes before it removes them.
    void ubroDimmerReferences();
    // Each state item reaches its own channel only, as the channel's type reads it.
    void ubroDimmerStates_data();
    void ubroDimmerStates();
    // The device identifier with its attribute given, with other attributes only and with none,
    // and the interfaces a dimmer can be cast to.
    void ubroDimmerDevEui();
    // D12 and D13: a dimmer built on a loader thread reports the GUI thread for its channels, and
    // one destroyed while referenced leaves no reader and no topic.
    void ubroDimmerThreadAndLifetime();
    // The mailbox's directory entries, resolved through a test mail manager as its parent.
    void mailboxEntries_data();
    void mailboxEntries();
    // What a resolution does without a parent, with a parent of another kind and without an alias.
    void mailboxParents();
    // The reader and writer registers of a generic point, and the defaults where either of them is
    // missing.
    void modbusRegisters_data();
    void modbusRegisters();
    // Units are read by index; an index without a usable unit gives empty names and no reader or
    // writer.
    void relayChannelUnits_data();
    void relayChannelUnits();
    // Every provider class over a record without attributes: built, its table's defaults.
    void providersWithoutAttributes();
};

void TestHardwareProviders::otherManagers_data()
{
    QTest::addColumn<QString>("type");
    // The expected self(). Zero stands for a class built over a record whose type is not one of
    // its own.
    QTest::addColumn<int>("family");
    QTest::newRow("Knx") << "Knx" << int(C::Knx);
    QTest::newRow("KestraRelay") << "KestraRelay" << int(C::KestraRelay);
    QTest::newRow("Animeo") << "Animeo" << int(C::Animeo);
    QTest::newRow("Ubro") << "Ubro" << int(C::Ubro);
    QTest::newRow("Modbus") << "Modbus" << int(C::Modbus);
    // The registry never gives the relay-controller and KNX class another type.
    QTest::newRow("mqtt class of type Modbus") << "Modbus/mqtt" << 0;
}

void TestHardwareProviders::otherManagers()
{
    QFETCH(QString, type);
    QFETCH(int, family);

    BelvoTest::RecordingNavoManager manager(true);
    // The part before the slash is the record's type and the suffix picks the class. "Modbus/mqtt"
    // thus gives a Modbus record to DefaultMqttMgrObject, while "Knx" has no slash and is used
    // whole.
    const QByteArray typeName = type.section('/', 0, 0).toLatin1();
    const auto rec = managerRecord(4, typeName.constData());
    E::ManagerShell::Providers providers;
    std::unique_ptr<E::ManagerObject> object;
    if (type.endsWith("/mqtt") || type == "Knx" || type == "KestraRelay")
        object = std::make_unique<E::DefaultMqttMgrObject>(rec.get(), providers, &manager);
    else if (type == "Animeo")
        object = std::make_unique<E::AnimeoObject>(rec.get(), providers, &manager);
    else if (type == "Ubro")
        object = std::make_unique<E::UbroObject>(rec.get(), providers, &manager);
    else
        object = std::make_unique<E::ModbusObject>(rec.get(), providers, &manager);

    QCOMPARE(int(object->self()), family);
    QCOMPARE(object->entityType(), int(Zir::EntityType::Manager));
    // The entity was given an empty provider list, so none may appear from elsewhere.
    QVERIFY(object->providers().isEmpty());
    {
        // The block ends before the checks below, so the mutex is held only while the count
        // changes.
        QMutexLocker lock(&manager.mutex());
        for (int expected : {1, 2, 3})
            QCOMPARE(object->addRef(), expected);
    }
    // Family 0 marks no range of its own, so the row with the foreign type scans from C::Knx
    // instead.
    QCOMPARE(readersOf(manager, 4, family ? family : int(C::Knx)), QVector<int>());
    QVERIFY(manager.topics()->subscribed.isEmpty());
    {
        QMutexLocker lock(&manager.mutex());
        for (int expected : {2, 1, 0})
            QCOMPARE(object->release(), expected);
    }
    // The last release must stay silent too: a manager that never subscribed has no topic to give
    // back.
    QVERIFY(manager.topics()->unsubscribed.isEmpty());
    QVERIFY(manager.synItems().isEmpty());
}

void TestHardwareProviders::managerLoginsStayUnlogged()
{
    // The random part makes the password unique to this run, so a hit in the captured lines can
    // only come from the records below.
    const QString secret = QStringLiteral("s3cret-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The capture starts before the manager and the entities exist, so lines written while they
    // are built are searched as well as those from addRef and release.
    BelvoTest::MessageCapture cap(false);
    BelvoTest::RecordingNavoManager manager(true);
    E::ManagerShell::Providers providers;
    const auto animeoRec = managerRecord(4, "Animeo",
                                         QJsonObject{{"url", "http://127.0.0.1:8080"}, {"login", "operator"},
                                                     {"password", secret}, {"pollRate", 5}});
    const auto ubroRec = managerRecord(5, "Ubro", QJsonObject{{"login", "operator"}, {"password", secret}});
    E::AnimeoObject animeo(animeoRec.get(), providers, &manager);
    E::UbroObject ubro(ubroRec.get(), providers, &manager);
    {
        QMutexLocker lock(&manager.mutex());
        animeo.addRef();
        ubro.addRef();
        animeo.release();
        ubro.release();
    }
    // The password has to have arrived in the attributes first. If the records had dropped it, the
    // search through the log lines would pass without showing anything.
    QVERIFY(animeo.attributes() && ubro.attributes());
    QCOMPARE(animeo.attributes()->get_login(), QStringLiteral("operator"));
    QCOMPARE(animeo.attributes()->get_password(), secret);
    QCOMPARE(ubro.attributes()->get_password(), secret);
    // The whole line is searched, so the password is also found inside a longer text such as a
    // dumped JSON object.
    for (const QString& line : cap.texts())
        QVERIFY2(!line.contains(secret), qPrintable(line));
    QVERIFY(!animeo.entityName().contains(secret));
}

void TestHardwareProviders::knxProviders_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className"); // the class built, when it is not the type's own
    QTest::addColumn<QJsonValue>("attributes");
    QTest::addColumn<int>("family");
    // The length of the list matters as well as its contents: one entry expects only the base
    // interface, two add control and three add motor.
    QTest::addColumn<QStringList>("addresses"); // state, control, stop as far as the class has them

    // It holds a stop address too, yet the dimmer row expects two addresses, because the dimmer's
    // class has no stop to read.
    const QJsonObject all{{"state", "1/2/3"}, {"control", "1/2/4"}, {"stop", "1/2/5"}};
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("dimmer") << "KnxDimmer" << "" << QJsonValue(all) << int(C::KnxDimmer)
                            << QStringList{"1/2/3", "1/2/4"};
    // Only the state is given here. The missing control address must read as empty text and must
    // not hide the control interface.
    QTest::newRow("relay") << "KnxRelay" << "" << QJsonValue(QJsonObject{{"state", "2/0/1"}}) << int(C::KnxRelay)
                           << QStringList{"2/0/1", ""};
    QTest::newRow("motor") << "KnxMotor" << "" << QJsonValue(all) << int(C::KnxMotor)
                           << QStringList{"1/2/3", "1/2/4", "1/2/5"};
    QTest::newRow("motor without stop") << "KnxMotor" << "" << QJsonValue(QJsonObject{{"state", "3/1/1"}, {"control", "3/1/2"}})
                                        << int(C::KnxMotor) << QStringList{"3/1/1", "3/1/2", ""};
    QTest::newRow("temperature sensor") << "KnxTemperatureSensor" << "" << QJsonValue(QJsonObject{{"state", "4/0/9"}})
                                        << int(C::KnxTemperatureSensor) << QStringList{"4/0/9"};
    // A motor's attributes are not the dimmer's record: no family and no addresses.
    QTest::newRow("dimmer class of a motor record") << "KnxMotor" << "KnxDmRlObject" << QJsonValue(all) << 0
                                                    << QStringList{"", ""};
    // Without attributes the family stays KnxMotor, unlike the row above: self() follows the
    // record's type, and only the addresses fall back to empty.
    QTest::newRow("motor without attributes") << "KnxMotor" << "" << none << int(C::KnxMotor)
                                              << QStringList{"", "", ""};
}

void TestHardwareProviders::knxProviders()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    QFETCH(QJsonValue, attributes);
    QFETCH(int, family);
    QFETCH(QStringList, addresses);

    BelvoTest::RecordingNavoManager manager(true);
    const QByteArray typeName = type.toLatin1();
    const auto rec = providerRecord(9, typeName.constData(), attributes);
    std::unique_ptr<E::ProviderObject> object;
    // The class name is asked first. The row that puts a motor record into the dimmer's class has
    // the type "KnxMotor" and would otherwise build a KnxMotorObject.
    if (className == "KnxDmRlObject" || type == "KnxDimmer" || type == "KnxRelay")
        object = std::make_unique<E::KnxDmRlObject>(rec.get(), &manager);
    else if (type == "KnxMotor")
        object = std::make_unique<E::KnxMotorObject>(rec.get(), &manager);
    else
        object = std::make_unique<E::KnxTmpSensorObject>(rec.get(), &manager);

    QCOMPARE(int(object->self()), family);
    // The interfaces form one line; each class is reached through the deepest of its own.
    auto* base = qobject_cast<Rozodu::JIOVLKnxBase*>(object.get());
    auto* control = qobject_cast<Rozodu::JIOVLKnxControl*>(object.get());
    auto* motor = qobject_cast<Rozodu::JIOVLKnxMotor*>(object.get());
    QVERIFY(base);
    // The sensor's list has one address, so both casts must fail. The dimmer's has two, so control
    // is found and motor is not; the motor's has three and both are found, even where the
    // addresses are empty.
    QCOMPARE(control != nullptr, addresses.size() >= 2);
    QCOMPARE(motor != nullptr, addresses.size() == 3);
    // The addresses are collected in the order of the data column: state, control, stop. Only the
    // interfaces that were found add an entry, so a wrong cast also shows up as a wrong length.
    QStringList got{base->state()};
    if (control)
        got << control->control();
    if (motor)
        got << motor->stop();
    QCOMPARE(got, addresses);

    // No channel: a reference only counts.
    {
        QMutexLocker lock(&manager.mutex());
        QCOMPARE(object->addRef(), 1);
        QCOMPARE(object->release(), 0);
    }
    QVERIFY(manager.topics()->subscribed.isEmpty());
    QCOMPARE(readersOf(manager, 9, int(C::Knx)), QVector<int>());
}

void TestHardwareProviders::ubroDimmerReferences()
{
    BelvoTest::RecordingNavoManager manager(true);
    const auto rec = providerRecord(9, "UbroDimmer", QJsonObject{{"devEui", "70-B3-D5-00-00-00-00-01"}});
    E::UbroDmObject dimmer(rec.get(), &manager);
    QCOMPARE(int(dimmer.self()), int(C::UbroDimmer));
    // Construction alone must leave no trace: no reader, no topic and no item until somebody holds
    // a reference.
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)), QVector<int>());
    QVERIFY(manager.topics()->subscribed.isEmpty());
    QVERIFY(manager.synItems().isEmpty());

    // What is registered at the moment each topic request goes out.
    QVector<QVector<int>> atRequest;
    // The snapshot is taken from inside the request, because after addRef or release returns the
    // order of the two steps can no longer be seen. The first entry belongs to the subscription
    // and the second to the unsubscription. readersOf runs here while the test still holds the
    // manager's mutex.
    manager.topics()->observer = [&](const QStringList&, bool) { atRequest.append(readersOf(manager, 9, int(C::Ubro))); };
    {
        QMutexLocker lock(&manager.mutex());
        QCOMPARE(dimmer.addRef(), 1);
    }
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)), ubroChannels());
    QCOMPARE(manager.topics()->subscribed.size(), 1);
    // A single request with a single topic: the wildcard covers all ten channels, so they are not
    // subscribed one by one.
    QCOMPARE(manager.topics()->subscribed.at(0).size(), 1);
    // Only the end of the topic is checked: the record's type, its id and the wildcard. What
    // stands before it is left open.
    QVERIFY2(manager.topics()->subscribed.at(0).at(0).endsWith(QLatin1String("/UbroDimmer/9/#")),
             qPrintable(manager.topics()->subscribed.at(0).at(0)));
    // All ten readers were in place when the subscription went out, so a state that arrives at
    // once already finds its channel.
    QCOMPARE(atRequest, QVector<QVector<int>>{ubroChannels()});
    // Each reader is the channel its accessor gives.
    QCOMPARE(manager.variableManager().classIdReader({9, int(C::UbroDimmer_Time)}),
             static_cast<Rozodu::JIItemReader*>(dimmer.time()));
    QCOMPARE(manager.variableManager().classIdReader({9, int(C::UbroDimmer_TempMax)}),
             static_cast<Rozodu::JIItemReader*>(dimmer.tempMax()));
    // This id has a name among the dimmer's classes but is not one of its registered channels.
    QVERIFY(!manager.variableManager().classIdReader({9, int(C::UbroDimmer_BrightnessLevel)}));

    {
        QMutexLocker lock(&manager.mutex());
        // The count goes from 1 to 2 and back to 1 and never touches 0, so neither a request nor a
        // change of readers may follow.
        QCOMPARE(dimmer.addRef(), 2);
        QCOMPARE(dimmer.release(), 1);
    }
    QCOMPARE(manager.topics()->subscribed.size(), 1);
    QVERIFY(manager.topics()->unsubscribed.isEmpty());
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)), ubroChannels());
    {
        QMutexLocker lock(&manager.mutex());
        QCOMPARE(dimmer.release(), 0);
    }
    // The same topics are given back as were requested, compared as whole lists of requests.
    QCOMPARE(manager.topics()->unsubscribed, manager.topics()->subscribed);
    QCOMPARE(atRequest.size(), 2);
    // The readers were still registered when the unsubscription went out and are gone in the next
    // check, so the removal comes after the request.
    QCOMPARE(atRequest.at(1), ubroChannels());
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)), QVector<int>());
    QVERIFY(manager.synItems().isEmpty());
}

void TestHardwareProviders::ubroDimmerStates_data()
{
    QTest::addColumn<int>("cls");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QVariant>("stored");

    // The time is given in UTC, so its text form and the value read back do not depend on the
    // machine's time zone.
    const QDateTime clock(QDate(2026, 3, 14), QTime(5, 30), Qt::UTC);
    QTest::newRow("time") << int(C::UbroDimmer_Time) << QJsonValue(clock.toString(Qt::ISODateWithMs))
                          << QVariant(clock);
    // 4000000000 is above the largest signed 32-bit value, 2147483647, but below 4294967295. It
    // only survives if the channel keeps it as unsigned.
    QTest::newRow("operTime") << int(C::UbroDimmer_OperTime) << QJsonValue(4000000000.0) << QVariant(4000000000u);
    // 59.9375 is 59 and 15/16, and 30.3125 is 30 and 5/16. Both are exact in binary, so the values
    // can be compared for equality without a tolerance.
    QTest::newRow("latitude") << int(C::UbroDimmer_Latitude) << QJsonValue(59.9375) << QVariant(59.9375);
    QTest::newRow("longitude") << int(C::UbroDimmer_Longitude) << QJsonValue(-30.3125) << QVariant(-30.3125);
    QTest::newRow("altitude") << int(C::UbroDimmer_Altitude) << QJsonValue(-12) << QVariant(-12);
    QTest::newRow("tilt") << int(C::UbroDimmer_Tilt) << QJsonValue(-90) << QVariant(-90);
    // The largest value of an unsigned 16-bit number; a signed one would turn it into -1.
    QTest::newRow("illumination") << int(C::UbroDimmer_Illumination) << QJsonValue(65535) << QVariant(65535);
    // A negative value shows that the sign is kept: read as an unsigned byte, -40 would come out
    // as 216.
    QTest::newRow("temp -40") << int(C::UbroDimmer_Temp) << QJsonValue(-40) << QVariant(-40);
    QTest::newRow("tempMin") << int(C::UbroDimmer_TempMin) << QJsonValue(-40) << QVariant(-40);
    QTest::newRow("tempMax") << int(C::UbroDimmer_TempMax) << QJsonValue(55) << QVariant(55);
}

void TestHardwareProviders::ubroDimmerStates()
{
    QFETCH(int, cls);
    QFETCH(QJsonValue, value);
    QFETCH(QVariant, stored);

    BelvoTest::RecordingNavoManager manager(true);
    const auto rec = providerRecord(9, "UbroDimmer");
    E::UbroDmObject dimmer(rec.get(), &manager);
    {
        // The reference comes first because only it registers the readers. Without one the
        // delivered item would find no channel.
        QMutexLocker lock(&manager.mutex());
        dimmer.addRef();
    }
    // The order must match the layout's table, as the position found there is used as an index
    // here. UbroDimmer_Temp, for example, is at position 7, and so is dimmer.temp().
    const std::array<IStoredChannel*, 10> channels{dimmer.time(),     dimmer.operTime(),     dimmer.latitude(),
                                                   dimmer.longitude(), dimmer.altitude(),    dimmer.tilt(),
                                                   dimmer.illumination(), dimmer.temp(),     dimmer.tempMin(),
                                                   dimmer.tempMax()};
    const int index = ubroChannels().indexOf(cls);
    // indexOf gives -1 for a class that the layout does not list, and this stops the test before
    // that is used as an index.
    QVERIFY(index >= 0);

    // The holder as the item's JSON form reads it, of the type the channel keeps.
    const QJsonObject data{{"value", value}};
    Rozodu::SynDataBase* holder = nullptr;
    // The holder's type must be the one the channel stores. The positions follow the array above:
    // 0 is the time, 1 the operating time, 2 and 3 the coordinates, 4 the altitude and 6 the
    // illumination. The rest, the tilt and the three temperatures, are signed bytes.
    switch (index) {
    case 0: holder = new Rozodu::AtomData<QDateTime>; break;
    case 1: holder = new Rozodu::AtomData<unsigned int>; break;
    case 2: case 3: holder = new Rozodu::AtomData<double>; break;
    case 4: holder = new Rozodu::AtomData<int>; break;
    case 6: holder = new Rozodu::AtomData<unsigned short>; break;
    default: holder = new Rozodu::AtomData<signed char>; break;
    }
    // The holder is filled before it is handed over, and the test neither touches nor deletes it
    // after the delivery.
    holder->fill(data);
    LightTest::deliverState(manager, 9, C::Enum(cls), holder);

    for (int i = 0; i < 10; ++i) {
        const IStoredValueBase* value = channels[size_t(i)]->storedValue();
        // All ten channels are looked at, not only the addressed one. A state that spilled over
        // would make a second channel valid.
        QCOMPARE(value->isValid(), i == index);
    }
    QCOMPARE(channels[size_t(index)]->storedValue()->variant(), stored);
    if (cls == int(C::UbroDimmer_Temp))
        QCOMPARE(int(dimmer.temp()->stored().value()), -40);
    {
        QMutexLocker lock(&manager.mutex());
        dimmer.release();
    }
}

void TestHardwareProviders::ubroDimmerDevEui()
{
    BelvoTest::RecordingNavoManager manager;
    const auto with = providerRecord(9, "UbroDimmer", QJsonObject{{"devEui", "70-B3-D5-00-00-00-00-01"}});
    // This record has an attributes object, only without the identifier, while the next one has no
    // attributes at all. Both must give empty text.
    const auto without = providerRecord(10, "UbroDimmer", QJsonObject{{"brightness", 3}});
    const auto bare = providerRecord(11, "UbroDimmer");
    QCOMPARE(E::UbroDmObject(with.get(), &manager).devEui(), QStringLiteral("70-B3-D5-00-00-00-00-01"));
    QCOMPARE(E::UbroDmObject(without.get(), &manager).devEui(), QString());
    QCOMPARE(E::UbroDmObject(bare.get(), &manager).devEui(), QString());
    // The interface the inspector reaches it through.
    E::UbroDmObject dimmer(with.get(), &manager);
    // qobject_cast finds an interface only when the class declares it to Qt's meta-object system.
    // Inheriting from it is not enough, so a forgotten declaration fails here.
    QVERIFY(qobject_cast<Rozodu::JIOVLUbroDevice*>(&dimmer));
    QVERIFY(qobject_cast<Rozodu::JIOVLUbroEnvironment*>(&dimmer));
}

void TestHardwareProviders::ubroDimmerThreadAndLifetime()
{
    BelvoTest::RecordingNavoManager manager(true);
    const auto rec = providerRecord(9, "UbroDimmer");
    // The entity is created on another thread and handed back to this one, as happens when a
    // project is loaded.
    auto dimmer = LightTest::onLoaderThread([&] { return std::make_unique<E::UbroDmObject>(rec.get(), &manager); });
    // A QObject belongs to the thread that creates it unless it is moved, and it can only be moved
    // away from the thread it currently belongs to. The move therefore has to happen during
    // construction on the loader thread, for the entity and for its channels alike.
    QCOMPARE(dimmer->thread(), QThread::currentThread());
    // The list's type is spelled out because the accessors return pointers to different channel
    // classes, from which a common type cannot be deduced.
    for (QObject* channel : std::initializer_list<QObject*>{dimmer->time(), dimmer->latitude(), dimmer->tilt(),
                                                            dimmer->illumination(), dimmer->tempMax()})
        QCOMPARE(channel->thread(), QThread::currentThread());

    {
        // Two references are taken and neither is released, so the destructor meets a count of 2.
        QMutexLocker lock(&manager.mutex());
        dimmer->addRef();
        dimmer->addRef();
    }
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)).size(), 10);
    // Destruction has to do the work of the last release: take the readers out of the variable
    // manager, which would otherwise keep pointers to dead channels, and give the topic back.
    dimmer.reset();
    QCOMPARE(readersOf(manager, 9, int(C::Ubro)), QVector<int>());
    QCOMPARE(manager.topics()->unsubscribed, manager.topics()->subscribed);
    // An item for it now reaches nobody.
    LightTest::deliverState(manager, 9, C::UbroDimmer_Temp, new Rozodu::AtomData<signed char>(-3));
}

void TestHardwareProviders::mailboxEntries_data()
{
    QTest::addColumn<QJsonArray>("answer");
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("mailbox"); // else the contact part
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("expected"); // invalid: an invalid variant

    const QJsonArray one{roomEntry("Orion")};
    // The second entry holds the odd cases: a name that is a number, no "MailboxType", and a
    // contact part.
    const QJsonArray two{roomEntry("Orion"),
                         QJsonObject{{"Mailbox", QJsonObject{{"Name", 42}, {"EmailAddress", "lyra@example.org"}}},
                                     {"Contact", QJsonObject{{"ContactSource", "ActiveDirectory"},
                                                             {"DirectoryId", "<GUID=abc>"}}}}};
    const QVariant invalid;
    // The manager has an answer ready, yet the count stays 0 because nobody has asked for it.
    QTest::newRow("before any resolution") << one << false << 0 << 0 << true << int(E::MailBoxColumn::Name) << invalid;
    QTest::newRow("routing type") << one << true << 1 << 0 << true << int(E::MailBoxColumn::RoutingType)
                                  << QVariant(QStringLiteral("SMTP"));
    QTest::newRow("email") << one << true << 1 << 0 << true << int(E::MailBoxColumn::EmailAddress)
                           << QVariant(QStringLiteral("orion@example.org"));
    QTest::newRow("no contact part") << one << true << 1 << 0 << false << int(E::ContactColumn::DirectoryId) << invalid;
    // Valid rows run from 0 to the count less one. With one entry both -1 and 1 lie outside and
    // must give an invalid variant.
    QTest::newRow("row -1") << one << true << 1 << -1 << true << int(E::MailBoxColumn::Name) << invalid;
    QTest::newRow("row count") << one << true << 1 << 1 << true << int(E::MailBoxColumn::Name) << invalid;
    // A key that is present but holds no text gives valid, empty text. A missing key, as in the
    // next row, gives an invalid variant, so the two can be told apart.
    QTest::newRow("number is empty text") << two << true << 2 << 1 << true << int(E::MailBoxColumn::Name)
                                          << QVariant(QStringLiteral(""));
    QTest::newRow("missing key") << two << true << 2 << 1 << true << int(E::MailBoxColumn::MailboxType) << invalid;
    QTest::newRow("contact") << two << true << 2 << 1 << false << int(E::ContactColumn::DirectoryId)
                             << QVariant(QStringLiteral("<GUID=abc>"));
    QTest::newRow("failed resolution") << QJsonArray() << true << 0 << 0 << true << int(E::MailBoxColumn::Name)
                                       << invalid;
}

void TestHardwareProviders::mailboxEntries()
{
    QFETCH(QJsonArray, answer);
    QFETCH(bool, resolve);
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(bool, mailbox);
    QFETCH(int, column);
    QFETCH(QVariant, expected);

    BelvoTest::RecordingNavoManager manager;
    const auto managerRec = managerRecord(4, "Ews");
    E::ManagerShell::Providers none;
    auto mails = QSharedPointer<TestMailManager>::create(managerRec.get(), none, &manager);
    // The answer is set even for the row that never resolves. Its count of 0 then shows that
    // neither the constructor nor setZirParent fetches entries on its own.
    mails->answer = answer;
    const auto rec = providerRecord(9, "EwsRoom", QJsonObject{{"alias", "room.orion"}});
    E::EwsResourceObject room(rec.get(), &manager);
    room.setZirParent(mails);
    // A room's type has no class id of its own, so self() gives 0.
    QCOMPARE(int(room.self()), 0);
    QCOMPARE(room.alias(), QStringLiteral("room.orion"));

    if (resolve) {
        // Entries from an earlier resolution are replaced as a whole.
        mails->answer = QJsonArray{roomEntry("Old"), roomEntry("Older"), roomEntry("Oldest")};
        room.getAliasEntries();
        mails->answer = answer;
        // Three old entries are in place at this point. One new entry must leave a count of 1, not
        // 4, and the empty answer of the failed resolution must leave 0, not the old 3.
        room.getAliasEntries();
        // Both calls reached the manager, so an earlier result is not reused in place of a new
        // request.
        QCOMPARE(mails->asked, (QStringList{"room.orion", "room.orion"}));
    }
    QCOMPARE(room.aliasEntriesCount(), count);
    // The column is a plain number in the data and belongs to one of two enums. The mailbox flag
    // decides which, so the two must be set together in each row.
    const QVariant got = mailbox ? room.getMailboxInfo(row, E::MailBoxColumn::Enum(column))
                                 : room.getContactInfo(row, E::ContactColumn::Enum(column));
    // Validity is compared first, because an invalid variant and an empty text both turn into an
    // empty string.
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(got.userType(), int(QMetaType::QString));
        QCOMPARE(got.toString(), expected.toString());
    }
    room.clearAliasEntries();
    QCOMPARE(room.aliasEntriesCount(), 0);
    room.setZirParent({});
}

void TestHardwareProviders::mailboxParents()
{
    BelvoTest::RecordingNavoManager manager;
    E::ManagerShell::Providers none;
    const auto mailRec = managerRecord(4, "Ews");
    auto mails = QSharedPointer<TestMailManager>::create(mailRec.get(), none, &manager);
    mails->answer = QJsonArray{roomEntry("Orion")};
    const auto knxRec = managerRecord(5, "Knx");
    auto knx = QSharedPointer<E::DefaultMqttMgrObject>::create(knxRec.get(), none, &manager);

    const auto rec = providerRecord(9, "EwsEquipment", QJsonObject{{"alias", "beamer.2"}});
    E::EwsResourceObject beamer(rec.get(), &manager);
    // Without a parent nothing is resolved.
    beamer.getAliasEntries();
    // The call must return quietly when there is no parent to ask.
    QCOMPARE(beamer.aliasEntriesCount(), 0);
    beamer.setZirParent(mails);
    beamer.getAliasEntries();
    QCOMPARE(beamer.aliasEntriesCount(), 1);
    // A parent that is not a mail manager leaves the entries as they were.
    beamer.setZirParent(knx);
    beamer.getAliasEntries();
    QCOMPARE(beamer.aliasEntriesCount(), 1);
    // The entry itself is still readable, not only counted.
    QCOMPARE(beamer.getMailboxInfo(0, E::MailBoxColumn::Name).toString(), QStringLiteral("Orion"));

    // A mailbox without attributes: no alias, and nothing is asked of its manager.
    const auto bareRec = providerRecord(10, "EwsRoom");
    E::EwsResourceObject bare(bareRec.get(), &manager);
    bare.setZirParent(mails);
    QCOMPARE(bare.alias(), QString());
    // The list already holds the alias from the resolution above, so it is emptied to see the
    // requests of this mailbox alone.
    mails->asked.clear();
    bare.getAliasEntries();
    // The parent is a working mail manager here, so it is the missing alias that stops the call
    // before anything is asked.
    QCOMPARE(mails->asked, QStringList());
    QCOMPARE(bare.aliasEntriesCount(), 0);
    bare.setZirParent({});
    beamer.setZirParent({});
}

void TestHardwareProviders::modbusRegisters_data()
{
    QTest::addColumn<QJsonValue>("attributes");
    // number, type, value type, analog, conversion: for the reader, then the writer
    QTest::addColumn<QVariantList>("reader");
    QTest::addColumn<QVariantList>("writer");

    // What the getters give for a missing register. The number -1 is the only sign of absence:
    // HoldingRegister and UInt16 are also ordinary settings.
    const QVariantList absent{-1, int(Zir::ModbusRegisterType::HoldingRegister), int(Zir::Modbus4XValueType::UInt16),
                              false, QString()};
    const QJsonObject base{{"device", 7}, {"engineryUnit", "pump"}};
    // Each row starts from a copy of the common attributes and adds its own parts, so "no
    // registers" still has an attributes object, unlike the last row.
    auto with = [&](const QJsonObject& parts) {
        QJsonObject o = base;
        for (auto it = parts.begin(); it != parts.end(); ++it)
            o.insert(it.key(), it.value());
        return QJsonValue(o);
    };
    QTest::newRow("no registers") << with({}) << absent << absent;
    QTest::newRow("reader 300 without value type")
        << with({{"reader", QJsonObject{{"register", 300}, {"type", "InputRegister"}}}})
        << QVariantList{300, int(Zir::ModbusRegisterType::InputRegister), int(Zir::Modbus4XValueType::UInt16), false,
                        QString()}
        << absent;
    // The expected value type for "Bit3" is the plain number 3. This row and the writer's both
    // name a value type and expect analog; the row above names none and expects false, although it
    // reports UInt16.
    QTest::newRow("reader Bit3 is analog")
        << with({{"reader", QJsonObject{{"register", 12}, {"type", "Coil"}, {"valueType", "Bit3"}}}})
        << QVariantList{12, int(Zir::ModbusRegisterType::Coil), 3, true, QString()} << absent;
    // An explicit null counts as no register, the same as leaving the key out.
    QTest::newRow("reader null is absent") << with({{"reader", QJsonValue::Null}}) << absent << absent;
    // 65535 is the top of the 16-bit range. Held in a signed 16-bit number it would become -1 and
    // look like an absent register.
    QTest::newRow("writer with conversion")
        << with({{"writer", QJsonObject{{"register", 65535}, {"type", "HoldingRegister"}, {"valueType", "Float32LE"},
                                        {"conversion", "x/10"}}}})
        << absent
        << QVariantList{65535, int(Zir::ModbusRegisterType::HoldingRegister), int(Zir::Modbus4XValueType::Float32LE),
                        true, QStringLiteral("x/10")};
    QTest::newRow("no attributes") << QJsonValue(QJsonValue::Undefined) << absent << absent;
}

void TestHardwareProviders::modbusRegisters()
{
    QFETCH(QJsonValue, attributes);
    QFETCH(QVariantList, reader);
    QFETCH(QVariantList, writer);

    BelvoTest::RecordingNavoManager manager;
    const auto rec = providerRecord(9, "ModbusGeneric", attributes);
    const E::ModbusGenericObject point(rec.get(), &manager);
    QCOMPARE(int(point.self()), int(C::ModbusGeneric));
    // The order is that of the data columns. The enums are cast to int because the expected lists
    // hold plain numbers.
    const QVariantList gotReader{point.readerRegisterNum(), int(point.readerType()), int(point.readerValueType()),
                                 point.isAnalogReader(), point.readerConversion()};
    const QVariantList gotWriter{point.writerRegisterNum(), int(point.writerType()), int(point.writerValueType()),
                                 point.isAnalogWriter(), point.writerConversion()};
    QCOMPARE(gotReader, reader);
    QCOMPARE(gotWriter, writer);
}

void TestHardwareProviders::relayChannelUnits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("index");
    // name, has reader, has writer, reader conversion, writer conversion
    QTest::addColumn<QVariantList>("unit");

    const QVariantList nothing{QString(), false, false, QString(), QString()};
    // The unit has a reader and no writer, so the writer's conversion must be empty and must not
    // borrow the reader's.
    QTest::newRow("first: reader only") << "KestraRelaySingle" << int(C::KestraRelaySingle) << 0
                                        << QVariantList{"valve", true, false, "x*2", QString()};
    QTest::newRow("second: both, no conversions") << "KestraRelaySingle" << int(C::KestraRelaySingle) << 1
                                                  << QVariantList{"fan", true, true, QString(), QString()};
    QTest::newRow("null element") << "KestraRelayGroup" << int(C::KestraRelayGroup) << 2 << nothing;
    QTest::newRow("index -1") << "KestraRelayGroup" << int(C::KestraRelayGroup) << -1 << nothing;
    // The list has three elements, so 2 is the last valid index and 3 the first one past it.
    QTest::newRow("index past the list") << "KestraRelayGroup" << int(C::KestraRelayGroup) << 3 << nothing;
    // The type decides only the family, here 0. The units are still read from the attributes as
    // for the relay types.
    QTest::newRow("another type") << "KestraDOChannel" << 0 << 0
                                  << QVariantList{"valve", true, false, "x*2", QString()};
}

void TestHardwareProviders::relayChannelUnits()
{
    QFETCH(QString, type);
    QFETCH(int, family);
    QFETCH(int, index);
    QFETCH(QVariantList, unit);

    BelvoTest::RecordingNavoManager manager;
    // The fan's reader and writer are empty objects. They count as present, so having a reader
    // does not mean that it has a conversion.
    const QJsonArray units{QJsonObject{{"name", "valve"}, {"reader", QJsonObject{{"conversion", "x*2"}}}},
                           QJsonObject{{"name", "fan"}, {"reader", QJsonObject{}}, {"writer", QJsonObject{}}},
                           QJsonValue::Null};
    const QByteArray typeName = type.toLatin1();
    const auto rec = providerRecord(9, typeName.constData(), QJsonObject{{"channel", 3}, {"engineryUnits", units}});
    const E::KestraIOChannelObject channel(rec.get(), &manager);
    // self() depends on the record's type alone, whatever index the row asks for.
    QCOMPARE(int(channel.self()), family);
    // The null element keeps its place and counts.
    QCOMPARE(channel.attributes()->get_engineryUnits().size(), 3);
    const QVariantList got{channel.getEUnitName(index), channel.hasEUnitReader(index), channel.hasEUnitWriter(index),
                           channel.getEUnitReaderConversion(index), channel.getEUnitWriterConversion(index)};
    QCOMPARE(got, unit);
}

void TestHardwareProviders::providersWithoutAttributes()
{
    BelvoTest::RecordingNavoManager manager;
    const auto animeoRec = providerRecord(1, "AnimeoRemote");
    const E::AnimeoRemoteObject animeo(animeoRec.get(), &manager);
    // attributes() is null here, so code that reaches through it must check first. The entity's
    // own getters, used further down, return their defaults instead.
    QVERIFY(!animeo.attributes());
    QCOMPARE(int(animeo.self()), int(C::AnimeoRemote));
    const auto withOid = providerRecord(2, "AnimeoRemote", QJsonObject{{"oid", "0x1F2E"}});
    QCOMPARE(E::AnimeoRemoteObject(withOid.get(), &manager).attributes()->get_oid(), QStringLiteral("0x1F2E"));

    const auto relayRec = providerRecord(3, "KestraRelaySingle");
    const E::KestraIOChannelObject relay(relayRec.get(), &manager);
    // Index 0 is out of range when there is no unit list at all, so it gives the same empty
    // answers as an index past the end.
    QCOMPARE(relay.getEUnitName(0), QString());
    QVERIFY(!relay.hasEUnitReader(0) && !relay.hasEUnitWriter(0));
    QCOMPARE(relay.getEUnitReaderConversion(0), QString());

    const auto tmpRec = providerRecord(4, "KnxTemperatureSensor");
    QCOMPARE(E::KnxTmpSensorObject(tmpRec.get(), &manager).state(), QString());
    const auto dmRec = providerRecord(5, "KnxDimmer");
    QCOMPARE(E::KnxDmRlObject(dmRec.get(), &manager).control(), QString());
    // Attributes that are not an object make no attributes record either.
    const auto oddRec = providerRecord(6, "ModbusGeneric", QJsonValue(12));
    const E::ModbusGenericObject odd(oddRec.get(), &manager);
    QVERIFY(!odd.attributes());
    // The register getters fall back to the same -1 as for a record without attributes.
    QCOMPARE(odd.readerRegisterNum(), -1);
}

// The class with Q_OBJECT is declared in a .cpp file and not in a header, so its generated moc
// code has to be included at the end, after the class is complete.
BELVO_TEST_MAIN(TestHardwareProviders)
#include "tst_hardwareproviders.moc"
