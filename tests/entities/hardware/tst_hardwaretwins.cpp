// The demo twins of the hardware tiers on the recording session manager: the DALI control gear
// of both families with their device-type parts, and the gateway's dimmers and relays. Every
// case goes through the session's variable manager, as the gateway delivers items to them.
#include "entities/lighting/LightFixture.h"

#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/simulated/DaliMgrCouple.h"
#include "entities/hardware/simulated/JointDaliDmRlCouple.h"
#include "entities/hardware/simulated/JointDaliExtCouples.h"
#include "entities/hardware/simulated/VintraDmRlCouple.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/SynDataBase.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/dali/ScanDevices.h"
#include "entities/hardware/simulated/LbkBusFUnit.h"
#include "packets/items/Address.h"
#include "packets/items/AckItem.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace L = Vesk::Orvel::Logic::Entities::HardwareLayout;
using C = R::ClassId;
using BelvoTest::RecordingNavoManager;

namespace {

constexpr int kId = 7;

std::unique_ptr<Zir::Provider> providerRecord(const QString& type, const QJsonObject& attributes, int id = kId)
{
    QJsonObject o{{"id", id},
                  {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                  {"type", type},
                  {"managerID", 1}};
    if (!attributes.isEmpty())
        o.insert("attributes", attributes);
    auto r = std::make_unique<Zir::Provider>();
    r->fill(o);
    return r;
}

// The twin the registry builds for the type: the gateway's channels or the control gear.
std::unique_ptr<E::ProviderCouple> makeTwin(const QString& type, RecordingNavoManager& session,
                                            const QJsonObject& attributes = {})
{
    const auto rec = providerRecord(type, attributes);
    if (type.startsWith(QLatin1String("Vintra")))
        return std::make_unique<E::VintraDmRlCouple>(rec.get(), &session);
    return std::make_unique<E::JointDaliDmRlCouple>(rec.get(), &session);
}

QString json(const R::SynDataBase* data)
{
    return data ? QString::fromUtf8(QJsonDocument(data->save()).toJson(QJsonDocument::Compact))
                : QStringLiteral("<none>");
}

// What the twin sent since the last clear: "ack <delay>" for each acknowledgement, then
// "<class id> <delay> <data>" for each state item, delays counted from the item's arrival.
QStringList answers(RecordingNavoManager& session, const QDateTime& sent)
{
    QStringList out;
    for (const auto* ack : session.ackItems())
        out << QStringLiteral("ack %1").arg(sent.msecsTo(ack->timestamp()));
    for (const auto* item : session.synItems())
        out << QStringLiteral("%1 %2 %3")
                   .arg(item->get_address()->cls())
                   .arg(sent.msecsTo(item->timestamp()))
                   .arg(json(item->get_data()));
    return out;
}

// One item to the twin as the session delivers it; the twin's answers.
QStringList ask(RecordingNavoManager& session, int cls, R::Action::Enum action, R::SynDataBase* data = nullptr)
{
    session.clear();
    const QDateTime sent = QDateTime::currentDateTimeUtc();
    LightTest::deliverItem(session, kId, C::Enum(cls), action, data);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QStringList out = answers(session, sent);
    // The stamps are taken at the handling time; allow what the delivery itself took.
    const qint64 slack = sent.msecsTo(after);
    for (QString& line : out) {
        QStringList parts = line.split(' ');
        const qint64 delay = parts.at(1).toLongLong();
        for (qint64 expected : {300, 1200})
            if (delay >= expected && delay <= expected + slack)
                parts[1] = QString::number(expected);
        line = parts.join(' ');
    }
    return out;
}

QStringList getAnswer(int cls, const QString& value)
{
    return {QStringLiteral("ack 300"), QStringLiteral("%1 1200 %2").arg(cls).arg(value)};
}

// The class ids a fresh twin of the type registers, from the layout rows.
QVector<int> expectedIds(const QString& type)
{
    QVector<int> ids;
    const int t = strToEnum<Zir::ProviderType>(type);
    if (const auto family = L::VintraGear::familyOf(Zir::ProviderType::Enum(t)); family != C::Unknown) {
        ids << family + L::vintraVersionFunction;
        for (int f : L::daliLightingListen)
            ids << family + f;
        return ids;
    }
    const L::DaliGear* gear = L::daliGear(t);
    if (!gear)
        return ids;
    for (int f : L::daliGearIdentityListen)
        ids << gear->of(f);
    for (int f : L::daliLightingListen)
        ids << gear->of(f);
    if (gear->extension == L::DaliExtension::Emergency)
        for (auto cls : L::daliEmergencyChannels)
            ids << cls;
    if (gear->extension == L::DaliExtension::TunableWhite)
        for (auto cls : L::daliTunableWhiteChannels(t))
            ids << cls;
    if (gear->extension == L::DaliExtension::Rgbwaf)
        ids << L::daliRgbwafChannelsCount;
    for (int f : L::daliGearBindingListen)
        ids << gear->of(f);
    return ids;
}

// The ids under which the twin's entity has a reader, ascending.
QVector<int> registeredIds(RecordingNavoManager& session, int first, int last, int id = kId)
{
    QVector<int> ids;
    for (int cls = first; cls < last; ++cls)
        if (session.variableManager().classIdReader({id, cls}))
            ids << cls;
    return ids;
}

constexpr int kManager = 1;

std::unique_ptr<Zir::Manager> managerRecord(const QString& type)
{
    auto r = std::make_unique<Zir::Manager>();
    r->fill(QJsonObject{{"id", kManager},
                        {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {"type", type},
                        {"serverID", 3}});
    return r;
}

QSharedPointer<E::ProviderShell> gearAt(RecordingNavoManager& session, int id, const QString& type, int address)
{
    const auto rec = providerRecord(type, type.startsWith(QLatin1String("Vintra"))
                                              ? QJsonObject{{"channel", address}}
                                              : QJsonObject{{"binding", "Device"}, {"device", address}},
                                    id);
    if (type.startsWith(QLatin1String("Vintra")))
        return QSharedPointer<E::VintraDmRlCouple>::create(rec.get(), &session);
    return QSharedPointer<E::JointDaliDmRlCouple>::create(rec.get(), &session);
}

std::unique_ptr<E::ManagerShell> makeManager(const QString& type, E::ManagerShell::Providers& providers,
                                             RecordingNavoManager& session)
{
    const auto rec = managerRecord(type);
    if (type == "Dali")
        return std::make_unique<E::DaliCouple>(rec.get(), providers, &session);
    if (type == "Vintra")
        return std::make_unique<E::VintraCouple>(rec.get(), providers, &session);
    if (type == "KestraDali")
        return std::make_unique<E::KestraDaliCouple>(rec.get(), providers, &session);
    return std::make_unique<E::UbroCouple>(rec.get(), providers, &session);
}

R::SynDataBase* runRequest(unsigned index)
{
    auto* run = new R::BusSaveRequestData;
    run->set_index(index);
    return run;
}

R::SynDataBase* getRequest(unsigned index)
{
    auto* get = new R::BusGetRequestData;
    get->set_index(index);
    return get;
}

// What a bus unit sent, each line "<action> <delay> <detail>": the ack, "found" with its total
// and the device's address, "progress" with its percentage, "state" with the scan's devices'
// addresses (or "{}" for the empty state), each item's delay from the handling time.
QStringList busAnswers(RecordingNavoManager& session, int cls, R::Action::Enum action, R::SynDataBase* data)
{
    session.clear();
    const QDateTime sent = QDateTime::currentDateTimeUtc();
    LightTest::deliverItem(session, kManager, C::Enum(cls), action, data);
    const qint64 slack = sent.msecsTo(QDateTime::currentDateTimeUtc());
    const auto delay = [&](const QDateTime& at) {
        const qint64 d = sent.msecsTo(at);
        return QString::number(d - qBound<qint64>(0, d % 100, slack));
    };
    QStringList out;
    for (const auto* ack : session.ackItems())
        out << QStringLiteral("ack ") + delay(ack->timestamp());
    for (const auto* item : session.synItems()) {
        QString detail;
        if (const auto* f = dynamic_cast<const R::BusFoundEventData*>(item->get_data()))
            detail = QStringLiteral("%1 @%2").arg(f->get_total()).arg(f->get_value().value("address").toInt());
        else if (const auto* p = dynamic_cast<const R::AtomData<double>*>(item->get_data()))
            detail = QString::number(p->value(), 'f', 2);
        else if (const auto* r = dynamic_cast<const R::BusGetResponceData*>(item->get_data())) {
            QStringList at;
            const QJsonObject scan = r->get_object().value("scanData").toObject();
            for (const auto& d : scan.value("devices").toArray())
                at << QStringLiteral("@%1").arg(d.toObject().value("address").toInt());
            detail = r->get_object().isEmpty() ? QStringLiteral("{}") : at.join(',');
        }
        out << QStringLiteral("%1 %2 %3").arg(enumToStr(item->action()), delay(item->timestamp()), detail);
    }
    return out;
}

// A DALI-2 input twin with only the aspects a bus scan reads, its values told apart by its id
// (the dead time is the id, the identity texts name it).
class Dali2Input : public E::ProviderCouple,
                   public R::JILbkDaliDevice,
                   public R::JILbkKestraDaliInfo,
                   public R::JILbkDali2Desc,
                   public R::JILbkDali2Instance
{
public:
    Dali2Input(const Zir::Provider* record, RecordingNavoManager* session, unsigned char address)
        : E::ProviderCouple(record, session), m_address(address)
    {
    }
    R::ClassId::Enum self() const override { return C::Unknown; }
    QVector<R::SynItem*> initialRozodu() override { return {}; }

    R::BusBinder binder() const override { return {Zir::BusBinding::Device, m_address}; }
    QString gtin() const override { return QStringLiteral("G-%1").arg(devId()); }
    QString gtinOem() const override { return {}; }
    QString serial() const override { return QStringLiteral("S-%1").arg(devId()); }
    QString serialOem() const override { return {}; }
    QString firmwareVersion() const override { return QStringLiteral("2.0"); }
    QString hardwareVersion() const override { return QStringLiteral("1.0"); }
    unsigned char address() const override { return m_address; }
    unsigned char operationMode() const override { return 128; }
    QVector<R::IdxVal<bool>> groups() const override { return {{0, false}, {1, true}}; }
    unsigned short instancesNumber() const override { return 1; }
    bool discovery() const override { return false; }
    unsigned char group0() const override { return 3; }
    unsigned char group1() const override { return 255; }
    unsigned char group2() const override { return 255; }
    unsigned char resolution() const override { return 10; }
    bool enabled() const override { return true; }
    unsigned short rawEvent() const override { return 0; }
    R::EventScheme::Enum eventScheme() const override { return R::EventScheme::esAddressAndType; }
    unsigned char eventPriority() const override { return 4; }
    unsigned char instanceIndex() const override { return 0; }
    QVector<unsigned char> featureTypes() const override { return {255}; }

private:
    unsigned char m_address;
};

class Dali2LightInput : public Dali2Input, public R::JILbkDali2LightSensor
{
public:
    using Dali2Input::Dali2Input;
    unsigned char instanceType() const override { return 4; }
    QFlags<R::LSEventFilter::Enum> eventFilterLS() const override { return R::LSEventFilter::illuminanceLevelEvents; }
    unsigned char deadTime() const override { return static_cast<unsigned char>(devId()); }
    unsigned char reportTime() const override { return 30; }
    unsigned char hysteresis() const override { return 5; }
    unsigned char hysteresisMin() const override { return 10; }
    unsigned short curLuminosity() const override { return 0; }
};

class Dali2PresenceInput : public Dali2Input, public R::JILbkDali2PresenceSensor
{
public:
    using Dali2Input::Dali2Input;
    unsigned char instanceType() const override { return 3; }
    QFlags<R::PSEventFilter::Enum> eventFilterPS() const override
    {
        return QFlags<R::PSEventFilter::Enum>(R::PSEventFilter::occupiedEvents) | R::PSEventFilter::vacantEvents;
    }
    unsigned char deadTime() const override { return static_cast<unsigned char>(devId()); }
    unsigned char reportTime() const override { return 20; }
    unsigned char holdTime() const override { return 90; }
    bool curPresence() const override { return false; }
};

// A DALI-2 input twin of the type at the address: the presence sensor's aspects for the
// presence types, the light sensor's for the others.
QSharedPointer<E::ProviderShell> inputAt(RecordingNavoManager& session, int id, const QString& type, int address,
                                         bool presenceAspects)
{
    const auto rec = providerRecord(type, {}, id);
    if (presenceAspects)
        return QSharedPointer<Dali2PresenceInput>::create(rec.get(), &session, address);
    return QSharedPointer<Dali2LightInput>::create(rec.get(), &session, address);
}

// A base completed by nothing but what a concrete class must give.
class BareGear : public E::DaliPvdCouple<Zir::DefaultDaliPvdAttributes>
{
public:
    using DaliPvdCouple::DaliPvdCouple;
    R::ClassId::Enum self() const override { return C::DaliDimmer; }
    QVector<R::SynItem*> initialRozodu() override { return {}; }
};

} // namespace

class TstHardwareTwins : public QObject
{
    Q_OBJECT

private slots:
    // ---- The bus managers ----

    void busManagers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("bus");
        QTest::newRow("DALI") << "Dali" << int(C::Dali) << int(C::Dali_Bus);
        QTest::newRow("gateway") << "Vintra" << int(C::Vintra) << int(C::Vintra_Bus);
        QTest::newRow("controller") << "KestraDali" << int(C::KestraDali) << int(C::KestraDali_Bus);
        QTest::newRow("street lights") << "Ubro" << int(C::Ubro) << 0;
    }
    // The bus unit answers from birth; the street-light twin registers nothing.
    void busManagers()
    {
        QFETCH(QString, type);
        QFETCH(int, family);
        QFETCH(int, bus);
        RecordingNavoManager session;
        E::ManagerShell::Providers none;
        std::unique_ptr<E::ManagerShell> manager;
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] { manager = makeManager(type, none, session); }));
        QCOMPARE(manager->refCount(), 1);
        QCOMPARE(int(manager->self()), family);
        QVector<int> expected;
        if (bus)
            expected << bus;
        QCOMPARE(registeredIds(session, family - 100000, family + 100000, kManager), expected);
        QCOMPARE(session.variableManager().classIdReader({kManager, bus}) != nullptr, bus != 0);
        if (!bus)
            return;
        // Without providers: the acknowledgement, then only the final progress.
        QCOMPARE(busAnswers(session, bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "progress 300 100.00"}));
        QCOMPARE(manager->release(), 0);
        QVERIFY(!session.variableManager().classIdReader({kManager, bus}));
    }

    // Three dimmers at 5, 1, 3: announced in address order, 200 ms apart, and kept.
    void busScanRhythm()
    {
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{gearAt(session, 11, "DaliDimmer", 5), gearAt(session, 12, "DaliDimmer", 1),
                                             gearAt(session, 13, "DaliDimmer", 3)};
        auto manager = makeManager("KestraDali", providers, session);
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "found 500 2 @3",
                              "progress 500 33.33", "found 700 3 @5", "progress 700 66.67", "progress 900 100.00"}));
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::get, getRequest(0)),
                 (QStringList{"ack 300", "state 600 @1,@3,@5"}));
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::get, getRequest(1)),
                 (QStringList{"ack 300", "state 600 {}"}));
    }

    // A set of a gear's level and bound device shows in the next scan; a later twin at the
    // same address replaces the earlier; a run under another index keeps both results.
    void busScanFollowsTheTwins()
    {
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{gearAt(session, 11, "DaliDimmer", 12), gearAt(session, 12, "DaliRelay", 4),
                                             gearAt(session, 13, "DaliEmergency", 4)};
        auto manager = makeManager("Dali", providers, session);
        auto* bus = &static_cast<E::DaliCouple*>(manager.get())->bus();
        busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(0));
        const QJsonArray first = bus->results().value(0)->save().value("scanData").toObject().value("devices").toArray();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).toObject().value("address").toInt(), 4);
        QCOMPARE(first.at(0).toObject().value("minLevelRaw").toInt(), 85);

        session.clear();
        LightTest::deliverItem(session, 11, C::DaliDimmer_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(20));
        LightTest::deliverItem(session, 13, C::DaliEmergency_MinLevelRaw, R::Action::set, new R::AtomData<unsigned char>(100));
        LightTest::deliverItem(session, 13, C::DaliEmergency_CurrentLevelRaw, R::Action::set, new R::AtomData<unsigned char>(1));
        QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(2)),
                 (QStringList{"ack 300", "found 300 1 @4", "progress 300 0.00", "found 500 2 @20", "progress 500 50.00",
                              "progress 900 100.00"}));
        const QJsonObject again = bus->results().value(2)->save().value("scanData").toObject();
        QCOMPARE(again.value("devices").toArray().at(0).toObject().value("minLevelRaw").toInt(), 100);
        QCOMPARE(bus->results().keys(), (QList<unsigned>{0, 2}));
    }

    // A provider of the other family, or none at all, is skipped with one warning naming it,
    // and still counts in the final progress; a set is acknowledged and then refused; a run
    // or get without its request does not fail.
    void busScanEdges()
    {
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{gearAt(session, 11, "VintraDimmer", 2), gearAt(session, 12, "DaliDimmer", 1),
                                             {}};
        auto manager = makeManager("Dali", providers, session);
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(0)),
                     (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "progress 900 100.00"}));
            const QStringList warnings = capture.texts(QtWarningMsg);
            QCOMPARE(warnings.filter("skips provider 11 of type VintraDimmer").size(), 1);
        }
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::set, nullptr), QStringList{"ack 300"});
            QCOMPARE(capture.texts(QtCriticalMsg).filter("invalid Action:").filter("set").size(), 1);
        }
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, nullptr), QStringList{"ack 300"});
            QCOMPARE(capture.texts(QtWarningMsg).filter("without its request").size(), 1);
        }
        QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::get, nullptr), (QStringList{"ack 300", "state 600 {}"}));
    }

    // A DALI-2 input twin becomes one device with one instance: the identity, the header and
    // the instance settings of its sensor kind.
    void dali2Device_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("presence");
        QTest::newRow("52") << "DaliLightSensor" << false;
        QTest::newRow("53") << "DaliPresenceSensor" << true;
        QTest::newRow("70") << "KestraDaliLightSensor" << false;
        QTest::newRow("71") << "KestraDaliPresenceSensor" << true;
    }
    void dali2Device()
    {
        QFETCH(QString, type);
        QFETCH(bool, presence);
        RecordingNavoManager session;
        const auto twin = inputAt(session, 21, type, 9, presence);
        std::unique_ptr<R::DefaultDali2Device> device(R::toScanKestraDali2(
            Zir::ProviderType::Enum(strToEnum<Zir::ProviderType>(type)), qobject_cast<E::ProviderCouple*>(twin.data())));
        const QJsonObject saved = device->save();
        QCOMPARE(saved.value("address").toInt(), 9);
        QCOMPARE(saved.value("gtin").toString(), QStringLiteral("G-21"));
        QCOMPARE(saved.value("serial").toString(), QStringLiteral("S-21"));
        QCOMPARE(saved.value("firmwareVersion").toString(), QStringLiteral("2.0"));
        QCOMPARE(saved.value("operationMode").toInt(), 128);
        QCOMPARE(saved.value("instancesNumber").toInt(), 1);
        const QJsonArray instances = saved.value("instances").toArray();
        QCOMPARE(instances.size(), 1);
        const QJsonObject instance = instances.at(0).toObject();
        QCOMPARE(instance.value("index").toInt(), 0);
        QCOMPARE(instance.value("type").toInt(), presence ? 3 : 4);
        QCOMPARE(instance.value("instanceType").toInt(), presence ? 3 : 4);
        QCOMPARE(instance.value("eventScheme").toString(), QStringLiteral("esAddressAndType"));
        QCOMPARE(instance.value("deadTime").toInt(), 21);
        QCOMPARE(instance.value("reportTime").toInt(), presence ? 20 : 30);
        QCOMPARE(instance.contains("holdTime"), presence);
        QCOMPARE(instance.contains("hysteresis"), !presence);
        QCOMPARE(instance.contains("shortTime"), false);
        if (presence)
            QCOMPARE(instance.value("holdTime").toInt(), 90);
        else
            QCOMPARE(instance.value("hysteresisMin").toInt(), 10);
    }

    void busScanDali2_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<int>("bus");
        QTest::newRow("DALI") << "Dali" << int(C::Dali_Bus);
        QTest::newRow("controller") << "KestraDali" << int(C::KestraDali_Bus);
    }
    // The DALI-2 devices follow the control gear, each kind in address order; two light
    // sensors at one address are one device, the first's, with the second's instance as 1.
    void busScanDali2()
    {
        QFETCH(QString, manager);
        QFETCH(int, bus);
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{inputAt(session, 21, "DaliLightSensor", 9, false),
                                             gearAt(session, 11, "DaliDimmer", 5),
                                             inputAt(session, 22, "KestraDaliPresenceSensor", 3, true),
                                             inputAt(session, 23, "KestraDaliLightSensor", 9, false),
                                             gearAt(session, 12, "DaliRelay", 1)};
        auto twin = makeManager(manager, providers, session);
        QCOMPARE(busAnswers(session, bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "found 500 2 @5", "progress 500 25.00",
                              "found 700 3 @3", "progress 700 50.00", "found 900 4 @9", "progress 900 75.00",
                              "progress 1300 100.00"}));
        // The announcement of the merged device already lists both instances.
        const auto* last = dynamic_cast<const R::BusFoundEventData*>(session.synItems().at(6)->get_data());
        QVERIFY(last);
        QCOMPARE(last->get_value().value("instances").toArray().size(), 2);

        QCOMPARE(busAnswers(session, bus, R::Action::get, getRequest(0)), (QStringList{"ack 300", "state 600 @1,@5"}));
        const auto* state = dynamic_cast<const R::BusGetResponceData*>(session.synItems().at(0)->get_data());
        QVERIFY(state);
        const QJsonArray inputs = state->get_object().value("scanData").toObject().value("devices2").toArray();
        QCOMPARE(inputs.size(), 2);
        QCOMPARE(inputs.at(0).toObject().value("address").toInt(), 3);
        const QJsonObject merged = inputs.at(1).toObject();
        QCOMPARE(merged.value("gtin").toString(), QStringLiteral("G-21"));
        QList<int> indexes;
        QList<int> deadTimes;
        for (const auto& instance : merged.value("instances").toArray()) {
            indexes << instance.toObject().value("index").toInt();
            deadTimes << instance.toObject().value("deadTime").toInt();
        }
        QCOMPARE(indexes, (QList<int>{0, 1}));
        QCOMPARE(deadTimes, (QList<int>{21, 23}));
    }

    // A DALI-2 twin on a gateway line, or one without the aspects its type needs, is skipped
    // with one warning naming it and counts in the final progress.
    void busScanDali2Skipped()
    {
        RecordingNavoManager session;
        E::ManagerShell::Providers onGateway{inputAt(session, 21, "DaliLightSensor", 9, false)};
        auto gateway = makeManager("Vintra", onGateway, session);
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Vintra_Bus, R::Action::run, runRequest(0)),
                     (QStringList{"ack 300", "progress 500 100.00"}));
            QCOMPARE(capture.texts(QtWarningMsg).filter("skips provider 21 of type DaliLightSensor").size(), 1);
        }
        gateway.reset();
        session.clear();
        // A light sensor's type on a twin that has only the presence sensor's aspects.
        E::ManagerShell::Providers mismatched{inputAt(session, 22, "DaliLightSensor", 4, true),
                                              inputAt(session, 23, "DaliPresenceSensor", 6, true)};
        auto line = makeManager("Dali", mismatched, session);
        BelvoTest::MessageCapture capture;
        QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @6", "progress 300 0.00", "progress 700 100.00"}));
        QCOMPARE(capture.texts(QtWarningMsg).filter("skips provider 22 of type DaliLightSensor").size(), 1);
    }

    // ---- The gear base ----

    // On its own the base has fresh values and answers nothing, even referenced.
    void baseAloneAnswersNothing()
    {
        RecordingNavoManager session;
        const auto rec = providerRecord("DaliDimmer", {});
        BareGear base(rec.get(), &session);
        QCOMPARE(base.addRef(), 1);
        QCOMPARE(registeredIds(session, 32090100, 32090200), QVector<int>{});
        QCOMPARE(ask(session, C::DaliDimmer_Types, R::Action::get), QStringList{});
        QCOMPARE(base.types(), QVector<unsigned char>{255});
        QCOMPARE(base.sceneLevelsRaw().size(), 16);
        QCOMPARE(base.groups().size(), 16);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(int(base.sceneLevelsRaw().at(i).index), i);
            QCOMPARE(int(base.sceneLevelsRaw().at(i).value), 255);
            QCOMPARE(int(base.groups().at(i).index), i);
            QCOMPARE(base.groups().at(i).value, false);
        }
        QCOMPARE(base.fadeTime(), R::FadeTime::ft0);
        QCOMPARE(base.fadeRate(), R::FadeRate::fr3580);
        QCOMPARE(base.dimmingCurve(), R::DMCurve::Logarithmic);
        QVERIFY(!base.elInterface() && !base.twInterface() && !base.rgbwafInterface());
        QCOMPARE(base.release(), 0);
    }

    // ---- What a fresh twin answers ----

    void freshAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("value");
        const QString types = R"({"value":[6]})";
        QTest::newRow("dimmer gtin") << "DaliDimmer" << 32090141 << R"({"value":"0123456789ab"})";
        QTest::newRow("dimmer serial") << "DaliDimmer" << 32090142 << R"({"value":"0123456789abcdef"})";
        QTest::newRow("dimmer oem serial") << "DaliDimmer" << 32090144 << R"({"value":"0123456789abcdef"})";
        QTest::newRow("dimmer firmware") << "DaliDimmer" << 32090145 << R"({"value":"1.0"})";
        QTest::newRow("dimmer types") << "DaliDimmer" << 32090112 << types;
        QTest::newRow("dimmer current level") << "DaliDimmer" << 32090114 << R"({"value":85})";
        QTest::newRow("dimmer physical minimum") << "DaliDimmer" << 32090116 << R"({"value":85})";
        QTest::newRow("dimmer maximum") << "DaliDimmer" << 32090120 << R"({"value":254})";
        QTest::newRow("dimmer power-on") << "DaliDimmer" << 32090122 << R"({"value":255})";
        QTest::newRow("dimmer system failure") << "DaliDimmer" << 32090124 << R"({"value":255})";
        QTest::newRow("dimmer fade rate") << "DaliDimmer" << 32090130 << R"({"value":"fr3580"})";
        QTest::newRow("relay minimum") << "DaliRelay" << 32090218 << R"({"value":85})";
        QTest::newRow("colour hardware") << "DaliRgbwaf" << 32090946 << R"({"value":"1.0"})";
        QTest::newRow("colour firmware") << "DaliRgbwaf" << 32090945 << R"({"value":"1.0"})";
        QTest::newRow("colour channels") << "DaliRgbwaf" << 32090991 << R"({"value":3})";
        QTest::newRow("controller relay minimum") << "KestraDaliRelay" << 31090218 << R"({"value":85})";
        QTest::newRow("white temperature") << "DaliTunableWhite" << 32090591 << R"({"value":3000})";
        QTest::newRow("white warmest") << "DaliTunableWhite" << 32090592 << R"({"value":2000})";
        QTest::newRow("white coolest") << "DaliTunableWhite" << 32090593 << R"({"value":9000})";
        QTest::newRow("controller white temperature") << "KestraDaliTunableWhite" << 31090596 << R"({"value":3000})";
        QTest::newRow("emergency charge") << "DaliEmergency" << 32091091 << R"({"value":50})";
        QTest::newRow("emergency mode by key") << "DaliEmergency" << 32091092 << R"({"value":"Normal"})";
        QTest::newRow("emergency level") << "DaliEmergency" << 32091070 << R"({"value":255})";
        QTest::newRow("emergency days") << "DaliEmergency" << 32091073 << R"({"value":7})";
        QTest::newRow("emergency weeks") << "DaliEmergency" << 32091074 << R"({"value":52})";
        QTest::newRow("emergency status, bit order")
            << "DaliEmergency" << 32091093
            << R"({"value":["functionTestDoneAndResultValid","durationTestDoneAndResultValid","batteryFullyCharged"]})";
        QTest::newRow("hardwired") << "DaliEmergency" << 32091094 << R"({"value":["hardwiredSwitchOn"]})";
        QTest::newRow("fresh circuit failure") << "DaliEmergency" << 32091095 << R"({"value":["circuitFailure"]})";
        QTest::newRow("duration test result") << "DaliEmergency" << 32091096 << R"({"value":30600})";
        QTest::newRow("rated duration") << "DaliEmergency" << 32091097 << R"({"value":30600})";
        QTest::newRow("until function test") << "DaliEmergency" << 32091098 << R"({"value":596700})";
        QTest::newRow("until duration test") << "DaliEmergency" << 32091099 << R"({"value":31367700})";
        QTest::newRow("gateway version") << "VintraDimmer" << 31080111 << R"({"value":"20"})";
        QTest::newRow("gateway relay maximum") << "VintraRelay" << 31080220 << R"({"value":254})";
        QTest::newRow("gateway types") << "VintraRelay" << 31080212 << types;
        QTest::newRow("gateway minimum") << "VintraDimmer" << 31080118 << R"({"value":85})";
    }
    // An acknowledgement 300 ms and the value 1200 ms after the item's arrival.
    void freshAnswers()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(QString, value);
        RecordingNavoManager session;
        const auto twin = makeTwin(type, session);
        QCOMPARE(ask(session, cls, R::Action::get), getAnswer(cls, value));
    }

    void silentIds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::newRow("no local address unit") << "DaliDimmer" << 32090110;
        QTest::newRow("relay has not the dimmer's ids") << "VintraRelay" << 31080120;
        QTest::newRow("white has not the controller's ids") << "DaliTunableWhite" << 31090596;
        QTest::newRow("controller white has not the DALI ids") << "KestraDaliTunableWhite" << 32090591;
        QTest::newRow("dimmer has no part") << "DaliDimmer" << 32091095;
    }
    void silentIds()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        RecordingNavoManager session;
        const auto twin = makeTwin(type, session);
        QVERIFY(!session.variableManager().classIdReader({kId, cls}));
        QCOMPARE(ask(session, cls, R::Action::get), QStringList{});
    }

    void registration_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("extension");
        QTest::newRow("49") << "DaliDimmer" << 22 << "";
        QTest::newRow("50") << "DaliRelay" << 22 << "";
        QTest::newRow("51") << "DaliTunableWhite" << 25 << "tw";
        QTest::newRow("55") << "DaliRgbwaf" << 23 << "rgbwaf";
        QTest::newRow("56") << "DaliEmergency" << 36 << "el";
        QTest::newRow("65") << "KestraDaliDimmer" << 22 << "";
        QTest::newRow("66") << "KestraDaliRelay" << 22 << "";
        QTest::newRow("69") << "KestraDaliTunableWhite" << 25 << "tw";
        QTest::newRow("60") << "VintraDimmer" << 14 << "";
        QTest::newRow("61") << "VintraRelay" << 14 << "";
    }
    // Registered from birth, under the lock; exactly the layout's ids; the last release takes
    // them all back, the next reference brings them with the values set before.
    void registration()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QString, extension);
        RecordingNavoManager session;
        std::unique_ptr<E::ProviderCouple> twin;
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] { twin = makeTwin(type, session); }));
        QCOMPARE(twin->refCount(), 1);
        QVector<int> expected = expectedIds(type);
        QCOMPARE(expected.size(), count);
        std::sort(expected.begin(), expected.end());
        const int first = twin->self() / 1000000 * 1000000;
        QCOMPARE(registeredIds(session, first, first + 1000000), expected);

        auto* lighting = dynamic_cast<R::JILbkDaliLighting*>(twin.get());
        QVERIFY(lighting);
        QCOMPARE(lighting->elInterface() != nullptr, extension == "el");
        QCOMPARE(lighting->twInterface() != nullptr, extension == "tw");
        QCOMPARE(lighting->rgbwafInterface() != nullptr, extension == "rgbwaf");

        const int minLevel = twin->self() + L::DaliGearFunction::MinLevelRaw;
        ask(session, minLevel, R::Action::set, new R::AtomData<unsigned char>(100));
        QCOMPARE(twin->release(), 0);
        QCOMPARE(registeredIds(session, first, first + 1000000), QVector<int>{});
        QCOMPARE(twin->addRef(), 1);
        QCOMPARE(registeredIds(session, first, first + 1000000), expected);
        QCOMPARE(ask(session, minLevel, R::Action::get), getAnswer(minLevel, R"({"value":100})"));
        QCOMPARE(int(lighting->minLevelRaw()), 100);
    }

    // A type the twins do not simulate gets no ids and registers nothing; without attributes a
    // twin is built all the same, bound to the whole line, and a set of its binding writes
    // nowhere.
    void foreignTypeAndNoAttributes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("simulated");
        QTest::newRow("control gear without attributes") << "DaliDimmer" << true;
        QTest::newRow("gateway channel without attributes") << "VintraDimmer" << true;
        QTest::newRow("push button as gear") << "DaliPushButton" << false;
        QTest::newRow("push button as gateway channel") << "VintraCombiLight" << false;
    }
    void foreignTypeAndNoAttributes()
    {
        QFETCH(QString, type);
        QFETCH(bool, simulated);
        RecordingNavoManager session;
        const auto rec = providerRecord(type, {});
        std::unique_ptr<E::ProviderCouple> twin;
        if (type == "VintraCombiLight")
            twin = std::make_unique<E::VintraDmRlCouple>(rec.get(), &session);
        else
            twin = makeTwin(type, session);
        QCOMPARE(twin->self() != C::Unknown, simulated);
        QCOMPARE(registeredIds(session, 31000000, 33000000).isEmpty(), !simulated);
        auto* device = dynamic_cast<R::JILbkDaliDevice*>(twin.get());
        QCOMPARE(device->binder().binding(), Zir::BusBinding::Broadcast);
        QCOMPARE(int(device->binder().address()), 255);
        if (auto* gear = dynamic_cast<E::JointDaliDmRlCouple*>(twin.get())) {
            QCOMPARE(gear->binding(), Zir::BusBinding::Broadcast);
            QCOMPARE(int(gear->bindingGroup()), 0);
            QCOMPARE(int(gear->bindingDevice()), 0);
            if (simulated) {
                const int cls = gear->self() + L::DaliGearFunction::BindingDevice;
                QCOMPARE(ask(session, cls, R::Action::set, new R::AtomData<unsigned char>(20)),
                         getAnswer(cls, R"({"value":20})"));
                QCOMPARE(int(gear->bindingDevice()), 20);
                QCOMPARE(int(gear->binder().address()), 255);
            }
            const auto items = gear->initialRozodu();
            QCOMPARE(items.size(), simulated ? 1 : 0);
            qDeleteAll(items);
        }
        QCOMPARE(twin->release(), 0);
    }

    // ---- The binding ----

    void initialItems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("broadcast") << "DaliDimmer" << QJsonObject{{"binding", "Broadcast"}}
                                   << QStringList{R"(32090181 {"value":"Broadcast"})"};
        QTest::newRow("group") << "KestraDaliRelay" << QJsonObject{{"binding", "Group"}, {"group", 3}}
                               << QStringList{R"(31090281 {"value":"Group"})", R"(31090283 {"value":3})"};
        QTest::newRow("device") << "DaliEmergency" << QJsonObject{{"binding", "Device"}, {"device", 12}}
                                << QStringList{R"(32091081 {"value":"Device"})", R"(32091082 {"value":12})"};
        QTest::newRow("no range check") << "DaliDimmer" << QJsonObject{{"binding", "Device"}, {"device", 200}}
                                        << QStringList{R"(32090181 {"value":"Device"})", R"(32090182 {"value":200})"};
        QTest::newRow("gateway channel") << "VintraDimmer" << QJsonObject{{"channel", 7}} << QStringList{};
    }
    // The binding loaded from the attributes without a change signal; what a new client learns.
    void initialItems()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QStringList, items);
        RecordingNavoManager session;
        std::unique_ptr<E::ProviderCouple> twin = makeTwin(type, session, attributes);
        QStringList got;
        const auto initial = twin->initialRozodu();
        for (const R::SynItem* item : initial) {
            QCOMPARE(item->action(), R::Action::state);
            QCOMPARE(item->get_address()->id(), kId);
            got << QStringLiteral("%1 %2").arg(item->get_address()->cls()).arg(json(item->get_data()));
        }
        qDeleteAll(initial);
        QCOMPARE(got, items);
        QVERIFY(session.synItems().isEmpty());
    }

    // A set of the bound device moves the gear on its line; a set of the binding kind changes
    // what it announces, not where the bus finds it.
    void bindingWriteBack()
    {
        RecordingNavoManager session;
        auto twin = makeTwin("DaliDimmer", session, {{"binding", "Device"}, {"device", 12}});
        auto* gear = static_cast<E::JointDaliDmRlCouple*>(twin.get());
        QCOMPARE(gear->binder().binding(), Zir::BusBinding::Device);
        QCOMPARE(int(gear->binder().address()), 12);
        ask(session, C::DaliDimmer_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(20));
        QCOMPARE(int(gear->binder().address()), 20);
        ask(session, C::DaliDimmer_Binding, R::Action::set, R::createEnum(Zir::BusBinding::Group, QString()));
        QCOMPARE(gear->binding(), Zir::BusBinding::Group);
        QCOMPARE(gear->binder().binding(), Zir::BusBinding::Device);
        QCOMPARE(int(gear->binder().address()), 20);
        // A reset keeps the value and writes it again.
        QCOMPARE(ask(session, C::DaliDimmer_BindingDevice, R::Action::reset),
                 getAnswer(C::DaliDimmer_BindingDevice, R"({"value":20})"));
        QCOMPARE(int(gear->binder().address()), 20);

        auto vintra = makeTwin("VintraRelay", session, {{"channel", 7}});
        auto* channel = dynamic_cast<R::JILbkDaliDevice*>(vintra.get());
        QCOMPARE(channel->binder().binding(), Zir::BusBinding::Device);
        QCOMPARE(int(channel->binder().address()), 7);
    }

    // ---- Sets and resets ----

    void setsAndResets()
    {
        RecordingNavoManager session;
        auto twin = makeTwin("DaliEmergency", session);
        const auto* el = static_cast<E::JointDaliDmRlCouple*>(twin.get())->elInterface();
        QCOMPARE(ask(session, C::DaliEmergency_EmergencyMode, R::Action::set,
                     R::createEnum(R::ELMode::FunctionTest, QString())),
                 getAnswer(C::DaliEmergency_EmergencyMode, R"({"value":"FunctionTest"})"));
        QCOMPARE(el->emergencyMode(), R::ELMode::FunctionTest);
        QCOMPARE(ask(session, C::DaliEmergency_EmergencyMode, R::Action::reset),
                 getAnswer(C::DaliEmergency_EmergencyMode, R"({"value":"FunctionTest"})"));

        auto white = makeTwin("DaliTunableWhite", session);
        const auto* tw = static_cast<E::JointDaliDmRlCouple*>(white.get())->twInterface();
        // Not held against warmest and coolest.
        ask(session, C::DaliTunableWhite_Temperature, R::Action::set, new R::AtomData<unsigned short>(10000));
        QCOMPARE(int(tw->temperature()), 10000);
        QCOMPARE(ask(session, C::DaliTunableWhite_Temperature, R::Action::get),
                 getAnswer(C::DaliTunableWhite_Temperature, R"({"value":10000})"));

        auto vintra = makeTwin("VintraDimmer", session);
        auto* info = dynamic_cast<R::JILbkVintraInfo*>(vintra.get());
        ask(session, C::VintraDimmer_Version, R::Action::set, new R::AtomData<QString>("21"));
        QCOMPARE(info->version(), QStringLiteral("21"));
    }

    // A key that names no enumerator reaches the unit as -1: the set is refused with the base's
    // warning, the value stays and is answered.
    void keyNamingNoEnumerator()
    {
        RecordingNavoManager session;
        auto twin = makeTwin("DaliDimmer", session);
        auto* data = new R::EnumData<R::FadeRate::Enum>();
        BelvoTest::MessageCapture capture;
        data->fill(QJsonObject{{"value", "fr9999"}});
        QCOMPARE(ask(session, C::DaliDimmer_FadeRate, R::Action::set, data),
                 getAnswer(C::DaliDimmer_FadeRate, R"({"value":"fr3580"})"));
        QCOMPARE(static_cast<E::JointDaliDmRlCouple*>(twin.get())->fadeRate(), R::FadeRate::fr3580);
        QCOMPARE(capture.texts(QtWarningMsg).filter("set without a holder of its type").size(), 1);
    }
};

BELVO_TEST_MAIN(TstHardwareTwins)
#include "tst_hardwaretwins.moc"
