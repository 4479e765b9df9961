// The demo twins of the hardware tiers on the recording session manager: the DALI control gear
// of both families with their device-type parts, the gateway's dimmers and relays, the combined
// light and presence sensors of both families and the street-light dimmer. Every case goes
// through the session's variable manager, as the gateway delivers items to them.
#include "entities/lighting/LightFixture.h"

#include "entities/core/dali/JointDali2Header.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/simulated/DaliMgrCouple.h"
#include "entities/hardware/simulated/JointDali2BtnCouple.h"
#include "entities/hardware/simulated/JointDali2LSCouple.h"
#include "entities/hardware/simulated/JointDali2PSCouple.h"
#include "entities/hardware/simulated/JointDaliDmRlCouple.h"
#include "entities/hardware/simulated/JointDaliExtCouples.h"
#include "entities/hardware/simulated/KestraDaliCLCouple.h"
#include "entities/hardware/simulated/KestraDaliCPCouple.h"
#include "entities/hardware/simulated/UbroDmCouple.h"
#include "entities/hardware/simulated/VintraCLCouple.h"
#include "entities/hardware/simulated/VintraCPCouple.h"
#include "entities/hardware/simulated/VintraDmRlCouple.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/holders/NValData.h"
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
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace L = Vesk::Orvel::Logic::Entities::HardwareLayout;
using C = R::ClassId;
using BelvoTest::RecordingNavoManager;

namespace {

// Identity of the single twin most cases build. makeTwin and providerRecord take it by default,
// and ask addresses its items to it. A second twin with this id can stand beside the first as long
// as their class ids differ, because readers are looked up by the pair of id and class id;
// setsAndResets relies on that with three twins alive at once.
constexpr int kId = 7;

std::unique_ptr<Zir::Provider> providerRecord(const QString& type, const QJsonObject& attributes, int id = kId)
{
    // The record is filled through JSON, so tests pick a type by its key text, such as
    // "DaliDimmer". managerID 1 agrees with kManager, the id that makeManager gives its bus twins.
    QJsonObject o{{"id", id},
                  {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                  {"type", type},
                  {"managerID", 1}};
    // An empty object leaves the key out altogether, so a case that passes {} tests a record
    // without attributes, not one with an empty attributes object. The broadcast defaults checked
    // in foreignTypeAndNoAttributes and sensorsWithoutAttributes depend on this difference.
    if (!attributes.isEmpty())
        o.insert("attributes", attributes);
    auto r = std::make_unique<Zir::Provider>();
    r->fill(o);
    return r;
}

// The twin the registry builds for the type: a combined sensor, the street-light dimmer, the
// gateway's channels or the control gear.
std::unique_ptr<E::ProviderCouple> makeTwin(const QString& type, RecordingNavoManager& session,
                                            const QJsonObject& attributes = {}, int id = kId)
{
    // The record is destroyed when this function returns while the twin lives on in the test. A
    // twin built here therefore has to take what it needs from the record during construction and
    // must not go back to the pointer later.
    const auto rec = providerRecord(type, attributes, id);
    // The exact names have to be compared before the "Vintra" prefix below. "VintraCombiLight" and
    // "VintraCombiPresence" carry that prefix too and would otherwise become plain gateway
    // channels of class VintraDmRlCouple.
    if (type == "VintraCombiLight")
        return std::make_unique<E::VintraCLCouple>(rec.get(), &session);
    if (type == "KestraDaliCombiLight")
        return std::make_unique<E::KestraDaliCLCouple>(rec.get(), &session);
    if (type == "VintraCombiPresence")
        return std::make_unique<E::VintraCPCouple>(rec.get(), &session);
    if (type == "KestraDaliCombiPresence")
        return std::make_unique<E::KestraDaliCPCouple>(rec.get(), &session);
    if (type == "UbroDimmer")
        return std::make_unique<E::UbroDmCouple>(rec.get(), &session);
    if (type.startsWith(QLatin1String("Vintra")))
        return std::make_unique<E::VintraDmRlCouple>(rec.get(), &session);
    // Whatever matched nothing above ends here, including types this class does not simulate.
    // foreignTypeAndNoAttributes uses that on purpose: "DaliPushButton" yields a
    // JointDaliDmRlCouple that reports itself as Unknown and registers nothing.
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
    // Acknowledgements come first and state items second, whatever order they were sent in. A
    // comparison of this list therefore checks the order within each kind but says nothing about
    // the order between an acknowledgement and a state; the delays cover that.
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
    // Clearing first means the returned list holds the answers to this one item. Anything a test
    // wants to see from an earlier delivery must be read from the session before the next ask.
    session.clear();
    // The moment before delivery is the zero point for the delays. The twin takes its own stamp
    // somewhere between this moment and the one read after deliverItem, so a measured delay can
    // exceed the nominal one by up to that span but cannot fall below it.
    const QDateTime sent = QDateTime::currentDateTimeUtc();
    // Callers hand in a freshly created data object, or null for a get or reset, and do not touch
    // it after the call.
    LightTest::deliverItem(session, kId, C::Enum(cls), action, data);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QStringList out = answers(session, sent);
    // The stamps are taken at the handling time; allow what the delivery itself took.
    const qint64 slack = sent.msecsTo(after);
    // The delay is the second field in both line forms, "ack 303" and "32090114 1203 {...}". With
    // a slack of 4 ms these become "ack 300" and "32090114 1200 {...}". A delay outside both
    // windows is left as measured, so a failing comparison shows the real number. Joining with the
    // same separator restores data text that itself contains spaces.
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
    // The full answer to one get, set or reset of a twin's own unit: one acknowledgement and one
    // state. Since the whole list is compared, a second state item or a missing acknowledgement
    // fails as surely as a wrong value.
    return {QStringLiteral("ack 300"), QStringLiteral("%1 1200 %2").arg(cls).arg(value)};
}

// The class ids a fresh twin of the type registers, from the layout rows.
QVector<int> expectedIds(const QString& type)
{
    // The expectation is assembled from the layout rows, and registration_data states the
    // resulting sizes by hand, so a row lost from the layout is noticed as well. For a DaliDimmer
    // the 22 ids are nine for identity and binding plus thirteen for lighting; a VintraDimmer has
    // the same thirteen and one version id, 14 in all.
    QVector<int> ids;
    const int t = strToEnum<Zir::ProviderType>(type);
    // The gateway channels are settled first and return early. They carry a version instead of the
    // identity ids, and they have no binding ids because their place on the line comes from the
    // channel attribute.
    if (const auto family = L::VintraGear::familyOf(Zir::ProviderType::Enum(t)); family != C::Unknown) {
        ids << family + L::vintraVersionFunction;
        for (int f : L::daliLightingListen)
            ids << family + f;
        return ids;
    }
    // A type that has no row among the control gear gives no pointer and so an empty list. In
    // registration that shows as a wrong count before any reader is looked up.
    const L::DaliGear* gear = L::daliGear(t);
    if (!gear)
        return ids;
    for (int f : L::daliGearIdentityListen)
        ids << gear->of(f);
    for (int f : L::daliLightingListen)
        ids << gear->of(f);
    // A gear has one extension kind, so at most one of these three branches adds ids. Against the
    // plain 22 the counts in registration_data leave 14 for emergency, 3 for tunable white and 1
    // for the colour gear.
    if (gear->extension == L::DaliExtension::Emergency)
        for (auto cls : L::daliEmergencyChannels)
            ids << cls;
    // The channels are asked for by type because the two tunable white families do not share them:
    // DaliTunableWhite answers its temperature under 32090591, KestraDaliTunableWhite under
    // 31090596.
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
    // The range is half open and probed id by id, so last itself is not looked at. The result
    // comes out ascending, which is why callers sort their expected lists before comparing. A wide
    // range also proves that nothing was registered under a neighbouring family.
    QVector<int> ids;
    for (int cls = first; cls < last; ++cls)
        if (session.variableManager().classIdReader({id, cls}))
            ids << cls;
    return ids;
}

// Id of the bus twins and the target of every item busAnswers delivers. Two managers built in one
// case share it on the session and are told apart by their class ids.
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

QSharedPointer<E::ProviderShell> gearAt(RecordingNavoManager& session, int id, const QString& type, int address,
                                        const QString& binding = QStringLiteral("Device"))
{
    // The attributes follow the family. A gateway type gets its address as "channel" and the
    // binding argument has no effect; the others get the binding kind and the key that belongs to
    // it. For example type "KestraDaliCombiPresence", address 3 and binding "Group" give
    // {"binding":"Group","group":3}, and the scan then lists the twin at 3.
    const QJsonObject attributes = type.startsWith(QLatin1String("Vintra"))
                                       ? QJsonObject{{"channel", address}}
                                       : QJsonObject{{"binding", binding},
                                                     {binding == "Group" ? "group" : "device", address}};
    // Ownership passes from the unique pointer to the shared one that the manager's provider list
    // holds. The test keeps that list in a local variable declared before the manager, so the
    // providers outlive the manager that scans them.
    return QSharedPointer<E::ProviderShell>(makeTwin(type, session, attributes, id).release());
}

std::unique_ptr<E::ManagerShell> makeManager(const QString& type, E::ManagerShell::Providers& providers,
                                             RecordingNavoManager& session)
{
    // As with makeTwin, the record ends with this function, so the manager has to be done with it
    // once it is built. Any type name other than the three compared below gives the street-light
    // manager.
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
    // The index is the key a scan result is kept under: a run with index 2 stores its result at 2
    // beside earlier ones, and getRequest with the same index reads it back. The caller passes the
    // returned object straight into a delivery.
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
    // The counterpart of ask for a manager's bus unit. It addresses kManager and prints the action
    // and a short detail instead of the class id and raw data, because a scan sends many items of
    // different kinds. The session still holds those items afterwards, so a test can inspect them
    // in full.
    session.clear();
    const QDateTime sent = QDateTime::currentDateTimeUtc();
    LightTest::deliverItem(session, kManager, C::Enum(cls), action, data);
    const qint64 slack = sent.msecsTo(QDateTime::currentDateTimeUtc());
    // Bus stamps are laid out on multiples of 100 ms, so the excess over the last hundred is taken
    // as handling time, but no more of it than the delivery really took. With a slack of 5, a
    // delay of 503 becomes 500, while 507 becomes 502 and fails visibly.
    const auto delay = [&](const QDateTime& at) {
        const qint64 d = sent.msecsTo(at);
        return QString::number(d - qBound<qint64>(0, d % 100, slack));
    };
    QStringList out;
    for (const auto* ack : session.ackItems())
        out << QStringLiteral("ack ") + delay(ack->timestamp());
    // The data type decides how an item is described. An item whose data is none of the three, or
    // that has no data, keeps an empty detail, so its line ends in a space and does not match an
    // expectation by accident.
    for (const auto* item : session.synItems()) {
        QString detail;
        if (const auto* f = dynamic_cast<const R::BusFoundEventData*>(item->get_data()))
            detail = QStringLiteral("%1 @%2").arg(f->get_total()).arg(f->get_value().value("address").toInt());
        else if (const auto* p = dynamic_cast<const R::AtomData<double>*>(item->get_data()))
            detail = QString::number(p->value(), 'f', 2);
        else if (const auto* r = dynamic_cast<const R::BusGetResponceData*>(item->get_data())) {
            QStringList at;
            const QJsonObject scan = r->get_object().value("scanData").toObject();
            // Just the "devices" list is read here. DALI-2 inputs are kept under "devices2", so
            // the state line of a mixed scan shows the control gear alone and busScanDali2 reads
            // the inputs separately.
            for (const auto& d : scan.value("devices").toArray())
                at << QStringLiteral("@%1").arg(d.toObject().value("address").toInt());
            // An empty object means that nothing is kept under the requested index and prints as
            // "{}". A kept scan with no control gear would print an empty text instead, so the two
            // cases stay distinct.
            detail = r->get_object().isEmpty() ? QStringLiteral("{}") : at.join(',');
        }
        out << QStringLiteral("%1 %2 %3").arg(enumToStr(item->action()), delay(item->timestamp()), detail);
    }
    return out;
}

// The class ids a fresh sensor or street-light twin registers, from the layout rows.
QVector<int> expectedSensorIds(const QString& type)
{
    namespace Fn = L::DaliCombiFunction;
    const int t = strToEnum<Zir::ProviderType>(type);
    QVector<int> ids;
    // The street-light dimmer has its own flat list of channels and shares none of the sensor
    // functions, so it leaves before the family and kind are worked out.
    if (t == Zir::ProviderType::UbroDimmer) {
        for (auto cls : L::UbroDimmer::channels)
            ids << cls;
        return ids;
    }
    // Two yes-or-no questions, light or presence and gateway or controller, pick the device class.
    // The function assumes one of the four combined sensors: any other type answers no to both and
    // would be treated as the controller's presence sensor.
    const bool light = t == Zir::ProviderType::VintraCombiLight || t == Zir::ProviderType::KestraDaliCombiLight;
    const bool gateway = t == Zir::ProviderType::VintraCombiLight || t == Zir::ProviderType::VintraCombiPresence;
    const C::Enum device = gateway ? (light ? C::VintraCombiLight : C::VintraCombiPresence)
                                   : (light ? C::KestraDaliCombiLight : C::KestraDaliCombiPresence);
    // The parts add up to the counts in sensorRegistration_data. The gateway's light sensor has
    // one version id and seven sensor ids, 8 together; the controller's has the same seven with
    // nine for identity and binding, 16 together. The presence kinds add the test target and reach
    // 9 and 17.
    if (gateway)
        ids << L::daliCombiChannel(device, Fn::Version);
    else
        for (int f : L::daliGearIdentityListen)
            ids << L::daliCombiChannel(device, f);
    for (int f : L::daliCombiSensorListen)
        ids << L::daliCombiChannel(device, f);
    // The test command exists for presence sensors alone; silentIds checks that the light sensor
    // has no reader at that place.
    if (!light)
        ids << L::daliCombiChannel(device, Fn::TestTarget);
    if (!gateway)
        for (int f : L::daliGearBindingListen)
            ids << L::daliCombiChannel(device, f);
    return ids;
}

// The devices of a kept scan result, by address: each device's keys, and its values as compact
// JSON.
QMap<int, QJsonObject> scannedDevices(const R::LbkBusFUnit& bus, unsigned index)
{
    // Keyed by address, so keys() is ascending whatever order the scan kept its devices in, and of
    // two entries with one address the later would remain. It reads the "devices" list, where
    // control gear and combined sensors are kept.
    QMap<int, QJsonObject> out;
    const auto kept = bus.results().value(index);
    // An index that was never run gives an empty map, which a test sees as missing keys, not as a
    // crash on a null result.
    if (!kept)
        return out;
    for (const auto& d : kept->save().value("scanData").toObject().value("devices").toArray())
        out.insert(d.toObject().value("address").toInt(), d.toObject());
    return out;
}

// The recording session with a look at the twins' state the moment an acknowledgement is sent.
class AckWatch : public RecordingNavoManager
{
public:
    // Hook for one test at a time; left empty it changes nothing. A lambda that captures locals by
    // reference must be taken out again before those locals go, as sensorsInTheControllerScan does
    // after its first delivery.
    std::function<void()> onAck;

    void sendRozoduAckPacket(const QVector<R::AckItem*>& items) override
    {
        // The hook runs before the base class records the packet, so it sees the twin exactly as
        // it stands when the acknowledgement leaves. Called afterwards, or from the test, it could
        // not tell a write made before the answer from one made just after it.
        if (onAck)
            onAck();
        RecordingNavoManager::sendRozoduAckPacket(items);
    }
};

// A DALI-2 input twin with only the aspects a bus scan reads, its values told apart by its id
// (the dead time is the id, the identity texts name it).
class Dali2Input : public E::ProviderCouple,
                   public R::JILbkDaliDevice,
                   public R::JILbkKestraDaliInfo,
                   public R::JILbkDali2Desc,
                   public R::JILbkDali2Instance
{
public:
    // The address comes through the constructor, not from the record, so inputAt can use records
    // without attributes. It is held as one byte, which is the range a bus address has here.
    Dali2Input(const Zir::Provider* record, RecordingNavoManager* session, unsigned char address)
        : E::ProviderCouple(record, session), m_address(address)
    {
    }
    // Reporting Unknown gives the input no class ids of its own. The bus scan is the point of this
    // twin, and the scan knows its type from the record: the warnings in busScanDali2Skipped name
    // "DaliLightSensor" although self says Unknown.
    R::ClassId::Enum self() const override { return C::Unknown; }
    QVector<R::SynItem*> initialRozodu() override { return {}; }

    // Device-bound by construction, with the address the scan will list. Two inputs created with
    // the same address are what makes the scan merge them in busScanDali2.
    R::BusBinder binder() const override { return {Zir::BusBinding::Device, m_address}; }
    // The id is written into the text so that a test can tell which twin a value came from. In a
    // merge of 21 and 23 the device shows "G-21", which proves that the identity was taken from
    // the first.
    QString gtin() const override { return QStringLiteral("G-%1").arg(devId()); }
    QString gtinOem() const override { return {}; }
    QString serial() const override { return QStringLiteral("S-%1").arg(devId()); }
    QString serialOem() const override { return {}; }
    QString firmwareVersion() const override { return QStringLiteral("2.0"); }
    QString hardwareVersion() const override { return QStringLiteral("1.0"); }
    unsigned char address() const override { return m_address; }
    // Chosen to differ from a fresh header's 0, so finding 128 in the saved device shows that the
    // value was read from the twin and not left at a default.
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
    // Differs from the esIndexAndType that a fresh DALI-2 twin answers, so dali2Device can tell a
    // copied value from a default one.
    R::EventScheme::Enum eventScheme() const override { return R::EventScheme::esAddressAndType; }
    unsigned char eventPriority() const override { return 4; }
    // Each input claims index 0, also when two share an address. The 0 and 1 seen in a merged
    // device are therefore numbered by the scan itself and not copied from the twins.
    unsigned char instanceIndex() const override { return 0; }
    QVector<unsigned char> featureTypes() const override { return {255}; }

private:
    unsigned char m_address;
};

// Adds the light sensor's aspect to the shared base. The scan looks for the aspect that the
// record's type calls for, so this class with a presence type, or the reverse, is a mismatch that
// gets skipped.
class Dali2LightInput : public Dali2Input, public R::JILbkDali2LightSensor
{
public:
    using Dali2Input::Dali2Input;
    unsigned char instanceType() const override { return 4; }
    QFlags<R::LSEventFilter::Enum> eventFilterLS() const override { return R::LSEventFilter::illuminanceLevelEvents; }
    // The id doubles as the dead time to mark the instance. busScanDali2 reads 21 and 23 from the
    // merged device and so knows both which twins contributed and in which order.
    unsigned char deadTime() const override { return static_cast<unsigned char>(devId()); }
    unsigned char reportTime() const override { return 30; }
    unsigned char hysteresis() const override { return 5; }
    unsigned char hysteresisMin() const override { return 10; }
    unsigned short curLuminosity() const override { return 0; }
};

// The presence counterpart. Its hold time and the light sensor's hysteresis have no equivalent on
// the other side, and dali2Device uses exactly these keys to check that an instance carries the
// settings of its own kind and not the other's.
class Dali2PresenceInput : public Dali2Input, public R::JILbkDali2PresenceSensor
{
public:
    using Dali2Input::Dali2Input;
    unsigned char instanceType() const override { return 3; }
    QFlags<R::PSEventFilter::Enum> eventFilterPS() const override
    {
        // Wrapping the first enumerator in QFlags makes the | an operation on flags, whether or
        // not the enum has flag operators declared for it. Two flags are set so that the filter is
        // more than a single value.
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
    // The type and the aspects are separate arguments so that they can disagree: type
    // "DaliLightSensor" with presenceAspects true is the twin the scan has to skip. The record
    // gets no attributes because the address is passed to the constructor.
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
    // A real family id, so baseAloneAnswersNothing can address DaliDimmer class ids at this
    // object. That nothing answers then comes from the base registering no units and not from a
    // missing class.
    R::ClassId::Enum self() const override { return C::DaliDimmer; }
    QVector<R::SynItem*> initialRozodu() override { return {}; }
};

// ---- DALI-2 instances ----

// "G2" a group, "D7" a short address, "B" the whole line, "-" a record without attributes.
QJsonObject dali2Binding(const QString& binding)
{
    // Returning an empty object here lets providerRecord leave the attributes out. Anything that
    // is not "-", "G..." or "D..." falls through to Broadcast, including a mistyped key.
    if (binding == "-")
        return {};
    if (binding.startsWith('G'))
        return {{"binding", "Group"}, {"group", binding.mid(1).toInt()}};
    if (binding.startsWith('D'))
        return {{"binding", "Device"}, {"device", binding.mid(1).toInt()}};
    return {{"binding", "Broadcast"}};
}

R::BusBinder dali2Binder(const QString& binding)
{
    // Builds the key under which the registry files a header, so it has to agree with what
    // binder() of a twin returns. "G2" gives Group with address 2. "B" and "-" both give the
    // default binder, which stands for the whole line and finds the header that broadcast twins
    // share.
    if (binding.startsWith('G'))
        return {Zir::BusBinding::Group, static_cast<unsigned char>(binding.mid(1).toInt())};
    if (binding.startsWith('D'))
        return {Zir::BusBinding::Device, static_cast<unsigned char>(binding.mid(1).toInt())};
    return {};
}

QString dali2Key(const R::BusBinder& binder)
{
    // The reverse of dali2Binder, with one loss: the address of a whole-line binder is dropped and
    // "-" comes back as "B". That is why a twin set up without attributes is expected as "B" in
    // dali2Rebinding_data.
    switch (binder.binding()) {
    case Zir::BusBinding::Group: return QStringLiteral("G%1").arg(binder.address());
    case Zir::BusBinding::Device: return QStringLiteral("D%1").arg(binder.address());
    default: return QStringLiteral("B");
    }
}

// The DALI-2 twins of one or more managers in the real simulated registry, on the recording
// session, as the gateway's loader builds them.
struct Dali2Line
{
    // The order of the members is the order of safety on destruction, which runs backwards: the
    // registry and its twins go first, and they take their registrations out of a session that
    // must still exist. Moving the session below the registry would have the twins deregister from
    // a destroyed object.
    RecordingNavoManager session;
    E::EntityFactory factory{E::FactorySide::Simulated};
    std::vector<std::unique_ptr<Zir::Provider>> records;
    std::unique_ptr<E::LbkEntities> registry;

    explicit Dali2Line(bool withHeader = true)
    {
        // The header class is optional so that dali2WithoutHeader can show what twins do when the
        // registry cannot make one. The names given to the factory are the class names the
        // registry asks for; a missing name shows as its warning, here "no JointDali2Header
        // class".
        if (withHeader)
            factory.add<E::JointDali2Header>("JointDali2Header");
        factory.add<E::JointDali2LSCouple>("JointDali2LSCouple");
        factory.add<E::JointDali2PSCouple>("JointDali2PSCouple");
        factory.add<E::JointDali2BtnCouple>("JointDali2BtnCouple");
        factory.add<E::JointDaliDmRlCouple>("JointDaliDmRlCouple");
        factory.add<E::DaliCouple>("DaliCouple");
        // The registry is made once the makers are in the factory. It is what attaches twins to
        // headers and moves them after a binding change, so tests that use makeDali2 instead have
        // to call setHeader and unsetHeader themselves.
        registry = std::make_unique<E::LbkEntities>(&session, 17, factory);
    }

    // Adds one twin through the registry's own path and returns it, or null if the registry built
    // none or one of another kind. The order of the calls matters: instances at one binder are
    // numbered in the order they are appended.
    E::Dali2PvdCouple* add(int id, const QString& type, const QString& binding, int manager = kManager)
    {
        QJsonObject o{{"id", id},
                      {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                      {"type", type},
                      {"managerID", manager}};
        if (binding != "-")
            o.insert("attributes", dali2Binding(binding));
        auto rec = std::make_unique<Zir::Provider>();
        rec->fill(o);
        QVector<int> ids;
        registry->append(rec.get(), ids);
        // Moving the unique pointer into the vector leaves the record itself in place, so an
        // address taken during append stays valid for as long as the line exists.
        records.push_back(std::move(rec));
        return twin(id);
    }
    E::Dali2PvdCouple* twin(int id) const
    {
        // The shared pointer from getProvider is a temporary, but the registry keeps the twin, so
        // the plain pointer holds until the registry is reset. An unknown id or a provider of
        // another class gives null.
        return dynamic_cast<E::Dali2PvdCouple*>(registry->getProvider(id).data());
    }
    E::JointDali2Header* header(const QString& binding, int manager = kManager) const
    {
        // Both lookups use value(), which returns a default for a missing key and inserts nothing,
        // so asking for a header that does not exist gives null without changing the header counts
        // a test checks later. The manager id comes first because headers are not shared across
        // managers.
        return registry->bindingMap().value(manager).value(dali2Binder(binding)).data();
    }
    // Each item delivered at one instance as the gateway delivers it; the answers as "ack
    // <id>/<cls>" and "<id>/<cls> <data>".
    QStringList deliver(int id, int cls, R::Action::Enum action, R::SynDataBase* data = nullptr)
    {
        // Unlike ask, this prints ids and leaves out delays, because one item to a shared header
        // is answered under several instances. Acknowledgements are listed before states, and the
        // states keep the order they were sent in, which for a header is the order its instances
        // were attached.
        session.clear();
        LightTest::deliverItem(session, id, C::Enum(cls), action, data);
        QStringList out;
        for (const auto* ack : session.ackItems())
            out << QStringLiteral("ack %1/%2").arg(ack->get_address()->id()).arg(ack->get_address()->cls());
        for (const auto* item : session.synItems())
            out << QStringLiteral("%1/%2 %3")
                       .arg(item->get_address()->id())
                       .arg(item->get_address()->cls())
                       .arg(json(item->get_data()));
        return out;
    }
};

// The family class id of a DALI-2 twin's function.
int dali2Cls(const E::Dali2PvdCouple* twin, int function)
{
    // Class ids are the family's base plus the function number. For a DaliLightSensor the base
    // 32090600 and function 21 give 32090621, and the controller's presence sensor has its
    // operation mode at 31090700 + 22. The twin must be of a simulated type, since an Unknown one
    // has no base to add to.
    return twin->self() + function;
}

std::unique_ptr<E::Dali2PvdCouple> makeDali2(const QString& type, RecordingNavoManager& session,
                                             const QJsonObject& attributes = {})
{
    // A twin outside any registry: it has no header until a test attaches one, so device-level
    // functions have no reader. Matching on part of the name covers both families at once,
    // "DaliLightSensor" and "KestraDaliLightSensor" alike; any other type gives the push button.
    const auto rec = providerRecord(type, attributes);
    if (type.contains("LightSensor"))
        return std::make_unique<E::JointDali2LSCouple>(rec.get(), &session);
    if (type.contains("PresenceSensor"))
        return std::make_unique<E::JointDali2PSCouple>(rec.get(), &session);
    return std::make_unique<E::JointDali2BtnCouple>(rec.get(), &session);
}

} // namespace

// The class has no members, so the cases share no state and can be run one at a time or in any
// order. A slot ending in _data fills the table for the slot of the same name, which then runs
// once for each row. Within a case the session is declared before the twins so that it is
// destroyed after them.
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
        // The bus column is the class id of the manager's bus unit. A zero marks a manager that
        // has none: the expected list then stays empty and the test returns before it tries a
        // scan.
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
        // The constructor must not finish while the session's mutex is held, which shows that it
        // takes that lock to register its unit. The helper still lets the construction complete
        // afterwards, so the manager can be used in the next lines.
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] { manager = makeManager(type, none, session); }));
        QCOMPARE(manager->refCount(), 1);
        QCOMPARE(int(manager->self()), family);
        QVector<int> expected;
        if (bus)
            expected << bus;
        // The window reaches one hundred thousand ids to either side of the family, so a unit
        // registered under a neighbouring family by mistake turns up in the list as well.
        QCOMPARE(registeredIds(session, family - 100000, family + 100000, kManager), expected);
        QCOMPARE(session.variableManager().classIdReader({kManager, bus}) != nullptr, bus != 0);
        if (!bus)
            return;
        // Without providers: the acknowledgement, then only the final progress.
        QCOMPARE(busAnswers(session, bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "progress 300 100.00"}));
        // The birth reference is the only one, so this release is the last and has to take the bus
        // reader away while the manager object still exists.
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
        // Two scales are at work. Stamps start at 300 ms and step by 200 for each device found,
        // and the closing progress comes at 300 + 200 times the number of providers, here 300 +
        // 600 = 900. The percentage counts the devices already announced out of those found: 0 of
        // 3, 1 of 3 for 33.33, 2 of 3 for 66.67.
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "found 500 2 @3",
                              "progress 500 33.33", "found 700 3 @5", "progress 700 66.67", "progress 900 100.00"}));
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::get, getRequest(0)),
                 (QStringList{"ack 300", "state 600 @1,@3,@5"}));
        // Nothing was run under index 1, so the answer is a state with an empty object, still sent
        // at its usual time. A client can thus tell "no result" from no reply.
        QCOMPARE(busAnswers(session, C::KestraDali_Bus, R::Action::get, getRequest(1)),
                 (QStringList{"ack 300", "state 600 {}"}));
    }

    // A set of a gear's level and bound device shows in the next scan; a later twin at the
    // same address replaces the earlier; a run under another index keeps both results.
    void busScanFollowsTheTwins()
    {
        // Twins 12 and 13 share address 4 while 11 stands at 12. The scan must list two devices,
        // and since 13 comes later in the provider list its values should be the ones at address
        // 4.
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{gearAt(session, 11, "DaliDimmer", 12), gearAt(session, 12, "DaliRelay", 4),
                                             gearAt(session, 13, "DaliEmergency", 4)};
        auto manager = makeManager("Dali", providers, session);
        auto* bus = &static_cast<E::DaliCouple*>(manager.get())->bus();
        busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(0));
        const QJsonArray first = bus->results().value(0)->save().value("scanData").toObject().value("devices").toArray();
        // Three providers but two devices, because address 4 is listed once. The list is in
        // address order, so index 0 is the shared address 4 and not the dimmer that comes first
        // among the providers.
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).toObject().value("address").toInt(), 4);
        QCOMPARE(first.at(0).toObject().value("minLevelRaw").toInt(), 85);

        session.clear();
        // These sets go through deliverItem because ask addresses kId alone. The first moves twin
        // 11 from 12 to 20; the second changes the minimum of 13, the twin that represents address
        // 4. The third sets its current level to 1, a different value, so a mix-up of the two
        // levels would show below.
        LightTest::deliverItem(session, 11, C::DaliDimmer_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(20));
        LightTest::deliverItem(session, 13, C::DaliEmergency_MinLevelRaw, R::Action::set, new R::AtomData<unsigned char>(100));
        LightTest::deliverItem(session, 13, C::DaliEmergency_CurrentLevelRaw, R::Action::set, new R::AtomData<unsigned char>(1));
        // Half of the progress is reached after the first of two devices, yet the last stamp is
        // 900 = 300 + 200 * 3, since the overridden twin at address 4 still takes its share of the
        // time.
        QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(2)),
                 (QStringList{"ack 300", "found 300 1 @4", "progress 300 0.00", "found 500 2 @20", "progress 500 50.00",
                              "progress 900 100.00"}));
        const QJsonObject again = bus->results().value(2)->save().value("scanData").toObject();
        // The value 100 was set on twin 13. The relay at the same address keeps its 85, so this
        // also confirms which of the two the scan reads.
        QCOMPARE(again.value("devices").toArray().at(0).toObject().value("minLevelRaw").toInt(), 100);
        QCOMPARE(bus->results().keys(), (QList<unsigned>{0, 2}));
    }

    // A provider of the other family, or none at all, is skipped with one warning naming it,
    // and still counts in the final progress; a set is acknowledged and then refused; a run
    // or get without its request does not fail.
    void busScanEdges()
    {
        RecordingNavoManager session;
        // The last entry is an empty shared pointer, as a list might hold for a provider that was
        // not built. With the gateway dimmer it makes two providers that a DALI scan cannot use,
        // next to one that it can.
        E::ManagerShell::Providers providers{gearAt(session, 11, "VintraDimmer", 2), gearAt(session, 12, "DaliDimmer", 1),
                                             {}};
        auto manager = makeManager("Dali", providers, session);
        {
            BelvoTest::MessageCapture capture;
            // One device is found, so progress goes from 0 straight to 100. The closing stamp of
            // 900 counts all three providers: 300 + 200 * 3.
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, runRequest(0)),
                     (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "progress 900 100.00"}));
            const QStringList warnings = capture.texts(QtWarningMsg);
            QCOMPARE(warnings.filter("skips provider 11 of type VintraDimmer").size(), 1);
        }
        {
            BelvoTest::MessageCapture capture;
            // The acknowledgement goes out before the action is looked at, so a refused set still
            // has one. What is missing is the state item, and the refusal itself appears in the
            // log as critical.
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::set, nullptr), QStringList{"ack 300"});
            QCOMPARE(capture.texts(QtCriticalMsg).filter("invalid Action:").filter("set").size(), 1);
        }
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Dali_Bus, R::Action::run, nullptr), QStringList{"ack 300"});
            QCOMPARE(capture.texts(QtWarningMsg).filter("without its request").size(), 1);
        }
        // A result is kept under index 0 by the run above, yet a get without a request returns the
        // empty state. The missing request is not read as a request for index 0.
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
        // The device is converted here directly, without a manager or a scan, so the case checks
        // the mapping of one twin alone. Twin 21 at address 9 makes every copied value
        // recognisable.
        const auto twin = inputAt(session, 21, type, 9, presence);
        // The conversion returns a new object that the caller owns. It is told the type separately
        // and takes the twin as a ProviderCouple; which aspects it then reads follows from that
        // type.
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
        // The settings of the two kinds exclude each other. Testing for the presence of the key,
        // and not for a value, catches a device that carries the other kind's field with a zero in
        // it. The push button's shortTime belongs to neither.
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
        // The list is deliberately out of order: inputs and gear alternate and no address sequence
        // is followed. Inputs 21 and 23 share address 9, with 21 first, so it decides the identity
        // of the merged device.
        E::ManagerShell::Providers providers{inputAt(session, 21, "DaliLightSensor", 9, false),
                                             gearAt(session, 11, "DaliDimmer", 5),
                                             inputAt(session, 22, "KestraDaliPresenceSensor", 3, true),
                                             inputAt(session, 23, "KestraDaliLightSensor", 9, false),
                                             gearAt(session, 12, "DaliRelay", 1)};
        auto twin = makeManager(manager, providers, session);
        // Control gear at 1 and 5 comes first, then the inputs at 3 and 9. Five providers make
        // four devices, so the progress rises in steps of 25 percent, while the end at 1300 is 300
        // + 200 * 5 and counts the merged twin as well.
        QCOMPARE(busAnswers(session, bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "found 500 2 @5", "progress 500 25.00",
                              "found 700 3 @3", "progress 700 50.00", "found 900 4 @9", "progress 900 75.00",
                              "progress 1300 100.00"}));
        // The announcement of the merged device already lists both instances.
        const auto* last = dynamic_cast<const R::BusFoundEventData*>(session.synItems().at(6)->get_data());
        QVERIFY(last);
        // Found and progress items alternate, so index 6 is the fourth announcement, the device at
        // address 9. Its two instances show that merging is finished before anything is announced.
        QCOMPARE(last->get_value().value("instances").toArray().size(), 2);

        // busAnswers prints the control gear list only, hence @1 and @5. The two inputs are in the
        // same state under "devices2" and are taken from the item itself below.
        QCOMPARE(busAnswers(session, bus, R::Action::get, getRequest(0)), (QStringList{"ack 300", "state 600 @1,@5"}));
        const auto* state = dynamic_cast<const R::BusGetResponceData*>(session.synItems().at(0)->get_data());
        QVERIFY(state);
        const QJsonArray inputs = state->get_object().value("scanData").toObject().value("devices2").toArray();
        QCOMPARE(inputs.size(), 2);
        QCOMPARE(inputs.at(0).toObject().value("address").toInt(), 3);
        const QJsonObject merged = inputs.at(1).toObject();
        // The identity is that of the first twin at the address. The dead times below, 21 and 23,
        // carry the ids of both twins, so they prove that the second one's instance was appended
        // and renumbered to 1 although the twin itself reports index 0.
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
        // Two ways of not fitting are tested in turn: an input on a line that has no DALI-2
        // devices, and inputs on a proper line of which one lacks the aspect its type requires.
        RecordingNavoManager session;
        E::ManagerShell::Providers onGateway{inputAt(session, 21, "DaliLightSensor", 9, false)};
        auto gateway = makeManager("Vintra", onGateway, session);
        {
            BelvoTest::MessageCapture capture;
            QCOMPARE(busAnswers(session, C::Vintra_Bus, R::Action::run, runRequest(0)),
                     (QStringList{"ack 300", "progress 500 100.00"}));
            QCOMPARE(capture.texts(QtWarningMsg).filter("skips provider 21 of type DaliLightSensor").size(), 1);
        }
        // The first manager is taken down before the second is built under the same id, so each
        // scan runs with one bus twin registered. Its provider list stays alive until the end of
        // the case.
        gateway.reset();
        session.clear();
        // A light sensor's type on a twin that has only the presence sensor's aspects.
        E::ManagerShell::Providers mismatched{inputAt(session, 22, "DaliLightSensor", 4, true),
                                              inputAt(session, 23, "DaliPresenceSensor", 6, true)};
        auto line = makeManager("Dali", mismatched, session);
        BelvoTest::MessageCapture capture;
        // Twin 22 is skipped and leaves address 4 out. Twin 23 fits and is the single device
        // found, and the end at 700 = 300 + 200 * 2 still counts both.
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
        // The count rises from 0 to 1 here, whereas a complete twin is already at 1 after
        // construction. Taking the first reference and registering the units is thus the part of
        // the derived class; the base on its own starts unreferenced.
        QCOMPARE(base.addRef(), 1);
        QCOMPARE(registeredIds(session, 32090100, 32090200), QVector<int>{});
        QCOMPARE(ask(session, C::DaliDimmer_Types, R::Action::get), QStringList{});
        QCOMPARE(base.types(), QVector<unsigned char>{255});
        QCOMPARE(base.sceneLevelsRaw().size(), 16);
        QCOMPARE(base.groups().size(), 16);
        // The index stored in each pair has to equal its position, because clients address scenes
        // and groups by that index. A scene level of 255 and a group membership of false are the
        // values before anything is set.
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(int(base.sceneLevelsRaw().at(i).index), i);
            QCOMPARE(int(base.sceneLevelsRaw().at(i).value), 255);
            QCOMPARE(int(base.groups().at(i).index), i);
            QCOMPARE(base.groups().at(i).value, false);
        }
        QCOMPARE(base.fadeTime(), R::FadeTime::ft0);
        QCOMPARE(base.fadeRate(), R::FadeRate::fr3580);
        QCOMPARE(base.dimmingCurve(), R::DMCurve::Logarithmic);
        // The three extension getters are null unless a derived twin supplies the part. Code that
        // reads an extension has to test the pointer first; registration checks which types do
        // return one.
        QVERIFY(!base.elInterface() && !base.twInterface() && !base.rgbwafInterface());
        QCOMPARE(base.release(), 0);
    }

    // ---- What a fresh twin answers ----

    void freshAnswers_data()
    {
        // The class ids are written as numbers and not taken from the enum, so the table pins the
        // ids a client uses on the wire. They are the family base plus a function: 32090141 is the
        // dimmer's 32090100 with 41. A renumbered enumerator would fail here although the rest of
        // the code still agreed with itself.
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
        // Enumerations travel as key text, so the row expects "Normal" and not a number. A renamed
        // enumerator would change what clients receive and shows up here.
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
        // The combined sensors: the same numbers under each family's and kind's class id.
        const QString none = R"({"value":null})";
        const QString zero = R"({"value":0})";
        const QString off = R"({"value":false})";
        // One set of rows covers four device classes. The second number is the class id of the
        // device, to which each row adds its function: for KestraDaliCombiPresence the sensitivity
        // is 31090400 + 16 = 31090416.
        for (const auto& [type, device] : std::initializer_list<std::pair<const char*, int>>{
                 {"VintraCombiLight", 31080300}, {"KestraDaliCombiLight", 31090300},
                 {"VintraCombiPresence", 31080400}, {"KestraDaliCombiPresence", 31090400}}) {
            const bool light = QByteArray(type).contains("Light");
            // The two names are captured again by value under their own names because they are
            // structured bindings, which a lambda could not capture directly before C++20. The row
            // tag includes the type, so the same row text under four types still gives distinct
            // names.
            const auto row = [&, type = type, device = device](const char* what, int function, const QString& value) {
                QTest::addRow("%s %s", type, what) << type << device + function << value;
            };
            // The gateway's sensors have a version where the controller's have identity texts and
            // a binding. The record in this case has no attributes, hence Broadcast with group and
            // device both at 0.
            if (QByteArray(type).startsWith("Vintra")) {
                row("version", 11, R"({"value":"2"})");
            } else {
                row("gtin", 41, R"({"value":"0123456789ab"})");
                row("oem gtin", 43, R"({"value":"0123456789ab"})");
                row("serial", 42, R"({"value":"0123456789abcdef"})");
                row("oem serial", 44, R"({"value":"0123456789abcdef"})");
                row("hardware", 46, R"({"value":"1.0"})");
                row("firmware", 45, R"({"value":"1.0"})");
                row("binding without attributes", 81, R"({"value":"Broadcast"})");
                row("binding group", 83, zero);
                row("binding device", 82, zero);
            }
            row("types", 12, light ? R"({"value":[127]})" : R"({"value":[126]})");
            row("discovery", 13, off);
            row("no target group", 14, none);
            // Functions 15 to 18 mean different things for the two kinds: 15 is the mode of a
            // light sensor but the delay of a presence sensor. The kind therefore has to be known
            // before a class id can be read.
            if (light) {
                row("mode", 15, R"({"value":"Threshold"})");
                row("tuning speed without its prefix", 16, R"({"value":"10Hz"})");
                row("target luminosity", 17, zero);
                row("current luminosity", 18, zero);
            } else {
                row("delay without its prefix", 15, R"({"value":"30s"})");
                row("sensitivity", 16, zero);
                row("raw target level", 17, R"({"value":1})");
                row("target level", 18, zero);
            }
        }
        // The street-light dimmer, whatever its record holds.
        QTest::newRow("street light operation time") << "UbroDimmer" << 32100103 << R"({"value":600})";
        QTest::newRow("street light latitude") << "UbroDimmer" << 32100110 << R"({"value":57.645433})";
        QTest::newRow("street light longitude") << "UbroDimmer" << 32100111 << R"({"value":39.875249})";
        QTest::newRow("street light altitude") << "UbroDimmer" << 32100112 << R"({"value":127})";
        QTest::newRow("street light tilt") << "UbroDimmer" << 32100113 << R"({"value":11})";
        QTest::newRow("street light illumination") << "UbroDimmer" << 32100120 << R"({"value":17})";
        QTest::newRow("street light temperature") << "UbroDimmer" << 32100121 << R"({"value":22})";
        QTest::newRow("street light minimum") << "UbroDimmer" << 32100122 << R"({"value":21})";
        QTest::newRow("street light maximum") << "UbroDimmer" << 32100123 << R"({"value":25})";
    }
    // An acknowledgement 300 ms and the value 1200 ms after the item's arrival.
    void freshAnswers()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(QString, value);
        RecordingNavoManager session;
        // The twin must stay in a named variable although it is not used again. If the returned
        // pointer were dropped, the twin would be destroyed and its readers would be gone before
        // ask delivers the item.
        const auto twin = makeTwin(type, session);
        QCOMPARE(ask(session, cls, R::Action::get), getAnswer(cls, value));
    }

    void silentIds_data()
    {
        // Most rows pick an id that belongs to a close relative, where a slip in the layout would
        // go unnoticed: 31080120 is the maximum level of the gateway's dimmer asked of its relay,
        // and 31090596 is the controller's white temperature asked of the DALI one.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::newRow("no local address unit") << "DaliDimmer" << 32090110;
        QTest::newRow("relay has not the dimmer's ids") << "VintraRelay" << 31080120;
        QTest::newRow("white has not the controller's ids") << "DaliTunableWhite" << 31090596;
        QTest::newRow("controller white has not the DALI ids") << "KestraDaliTunableWhite" << 32090591;
        QTest::newRow("dimmer has no part") << "DaliDimmer" << 32091095;
        QTest::newRow("sensor's address unit") << "KestraDaliCombiLight" << 31090310;
        QTest::newRow("sensor on") << "KestraDaliCombiLight" << 31090301;
        QTest::newRow("sensor trigger") << "KestraDaliCombiLight" << 31090302;
        QTest::newRow("gateway sensor on") << "VintraCombiLight" << 31080301;
        QTest::newRow("light sensor has no test") << "VintraCombiLight" << 31080319;
        QTest::newRow("gateway presence trigger") << "VintraCombiPresence" << 31080402;
        QTest::newRow("presence address unit") << "KestraDaliCombiPresence" << 31090410;
        QTest::newRow("street light brightness") << "UbroDimmer" << 32100101;
    }
    void silentIds()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        RecordingNavoManager session;
        const auto twin = makeTwin(type, session);
        // First the lookup, then the delivery. An id without a reader gets no acknowledgement
        // either, so silence here differs from a refused action, which is acknowledged and then
        // not answered.
        QVERIFY(!session.variableManager().classIdReader({kId, cls}));
        QCOMPARE(ask(session, cls, R::Action::get), QStringList{});
    }

    void registration_data()
    {
        // The row names are plain labels. The count is stated by hand and checked against the
        // layout before the registration is compared with it; extension names which of the three
        // optional parts the twin has to offer.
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
        // Integer division cuts the class id to its million: 32090100 becomes 32000000, and the
        // DALI families, 32091000 for emergency among them, lie in the million that follows.
        // Probing all of it also catches ids registered under a sibling family.
        const int first = twin->self() / 1000000 * 1000000;
        QCOMPARE(registeredIds(session, first, first + 1000000), expected);

        // A cross cast from the provider side to the lighting aspect. It succeeds for gateway and
        // control gear alike, so one test body can serve both.
        auto* lighting = dynamic_cast<R::JILbkDaliLighting*>(twin.get());
        QVERIFY(lighting);
        QCOMPARE(lighting->elInterface() != nullptr, extension == "el");
        QCOMPARE(lighting->twInterface() != nullptr, extension == "tw");
        QCOMPARE(lighting->rgbwafInterface() != nullptr, extension == "rgbwaf");

        const int minLevel = twin->self() + L::DaliGearFunction::MinLevelRaw;
        // The value is set before the last release so that the get after the new reference can
        // show it was kept. Giving up the registrations does not reset the units: 100 comes back
        // where a fresh twin would say 85.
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
        // The class is named here directly because makeTwin would choose the proper combined
        // sensor for this type, and the case needs a channel class that is given a type it does
        // not simulate.
        if (type == "VintraCombiLight")
            twin = std::make_unique<E::VintraDmRlCouple>(rec.get(), &session);
        else
            twin = makeTwin(type, session);
        QCOMPARE(twin->self() != C::Unknown, simulated);
        QCOMPARE(registeredIds(session, 31000000, 33000000).isEmpty(), !simulated);
        auto* device = dynamic_cast<R::JILbkDaliDevice*>(twin.get());
        // Without attributes the twin is bound to the whole line, which reads as Broadcast with
        // address 255. This holds for foreign types as well, so a scan can ask any twin for its
        // binder.
        QCOMPARE(device->binder().binding(), Zir::BusBinding::Broadcast);
        QCOMPARE(int(device->binder().address()), 255);
        // The binding units exist on the control gear class alone; for a gateway channel the cast
        // gives null and the block is passed over.
        if (auto* gear = dynamic_cast<E::JointDaliDmRlCouple*>(twin.get())) {
            QCOMPARE(gear->binding(), Zir::BusBinding::Broadcast);
            QCOMPARE(int(gear->bindingGroup()), 0);
            QCOMPARE(int(gear->bindingDevice()), 0);
            if (simulated) {
                const int cls = gear->self() + L::DaliGearFunction::BindingDevice;
                // The unit takes the new device and answers it, but the binder stays at 255: there
                // are no attributes to write to, and the binder is read from those, not from the
                // unit.
                QCOMPARE(ask(session, cls, R::Action::set, new R::AtomData<unsigned char>(20)),
                         getAnswer(cls, R"({"value":20})"));
                QCOMPARE(int(gear->bindingDevice()), 20);
                QCOMPARE(int(gear->binder().address()), 255);
            }
            const auto items = gear->initialRozodu();
            // A whole-line binding announces its kind and nothing more, so one item is expected; a
            // foreign type has no class ids to announce under. The list belongs to the caller,
            // which is why it is deleted here.
            QCOMPARE(items.size(), simulated ? 1 : 0);
            qDeleteAll(items);
        }
        QCOMPARE(twin->release(), 0);
    }

    // ---- The binding ----

    void initialItems_data()
    {
        // Expected items follow the kind of binding: the kind itself, then the number that goes
        // with it. Group 3 gives items at 81 and 83 above the family base, device 12 gives 81 and
        // 82, Broadcast gives 81 alone, and gateway or street-light twins have no binding items to
        // send.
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
        QTest::newRow("light sensor on a device")
            << "KestraDaliCombiLight" << QJsonObject{{"binding", "Device"}, {"device", 5}}
            << QStringList{R"(31090381 {"value":"Device"})", R"(31090382 {"value":5})"};
        QTest::newRow("presence sensor in a group")
            << "KestraDaliCombiPresence" << QJsonObject{{"binding", "Group"}, {"group", 3}}
            << QStringList{R"(31090481 {"value":"Group"})", R"(31090483 {"value":3})"};
        QTest::newRow("light sensor to all") << "KestraDaliCombiLight" << QJsonObject{{"binding", "Broadcast"}}
                                             << QStringList{R"(31090381 {"value":"Broadcast"})"};
        QTest::newRow("presence sensor without attributes")
            << "KestraDaliCombiPresence" << QJsonObject{} << QStringList{R"(31090481 {"value":"Broadcast"})"};
        QTest::newRow("gateway sensor") << "VintraCombiPresence" << QJsonObject{{"channel", 7}} << QStringList{};
        QTest::newRow("street light") << "UbroDimmer" << QJsonObject{{"devEui", "0011223344556677"}} << QStringList{};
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
        // The items are returned to the caller, who has to delete them; the twin does not send
        // them itself. The last check of the case confirms that by finding the session empty.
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
        // The set reaches the attributes as well as the unit, and binder() reads the attributes.
        // That is how the bus finds the gear at 20 in the next scan.
        ask(session, C::DaliDimmer_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(20));
        QCOMPARE(int(gear->binder().address()), 20);
        // The kind is changed in the unit only. Afterwards binding() says Group while binder()
        // still says Device 20, and code that needs the place on the bus has to use the binder.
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
        // A gateway channel counts as a device binding with the channel number as its address, so
        // the scan can treat both families in the same way.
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

        // The white twin joins the emergency twin under the same id. Their class ids lie in
        // separate families, so neither takes the other's items.
        auto white = makeTwin("DaliTunableWhite", session);
        const auto* tw = static_cast<E::JointDaliDmRlCouple*>(white.get())->twInterface();
        // Not held against warmest and coolest.
        ask(session, C::DaliTunableWhite_Temperature, R::Action::set, new R::AtomData<unsigned short>(10000));
        // 10000 lies above the coolest value of 9000 that a fresh twin reports. The twin stores
        // and answers it as sent, so a caller that needs the limits has to apply them itself.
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
        // The capture starts before fill, so a message from reading the unknown key would be
        // caught too; the final check filters for the one text that belongs to the refused set.
        BelvoTest::MessageCapture capture;
        data->fill(QJsonObject{{"value", "fr9999"}});
        // A refused value does not end in silence: the acknowledgement and a state still go out,
        // and the state carries the old value, so the client is brought back in step.
        QCOMPARE(ask(session, C::DaliDimmer_FadeRate, R::Action::set, data),
                 getAnswer(C::DaliDimmer_FadeRate, R"({"value":"fr3580"})"));
        QCOMPARE(static_cast<E::JointDaliDmRlCouple*>(twin.get())->fadeRate(), R::FadeRate::fr3580);
        QCOMPARE(capture.texts(QtWarningMsg).filter("set without a holder of its type").size(), 1);
    }

    // ---- The combined sensors and the street-light dimmer ----

    void sensorRegistration_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("62") << "VintraCombiLight" << 8;
        QTest::newRow("67") << "KestraDaliCombiLight" << 16;
        QTest::newRow("63") << "VintraCombiPresence" << 9;
        QTest::newRow("68") << "KestraDaliCombiPresence" << 17;
        QTest::newRow("73") << "UbroDimmer" << 10;
    }
    // Registered from birth, under the lock, under the class's ids whatever the record's type;
    // further references only count; the last release takes them all back, the next reference
    // brings them with the values set before.
    void sensorRegistration()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        RecordingNavoManager session;
        std::unique_ptr<E::ProviderCouple> twin;
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] { twin = makeTwin(type, session); }));
        QCOMPARE(twin->refCount(), 1);
        QVector<int> expected = expectedSensorIds(type);
        QCOMPARE(expected.size(), count);
        std::sort(expected.begin(), expected.end());
        // The window is one device class of a hundred ids: 31080400 stays as it is and covers
        // 31080400 to 31080499. That is narrower than in registration, so a stray id in another
        // class would not be seen here.
        const int first = twin->self() / 100 * 100;
        QCOMPARE(registeredIds(session, first, first + 100), expected);
        const auto initial = twin->initialRozodu();
        QCOMPARE(initial.size(), type.startsWith("Kestra") ? 1 : 0);
        qDeleteAll(initial);

        const bool street = type == "UbroDimmer";
        // The street-light dimmer has no identification flag, so its latitude stands in as the
        // value to change. For the sensors the id is built from the twin's own class and the
        // function.
        const int cls = street ? int(C::UbroDimmer_Latitude) : twin->self() + L::DaliCombiFunction::Discovery;
        // A function and not a ready object, because a new data object is made for the delivery.
        // The cast gives both arms of the condition one common type.
        const auto set = [&] {
            return street ? static_cast<R::SynDataBase*>(new R::AtomData<double>(10.5))
                          : new R::AtomData<bool>(true);
        };
        const QString value = street ? R"({"value":10.5})" : R"({"value":true})";
        QCOMPARE(ask(session, cls, R::Action::set, set()), getAnswer(cls, value));
        // Above one reference the count alone changes. The ids must survive the way from 2 back to
        // 1 and go at 0; if registration were tied to each addRef, this sequence would show it.
        QCOMPARE(twin->addRef(), 2);
        QCOMPARE(twin->release(), 1);
        QCOMPARE(registeredIds(session, first, first + 100), expected);
        QCOMPARE(twin->release(), 0);
        QCOMPARE(registeredIds(session, first, first + 100), QVector<int>{});
        QCOMPARE(twin->addRef(), 1);
        QCOMPARE(registeredIds(session, first, first + 100), expected);
        // A reset keeps the value and answers it.
        QCOMPARE(ask(session, cls, R::Action::reset), getAnswer(cls, value));
    }

    // Another type's record still gives the class's own ids.
    void sensorIdsAreTheClass()
    {
        RecordingNavoManager session;
        // One record of a gateway dimmer serves both twins. Neither takes its class from the
        // record's type, unlike the control gear, which reports Unknown for a type it does not
        // simulate.
        const auto rec = providerRecord("VintraDimmer", {{"channel", 2}});
        E::VintraCPCouple presence(rec.get(), &session);
        E::UbroDmCouple street(rec.get(), &session);
        QCOMPARE(int(presence.self()), 31080400);
        QCOMPARE(int(street.self()), 32100100);
        QCOMPARE(ask(session, C::VintraCombiPresence_TargetLevelRaw, R::Action::get),
                 getAnswer(C::VintraCombiPresence_TargetLevelRaw, R"({"value":1})"));
        // The record's own type must leave no trace: had a twin registered ids from the record,
        // the dimmer's version id would have a reader.
        QVERIFY(!session.variableManager().classIdReader({kId, C::VintraDimmer_Version}));
    }

    void testTarget_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::newRow("gateway") << "VintraCombiPresence" << int(C::VintraCombiPresence_TestTarget);
        QTest::newRow("controller") << "KestraDaliCombiPresence" << int(C::KestraDaliCombiPresence_TestTarget);
    }
    // The test command is taken (a reader stands there) and never answered; neither is anything
    // else sent there; nothing is logged and no value changes.
    void testTarget()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        RecordingNavoManager session;
        const auto twin = makeTwin(type, session, {{"channel", 4}});
        // A reader does stand at this id, so the silence checked below is the unit's own behaviour
        // and not an item that found no target.
        QVERIFY(session.variableManager().classIdReader({kId, cls}));
        auto* presence = dynamic_cast<R::JILbkDaliCombiPresence*>(twin.get());
        auto* types = dynamic_cast<R::JILbkDaliTypeInfo*>(twin.get());
        // The values are read anew at each call, so the comparison after the four actions sees the
        // twin's present state. The set to 9 is the one most likely to leave a mark on a level.
        const auto values = [&] {
            return QStringList{QString::number(presence->delay()), QString::number(presence->sensitivity()),
                               QString::number(presence->tarLevelRaw()), QString::number(presence->tarLevel()),
                               QString::number(types->types().value(0))};
        };
        const QStringList before = values();
        BelvoTest::MessageCapture capture(false);
        QCOMPARE(ask(session, cls, R::Action::run), QStringList{});
        QCOMPARE(ask(session, cls, R::Action::get), QStringList{});
        QCOMPARE(ask(session, cls, R::Action::set, new R::AtomData<unsigned char>(9)), QStringList{});
        QCOMPARE(ask(session, cls, R::Action::reset), QStringList{});
        QCOMPARE(capture.texts(QtDebugMsg) + capture.texts(QtInfoMsg) + capture.texts(QtWarningMsg)
                     + capture.texts(QtCriticalMsg),
                 QStringList{});
        QCOMPARE(values(), before);
        QCOMPARE(twin->release(), 0);
        QVERIFY(!session.variableManager().classIdReader({kId, cls}));
    }

    // The gateway line's scan lists its dimmer, relay and both sensors by channel with the
    // version and each kind's values, never the identification flag, the current luminosity or
    // the test command; a set of a sensor's mode or delay shows in the next scan, a set of the
    // current luminosity or the identification flag does not.
    void sensorsInTheGatewayScan()
    {
        RecordingNavoManager session;
        E::ManagerShell::Providers providers{gearAt(session, 21, "VintraDimmer", 1), gearAt(session, 22, "VintraRelay", 2),
                                             gearAt(session, 23, "VintraCombiLight", 3),
                                             gearAt(session, 24, "VintraCombiPresence", 4)};
        auto manager = makeManager("Vintra", providers, session);
        // The reference points into the manager, which has to live to the end of the case. Going
        // through the bus unit gives access to the kept results without sending a get.
        const R::LbkBusFUnit& bus = static_cast<E::VintraCouple*>(manager.get())->bus();
        QCOMPARE(busAnswers(session, C::Vintra_Bus, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @1", "progress 300 0.00", "found 500 2 @2", "progress 500 25.00",
                              "found 700 3 @3", "progress 700 50.00", "found 900 4 @4", "progress 900 75.00",
                              "progress 1100 100.00"}));
        QMap<int, QJsonObject> devices = scannedDevices(bus, 0);
        QCOMPARE(devices.keys(), (QList<int>{1, 2, 3, 4}));
        const QJsonObject light = devices.value(3);
        QCOMPARE(light.value("version").toString(), QStringLiteral("2"));
        QCOMPARE(light.value("types").toArray(), QJsonArray{127});
        QCOMPARE(light.value("mode").toString(), QStringLiteral("Threshold"));
        QCOMPARE(light.value("tuningSpeed").toString(), QStringLiteral("10Hz"));
        // The fallback of -1 separates a stored 0 from a missing key. With the usual default of 0
        // this check would pass even if the scan left the field out.
        QCOMPARE(light.value("targetLuminosity").toInt(-1), 0);
        const QJsonObject presence = devices.value(4);
        QCOMPARE(presence.value("version").toString(), QStringLiteral("2"));
        QCOMPARE(presence.value("types").toArray(), QJsonArray{126});
        QCOMPARE(presence.value("delay").toString(), QStringLiteral("30s"));
        QCOMPARE(presence.value("sensitivity").toInt(-1), 0);
        QCOMPARE(presence.value("targetLevelRaw").toInt(), 1);
        QCOMPARE(presence.value("targetLevel").toDouble(-1), 0.0);
        // The first three keys are live readings or commands that a scan does not record. The
        // fourth belongs to dimmers and relays, so its absence shows that a sensor is not written
        // out as control gear.
        for (const QJsonObject& sensor : {light, presence})
            for (const char* key : {"discovery", "currentLuminosity", "testTarget", "minLevelRaw"})
                QVERIFY2(!sensor.contains(QLatin1String(key)), key);
        QCOMPARE(devices.value(1).value("minLevelRaw").toInt(), 85);
        QVERIFY(!devices.value(1).contains("mode"));

        session.clear();
        // Two of the four sets concern scanned values, the mode and the delay, and two concern
        // values a scan leaves out. All four are acknowledged and answered alike; the difference
        // appears in the second scan.
        LightTest::deliverItem(session, 23, C::VintraCombiLight_Mode, R::Action::set,
                               R::createEnum(R::CLMode::Constant, QString()));
        LightTest::deliverItem(session, 23, C::VintraCombiLight_CurrentLuminosity, R::Action::set,
                               new R::AtomData<unsigned short>(480));
        LightTest::deliverItem(session, 24, C::VintraCombiPresence_Delay, R::Action::set,
                               R::createEnum(R::CPDelay::d10m, QString()));
        LightTest::deliverItem(session, 24, C::VintraCombiPresence_Discovery, R::Action::set,
                               new R::AtomData<bool>(true));
        QStringList states;
        for (const auto* item : session.synItems())
            states << QStringLiteral("%1 %2").arg(item->get_address()->cls()).arg(json(item->get_data()));
        QCOMPARE(states, (QStringList{R"(31080315 {"value":"Constant"})", R"(31080318 {"value":480})",
                                      R"(31080415 {"value":"10m"})", R"(31080413 {"value":true})"}));
        QCOMPARE(session.ackItems().size(), 4);
        // A new index is used so that the first result remains for comparison. A kept result is a
        // copy of the values at scan time: index 0 still says Threshold after the mode was set to
        // Constant.
        busAnswers(session, C::Vintra_Bus, R::Action::run, runRequest(1));
        devices = scannedDevices(bus, 1);
        QCOMPARE(devices.value(3).value("mode").toString(), QStringLiteral("Constant"));
        QVERIFY(!devices.value(3).contains("currentLuminosity"));
        QCOMPARE(devices.value(4).value("delay").toString(), QStringLiteral("10m"));
        QVERIFY(!devices.value(4).contains("discovery"));
        // The kept first result is the first scan's.
        QCOMPARE(scannedDevices(bus, 0).value(3).value("mode").toString(), QStringLiteral("Threshold"));
    }

    // The controller line's scan gives its sensors their identity and values, a group-bound one
    // under its group number; a set of a sensor's bound device moves it before the answer is
    // sent, and the next scan lists it there.
    void sensorsInTheControllerScan()
    {
        AckWatch session;
        E::ManagerShell::Providers providers{gearAt(session, 31, "KestraDaliDimmer", 1),
                                             gearAt(session, 32, "KestraDaliCombiLight", 2),
                                             gearAt(session, 33, "KestraDaliCombiPresence", 3, "Group")};
        auto manager = makeManager("KestraDali", providers, session);
        const R::LbkBusFUnit& bus = static_cast<E::KestraDaliCouple*>(manager.get())->bus();
        busAnswers(session, C::KestraDali_Bus, R::Action::run, runRequest(0));
        QMap<int, QJsonObject> devices = scannedDevices(bus, 0);
        // Address 3 is a group number, the others are device numbers. The scan lists twins by the
        // number in their binder without regard to the kind, so a group and a device with one
        // number would meet at the same place.
        QCOMPARE(devices.keys(), (QList<int>{1, 2, 3}));
        for (int address : {2, 3}) {
            const QJsonObject sensor = devices.value(address);
            QCOMPARE(sensor.value("gtin").toString(), QStringLiteral("0123456789ab"));
            QCOMPARE(sensor.value("gtinOem").toString(), QStringLiteral("0123456789ab"));
            QCOMPARE(sensor.value("serial").toString(), QStringLiteral("0123456789abcdef"));
            QCOMPARE(sensor.value("serialOem").toString(), QStringLiteral("0123456789abcdef"));
            QCOMPARE(sensor.value("firmwareVersion").toString(), QStringLiteral("1.0"));
            QCOMPARE(sensor.value("hardwareVersion").toString(), QStringLiteral("1.0"));
            for (const char* key : {"discovery", "currentLuminosity", "testTarget", "binding"})
                QVERIFY2(!sensor.contains(QLatin1String(key)), key);
        }
        QCOMPARE(devices.value(2).value("types").toArray(), QJsonArray{127});
        QCOMPARE(devices.value(2).value("mode").toString(), QStringLiteral("Threshold"));
        QCOMPARE(devices.value(3).value("types").toArray(), QJsonArray{126});
        QCOMPARE(devices.value(3).value("delay").toString(), QStringLiteral("30s"));
        QCOMPARE(devices.value(3).value("targetLevelRaw").toInt(), 1);

        // The index follows the order of the provider list above: 1 is twin 32, the light sensor.
        // The cast relies on makeTwin having built that class for the type.
        auto* light = static_cast<E::KestraDaliCLCouple*>(providers.at(1).data());
        // The write-back runs inside the unit's answering: the binder has moved when the
        // acknowledgement leaves.
        int atAcknowledgement = -1;
        // The hook copies the address at the moment of the acknowledgement. The start value of -1
        // cannot be an address, so it would reveal that no acknowledgement was sent at all.
        session.onAck = [&] { atAcknowledgement = light->binder().address(); };
        session.clear();
        LightTest::deliverItem(session, 32, C::KestraDaliCombiLight_BindingDevice, R::Action::set,
                               new R::AtomData<unsigned char>(9));
        // The hook is removed right away, so the acknowledgements of the next deliveries do not
        // overwrite the number under test.
        session.onAck = nullptr;
        QCOMPARE(atAcknowledgement, 9);
        QCOMPARE(light->binder().binding(), Zir::BusBinding::Device);
        QCOMPARE(int(light->bindingDevice()), 9);
        // The kind is announced anew, but the bus still finds the sensor at its device.
        LightTest::deliverItem(session, 32, C::KestraDaliCombiLight_Binding, R::Action::set,
                               R::createEnum(Zir::BusBinding::Group, QString()));
        QCOMPARE(light->binding(), Zir::BusBinding::Group);
        QCOMPARE(light->binder().binding(), Zir::BusBinding::Device);
        const auto initial = light->initialRozodu();
        QStringList announced;
        for (const auto* item : initial)
            announced << QStringLiteral("%1 %2").arg(item->get_address()->cls()).arg(json(item->get_data()));
        qDeleteAll(initial);
        // The announcement follows the units and not the binder: kind Group, and with it the group
        // unit, which was never set and still holds 0.
        QCOMPARE(announced, (QStringList{R"(31090381 {"value":"Group"})", R"(31090383 {"value":0})"}));
        busAnswers(session, C::KestraDali_Bus, R::Action::run, runRequest(1));
        // The dimmer stays at 1, the presence sensor at group 3, and the light sensor has moved
        // from 2 to 9. It is listed at 9 although its kind was set to Group, because the scan goes
        // by the binder.
        QCOMPARE(scannedDevices(bus, 1).keys(), (QList<int>{1, 3, 9}));
        // The presence sensor's group follows a set of its group.
        auto* presence = static_cast<E::KestraDaliCPCouple*>(providers.at(2).data());
        LightTest::deliverItem(session, 33, C::KestraDaliCombiPresence_BindingGroup, R::Action::set,
                               new R::AtomData<unsigned char>(7));
        // For a group-bound twin a set of the group moves the binder, as a set of the device does
        // for a device-bound one. The separate address() remains 255; it is not the place the scan
        // uses.
        QCOMPARE(int(presence->binder().address()), 7);
        QCOMPARE(presence->binder().binding(), Zir::BusBinding::Group);
        QCOMPARE(int(presence->address()), 255);
    }

    void sensorsWithoutAttributes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("manager");
        QTest::newRow("62") << "VintraCombiLight" << "Vintra";
        QTest::newRow("63") << "VintraCombiPresence" << "Vintra";
        QTest::newRow("67") << "KestraDaliCombiLight" << "KestraDali";
        QTest::newRow("68") << "KestraDaliCombiPresence" << "KestraDali";
    }
    // A record without attributes builds the twin bound to the whole line, as the live side
    // binds it; the controller family's binding starts at (Broadcast, 0, 0), a set of its
    // device writes nowhere, and the scan lists it under 255.
    void sensorsWithoutAttributes()
    {
        QFETCH(QString, type);
        QFETCH(QString, manager);
        RecordingNavoManager session;
        // Id 41 sets the twin apart from kId, so the set below goes through deliverItem with the
        // id spelled out.
        E::ManagerShell::Providers providers{QSharedPointer<E::ProviderShell>(makeTwin(type, session, {}, 41).release())};
        auto* device = dynamic_cast<R::JILbkDaliDevice*>(providers.first().data());
        QVERIFY(device);
        QCOMPARE(device->binder().binding(), Zir::BusBinding::Broadcast);
        QCOMPARE(int(device->binder().address()), 255);
        // The cast succeeds for the controller family and gives null for the gateway's sensors,
        // which have no binding units. The two gateway rows go straight to the scan.
        if (auto* binder = dynamic_cast<R::JILbkKestraDaliBinder*>(device)) {
            QCOMPARE(binder->binding(), Zir::BusBinding::Broadcast);
            QCOMPARE(int(binder->bindingGroup()), 0);
            QCOMPARE(int(binder->bindingDevice()), 0);
            const int cls = static_cast<E::ProviderCouple*>(providers.first().data())->self()
                            + L::DaliGearFunction::BindingDevice;
            session.clear();
            LightTest::deliverItem(session, 41, C::Enum(cls), R::Action::set, new R::AtomData<unsigned char>(20));
            QCOMPARE(session.ackItems().size(), 1);
            QCOMPARE(int(binder->bindingDevice()), 20);
            QCOMPARE(int(device->binder().address()), 255);
        }
        auto bus = makeManager(manager, providers, session);
        const int busCls = manager == "Vintra" ? int(C::Vintra_Bus) : int(C::KestraDali_Bus);
        // A twin on the whole line is still one device to the scan, listed under the binder's 255.
        // With one provider the end comes at 300 + 200 = 500.
        QCOMPARE(busAnswers(session, busCls, R::Action::run, runRequest(0)),
                 (QStringList{"ack 300", "found 300 1 @255", "progress 300 0.00", "progress 500 100.00"}));
    }

    // The street-light clock is read once when the twin is built and does not run; the answers
    // carry it as ISO 8601 text with milliseconds, the signed readings with their sign; sets
    // stay, resets keep them; two dimmers answer each under its own id.
    void streetLightAnswers()
    {
        RecordingNavoManager session;
        // The two readings bracket the construction, so the twin's clock can be checked without
        // knowing the exact moment. They have to stay directly around makeTwin.
        const QDateTime before = QDateTime::currentDateTime();
        const auto twin = makeTwin("UbroDimmer", session);
        const QDateTime after = QDateTime::currentDateTime();
        auto* timing = dynamic_cast<R::JILbkUbroTiming*>(twin.get());
        auto* position = dynamic_cast<R::JILbkUbroPosition*>(twin.get());
        auto* environment = dynamic_cast<R::JILbkUbroEnvironment*>(twin.get());
        QVERIFY(timing && position && environment);
        QVERIFY(timing->time() >= before && timing->time() <= after);
        // The expected text is made from the twin's own time; the pattern below then checks
        // separately that it has three digits of milliseconds, since a format without them would
        // agree with itself on both sides.
        const QString clock = QStringLiteral(R"({"value":"%1"})").arg(timing->time().toString(Qt::ISODateWithMs));
        QVERIFY2(clock.contains(QRegularExpression(R"(T\d\d:\d\d:\d\d\.\d\d\d)")), qPrintable(clock));
        QCOMPARE(ask(session, C::UbroDimmer_Time, R::Action::get), getAnswer(C::UbroDimmer_Time, clock));
        // The pause is longer than the clock's resolution. If the twin read the time anew on each
        // get, the second answer would differ from the first by at least these 20 ms.
        QTest::qWait(20);
        QCOMPARE(ask(session, C::UbroDimmer_Time, R::Action::get), getAnswer(C::UbroDimmer_Time, clock));

        QCOMPARE(ask(session, C::UbroDimmer_Latitude, R::Action::set, new R::AtomData<double>(10.5)),
                 getAnswer(C::UbroDimmer_Latitude, R"({"value":10.5})"));
        QCOMPARE(position->latitude(), 10.5);
        QCOMPARE(ask(session, C::UbroDimmer_Latitude, R::Action::reset),
                 getAnswer(C::UbroDimmer_Latitude, R"({"value":10.5})"));
        // The reading is a signed byte. Treated as unsigned, -12 would come out as 244, and the
        // -128 sent to the tilt, the lowest value of the type, as 128.
        QCOMPARE(ask(session, C::UbroDimmer_Temp, R::Action::set, new R::AtomData<signed char>(-12)),
                 getAnswer(C::UbroDimmer_Temp, R"({"value":-12})"));
        QCOMPARE(int(environment->temp()), -12);
        QCOMPARE(ask(session, C::UbroDimmer_Tilt, R::Action::set, new R::AtomData<signed char>(-128)),
                 getAnswer(C::UbroDimmer_Tilt, R"({"value":-128})"));
        // The milliseconds have a leading zero on purpose: 089 must not be shortened to 89 on the
        // way through the JSON text and back.
        const QDateTime moved = QDateTime::fromString("2027-03-04T05:06:07.089", Qt::ISODateWithMs);
        QCOMPARE(ask(session, C::UbroDimmer_Time, R::Action::set, new R::AtomData<QDateTime>(moved)),
                 getAnswer(C::UbroDimmer_Time, QStringLiteral(R"({"value":"%1"})").arg(moved.toString(Qt::ISODateWithMs))));
        QCOMPARE(timing->time(), moved);

        // The second twin differs in its id alone, so both have readers under the same class ids.
        // Its 22 against the first one's -12 shows that they share neither units nor values.
        const auto other = makeTwin("UbroDimmer", session, {}, kId + 1);
        session.clear();
        LightTest::deliverItem(session, kId + 1, C::UbroDimmer_Temp, R::Action::get, nullptr);
        QCOMPARE(json(session.synItems().value(0)->get_data()), QStringLiteral(R"({"value":22})"));
        QCOMPARE(int(environment->temp()), -12);
        QCOMPARE(int(dynamic_cast<R::JILbkUbroEnvironment*>(other.get())->temp()), 22);
    }

    // ---- DALI-2 instances and their shared device header ----

    // A fresh header: ten units with the identity defaults, linked to the writer, children of
    // the header, with no class id of their own; a new count is written silently.
    void dali2HeaderFresh()
    {
        RecordingNavoManager session;
        // The header keeps a reference to this map and not a copy, as the address comparison below
        // shows. The map therefore has to be declared first so that it outlives the header.
        E::JointDali2Header::Headers map;
        E::JointDali2Header header(&session, map);
        QCOMPARE(&header.headers(), &map);
        QCOMPARE(header.gtin(), QStringLiteral("0123456789ab"));
        QCOMPARE(header.gtinOem(), QStringLiteral("0123456789ab"));
        QCOMPARE(header.serial(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(header.serialOem(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(header.firmwareVersion(), QStringLiteral("1.0"));
        QCOMPARE(header.hardwareVersion(), QStringLiteral("1.0"));
        QCOMPARE(int(header.address()), 255);
        QCOMPARE(int(header.operationMode()), 0);
        QCOMPARE(header.groups().size(), 32);
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(int(header.groups().at(i).index), i);
            QCOMPARE(header.groups().at(i).value, false);
        }
        QCOMPARE(int(header.instancesNumber()), 0);
        // The units carry class id 0 because one header serves instances of different families.
        // The ids to register and answer under come from the attached instances and stand in each
        // unit's multicast list, which is empty until setHeader.
        for (R::LbkFUnitBase* unit : header.units()) {
            QCOMPARE(unit->writer(), static_cast<R::JIPacketWriter*>(&session));
            QCOMPARE(unit->parent(), &header);
            QCOMPARE(unit->clsId(), 0);
        }
        // The count is written without an answer to anyone, so attaching or moving instances
        // causes no traffic of its own.
        header.resetInstancesNumber(5);
        QCOMPARE(int(header.instancesNumber()), 5);
        QVERIFY(session.ackItems().isEmpty() && session.synItems().isEmpty());
    }

    // The header's address answers without a value until one is set, and a set without a value
    // takes it back; the groups are written pair by pair, one outside 0-31 dropped, and a get
    // answers all 32.
    void dali2HeaderAddressAndGroups()
    {
        Dali2Line line;
        E::Dali2PvdCouple* sensor = line.add(3, "DaliLightSensor", "D3");
        const int address = C::DaliLightSensor_Address;
        // "No address" has two faces: the item carries null, while address() returns 255. Both are
        // checked, since a scan reads the second and a client sees the first.
        QCOMPARE(line.deliver(3, address, R::Action::get), (QStringList{"ack 3/32090621", R"(3/32090621 {"value":null})"}));
        auto* nine = new R::NValData<unsigned char>;
        nine->set_value(new QValueShell<unsigned char>(9));
        QCOMPARE(line.deliver(3, address, R::Action::set, nine),
                 (QStringList{"ack 3/32090621", R"(3/32090621 {"value":9})"}));
        QCOMPARE(int(sensor->address()), 9);
        // A data object without a value is a valid set here and clears the address. It is answered
        // with null like the fresh state, so clearing can be told from a refused set, which would
        // answer the 9.
        QCOMPARE(line.deliver(3, address, R::Action::set, new R::NValData<unsigned char>),
                 (QStringList{"ack 3/32090621", R"(3/32090621 {"value":null})"}));
        QCOMPARE(int(sensor->address()), 255);

        const int groups = C::DaliLightSensor_Groups;
        line.deliver(3, groups, R::Action::set,
                     R::createIdxValVector<bool>({{2, true}, {40, true}, {31, true}}, 3));
        const QVector<R::IdxVal<bool>> after = sensor->groups();
        QCOMPARE(after.size(), 32);
        // Index 40 is beyond the 32 groups and is dropped while its neighbours in the same request
        // are applied. The list keeps its length of 32, so a client may send just the groups it
        // wants changed.
        for (const R::IdxVal<bool>& group : after)
            QCOMPARE(group.value, group.index == 2 || group.index == 31);
        const QStringList got = line.deliver(3, groups, R::Action::get);
        QCOMPARE(got.size(), 2);
        // The printed line starts with "3/" and the class id; everything after the first space is
        // the JSON. The get returns all pairs, not just the ones that are set.
        QCOMPARE(QJsonDocument::fromJson(got.at(1).section(' ', 1).toUtf8()).object().value("value").toArray().size(),
                 32);
    }

    // One manager's instances at one binder share a header whose count they make; a set of a
    // header function through any of them is answered once to the asker and once to every
    // instance under its own class id. Another manager's instance at the same binder has its own.
    // Moving both away leaves the old header counting none; moving one back finds its values.
    void dali2HeaderShared()
    {
        Dali2Line line;
        // Three instances at device 3, the last under manager 2. The first two come from different
        // families, so a shared answer has to go out under two unlike class ids.
        E::Dali2PvdCouple* light = line.add(3, "DaliLightSensor", "D3");
        E::Dali2PvdCouple* presence = line.add(4, "KestraDaliPresenceSensor", "D3");
        E::Dali2PvdCouple* other = line.add(5, "DaliPresenceSensor", "D3", 2);
        QVERIFY(light && presence && other);
        QCOMPARE(int(light->instanceIndex()), 0);
        QCOMPARE(int(presence->instanceIndex()), 1);
        QCOMPARE(int(light->instancesNumber()), 2);
        QCOMPARE(int(other->instanceIndex()), 0);
        QVERIFY(line.header("D3") && line.header("D3", 2) && line.header("D3") != line.header("D3", 2));

        // One acknowledgement to the asker, then one state for each attached instance in the order
        // of attachment. The asker is second here, which shows that it is not answered ahead of
        // the others.
        const QStringList both{"ack 4/31090722", R"(3/32090622 {"value":7})", R"(4/31090722 {"value":7})"};
        QCOMPARE(line.deliver(4, C::KestraDaliPresenceSensor_OperationMode, R::Action::set,
                              new R::AtomData<unsigned char>(7)),
                 both);
        QCOMPARE(line.deliver(3, C::DaliLightSensor_OperationMode, R::Action::get),
                 (QStringList{"ack 3/32090622", both.at(1), both.at(2)}));
        QCOMPARE(int(other->operationMode()), 0);
        QCOMPARE(line.deliver(5, C::DaliPresenceSensor_OperationMode, R::Action::get),
                 (QStringList{"ack 5/32090722", R"(5/32090722 {"value":0})"}));

        // The plain pointer is kept so that the header can be recognised after both instances have
        // left. An emptied header stays in the registry's map, so it remains valid.
        E::JointDali2Header* old = line.header("D3");
        line.deliver(3, C::DaliLightSensor_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(8));
        line.deliver(4, C::KestraDaliPresenceSensor_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(8));
        QCOMPARE(line.header("D3"), old);
        QCOMPARE(int(old->instancesNumber()), 0);
        // Unit 7 is the operation mode in the order that dali2Registration spells out: 41, 43, 42,
        // 44, 46, 45, 21, 22. With no instance attached it must have nobody left to answer.
        QVERIFY(old->units().at(7)->multicast().isEmpty());
        // The instances now read from the header at D8, which was made for them and starts at 0.
        // The 7 stays behind with the old header; values belong to the place on the line and not
        // to the instance.
        QCOMPARE(int(light->operationMode()), 0);
        QCOMPARE(light->header(), line.header("D8"));
        line.deliver(3, C::DaliLightSensor_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(3));
        QCOMPARE(light->header(), old);
        // Back at D3 the instance finds the 7 again. It is the only one there, so it takes index 0
        // and the count is 1.
        QCOMPARE(int(light->operationMode()), 7);
        QCOMPARE(int(light->instanceIndex()), 0);
        QCOMPARE(int(old->instancesNumber()), 1);
    }

    // The instance base over a script of moves: instances "id type binding [manager]", steps
    // "id function value" (a set; "reset" resets), and where each instance ends: "id index
    // count binder".
    void dali2Rebinding_data()
    {
        // The last column lists "manager:headers" and counts headers, not instances. A header that
        // has lost its instances is still counted, so a script that moves one from G2 to G5 ends
        // with "1:2".
        QTest::addColumn<QStringList>("instances");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("headers");
        QTest::newRow("three on one group")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2", "5 DaliPushButton G2"} << QStringList{}
            << QStringList{"3 0 3 G2", "4 1 3 G2", "5 2 3 G2"} << "1:1";
        QTest::newRow("two managers, two headers")
            << QStringList{"3 DaliLightSensor G2", "4 DaliLightSensor G2 2"} << QStringList{}
            << QStringList{"3 0 1 G2", "4 0 1 G2"} << "1:1 2:1";
        QTest::newRow("broadcast shares, also without attributes")
            << QStringList{"3 KestraDaliLightSensor B", "4 DaliPushButton -", "5 DaliPushButton D4"} << QStringList{}
            << QStringList{"3 0 2 B", "4 1 2 B", "5 0 1 D4"} << "1:2";
        QTest::newRow("a group set moves")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2"} << QStringList{"4 BindingGroup 5"}
            << QStringList{"3 0 1 G2", "4 0 1 G5"} << "1:2";
        // A reset leaves and returns to the same header. Instance 3 goes, the count falls from 2
        // to 1, and on return it takes the current count, 1, as its index while the count rises to
        // 2. Instance 4 keeps the 1 it had, so both end with the same index.
        QTest::newRow("a group reset re-attaches with count - 1")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2"} << QStringList{"3 BindingGroup reset"}
            << QStringList{"3 1 2 G2", "4 1 2 G2"} << "1:1";
        // Instance 4 leaves G2, which drops the count to 2, and gets index 2 on its return, while
        // 5 still holds its own 2. Indexes are given at attachment and those that stay are not
        // renumbered. The empty header at G6 remains and makes two.
        QTest::newRow("the middle of three away and back")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2", "5 DaliPushButton G2"}
            << QStringList{"4 BindingGroup 6", "4 BindingGroup 2"} << QStringList{"3 0 3 G2", "4 2 3 G2", "5 2 3 G2"}
            << "1:2";
        // The device number is written, but a group-bound twin is still found at G2. The set
        // counts as a move all the same, so the twin leaves and returns and gets the index a reset
        // would give it.
        QTest::newRow("a device set on a group-bound instance re-attaches")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2"} << QStringList{"3 BindingDevice 9"}
            << QStringList{"3 1 2 G2", "4 1 2 G2"} << "1:1";
        QTest::newRow("a binding set changes the kind only")
            << QStringList{"3 DaliLightSensor G2", "4 DaliPresenceSensor G2"} << QStringList{"3 Binding Device"}
            << QStringList{"3 0 2 G2", "4 1 2 G2"} << "1:1";
        // Instance 3 is alone at D4 and starts from 0. Instance 4 keeps index 1 at D3 although the
        // count there has dropped to 1.
        QTest::newRow("a device set moves a device-bound one")
            << QStringList{"3 DaliPushButton D3", "4 KestraDaliLightSensor D3"} << QStringList{"3 BindingDevice 4"}
            << QStringList{"3 0 1 D4", "4 1 1 D3"} << "1:2";
    }
    void dali2Rebinding()
    {
        QFETCH(QStringList, instances);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QString, headers);
        Dali2Line line;
        for (const QString& row : instances) {
            const QStringList f = row.split(' ');
            // The fourth word is the manager and may be left out; it then counts as 1. A twin that
            // could not be built stops the case here with the row as the message.
            QVERIFY2(line.add(f.at(0).toInt(), f.at(1), f.at(2), f.value(3, "1").toInt()), qPrintable(row));
        }
        for (const QString& step : steps) {
            const QStringList f = step.split(' ');
            E::Dali2PvdCouple* twin = line.twin(f.at(0).toInt());
            const int function = f.at(1) == "Binding"         ? L::Dali2Function::Binding
                                 : f.at(1) == "BindingGroup" ? L::Dali2Function::BindingGroup
                                                             : L::Dali2Function::BindingDevice;
            // Null data stands for a reset. The kind of binding is sent as an enumerator by its
            // key and the two numbers as bytes, so the type of the data follows the function and
            // not the look of the value.
            R::SynDataBase* data = nullptr;
            if (f.at(1) == "Binding")
                data = R::createEnum(Zir::BusBinding::Enum(strToEnum<Zir::BusBinding>(f.at(2))), QString());
            else if (f.at(2) != "reset")
                data = new R::AtomData<unsigned char>(static_cast<unsigned char>(f.at(2).toInt()));
            const QStringList answers = line.deliver(twin->devId(), dali2Cls(twin, function),
                                                     data ? R::Action::set : R::Action::reset, data);
            // Each step gives one acknowledgement and one state, also when it moves the instance.
            // The header's changed count is not announced, neither to the instance that moved nor
            // to those left behind.
            QCOMPARE(answers.size(), 2);
            if (f.at(1) == "Binding")
                QCOMPARE(int(twin->binding()), strToEnum<Zir::BusBinding>(f.at(2)));
        }
        QStringList got;
        for (const QString& row : expected) {
            const int id = row.section(' ', 0, 0).toInt();
            const E::Dali2PvdCouple* twin = line.twin(id);
            const int manager = twin->managerId();
            const QString binder = dali2Key(twin->binder());
            // The twin's own header must be the one the registry files under that manager and
            // binder. This catches a twin that changed its binder but was not moved, or the
            // reverse.
            QCOMPARE(twin->header(), line.header(binder, manager));
            got << QStringLiteral("%1 %2 %3 %4").arg(id).arg(twin->instanceIndex()).arg(twin->instancesNumber()).arg(binder);
            // All report the header's identity.
            QCOMPARE(twin->gtin(), twin->header()->gtin());
        }
        QCOMPARE(got, expected);
        QStringList counts;
        for (auto it = line.registry->bindingMap().constBegin(); it != line.registry->bindingMap().constEnd(); ++it)
            counts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value().size());
        QCOMPARE(counts.join(' '), headers);
    }

    // The index keeps the low 8 bits of the count; the binding units are the attributes' without
    // a change, and binder() reads the attributes at every call.
    void dali2BaseEdges()
    {
        RecordingNavoManager session;
        E::JointDali2Header::Headers map;
        E::JointDali2Header header(&session, map);
        // The index is a single byte while the count is wider. At a count of 256 the next instance
        // gets index 0, the low 8 bits of 256, and the count goes on to 257.
        header.resetInstancesNumber(256);
        const auto twin = makeDali2("DaliPushButton", session, dali2Binding("G4"));
        QCOMPARE(twin->binding(), Zir::BusBinding::Group);
        QCOMPARE(int(twin->bindingGroup()), 4);
        QCOMPARE(int(twin->bindingDevice()), 0);
        QCOMPARE(dali2Key(twin->binder()), QStringLiteral("G4"));
        // Set up before setHeader to show that attaching a header is not reported as a binding
        // change. If it were, the registry would react to its own work.
        QSignalSpy moves(twin.get(), &E::Dali2PvdCouple::bindingChanged);
        twin->setHeader(&header);
        QCOMPARE(int(twin->instanceIndex()), 0);
        QCOMPARE(int(header.instancesNumber()), 257);
        QCOMPARE(moves.count(), 0);
        // A reset is a move too: false, then true, with the binder written between.
        QStringList seen;
        connect(twin.get(), &E::Dali2PvdCouple::bindingChanged, this,
                [&](bool bound) { seen << QStringLiteral("%1 %2").arg(bound).arg(dali2Key(twin->binder())); });
        // The signal comes twice around the write: false while the binder still says G4, so the
        // old header can be found and left, then true with G6, so the new one can be found. No
        // registry listens here, so the twin stays on the hand-attached header until unsetHeader
        // below.
        ask(session, C::DaliPushButton_BindingGroup, R::Action::set, new R::AtomData<unsigned char>(6));
        QCOMPARE(seen, (QStringList{"0 G4", "1 G6"}));
        twin->unsetHeader();
        // Detaching gives back exactly the one that setHeader added, 257 to 256, and removes the
        // header's ids from under this twin, the identity text among them.
        QCOMPARE(int(header.instancesNumber()), 256);
        QVERIFY(!twin->header());
        QCOMPARE(session.variableManager().classIdReader({kId, C::DaliPushButton_Gtin}), nullptr);
    }

    // Without a header (no maker) nothing attaches, once logged; the device-level values are a
    // fresh header's and a detach does nothing.
    void dali2WithoutHeader()
    {
        // The capture is started before the registry is filled, because the warning is expected
        // while the first twin is appended. Two twins at two different binders must still give one
        // message.
        BelvoTest::MessageCapture capture;
        Dali2Line line(false);
        E::Dali2PvdCouple* a = line.add(3, "DaliLightSensor", "D3");
        E::Dali2PvdCouple* b = line.add(4, "DaliPresenceSensor", "D5");
        QVERIFY(a && b && !a->header() && !b->header());
        QCOMPARE(capture.texts(QtWarningMsg).filter("no JointDali2Header class").size(), 1);
        // The getters work without a header and return what a fresh one would, with a count of 0.
        // Code that reads these values, such as the scan, needs no test for a null header first.
        QCOMPARE(a->gtin(), QStringLiteral("0123456789ab"));
        QCOMPARE(a->serialOem(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(a->hardwareVersion(), QStringLiteral("1.0"));
        QCOMPARE(int(a->address()), 255);
        QCOMPARE(int(a->instancesNumber()), 0);
        QCOMPARE(a->groups().size(), 32);
        QCOMPARE(int(a->instanceIndex()), 0);
        // The value can be read in code but not from the line: the identity reader belongs to the
        // header, and without one there is no acknowledgement either.
        QCOMPARE(line.deliver(3, C::DaliLightSensor_Gtin, R::Action::get), QStringList{});
        a->unsetHeader();
        // A move still answers its own unit and attaches nothing.
        QCOMPARE(line.deliver(3, C::DaliLightSensor_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(5))
                     .size(),
                 2);
        QVERIFY(!a->header());
    }

    // Every unit of the three kinds, fresh, from the layout rows: an acknowledgement 300 ms and
    // the value 1200 ms after the item's arrival.
    void dali2FreshAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("value");
        // The function number goes into the row's name and the class id is worked out later from
        // the built twin, so one table serves both families and checks that they use the same
        // numbers.
        const auto rows = [](const char* type, std::initializer_list<std::pair<int, const char*>> values) {
            for (const auto& [function, value] : values)
                QTest::addRow("%s %d", type, function) << QString(type) << function << QString(value);
        };
        namespace D2 = L::Dali2Function;
        // What the three kinds share, with their kind's defaults.
        for (const char* type : {"DaliPushButton", "DaliLightSensor", "KestraDaliLightSensor", "DaliPresenceSensor",
                                 "KestraDaliPresenceSensor"}) {
            // Binding, group and device match the "D5" that the case binds with: kind Device,
            // device 5 and a group that was never set at 0. A change of that binding has to be
            // made in both places.
            rows(type, {{D2::Discovery, R"({"value":false})"},
                        {D2::Group0, R"({"value":255})"},
                        {D2::Group1, R"({"value":255})"},
                        {D2::Group2, R"({"value":255})"},
                        {D2::On, R"({"value":false})"},
                        {D2::RawEvent, R"({"value":0})"},
                        {D2::EventScheme, R"({"value":"esIndexAndType"})"},
                        {D2::InstanceIndex, R"({"value":0})"},
                        {D2::FeatureTypes, R"({"value":[32]})"},
                        {D2::Binding, R"({"value":"Device"})"},
                        {D2::BindingGroup, R"({"value":0})"},
                        {D2::BindingDevice, R"({"value":5})"}});
        }
        // The kinds differ in resolution, event priority and instance type besides their own
        // settings, so these stand here and not among the shared rows.
        rows("DaliPushButton", {{D2::Resolution, R"({"value":1})"},
                                {D2::EventPriority, R"({"value":3})"},
                                {D2::InstanceType, R"({"value":1})"},
                                {D2::EventFilter, R"({"value":["shortPressEvents","longPressStartEvents","longPressRepeatEvents","longPressStopEvents","buttonStuckFreeEvents"]})"},
                                {D2::ShortTime, R"({"value":25})"},
                                {D2::ShortTimeMin, R"({"value":16})"},
                                {D2::DoubleTime, R"({"value":0})"},
                                {D2::DoubleTimeMin, R"({"value":16})"},
                                {D2::RepeatTime, R"({"value":8})"},
                                {D2::StuckTime, R"({"value":20})"},
                                {D2::Current, R"({"value":"ButtonReleased"})"}});
        for (const char* type : {"DaliLightSensor", "KestraDaliLightSensor"})
            rows(type, {{D2::Resolution, R"({"value":10})"},
                        {D2::EventPriority, R"({"value":4})"},
                        {D2::InstanceType, R"({"value":4})"},
                        {D2::EventFilter, R"({"value":["illuminanceLevelEvents"]})"},
                        {D2::DeadTime, R"({"value":30})"},
                        {D2::ReportTime, R"({"value":30})"},
                        {D2::Hysteresis, R"({"value":5})"},
                        {D2::HysteresisMin, R"({"value":10})"},
                        {D2::Current, R"({"value":0})"}});
        for (const char* type : {"DaliPresenceSensor", "KestraDaliPresenceSensor"})
            rows(type, {{D2::Resolution, R"({"value":2})"},
                        {D2::EventPriority, R"({"value":4})"},
                        {D2::InstanceType, R"({"value":3})"},
                        {D2::EventFilter, R"({"value":["occupiedEvents","vacantEvents"]})"},
                        {D2::DeadTime, R"({"value":2})"},
                        {D2::ReportTime, R"({"value":20})"},
                        {D2::HoldTime, R"({"value":90})"},
                        {D2::Current, R"({"value":false})"}});
    }
    void dali2FreshAnswers()
    {
        QFETCH(QString, type);
        QFETCH(int, function);
        QFETCH(QString, value);
        RecordingNavoManager session;
        // No header is attached, so the functions asked for are those the instance answers itself.
        // The header's defaults are covered by dali2HeaderFresh.
        const auto twin = makeDali2(type, session, dali2Binding("D5"));
        const int cls = dali2Cls(twin.get(), function);
        QCOMPARE(ask(session, cls, R::Action::get), getAnswer(cls, value));
    }

    void dali2Registration_data()
    {
        // The last column counts the ids an instance registers by itself. The ten of a header come
        // on top once it is attached, so a light sensor has 21 alone and 31 with a header.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("self");
        QTest::addColumn<int>("own");
        QTest::newRow("54") << "DaliPushButton" << 32090800 << 23;
        QTest::newRow("52") << "DaliLightSensor" << 32090600 << 21;
        QTest::newRow("70") << "KestraDaliLightSensor" << 31090600 << 21;
        QTest::newRow("53") << "DaliPresenceSensor" << 32090700 << 20;
        QTest::newRow("71") << "KestraDaliPresenceSensor" << 31090700 << 20;
    }
    // Registered from birth under the lock with the family's ids; the header's ten under the
    // instance's ids while attached (hardware before firmware version in the multicast lists);
    // references count, the last release leaves the header's registrations; another family's
    // ids reach nothing; the binding is what a new client learns.
    void dali2Registration()
    {
        QFETCH(QString, type);
        QFETCH(int, self);
        QFETCH(int, own);
        RecordingNavoManager session;
        std::unique_ptr<E::Dali2PvdCouple> twin;
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(),
                                                [&] { twin = makeDali2(type, session, dali2Binding("D7")); }));
        QCOMPARE(int(twin->self()), self);
        QCOMPARE(twin->refCount(), 1);
        QCOMPARE(registeredIds(session, self, self + 100).size(), own);
        E::JointDali2Header::Headers map;
        E::JointDali2Header header(&session, map);
        // Attaching is done by hand because no registry is involved. It puts the header's ten
        // units under this twin's id and class ids; the reader found for each such id is the
        // header's unit itself and not a copy.
        twin->setHeader(&header);
        const QVector<int> withHeader = registeredIds(session, self, self + 100);
        QCOMPARE(withHeader.size(), own + 10);
        QVector<int> order;
        // With one instance attached each list has a single entry, and the function is its class
        // id less the family base. For a push button 32090841 - 32090800 gives 41, the first in
        // the expected order. Tests that pick a unit by position, such as number 7 for the
        // operation mode, depend on this order.
        for (R::LbkFUnitBase* unit : header.units()) {
            QCOMPARE(unit->multicast().size(), 1);
            QCOMPARE(unit->multicast().first().id, kId);
            QVERIFY(withHeader.contains(unit->multicast().first().cls));
            QCOMPARE(session.variableManager().classIdReader({kId, unit->multicast().first().cls}),
                     static_cast<R::JIItemReader*>(unit));
            order << unit->multicast().first().cls - self;
        }
        QCOMPARE(order, (QVector<int>{41, 43, 42, 44, 46, 45, 21, 22, 23, 47}));

        // The same function in the other family: 32090600 turns into 31000000 + 90600 plus the
        // function number. The twin must answer under its own family alone, although both use the
        // same class.
        const int foreign = (self / 1000000 == 32 ? 31000000 : 32000000) + self % 1000000 + L::Dali2Function::Discovery;
        QCOMPARE(ask(session, foreign, R::Action::get), QStringList{});

        QCOMPARE(twin->addRef(), 2);
        QCOMPARE(twin->release(), 1);
        QCOMPARE(registeredIds(session, self, self + 100), withHeader);
        QCOMPARE(twin->release(), 0);
        // The last release removes the instance's own ids and leaves ten, those of the header.
        // Attachment and reference count are independent, so whoever drops a twin also has to
        // detach it.
        QCOMPARE(registeredIds(session, self, self + 100).size(), 10);
        QCOMPARE(twin->addRef(), 1);
        twin->unsetHeader();
        QCOMPARE(registeredIds(session, self, self + 100).size(), own);
        QVERIFY(header.units().at(0)->multicast().isEmpty());

        QStringList items;
        const auto initial = twin->initialRozodu();
        for (const R::SynItem* item : initial)
            items << QStringLiteral("%1 %2").arg(item->get_address()->cls() - self).arg(json(item->get_data()));
        qDeleteAll(initial);
        // Functions 11 and 12 are the kind and the device. The header's values are not among the
        // initial items, so a new client has to ask for them.
        QCOMPARE(items, (QStringList{R"(11 {"value":"Device"})", R"(12 {"value":7})"}));
        const auto broadcast = makeDali2(type, session, dali2Binding("B"));
        const auto one = broadcast->initialRozodu();
        QCOMPARE(one.size(), 1);
        qDeleteAll(one);
    }

    // A type the kind does not simulate: no ids, nothing registered, also under a header; a
    // record without attributes binds by broadcast.
    void dali2ForeignTypeAndNoAttributes()
    {
        RecordingNavoManager session;
        E::JointDali2Header::Headers map;
        E::JointDali2Header header(&session, map);
        for (const QString type : {"DaliLightSensor", "DaliPresenceSensor", "DaliPushButton"}) {
            // A record of a type none of the three classes simulates is given to each in turn,
            // which makeDali2 could do for the push button only.
            const auto rec = providerRecord("DaliDimmer", {});
            std::unique_ptr<E::Dali2PvdCouple> twin;
            if (type == "DaliLightSensor")
                twin = std::make_unique<E::JointDali2LSCouple>(rec.get(), &session);
            else if (type == "DaliPresenceSensor")
                twin = std::make_unique<E::JointDali2PSCouple>(rec.get(), &session);
            else
                twin = std::make_unique<E::JointDali2BtnCouple>(rec.get(), &session);
            // Attaching must do no harm to such a twin: it gets no class ids, so the header has
            // nothing to register and its lists stay empty. The detach below keeps the header
            // usable for the next round.
            twin->setHeader(&header);
            QCOMPARE(twin->self(), C::Unknown);
            QCOMPARE(registeredIds(session, 31000000, 33000000), QVector<int>{});
            QVERIFY(header.units().at(0)->multicast().isEmpty());
            QVERIFY(twin->initialRozodu().isEmpty());
            twin->unsetHeader();

            const auto bare = makeDali2(type, session);
            QCOMPARE(bare->binding(), Zir::BusBinding::Broadcast);
            QCOMPARE(int(bare->bindingGroup()), 0);
            QCOMPARE(int(bare->bindingDevice()), 0);
            QCOMPARE(dali2Key(bare->binder()), QStringLiteral("B"));
            QCOMPARE(int(bare->binder().address()), 255);
        }
    }

    // Values stay where a client set them; a reset keeps them and answers; an instance unit
    // answers the asker only.
    void dali2SetsAndResets()
    {
        RecordingNavoManager session;
        auto button = makeDali2("DaliPushButton", session);
        QCOMPARE(ask(session, C::DaliPushButton_LastEvent, R::Action::set, R::createEnum(R::PBEvent::ShortPress, QString())),
                 getAnswer(C::DaliPushButton_LastEvent, R"({"value":"ShortPress"})"));
        QCOMPARE(dynamic_cast<R::JILbkDali2PushButton*>(button.get())->lastEvent(), R::PBEvent::ShortPress);
        // One twin at a time is kept here. Each of the three is released before the next is built
        // under the same id.
        button.reset();
        auto light = makeDali2("DaliLightSensor", session);
        ask(session, C::DaliLightSensor_CurrentLuminosity, R::Action::set, new R::AtomData<unsigned short>(500));
        QCOMPARE(dynamic_cast<R::JILbkDali2LightSensor*>(light.get())->curLuminosity(), 500);
        // A number, a setting and a set of flags stand for the different kinds of unit. A reset of
        // each gives one acknowledgement and one state, and the 500 set before is still there
        // afterwards.
        for (int cls : {int(C::DaliLightSensor_CurrentLuminosity), int(C::DaliLightSensor_DeadTime),
                        int(C::DaliLightSensor_EventFilter)})
            QCOMPARE(ask(session, cls, R::Action::reset).size(), 2);
        QCOMPARE(ask(session, C::DaliLightSensor_CurrentLuminosity, R::Action::get),
                 getAnswer(C::DaliLightSensor_CurrentLuminosity, R"({"value":500})"));
        light.reset();
        auto presence = makeDali2("KestraDaliPresenceSensor", session);
        ask(session, C::KestraDaliPresenceSensor_CurrentPresence, R::Action::set, new R::AtomData<bool>(true));
        QCOMPARE(ask(session, C::KestraDaliPresenceSensor_CurrentPresence, R::Action::reset),
                 getAnswer(C::KestraDaliPresenceSensor_CurrentPresence, R"({"value":true})"));
        QVERIFY(dynamic_cast<R::JILbkDali2PresenceSensor*>(presence.get())->curPresence());
    }

    // A move inside the dispatch of its own binding item: the old header's and the new one's
    // functions are answered by the right header at once after.
    void dali2RebindInsideDispatch()
    {
        Dali2Line line;
        // At D3 are 3 and 6, at D5 is 4 with an operation mode of 9. The two headers thus hold
        // different modes, 0 and 9, and the answer shows which one was reached.
        line.add(3, "DaliLightSensor", "D3");
        line.add(6, "DaliPresenceSensor", "D3");
        line.add(4, "DaliPushButton", "D5");
        line.deliver(4, C::DaliPushButton_OperationMode, R::Action::set, new R::AtomData<unsigned char>(9));
        // The reader lists are changed while the item that causes the change is still being
        // handled. The two gets after it check that neither header has kept or lost an entry
        // through that.
        line.deliver(3, C::DaliLightSensor_BindingDevice, R::Action::set, new R::AtomData<unsigned char>(5));
        QCOMPARE(line.deliver(6, C::DaliPresenceSensor_OperationMode, R::Action::get),
                 (QStringList{"ack 6/32090722", R"(6/32090722 {"value":0})"}));
        // Instance 4 was at this header before 3 arrived, so its state comes first even though 3
        // asked. At the old header 6 is alone and gets a single state with 0.
        QCOMPARE(line.deliver(3, C::DaliLightSensor_OperationMode, R::Action::get),
                 (QStringList{"ack 3/32090622", R"(4/32090822 {"value":9})", R"(3/32090622 {"value":9})"}));
    }

    // Unloading with attached instances takes every registration with it, the header's too.
    void dali2UnloadAttached()
    {
        // On the heap so that the line can be used in steps: the registry is taken down alone
        // while the session stays to be asked. Both kinds of id are checked, the header's and the
        // instance's own.
        auto line = std::make_unique<Dali2Line>();
        line->add(3, "DaliLightSensor", "D3");
        line->add(4, "DaliPushButton", "D3");
        QVERIFY(line->session.variableManager().classIdReader({3, C::DaliLightSensor_Gtin}));
        line->registry.reset();
        QVERIFY(!line->session.variableManager().classIdReader({3, C::DaliLightSensor_Gtin}));
        QVERIFY(!line->session.variableManager().classIdReader({4, C::DaliPushButton_InstancesNumber}));
        QVERIFY(!line->session.variableManager().classIdReader({3, C::DaliLightSensor_DeadTime}));
    }

    // The scan merges the sensor instances at one address into one device, numbered on; a push
    // button there adds no instance record but counts in the header and in the final stamp.
    void dali2Scan()
    {
        Dali2Line line;
        // Three instances share D4, with the push button in the middle. It gives no instance
        // record, so the sensors around it must be numbered 0 and 1 without a gap.
        line.add(3, "DaliLightSensor", "D4");
        line.add(5, "DaliPushButton", "D4");
        line.add(6, "DaliLightSensor", "D4");
        line.add(7, "DaliPresenceSensor", "D9");
        QVector<int> ids;
        const auto rec = managerRecord("Dali");
        // The manager is added after its providers. The scan then has to find all four, which the
        // closing stamp confirms.
        line.registry->append(rec.get(), ids);
        const int cls = C::Dali_Bus;
        line.session.clear();
        const QDateTime sent = QDateTime::currentDateTimeUtc();
        LightTest::deliverItem(line.session, kManager, C::Enum(cls), R::Action::run, runRequest(0));
        QStringList found;
        qint64 last = 0;
        for (const auto* item : line.session.synItems()) {
            if (const auto* f = dynamic_cast<const R::BusFoundEventData*>(item->get_data())) {
                QStringList indexes;
                for (const auto& i : f->get_value().value("instances").toArray())
                    indexes << QString::number(i.toObject().value("index").toInt());
                found << QStringLiteral("@%1 n%2 [%3]")
                             .arg(f->get_value().value("address").toInt())
                             .arg(f->get_value().value("instancesNumber").toInt())
                             .arg(indexes.join(','));
            }
            // Taken from each item in turn, whatever its kind, so after the loop it is the stamp
            // of the last one sent, the final progress.
            last = sent.msecsTo(item->timestamp());
        }
        // The number after n is the header's count and the list holds the instances written out.
        // At 4 these are three against two, because the push button is counted but not described.
        QCOMPARE(found, (QStringList{"@4 n3 [0,1]", "@9 n1 [0]"}));
        // Four providers give 300 + 200 * 4 = 1100 ms; without the button it would be 900. The
        // check is a lower limit because the time the delivery took is added on top.
        QVERIFY2(last >= 300 + 200 * 4, qPrintable(QString::number(last)));
    }
};

// The class has Q_OBJECT and is defined in a source file, so the meta-object code generated for it
// has to be included below, after the class is complete. Without that include its slots would not
// be found and the program would not link.
BELVO_TEST_MAIN(TstHardwareTwins)
#include "tst_hardwaretwins.moc"
