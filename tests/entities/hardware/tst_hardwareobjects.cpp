// The hardware tiers on the recording session manager: what the shells give every server,
// manager and provider (their own attributes, kind, name, count, topics), the application
// servers and their twins, the DALI bus managers and the server mediator.
#include "entities/lighting/LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "app/values/SopraInfo.h"
#include "entities/core/tiers/ManagerCouple.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/core/tiers/ServerCouple.h"
#include "entities/core/tiers/ServerObject.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/SopraMediator.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/live/FerroObject.h"
#include "entities/hardware/live/JointDali2BtnObject.h"
#include "entities/hardware/live/JointDali2LSObject.h"
#include "entities/hardware/live/JointDali2PSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "entities/hardware/live/JointDaliExtensions.h"
#include "entities/hardware/live/KestraDaliCLObject.h"
#include "entities/hardware/live/KestraDaliCPObject.h"
#include "entities/hardware/live/KestraDaliObject.h"
#include "entities/hardware/live/SopraObject.h"
#include "entities/hardware/live/VintraDmRlObject.h"
#include "entities/hardware/live/VintraCLObject.h"
#include "entities/hardware/live/VintraCPObject.h"
#include "entities/hardware/live/VintraObject.h"
#include "entities/hardware/simulated/FerroCouple.h"
#include "entities/hardware/simulated/SopraCouple.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Root.h"
#include "model/Server.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"
#include "model/attributes/KestraIOChannelAttributes.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/ScanResult.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "packets/dali/DaliCopyHelpers.h"
#include "packets/dali/DaliDesc.h"
#include "packets/dali/KestraDaliInfo.h"
#include "packets/dali/VintraInfo.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/NValData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
using C = R::ClassId;
using BelvoTest::RecordingNavoManager;
namespace L = Vesk::Orvel::Logic::Entities::HardwareLayout;

namespace {

// The expected topic strings in topics_data, daliManagers_data and vintraGear_data spell this
// project id out as the literal 12. Changing the constant alone therefore makes those rows fail;
// the literals have to change with it.
constexpr int kProject = 12;

// An empty name and an empty attributes object are both left out of the record instead of being
// written as empty members. Tests pass {} to mean "no attributes", and attributesMissing and the
// "no attributes" rows rely on the entity then giving a null attributes pointer. The key is
// random, so two records with the same id still differ in their key.
QJsonObject hardwareRecord(int id, const QString& type, const QJsonObject& attributes, const QString& name = {})
{
    QJsonObject o{{"id", id}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"type", type}};
    // Without this member the entity falls back to a name made from its id: identityAndCount
    // expects "Id:42" for the unnamed provider 42 and "Relay 1" for the named one.
    if (!name.isEmpty())
        o.insert("name", name);
    // An empty object must not be inserted here. An entity built from a record with present but
    // empty attributes is a different case from one without attributes, and the callers that pass
    // nothing mean the second.
    if (!attributes.isEmpty())
        o.insert("attributes", attributes);
    return o;
}

// The caller owns the returned record and has to keep it only as long as it reads the record
// itself, because the entities work on their own copy. The default type is the server kind with a
// properties channel; tests that want the plain counting kind pass "Ferro".
std::unique_ptr<Zir::Server> serverRecord(int id, const QString& type = "Sopra", const QJsonObject& attributes = {})
{
    auto r = std::make_unique<Zir::Server>();
    r->fill(hardwareRecord(id, type, attributes));
    return r;
}

// The parent server is given by number only. The entity reports that number as serverId(), but it
// gets no parent object from it: tests that need the ancestors in a topic must call setZirParent
// themselves or let the registry link them.
std::unique_ptr<Zir::Manager> managerRecord(int id, int server, const QString& type = "Dali",
                                            const QJsonObject& attributes = {})
{
    auto r = std::make_unique<Zir::Manager>();
    QJsonObject o = hardwareRecord(id, type, attributes);
    // The server number has to be in the object before fill() reads it, which is why this function
    // builds the JSON first and fills the record last.
    o.insert("serverID", server);
    r->fill(o);
    return r;
}

// Same pattern as managerRecord, one tier lower, with the manager's number as the link. The
// optional name comes last because hardly a test needs it; leaving it empty drops the member, as
// hardwareRecord describes.
std::unique_ptr<Zir::Provider> providerRecord(int id, int manager, const QString& type = "KestraRelaySingle",
                                              const QJsonObject& attributes = {}, const QString& name = {})
{
    auto r = std::make_unique<Zir::Provider>();
    QJsonObject o = hardwareRecord(id, type, attributes, name);
    o.insert("managerID", manager);
    r->fill(o);
    return r;
}

// Test classes on each template, of a family the case picks.
template<class Base>
class Probe : public Base
{
public:
    using Base::Base;
    // The answer comes from a plain member, so a test can turn a finished probe into another class
    // id. The member is initialised after the Base constructor has run, so the id counts only from
    // then on; Tree sets it straight after creating the provider and before a topic is built.
    R::ClassId::Enum self() const override { return family; }
    R::ClassId::Enum family = C::Hardware;
};

// The simulated provider template needs an initialRozodu() of its own. This one returns an empty
// list, so the twin in attributesDetach brings no initial items and the test sees nothing but its
// attributes.
template<class Base>
class TwinProbe : public Probe<Base>
{
public:
    using Probe<Base>::Probe;
    QVector<R::SynItem*> initialRozodu() override { return {}; }
};

using ServerProbe = Probe<E::ServerObject>;
using ManagerProbe = Probe<E::ManagerObject>;
using ProviderProbe = Probe<E::ProviderObject>;

// The three tiers of one server: every entity's copy of its record is its own, so the records
// need not outlive them.
struct Tree
{
    E::ServerShell::Managers noManagers;
    E::ManagerShell::Providers noProviders;
    QSharedPointer<E::ServerObject> server;
    QSharedPointer<E::ManagerObject> manager;
    // Kept as the probe type and not as the shell, because the constructor has to set its family
    // and topics() passes a different one per row.
    QSharedPointer<ProviderProbe> provider;

    // The manager of the given class (a probe of that family for any other class name).
    Tree(int serverId, int managerId, const QString& managerClass, int providerId, C::Enum providerFamily,
         Synchronizer::INavoManager* session = nullptr)
    {
        // The tiers are built from the bottom up, since a manager takes its providers and a server
        // takes its managers in the constructor. The parent links can be set only afterwards, when
        // the upper object exists. The three records are locals that end with this constructor.
        const auto p = providerRecord(providerId, managerId);
        provider = QSharedPointer<ProviderProbe>::create(p.get(), session);
        provider->family = providerFamily;
        E::ManagerShell::Providers providers{provider};
        // chopped(6) cuts the word "Object" from the class name to get the record type:
        // "DaliObject" gives "Dali", "KestraDaliObject" gives "KestraDali" and "UbroObject" gives
        // "Ubro". A class name with another ending would give a wrong type here.
        const auto m = managerRecord(managerId, serverId, managerClass.chopped(6));
        manager = makeManager(managerClass, m.get(), providers, session);
        provider->setZirParent(manager);
        E::ServerShell::Managers managers{manager};
        // The server is the Ferro kind in every tree, whatever the manager is. That is why the
        // topics of managers and providers read "AppServer/3"; the Sopra form of a server topic
        // needs a server built outside the tree, as topics() does.
        const auto s = serverRecord(serverId, "Ferro");
        server = QSharedPointer<E::FerroObject>::create(s.get(), managers, session);
        manager->setZirParent(server);
    }
    // The registry cuts the parent/child ring the same way.
    ~Tree()
    {
        // Children are held by the lists given to their parents and hold their parents in turn, so
        // the pointers alone would keep the three objects alive. Clearing both links lets them go
        // with the tree, which destroyedWhileReferenced counts on when it looks for left-over
        // readers after its inner scope.
        provider->setZirParent({});
        manager->setZirParent({});
    }

    // DaliLine uses this factory as well, without the other two tiers. The manager comes back
    // without a parent; a caller that needs one sets it. A class name that is not among the three
    // gives a probe and no error, so a misspelt name shows up later as a manager without a bus.
    static QSharedPointer<E::ManagerObject> makeManager(const QString& cls, const Zir::Manager* record,
                                                       E::ManagerShell::Providers& providers, Synchronizer::INavoManager* session)
    {
        if (cls == "DaliObject")
            return QSharedPointer<E::DaliObject>::create(record, providers, session);
        if (cls == "VintraObject")
            return QSharedPointer<E::VintraObject>::create(record, providers, session);
        if (cls == "KestraDaliObject")
            return QSharedPointer<E::KestraDaliObject>::create(record, providers, session);
        auto probe = QSharedPointer<ManagerProbe>::create(record, providers, session);
        // The fallback has one fixed family, whatever name was asked for. The "UbroObject" rows of
        // topics_data depend on it for the "Ubro/4" part of their topics, and daliMediatorLifetime
        // uses it as a manager without a DALI bus.
        probe->family = C::Ubro;
        return probe;
    }
};

// The reader registered for (entity, class id), null when none.
R::JIItemReader* readerOf(RecordingNavoManager& session, int id, int cls)
{
    // The key is the pair of entity id and class id, so two entities with the same id compete for
    // one entry; gearKeepsAnotherGearsKeys tests that case. The result is compared with the
    // channel's own reader pointer, which proves who is registered and not merely that somebody
    // is.
    return session.variableManager().classIdReader({id, cls});
}

// The answers the twin sent since the last clear: action and text of each state item, "ack" for
// an acknowledgement.
QStringList answers(const RecordingNavoManager& session)
{
    // Acknowledgements and state items are recorded in two lists and are joined here one list
    // after the other. The result {"ack", "state:"} therefore says that one of each was sent, not
    // that the acknowledgement left first.
    QStringList out;
    // A null entry becomes an empty string, so it makes the comparison fail instead of passing for
    // an acknowledgement.
    for (const auto* ack : session.ackItems())
        out << (ack ? QStringLiteral("ack") : QString());
    for (const auto* item : session.synItems()) {
        const auto* text = dynamic_cast<const R::AtomData<QString>*>(item->get_data());
        out << QStringLiteral("state:%1").arg(text ? text->value() : QStringLiteral("<none>"));
    }
    return out;
}

// The family's classes with the core's mediators, as the composition point adds both.
const E::EntityFactory& hardwareFactory()
{
    // Built once at the first call and kept until the process ends. Initialising a local static is
    // thread-safe in C++, which matters because combiSensorsOnLoaderThread asks for the factory
    // from a second thread.
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        // The registration functions fill a live and a simulated factory in one go. These tests
        // need the live side, so the simulated one is a local that is dropped when the lambda
        // returns.
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(*live, simulated);
        E::registerHardwareEntities(*live, simulated);
        return live;
    }();
    return *made;
}

// A project of the records given, by the archive member that carries them.
QSharedDataPointer<Zir::Root> project(const QJsonArray& servers, const QJsonArray& managers)
{
    // Servers and managers are loaded separately, each wrapped in a JSON object under its archive
    // name and tagged with its entity type. Providers are left out, so the registry tests built on
    // this see managers without children.
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(QJsonDocument(QJsonObject{{"servers", servers}}).toJson(), Zir::EntityType::Server);
    root->loadEntity(QJsonDocument(QJsonObject{{"managers", managers}}).toJson(), Zir::EntityType::Manager);
    return root;
}

// A server information as a discovery answer gives it, with the version given.
QByteArray serverInformation(const QString& vdp)
{
    // Only the version varies between calls; the other members are there so that the reader finds
    // what it looks for. mediatorLacksAField takes one of them away on purpose and expects the
    // reader's message about it.
    const QJsonObject info{
        {"vdp", vdp},
        {"server", QJsonObject{{"date", "2026-01-02T03:04:05Z"}, {"build", 7}, {"version", "3.1"},
                               {"listen", QJsonArray{QJsonObject{{"address", "127.0.0.1"}, {"port", 4567},
                                                                 {"service", "navo3"}, {"protocol", "tcp"}}}}}},
        {"project", QJsonObject{{"id", 1}, {"name", "P"}, {"title", "T"}, {"version", 2}}},
        {"hardware", QJsonObject{{"interfaces", QJsonArray{QJsonObject{{"ip", "127.0.0.1"}}}}}}};
    // Compact output puts no space after a colon. The "repeated key" row of mediatorReads_data
    // searches for the exact bytes "vdp":"1.0" to insert a second version, and with indented
    // output that replacement would find nothing and the row would test an ordinary text.
    return QJsonDocument(info).toJson(QJsonDocument::Compact);
}

// Control gear. Every channel of a gear with the key its class id's name ends in.
struct GearUnit
{
    // The key is the part of the class id's name after the type, so "MaxLevelRaw" stands for
    // DaliDimmer_MaxLevelRaw on a dimmer. The extension lists are an exception: there the key
    // holds the whole name.
    QByteArray key;
    // Channel and reader are two views of one object. The QObject view serves parent and thread
    // checks, the reader view gives the class id and is what the session's registry hands back.
    // Both are borrowed from the entity and end with it.
    QObject* channel;
    R::JIItemReader* reader;
};

template<class U>
GearUnit gearUnit(const char* key, U* unit)
{
    // The compiler converts the one pointer to both base types here, where the concrete type is
    // still known. With several base classes the two addresses may differ, so neither view can be
    // had from the other by a plain reinterpretation.
    return {key, unit, unit};
}

// The list holds the 22 channels that each control gear has, extension excluded. Its order is for
// reading and is not the order of registration; gearRegistrationOrder checks that one against its
// own list.
QVector<GearUnit> gearUnits(E::JointDaliDmRlObject& g)
{
    return {gearUnit("Types", g.types()), gearUnit("Discovery", g.discovery()),
            gearUnit("CurrentLevelRaw", g.curLevelRaw()), gearUnit("PhysicalMinLevelRaw", g.phMinLevelRaw()),
            gearUnit("MinLevelRaw", g.minLevelRaw()), gearUnit("MaxLevelRaw", g.maxLevelRaw()),
            gearUnit("PowerOnLevelRaw", g.powerOnLevelRaw()), gearUnit("SystemFailureLevelRaw", g.sysFailLevelRaw()),
            gearUnit("SceneLevelsRaw", g.sceneLevelsRaw()), gearUnit("Groups", g.groups()),
            gearUnit("FadeTime", g.fadeTime()), gearUnit("FadeRate", g.fadeRate()),
            gearUnit("DimmingCurve", g.dimmingCurve()), gearUnit("Gtin", g.gtin()), gearUnit("Serial", g.serial()),
            gearUnit("GtinOem", g.gtinOem()), gearUnit("SerialOem", g.serialOem()),
            gearUnit("FirmwareVersion", g.firmwareVersion()), gearUnit("HardwareVersion", g.hardwareVersion()),
            gearUnit("Binding", g.binding()), gearUnit("BindingDevice", g.bindingDevice()),
            gearUnit("BindingGroup", g.bindingGroup())};
}

// The channels of the gear's extension, with the full name of the class id each should carry.
QVector<GearUnit> extensionUnits(E::JointDaliDmRlObject& g, const QByteArray& device)
{
    // The extension is found by asking for each kind in turn, and each branch assigns the list
    // instead of appending to it. That fits a gear with at most one extension, which gearChannels
    // verifies; a gear without one gives an empty list.
    QVector<GearUnit> out;
    if (auto* el = g.elInterface())
        out = {gearUnit("DaliEmergency_ChargeLevelRaw", el->chargeLevelRaw()),
               gearUnit("DaliEmergency_EmergencyMode", el->emergencyMode()),
               gearUnit("DaliEmergency_EmergencyLevelRaw", el->emergencyLevelRaw()),
               gearUnit("DaliEmergency_EmergencyMinLevelRaw", el->emergencyMinLevelRaw()),
               gearUnit("DaliEmergency_EmergencyMaxLevelRaw", el->emergencyMaxLevelRaw()),
               gearUnit("DaliEmergency_DaysBetweenFunctionTest", el->daysBetweenFunctionTest()),
               gearUnit("DaliEmergency_WeeksBetweenDurationTest", el->weeksBetweenDurationTest()),
               gearUnit("DaliEmergency_EmergencyStatus", el->emergencyStatus()),
               gearUnit("DaliEmergency_HardwiredSettings", el->hardwiredSettings()),
               gearUnit("DaliEmergency_FailureStatus", el->failureStatus()),
               gearUnit("DaliEmergency_DurationTestResult", el->durationTestResult()),
               gearUnit("DaliEmergency_RatedDuration", el->ratedDuration()),
               gearUnit("DaliEmergency_UntilNextFunctionTest", el->untilNextFunctionTest()),
               gearUnit("DaliEmergency_UntilNextDurationTest", el->untilNextDurationTest())};
    // Tunable white exists in both DALI families with different class ids, so the key is put
    // together from the device name: "KestraDaliTunableWhite_Warmest" or
    // "DaliTunableWhite_Warmest". The other two extensions have one numbering each and can use
    // fixed names.
    if (auto* tw = g.twInterface())
        out = {GearUnit{device + "_Temperature", tw->temperature(), tw->temperature()},
               GearUnit{device + "_Warmest", tw->warmest(), tw->warmest()},
               GearUnit{device + "_Coolest", tw->coolest(), tw->coolest()}};
    if (auto* rgbwaf = g.rgbwafInterface())
        out = {gearUnit("DaliRgbwaf_ChannelsCount", rgbwaf->channelsCount())};
    return out;
}

QByteArray classIdName(int cls)
{
    // Tests compare names instead of numbers wherever they can, so a failure shows which channel
    // is wrong. An id without a name in the enumeration gives an empty array, which then differs
    // from any "type_key" text expected.
    return QMetaEnum::fromType<C::Enum>().valueToKey(cls);
}

// Every class id the gear and its extension should be read at.
QVector<int> gearIds(E::JointDaliDmRlObject& g)
{
    // The extension's ids are looked up by the name of the gear's own class id, so the function
    // needs no type from the caller.
    QVector<int> out;
    for (const GearUnit& u : gearUnits(g) + extensionUnits(g, classIdName(g.self())))
        out.append(u.reader->clsId());
    // Sorting frees the list from the order in which gearUnits happens to name the channels.
    // registeredOf keeps the order of the list it is given, so its result can be compared with
    // this list directly.
    std::sort(out.begin(), out.end());
    return out;
}

// Of the given class ids, those that have a reader for the entity.
QVector<int> registeredOf(RecordingNavoManager& session, int id, const QVector<int>& ids)
{
    // Equality of the result with the input means that each id asked about has a reader, and an
    // empty result means that none has. Input order is kept, so a test may pass ids in
    // registration order and compare without sorting. Readers under ids that were not asked about
    // go unnoticed.
    QVector<int> out;
    for (int cls : ids)
        if (readerOf(session, id, cls))
            out.append(cls);
    return out;
}

std::unique_ptr<E::JointDaliDmRlObject> makeGear(int id, const QString& type, RecordingNavoManager* session,
                                                 const QJsonObject& attributes = {})
{
    // The record dies when this function returns, which is fine because the gear keeps its own
    // copy. Tests that want to compare the project's record afterwards, such as
    // gearBindingWriteBack, build the gear themselves and hold on to the record. No parent is set,
    // so topics contain no manager part.
    const auto rec = providerRecord(id, 1, type, attributes);
    return std::make_unique<E::JointDaliDmRlObject>(rec.get(), session);
}

// Shared by the control gear and the DALI-2 tests. Device number 5 also appears in the scan texts,
// so a provider with these attributes matches a scanned device whose address is 5.
const QJsonObject deviceAt5{{"binding", "Device"}, {"device", 5}};

int addRefLocked(RecordingNavoManager& session, E::IEntity& entity)
{
    // The session's mutex is the entity lock that twinsReferenceUnderLock tests. The locker is
    // declared before the call and released after the return value has been formed, so the count
    // returned belongs to the same locked section as the registration.
    QMutexLocker lock(&session.mutex());
    return entity.addRef();
}

int releaseLocked(RecordingNavoManager& session, E::IEntity& entity)
{
    // The counterpart of addRefLocked. The last release unsubscribes and removes the readers, and
    // the whole of that runs inside this one locked section. The result is the count that is left,
    // 0 after the last.
    QMutexLocker lock(&session.mutex());
    return entity.release();
}

// A writer of a gear and how to see its value arrived.
struct WriterCase
{
    // One row of the table behind gearWriters. The functions take the gear as argument and capture
    // nothing, so one static table serves a new gear in each run.
    const char* name;
    std::function<void(E::JointDaliDmRlObject&)> write;
    std::function<IStoredChannel*(E::JointDaliDmRlObject&)> channel;
    // Points into the channel of the gear passed in. It gives the untyped state (valid, pending,
    // time stamp), while holds() looks at the typed value; a writer has to satisfy both.
    std::function<const IStoredValueWeak*(E::JointDaliDmRlObject&)> stored;
    // Some expected values could equal a default, so this check alone does not prove a write.
    // gearWriters therefore also asks whether the stored value is valid.
    std::function<bool(E::JointDaliDmRlObject&)> holds;
};

// This must stay one named constant. The "groups" cases write it and then compare the address of
// the stored data with the address of this vector's data, which a temporary with equal contents
// could not satisfy.
const QVector<R::IdxVal<bool>> twoGroups{{0, true}, {3, true}};

const QVector<WriterCase>& writerCases()
{
    using G = E::JointDaliDmRlObject;
    // The data functions put only the index into a row and the test looks the case up again in
    // this list. Rows can be added or moved freely, but a case needs its own name because that
    // name labels the row.
    static const QVector<WriterCase> cases{
        {"types", [](G& g) { g.set_types({6, 8}); }, [](G& g) { return g.types(); },
         [](G& g) { return &g.types()->stored(); },
         [](G& g) { return g.types()->stored().value() == QVector<unsigned char>{6, 8}; }},
        {"phMinLevelRaw", [](G& g) { g.set_phMinLevelRaw(3); }, [](G& g) { return g.phMinLevelRaw(); },
         [](G& g) { return &g.phMinLevelRaw()->stored(); }, [](G& g) { return g.phMinLevelRaw()->stored().value() == 3; }},
        {"minLevelRaw", [](G& g) { g.set_minLevelRaw(10); }, [](G& g) { return g.minLevelRaw(); },
         [](G& g) { return &g.minLevelRaw()->stored(); }, [](G& g) { return g.minLevelRaw()->stored().value() == 10; }},
        {"maxLevelRaw", [](G& g) { g.set_maxLevelRaw(254); }, [](G& g) { return g.maxLevelRaw(); },
         [](G& g) { return &g.maxLevelRaw()->stored(); }, [](G& g) { return g.maxLevelRaw()->stored().value() == 254; }},
        // 255 is the standard's "no level"; stored as it comes.
        {"powerOnLevelRaw 255", [](G& g) { g.set_powerOnLevelRaw(255); }, [](G& g) { return g.powerOnLevelRaw(); },
         [](G& g) { return &g.powerOnLevelRaw()->stored(); },
         [](G& g) { return g.powerOnLevelRaw()->stored().value() == 255; }},
        {"sysFailLevelRaw", [](G& g) { g.set_sysFailLevelRaw(200); }, [](G& g) { return g.sysFailLevelRaw(); },
         [](G& g) { return &g.sysFailLevelRaw()->stored(); },
         [](G& g) { return g.sysFailLevelRaw()->stored().value() == 200; }},
        {"sceneLevelsRaw", [](G& g) { g.set_sceneLevelsRaw({{2, 100}, {15, 254}}); },
         [](G& g) { return g.sceneLevelsRaw(); }, [](G& g) { return &g.sceneLevelsRaw()->stored(); },
         [](G& g) {
             // Compares index and value of each pair and their order. Scenes 2 and 15 are not
             // neighbours, so a store that kept the values by position instead of by pair would
             // differ.
             return g.sceneLevelsRaw()->stored().value() == QVector<R::IdxVal<unsigned char>>{{2, 100}, {15, 254}};
         }},
        // The whole vector goes: the earlier group 5 is no member any more.
        {"groups", [](G& g) {
             // Group 5 is written first so that a writer which merged into the old vector would
             // leave it behind and fail. The two writes also raise the signals twice, which is why
             // gearWriters compares the last two signals and not the full list.
             g.set_groups({{5, true}});
             g.set_groups(twoGroups);
         },
         [](G& g) { return g.groups(); }, [](G& g) { return &g.groups()->stored(); },
         [](G& g) {
             // The reference is const on purpose: constData() on it does not detach the vector.
             // Equal contents are not enough for this case, since equal data pointers are what
             // show that the vector was shared and not copied.
             const auto& v = g.groups()->stored().value();
             return v == twoGroups && v.constData() == twoGroups.constData();
         }},
        {"fadeTime", [](G& g) { g.set_fadeTime(R::FadeTime::ft28); }, [](G& g) { return g.fadeTime(); },
         [](G& g) { return &g.fadeTime()->stored(); },
         [](G& g) { return g.fadeTime()->stored().value() == R::FadeTime::ft28; }},
        {"fadeRate", [](G& g) { g.set_fadeRate(R::FadeRate::fr3580); },
         [](G& g) { return g.fadeRate(); }, [](G& g) { return &g.fadeRate()->stored(); },
         [](G& g) { return int(g.fadeRate()->stored().value()) == 14; }},
        {"dimmingCurve", [](G& g) { g.set_dimmingCurve(R::DMCurve::Linear); }, [](G& g) { return g.dimmingCurve(); },
         [](G& g) { return &g.dimmingCurve()->stored(); },
         [](G& g) { return g.dimmingCurve()->stored().value() == R::DMCurve::Linear; }},
        {"gtin", [](G& g) { g.set_gtin("4006584"); }, [](G& g) { return g.gtin(); },
         [](G& g) { return &g.gtin()->stored(); }, [](G& g) { return g.gtin()->stored().value() == "4006584"; }},
        {"gtinOem", [](G& g) { g.set_gtinOem("1"); }, [](G& g) { return g.gtinOem(); },
         [](G& g) { return &g.gtinOem()->stored(); }, [](G& g) { return g.gtinOem()->stored().value() == "1"; }},
        {"serial", [](G& g) { g.set_serial("S-9"); }, [](G& g) { return g.serial(); },
         [](G& g) { return &g.serial()->stored(); }, [](G& g) { return g.serial()->stored().value() == "S-9"; }},
        {"serialOem", [](G& g) { g.set_serialOem("O-9"); }, [](G& g) { return g.serialOem(); },
         [](G& g) { return &g.serialOem()->stored(); }, [](G& g) { return g.serialOem()->stored().value() == "O-9"; }},
        {"firmwareVersion", [](G& g) { g.set_firmwareVersion("2.1"); }, [](G& g) { return g.firmwareVersion(); },
         [](G& g) { return &g.firmwareVersion()->stored(); },
         [](G& g) { return g.firmwareVersion()->stored().value() == "2.1"; }},
        {"hardwareVersion", [](G& g) { g.set_hardwareVersion("B"); }, [](G& g) { return g.hardwareVersion(); },
         [](G& g) { return &g.hardwareVersion()->stored(); },
         [](G& g) { return g.hardwareVersion()->stored().value() == "B"; }},
    };
    return cases;
}


// Combined sensors, built through the family's factory from a record of their type; the
// attributes serve both families.
const QJsonObject sensorAt5{{"binding", "Device"}, {"device", 5}, {"channel", 5}};

struct Sensor
{
    // Kept beside the entity so that combiSensorBinders can check that a written binding never
    // reaches the project's record. The entity itself does not need it after construction.
    std::unique_ptr<Zir::Provider> record;
    // The one owning pointer to the entity. The raw pointers below are views of the same object
    // and dangle once this one is reset, so combiSensorsDestroyedWhileReferenced collects the
    // class ids first and uses none of them afterwards.
    QSharedPointer<QObject> object;
    E::IEntity* entity = nullptr;
    R::JIOVLDaliCombiSens* sens = nullptr;
    R::JIOVLDaliDevice* device = nullptr;
    // Null for the gateway family, whose sensors have no binding channels; that is the reason for
    // their 8 channels against the 16 of the controller family.
    R::JIOVLKestraDaliBinder* binder = nullptr;
    // The entity's own binding description (the controller family's), null without attributes.
    const Zir::DaliBindDesc* own = nullptr;
};

Sensor makeSensor(int id, const QString& type, RecordingNavoManager* session, const QJsonObject& attributes = {})
{
    Sensor s;
    s.record = providerRecord(id, 1, type, attributes);
    // The factory picks the class from the record's type, so a test names a type and not a class.
    // If the build fails, the object is null and so is each view derived from it; combiSensors
    // checks the pointers before it uses them.
    s.object = hardwareFactory().build(s.record->get_type(), id, E::ProviderArgs{s.record.get(), session});
    s.entity = qobject_cast<E::IEntity*>(s.object.data());
    s.sens = dynamic_cast<R::JIOVLDaliCombiSens*>(s.object.data());
    s.device = dynamic_cast<R::JIOVLDaliDevice*>(s.object.data());
    s.binder = dynamic_cast<R::JIOVLKestraDaliBinder*>(s.object.data());
    // Only the two controller classes expose a binding description of their own. For a gateway
    // sensor the pointer stays null even when the record has attributes, and combiSensorBinders
    // checks exactly that condition.
    if (auto* light = qobject_cast<E::KestraDaliCLObject*>(s.object.data()))
        s.own = light->attributes();
    if (auto* presence = qobject_cast<E::KestraDaliCPObject*>(s.object.data()))
        s.own = presence->attributes();
    return s;
}

// Every channel of a sensor with the key its class id's name ends in, in the order its first
// reference registers them.
QVector<GearUnit> sensorUnits(QObject* o)
{
    // Each aspect is asked for by a cast and adds its channels when the object has it. A gateway
    // light sensor gives 1 version + 1 types + 2 common + 4 light = 8; a controller light sensor
    // gives 6 identity + 1 + 2 + 4 + 3 binding = 16. The order matters: combiSensors compares it
    // with the layout's lists.
    QVector<GearUnit> out;
    if (auto* v = dynamic_cast<R::JIOVLVintraInfo*>(o))
        out << gearUnit("Version", v->version());
    if (auto* i = dynamic_cast<R::JIOVLKestraDaliInfo*>(o))
        out << gearUnit("Gtin", i->gtin()) << gearUnit("GtinOem", i->gtinOem()) << gearUnit("Serial", i->serial())
            << gearUnit("SerialOem", i->serialOem()) << gearUnit("HardwareVersion", i->hardwareVersion())
            << gearUnit("FirmwareVersion", i->firmwareVersion());
    if (auto* t = dynamic_cast<R::JIOVLDaliTypeInfo*>(o))
        out << gearUnit("Types", t->types());
    if (auto* s = dynamic_cast<R::JIOVLDaliCombiSens*>(o))
        out << gearUnit("Discovery", s->discovery()) << gearUnit("TargetGroup", s->tarGroup());
    if (auto* l = dynamic_cast<R::JIOVLDaliCombiLight*>(o))
        out << gearUnit("Mode", l->mode()) << gearUnit("TuningSpeed", l->tuningSpeed())
            << gearUnit("TargetLuminosity", l->tarLuminosity()) << gearUnit("CurrentLuminosity", l->curLuminosity());
    if (auto* p = dynamic_cast<R::JIOVLDaliCombiPresence*>(o))
        out << gearUnit("Delay", p->delay()) << gearUnit("Sensitivity", p->sensitivity())
            << gearUnit("TargetLevelRaw", p->tarLevelRaw()) << gearUnit("TargetLevel", p->tarLevel());
    if (auto* b = dynamic_cast<R::JIOVLKestraDaliBinder*>(o))
        out << gearUnit("Binding", b->binding()) << gearUnit("BindingGroup", b->bindingGroup())
            << gearUnit("BindingDevice", b->bindingDevice());
    return out;
}

IStoredChannel* sensorChannel(QObject* o, const QByteArray& key)
{
    // The search builds the full list on each call, which is cheap enough here. A key the sensor
    // does not carry gives null, so callers check the result or use keys that fit the sensor type.
    for (const GearUnit& u : sensorUnits(o))
        if (u.key == key)
            return qobject_cast<IStoredChannel*>(u.channel);
    return nullptr;
}

QVector<int> sensorIds(QObject* o)
{
    // Unlike gearIds this list is not sorted. It keeps the registration order of sensorUnits,
    // because the order itself is under test in combiSensors.
    QVector<int> out;
    for (const GearUnit& u : sensorUnits(o))
        out.append(u.reader->clsId());
    return out;
}

// The keys of the sensor's channels that hold a value.
QByteArrayList heldKeys(QObject* o)
{
    // A channel counts as holding as soon as its value is not empty, whether or not the value is
    // valid. The keys come in the order of sensorUnits, and scanIntoSensors_data has to list its
    // expected keys in that order.
    QByteArrayList out;
    for (const GearUnit& u : sensorUnits(o))
        if (!qobject_cast<IStoredChannel*>(u.channel)->storedValue()->isEmpty())
            out << u.key;
    return out;
}

// A stored value as text, numbers as numbers (a QVariant prints an 8-bit number as a character).
QString shown(IStoredChannel* channel)
{
    // Text is returned as it is and the rest goes through double, so 42.5 reads "42.5", 1500 reads
    // "1500" and an enumeration reads as its number. A list has no useful form here, which is why
    // the "types" writer leaves its expected text empty and compares inside the write function.
    const QVariant v = channel->storedValue()->variant();
    return v.userType() == QMetaType::QString ? v.toString() : QString::number(v.toDouble());
}

// A state item on one channel of a sensor and the value it should show.
struct SensorItem
{
    const char* name;
    const char* type;
    const char* key;
    // A function and not a finished object: the static table then owns no payloads, and each run
    // delivers a newly allocated one.
    std::function<R::SynDataBase*()> data;
    // Compared with the text of shown(), so enumerations are given by number and not by key.
    const char* expected;
};

template<class T>
R::NValData<T>* nval(const QJsonValue& value)
{
    // Built from JSON so that a missing value can be expressed. A JSON null in the group's payload
    // has to come out as 255, as the two "without value" rows expect; a number such as 3 or 20
    // arrives unchanged.
    auto* data = new R::NValData<T>;
    data->fill(QJsonObject{{"value", value}});
    return data;
}

const QVector<SensorItem>& sensorItems()
{
    // The expected numbers are those of the enumerations, not of what they mean: a delay of 30
    // seconds is 0, an hour is 7. The rows with group 20 and luminosity 1500 are there to show
    // that the channel neither clamps nor rejects a value.
    static const QVector<SensorItem> cases{
        {"light group without value", "KestraDaliCombiLight", "TargetGroup",
         [] { return nval<unsigned char>(QJsonValue::Null); }, "255"},
        {"presence group without value", "VintraCombiPresence", "TargetGroup",
         [] { return nval<unsigned char>(QJsonValue::Null); }, "255"},
        {"group 3", "KestraDaliCombiPresence", "TargetGroup", [] { return nval<unsigned char>(3); }, "3"},
        {"group 20 kept", "VintraCombiLight", "TargetGroup", [] { return nval<unsigned char>(20); }, "20"},
        {"delay 30 s", "KestraDaliCombiPresence", "Delay",
         [] { return new R::EnumData<R::CPDelay::Enum>(R::CPDelay::d30s, "d"); }, "0"},
        {"delay an hour", "VintraCombiPresence", "Delay",
         [] { return new R::EnumData<R::CPDelay::Enum>(R::CPDelay::d60m, "d"); }, "7"},
        {"constant light", "VintraCombiLight", "Mode",
         [] { return new R::EnumData<R::CLMode::Enum>(R::CLMode::Constant, ""); }, "1"},
        {"a fifth of a hertz", "KestraDaliCombiLight", "TuningSpeed",
         [] { return new R::EnumData<R::CLTuningSpeed::Enum>(R::CLTuningSpeed::ts1div5Hz, "ts"); }, "7"},
        {"target above 1023 kept", "KestraDaliCombiLight", "TargetLuminosity",
         [] { return new R::AtomData<unsigned short>(1500); }, "1500"},
        {"current luminosity", "VintraCombiLight", "CurrentLuminosity",
         [] { return new R::AtomData<unsigned short>(812); }, "812"},
        {"sensitivity", "KestraDaliCombiPresence", "Sensitivity", [] { return new R::AtomData<unsigned char>(200); }, "200"},
        // Neither level is derived from the other.
        {"raw level alone", "VintraCombiPresence", "TargetLevelRaw", [] { return new R::AtomData<unsigned char>(254); }, "254"},
        {"decimal level alone", "KestraDaliCombiPresence", "TargetLevel", [] { return new R::AtomData<double>(42.5); }, "42.5"},
        {"version", "VintraCombiLight", "Version", [] { return new R::AtomData<QString>("2.4"); }, "2.4"},
        {"gtin", "KestraDaliCombiPresence", "Gtin", [] { return new R::AtomData<QString>("4006584"); }, "4006584"},
        {"binding", "KestraDaliCombiLight", "Binding",
         [] { return new R::EnumData<Zir::BusBinding::Enum>(Zir::BusBinding::Group, ""); }, "1"},
    };
    return cases;
}

// A writer of a sensor: writes and returns the channel, and the value it should show.
struct SensorWriter
{
    const char* name;
    const char* type;
    // Does the write and returns the channel it went to. A null result means that the write
    // function itself found something wrong, and combiSensorWriters fails on it at once.
    std::function<IStoredChannel*(QObject*)> write;
    // An empty text means that there is nothing for shown() to compare, as for the types vector.
    // The checks of validity, time stamp and signals still apply to such a case.
    const char* expected;
};

template<class I>
I* as(QObject* o)
{
    // Gives null when the object lacks the interface. The writer cases use the result without a
    // check, so the type named in a case must be a sensor that has the interface it writes to.
    return dynamic_cast<I*>(o);
}

const QVector<SensorWriter>& sensorWriters()
{
    using Sens = R::JIOVLDaliCombiSens;
    using Light = R::JIOVLDaliCombiLight;
    using Presence = R::JIOVLDaliCombiPresence;
    // Cases alternate between the two families, so that the setters of both are used without a row
    // for each combination. The type in a row has to match the interface its function writes
    // through.
    static const QVector<SensorWriter> cases{
        {"light group", "VintraCombiLight", [](QObject* o) { as<Sens>(o)->set_tarGroup(4); return as<Sens>(o)->tarGroup(); }, "4"},
        {"presence group", "KestraDaliCombiPresence",
         [](QObject* o) { as<Sens>(o)->set_tarGroup(255); return as<Sens>(o)->tarGroup(); }, "255"},
        {"mode", "KestraDaliCombiLight",
         [](QObject* o) { as<Light>(o)->set_mode(R::CLMode::Constant); return as<Light>(o)->mode(); }, "1"},
        {"tuning speed", "VintraCombiLight",
         [](QObject* o) { as<Light>(o)->set_tuningSpeed(R::CLTuningSpeed::ts2Hz); return as<Light>(o)->tuningSpeed(); }, "3"},
        {"target luminosity", "KestraDaliCombiLight",
         [](QObject* o) { as<Light>(o)->set_tarLuminosity(700); return as<Light>(o)->tarLuminosity(); }, "700"},
        {"delay", "VintraCombiPresence",
         [](QObject* o) { as<Presence>(o)->set_delay(R::CPDelay::d15m); return as<Presence>(o)->delay(); }, "5"},
        {"sensitivity", "KestraDaliCombiPresence",
         [](QObject* o) { as<Presence>(o)->set_sensitivity(9); return as<Presence>(o)->sensitivity(); }, "9"},
        {"raw level", "VintraCombiPresence",
         [](QObject* o) { as<Presence>(o)->set_tarLevelRaw(128); return as<Presence>(o)->tarLevelRaw(); }, "128"},
        {"decimal level", "KestraDaliCombiPresence",
         [](QObject* o) { as<Presence>(o)->set_tarLevel(12.5); return as<Presence>(o)->tarLevel(); }, "12.5"},
        {"version", "VintraCombiPresence",
         [](QObject* o) { as<R::JIOVLVintraInfo>(o)->set_version("1.1"); return as<R::JIOVLVintraInfo>(o)->version(); }, "1.1"},
        {"firmware", "KestraDaliCombiLight", [](QObject* o) {
             // The setter and the getter belong to the identity aspect of the controller family.
             // On a gateway sensor this cast would be null.
             as<R::JIOVLKestraDaliInfo>(o)->set_firmwareVersion("3.0");
             return as<R::JIOVLKestraDaliInfo>(o)->firmwareVersion();
         }, "3.0"},
        // The whole vector goes, and one that shares the stored data is not copied.
        {"types", "KestraDaliCombiPresence", [](QObject* o) {
             auto* t = as<R::JIOVLDaliTypeInfo>(o);
             // The first write stores the vector; the local taken from the channel next shares its
             // data. Writing that local back must leave the sharing intact, and the address
             // comparison shows whether it did. The case thus writes twice and raises two pairs of
             // signals.
             t->set_types({125, 127});
             const QVector<unsigned char> same = t->types()->stored().value();
             t->set_types(same);
             const bool shared = same.constData() == t->types()->stored().value().constData();
             // A copied or altered vector returns null here, so the test stops at its check of the
             // channel. The result is passed this way because the comparison needs both vectors,
             // which the caller does not have.
             return shared && same == QVector<unsigned char>{125, 127} ? t->types() : nullptr;
         }, ""},
    };
    return cases;
}

// DALI-2 instances. The channels of an instance in registration order, each with the key its
// class id's name ends in: the header and instance settings, the kind's own, the binding.
QVector<GearUnit> dali2Units(E::Dali2PvdObject& d)
{
    // The common part has 21 channels and the binding 3. A light sensor adds 6 and comes to 30, a
    // presence sensor adds 5 and comes to 29, and a push button adds 8 and comes to 32;
    // dali2Instances_data carries these totals.
    QVector<GearUnit> out{
        gearUnit("Gtin", d.gtin()), gearUnit("GtinOem", d.gtinOem()), gearUnit("Serial", d.serial()),
        gearUnit("SerialOem", d.serialOem()), gearUnit("HardwareVersion", d.hardwareVersion()),
        gearUnit("FirmwareVersion", d.firmwareVersion()), gearUnit("OperationMode", d.operationMode()),
        gearUnit("Groups", d.groups()), gearUnit("InstancesNumber", d.instancesNumber()),
        gearUnit("Discovery", d.discovery()), gearUnit("Group0", d.group0()), gearUnit("Group1", d.group1()),
        gearUnit("Group2", d.group2()), gearUnit("Resolution", d.resolution()), gearUnit("On", d.enabled()),
        gearUnit("RawEvent", d.rawEvent()), gearUnit("EventScheme", d.eventScheme()),
        gearUnit("EventPriority", d.eventPriority()), gearUnit("InstanceIndex", d.instanceIndex()),
        gearUnit("InstanceType", d.instanceType()), gearUnit("FeatureTypes", d.featureTypes())};
    // The part of the kind is put between the common channels and the binding, because
    // dali2Instances compares this list entry by entry with the instance's own readers(). The
    // event filter's getter has a different name in each kind, though the key is the same.
    if (auto* ls = dynamic_cast<R::JIOVLDali2LightSensor*>(&d))
        out += {gearUnit("EventFilter", ls->eventFilterLS()), gearUnit("DeadTime", ls->deadTime()),
                gearUnit("ReportTime", ls->reportTime()), gearUnit("Hysteresis", ls->hysteresis()),
                gearUnit("HysteresisMin", ls->hysteresisMin()), gearUnit("CurrentLuminosity", ls->curLuminosity())};
    if (auto* ps = dynamic_cast<R::JIOVLDali2PresenceSensor*>(&d))
        out += {gearUnit("EventFilter", ps->eventFilterPS()), gearUnit("DeadTime", ps->deadTime()),
                gearUnit("ReportTime", ps->reportTime()), gearUnit("HoldTime", ps->holdTime()),
                gearUnit("CurrentPresence", ps->curPresence())};
    if (auto* btn = dynamic_cast<R::JIOVLDali2PushButton*>(&d))
        out += {gearUnit("EventFilter", btn->eventFilterBtn()), gearUnit("ShortTime", btn->shortTime()),
                gearUnit("ShortTimeMin", btn->shortTimeMin()), gearUnit("DoubleTime", btn->doubleTime()),
                gearUnit("DoubleTimeMin", btn->doubleTimeMin()), gearUnit("RepeatTime", btn->repeatTime()),
                gearUnit("StuckTime", btn->stuckTime()), gearUnit("LastEvent", btn->lastEvent())};
    // The binding goes last for each kind. Moving it before the kind's part would break the order
    // check and not just the count.
    out += {gearUnit("Binding", d.binding()), gearUnit("BindingGroup", d.bindingGroup()),
            gearUnit("BindingDevice", d.bindingDevice())};
    return out;
}

QVector<int> dali2Ids(E::Dali2PvdObject& d)
{
    // Kept in registration order. For an instance built from a type it does not serve, this is a
    // list of zeros.
    QVector<int> out;
    for (const GearUnit& u : dali2Units(d))
        out.append(u.reader->clsId());
    return out;
}

// Class and record type are separate arguments, so dali2OfAnotherType can combine a light sensor
// with a presence type. A class name other than the two sensor names gives a push button. The
// attributes default to a device binding, and a test that wants none passes an empty object.
std::unique_ptr<E::Dali2PvdObject> makeDali2(const QString& cls, int id, const QString& type,
                                             Synchronizer::INavoManager* session, const QJsonObject& attributes = deviceAt5,
                                             int manager = 1)
{
    const auto rec = providerRecord(id, manager, type, attributes);
    if (cls == "JointDali2LSObject")
        return std::make_unique<E::JointDali2LSObject>(rec.get(), session);
    if (cls == "JointDali2PSObject")
        return std::make_unique<E::JointDali2PSObject>(rec.get(), session);
    return std::make_unique<E::JointDali2BtnObject>(rec.get(), session);
}

IStoredChannel* channelOf(const GearUnit& u)
{
    // An unchecked cast, which holds because the units of dali2Units are stored channels. Units
    // from another source need the checked cast that sensorChannel uses.
    return static_cast<IStoredChannel*>(u.channel);
}

// The 21 writers of every instance, each with how to see its value arrived.
struct Dali2Writer
{
    // Leaner than WriterCase: the untyped state is read through the channel's storedValue(), so no
    // separate function is needed for it.
    const char* name;
    std::function<void(E::Dali2PvdObject&)> write;
    std::function<IStoredChannel*(E::Dali2PvdObject&)> channel;
    std::function<bool(E::Dali2PvdObject&)> holds;
};

const QVector<Dali2Writer>& dali2WriterCases()
{
    using D = E::Dali2PvdObject;
    // Several values are chosen to show the width of a channel. An instance count of 300 would
    // become 44 in eight bits, and a raw event of 0x3ff, which is 1023, would become 255. The
    // cases "enabled false" and "featureTypes empty" may equal what an unwritten channel gives, so
    // it is the validity check in dali2Writers that proves their write.
    static const QVector<Dali2Writer> cases{
        {"gtin", [](D& d) { d.set_gtin("4006584"); }, [](D& d) { return d.gtin(); },
         [](D& d) { return d.gtin()->stored().value() == "4006584"; }},
        {"gtinOem", [](D& d) { d.set_gtinOem("1"); }, [](D& d) { return d.gtinOem(); },
         [](D& d) { return d.gtinOem()->stored().value() == "1"; }},
        {"serial", [](D& d) { d.set_serial("S-9"); }, [](D& d) { return d.serial(); },
         [](D& d) { return d.serial()->stored().value() == "S-9"; }},
        {"serialOem", [](D& d) { d.set_serialOem("O-9"); }, [](D& d) { return d.serialOem(); },
         [](D& d) { return d.serialOem()->stored().value() == "O-9"; }},
        {"firmwareVersion", [](D& d) { d.set_firmwareVersion("2.1"); }, [](D& d) { return d.firmwareVersion(); },
         [](D& d) { return d.firmwareVersion()->stored().value() == "2.1"; }},
        {"hardwareVersion", [](D& d) { d.set_hardwareVersion("B"); }, [](D& d) { return d.hardwareVersion(); },
         [](D& d) { return d.hardwareVersion()->stored().value() == "B"; }},
        {"operationMode", [](D& d) { d.set_operationMode(0x80); }, [](D& d) { return d.operationMode(); },
         [](D& d) { return d.operationMode()->stored().value() == 0x80; }},
        // The whole vector goes, shared: the earlier group 5 is no member any more.
        {"groups", [](D& d) {
             // Works as the groups case of the control gear does: an earlier member that must
             // vanish, then the shared constant. Both writes raise signals, so the test looks at
             // the last pair.
             d.set_groups({{5, true}});
             d.set_groups(twoGroups);
         },
         [](D& d) { return d.groups(); },
         [](D& d) {
             // The const reference keeps constData() from detaching the stored vector, so the
             // addresses can be compared with those of twoGroups.
             const auto& v = d.groups()->stored().value();
             return v == twoGroups && v.constData() == twoGroups.constData();
         }},
        {"instancesNumber", [](D& d) { d.set_instancesNumber(300); }, [](D& d) { return d.instancesNumber(); },
         [](D& d) { return d.instancesNumber()->stored().value() == 300; }},
        {"group0", [](D& d) { d.set_group0(3); }, [](D& d) { return d.group0(); },
         [](D& d) { return d.group0()->stored().value() == 3; }},
        {"group1", [](D& d) { d.set_group1(31); }, [](D& d) { return d.group1(); },
         [](D& d) { return d.group1()->stored().value() == 31; }},
        // 255: the standard's "no group"; stored as it comes.
        {"group2 255", [](D& d) { d.set_group2(255); }, [](D& d) { return d.group2(); },
         [](D& d) { return d.group2()->stored().value() == 255; }},
        {"resolution", [](D& d) { d.set_resolution(10); }, [](D& d) { return d.resolution(); },
         [](D& d) { return d.resolution()->stored().value() == 10; }},
        {"enabled false", [](D& d) { d.set_enabled(false); }, [](D& d) { return d.enabled(); },
         [](D& d) { return d.enabled()->stored().value() == false; }},
        {"rawEvent", [](D& d) { d.set_rawEvent(0x3ff); }, [](D& d) { return d.rawEvent(); },
         [](D& d) { return d.rawEvent()->stored().value() == 0x3ff; }},
        {"eventScheme", [](D& d) { d.set_eventScheme(R::EventScheme::esPrimaryGroupAndType); },
         [](D& d) { return d.eventScheme(); },
         [](D& d) { return int(d.eventScheme()->stored().value()) == 4; }},
        {"eventPriority", [](D& d) { d.set_eventPriority(5); }, [](D& d) { return d.eventPriority(); },
         [](D& d) { return d.eventPriority()->stored().value() == 5; }},
        {"instanceIndex", [](D& d) { d.set_instanceIndex(2); }, [](D& d) { return d.instanceIndex(); },
         [](D& d) { return d.instanceIndex()->stored().value() == 2; }},
        {"instanceType", [](D& d) { d.set_instanceType(4); }, [](D& d) { return d.instanceType(); },
         [](D& d) { return d.instanceType()->stored().value() == 4; }},
        {"featureTypes", [](D& d) { d.set_featureTypes({1, 32}); }, [](D& d) { return d.featureTypes(); },
         [](D& d) { return d.featureTypes()->stored().value() == QVector<unsigned char>{1, 32}; }},
        {"featureTypes empty", [](D& d) { d.set_featureTypes({}); }, [](D& d) { return d.featureTypes(); },
         [](D& d) { return d.featureTypes()->stored().value().isEmpty(); }},
    };
    return cases;
}

// The DALI bus mediator. A provider of the row's type as the registry builds it; "probe" is a
// provider with no DALI aspect at all.
QSharedPointer<E::ProviderShell> makeProvider(int id, int manager, const QString& type, const QJsonObject& attributes,
                                              Synchronizer::INavoManager* session)
{
    // The "probe" row needs a record of some known type, so it borrows the dimmer's. What makes it
    // a provider without DALI aspects is the class built from that record, not the record.
    const auto rec = providerRecord(id, manager, type == "probe" ? "DaliDimmer" : type, attributes);
    // Matching by the end of the type covers both families in one test: "DaliLightSensor" and
    // "KestraDaliLightSensor" give the same class. The sensor checks come before the gateway
    // prefix, and what is left over becomes control gear.
    if (type.endsWith("LightSensor"))
        return QSharedPointer<E::JointDali2LSObject>::create(rec.get(), session);
    if (type.endsWith("PresenceSensor"))
        return QSharedPointer<E::JointDali2PSObject>::create(rec.get(), session);
    if (type == "DaliPushButton")
        return QSharedPointer<E::JointDali2BtnObject>::create(rec.get(), session);
    if (type.startsWith("Vintra"))
        return QSharedPointer<E::VintraDmRlObject>::create(rec.get(), session);
    // The probe takes the record's attributes like the others, device 5 included. It goes
    // unmatched in a scan because it has no DALI interface to ask for a binding.
    if (type == "probe")
        return QSharedPointer<ProviderProbe>::create(rec.get(), session);
    return QSharedPointer<E::JointDaliDmRlObject>::create(rec.get(), session);
}

struct ProviderRow
{
    // The provider's id, which scannedAll prints in front of its values. Expected texts such as
    // "2: " refer to this number and not to the row's position.
    int id;
    QString type;
    QJsonObject attributes;
};
using ProviderRows = QVector<ProviderRow>;

// One DALI-family manager over real providers of the rows, in their order.
struct DaliLine
{
    // Kept here in row order so that a test reaches its provider by position, as in
    // line.providers.at(0). The providers are not given the manager as parent, so no ring of
    // pointers arises and the line needs no destructor like Tree's.
    E::ManagerShell::Providers providers;
    QSharedPointer<E::ManagerObject> manager;

    DaliLine(const QString& cls, int id, const ProviderRows& rows, Synchronizer::INavoManager* session)
    {
        // The providers have to exist before the manager, which takes the list in its constructor.
        // They are built with the manager's number in their records all the same.
        for (const ProviderRow& row : rows)
            providers.append(makeProvider(row.id, id, row.type, row.attributes, session));
        const auto m = managerRecord(id, 3, cls.chopped(6));
        manager = Tree::makeManager(cls, m.get(), providers, session);
    }
    // The cast result is used unchecked. The line may be built only with one of the three DALI
    // manager classes; the probe that makeManager falls back to has no bus.
    R::OVLBusFUnit* bus() const { return dynamic_cast<R::JIOVLDaliManager*>(manager.data())->bus(); }
};

QJsonObject busState(int managerId, const QString& managerType, const QJsonValue& scanData)
{
    // The scan index and time are fixed, since no test here looks at them. The manager named in
    // the object is independent of the manager the item is sent to, which daliMediatorBusState
    // uses to send one manager the state of another.
    QJsonObject o{{"managerID", managerId}, {"managerType", managerType}, {"scanIndex", 1},
                  {"scanTime", "2026-01-02T03:04:05Z"}};
    // An undefined value leaves the member out altogether, while a JSON null would be inserted as
    // a null member.
    if (!scanData.isUndefined())
        o.insert("scanData", scanData);
    return o;
}

// A bus state as the bus side answers a get (the manager must be referenced to read it).
void deliverBusState(RecordingNavoManager& session, int manager, C::Enum bus, const QJsonObject& object)
{
    // The object is handed over unread, so an empty or damaged one reaches the mediator just as it
    // is. Without a reference the manager's reader is not registered and the item would not
    // arrive.
    auto* data = new R::BusGetResponceData;
    data->set_object(object);
    LightTest::deliverItem(session, manager, bus, R::Action::state, data);
}

C::Enum busOf(const QString& cls)
{
    // Any name other than the gateway's and the controller's gives the plain DALI bus. The item
    // must carry the bus id of the manager's own family, or it finds no reader.
    return cls == "VintraObject" ? C::Vintra_Bus : cls == "KestraDaliObject" ? C::KestraDali_Bus : C::Dali_Bus;
}

// What a scan left on a provider: every value it can write that is valid, by a short name.
QString scanned(E::ProviderShell* p)
{
    // Produces texts like "gtin=G types=6 max=90 groups=0:1", with the parts in the order of the
    // blocks below. A provider that nothing was written to gives an empty text. A value shows up
    // only if it is listed here, so a row that wants to check a further one has to add it first.
    QStringList out;
    // Validity is the test, not content: a group list that was written empty appears as "groups=",
    // while an untouched one does not appear at all. The text is worked out before the check,
    // which is harmless because reading an unwritten channel gives its default.
    const auto add = [&out](const char* name, const auto* unit, const QString& text) {
        if (unit->stored().isValid())
            out << QStringLiteral("%1=%2").arg(QLatin1String(name), text);
    };
    // The cast to int makes 8-bit numbers print as digits and turns enumerations and flags into
    // their value, so an event filter with "occupiedEvents" prints as 1.
    const auto n = [](const auto* unit) { return QString::number(int(unit->stored().value())); };
    // Each pair prints as index:value, and a flag as 0 or 1, so membership in group 3 reads "3:1".
    const auto pairs = [](const auto* unit) {
        QStringList items;
        for (const auto& pair : unit->stored().value())
            items << QStringLiteral("%1:%2").arg(int(pair.index)).arg(int(pair.value));
        return items.join(',');
    };
    const auto bytes = [](const auto* unit) {
        QStringList items;
        for (unsigned char b : unit->stored().value())
            items << QString::number(b);
        return items.join(',');
    };
    if (auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(p))
        add("gtin", info->gtin(), info->gtin()->stored().value());
    if (auto* info = dynamic_cast<R::JIOVLVintraInfo*>(p))
        add("version", info->version(), info->version()->stored().value());
    if (auto* t = dynamic_cast<R::JIOVLDaliTypeInfo*>(p))
        add("types", t->types(), bytes(t->types()));
    // Control gear and DALI-2 instances both report groups but through different interfaces, so
    // the name appears in two blocks. In the rows below a provider has one or the other.
    if (auto* l = dynamic_cast<R::JIOVLDaliLighting*>(p)) {
        add("max", l->maxLevelRaw(), n(l->maxLevelRaw()));
        add("groups", l->groups(), pairs(l->groups()));
    }
    if (auto* d = dynamic_cast<R::JIOVLDali2Desc*>(p)) {
        add("mode", d->operationMode(), n(d->operationMode()));
        add("groups", d->groups(), pairs(d->groups()));
        add("instances", d->instancesNumber(), n(d->instancesNumber()));
    }
    if (auto* i = dynamic_cast<R::JIOVLDali2Instance*>(p)) {
        add("itype", i->instanceType(), n(i->instanceType()));
        add("features", i->featureTypes(), bytes(i->featureTypes()));
    }
    if (auto* ls = dynamic_cast<R::JIOVLDali2LightSensor*>(p)) {
        add("dead", ls->deadTime(), n(ls->deadTime()));
        add("hyst", ls->hysteresis(), n(ls->hysteresis()));
    }
    if (auto* ps = dynamic_cast<R::JIOVLDali2PresenceSensor*>(p)) {
        add("filter", ps->eventFilterPS(), n(ps->eventFilterPS()));
        add("dead", ps->deadTime(), n(ps->deadTime()));
        add("hold", ps->holdTime(), n(ps->holdTime()));
    }
    if (auto* b = dynamic_cast<R::JIOVLDali2PushButton*>(p))
        add("short", b->shortTime(), n(b->shortTime()));
    return out.join(' ');
}

QStringList scannedAll(const DaliLine& line)
{
    // One line per provider in row order. A provider without values still gives its number, a
    // colon and a space, as in "3: ", and the expected lists have to include that last space.
    QStringList out;
    for (const auto& p : line.providers)
        out << QStringLiteral("%1: %2").arg(p->devId()).arg(scanned(p.data()));
    return out;
}

// The instance number 0 does not decide which scanned instance a sensor takes. In the row with
// types 1, 3 and 4 at one address the light sensor takes the entry at index 2, because its type is
// 4, and the presence sensor the one at index 1, because its type is 3.
const QJsonObject deviceAt5Sensor{{"binding", "Device"}, {"device", 5}, {"instance", 0}};
// Uses the same number as deviceAt5 on purpose. A provider bound to group 5 must not take the
// values of the device at address 5, and with another number that confusion could not show.
const QJsonObject groupAt5{{"binding", "Group"}, {"group", 5}};

QJsonObject parsed(const char* text)
{
    // A text that is no valid JSON gives an empty object without any message, so a typing error in
    // a literal shows up as missing values and not as a parse error.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Needed to pass the rows through a test data column. The macro specialises a Qt template and
// therefore has to stand in the global namespace, after the unnamed namespace that defines the
// type.
Q_DECLARE_METATYPE(ProviderRows)

class TestHardwareObjects : public QObject
{
    Q_OBJECT

private:
    // The options object that the topic builders follow when they choose between the Rozodu and
    // the Ferro form. It has to exist before the first topic is built and is shared by the whole
    // test class.
    std::unique_ptr<System::CoreOptions> m_options;

private slots:
    void initTestCase() { m_options = std::make_unique<System::CoreOptions>(); }
    // Qt Test runs this before every test function and again before every data row, so a row that
    // switched to the Ferro form cannot influence the next one. Tests that expect Rozodu topics
    // rely on it.
    void init() { m_options->setUseFerroProto(false); }

    // ---- the shells ----

    // What an entity writes into its attributes stays in it; the project's record keeps its own.
    void attributesDetach_data()
    {
        // The tier picks one of the six branches in the test. The names must end as they do now:
        // the branch is chosen by the full text, and the expected numbers by whether it starts
        // with "Provider".
        QTest::addColumn<QString>("tier");
        QTest::newRow("server object") << "ServerObj";
        QTest::newRow("server couple") << "ServerCpl";
        QTest::newRow("manager object") << "ManagerObj";
        QTest::newRow("manager couple") << "ManagerCpl";
        QTest::newRow("provider object") << "ProviderObj";
        QTest::newRow("provider couple") << "ProviderCpl";
    }
    void attributesDetach()
    {
        QFETCH(QString, tier);
        E::ServerShell::Managers managers;
        E::ManagerShell::Providers providers;
        // One object serves managers and providers, because each attribute class picks out the
        // members it knows: a manager reads the poll rate 500 and a provider the channel 3. The
        // server record is made separately with a tick rate of 500.
        const QJsonObject project{{"pollRate", 500}, {"channel", 3}};
        // Holds a new value for all three kinds of attributes, so that one lambda can write
        // through whichever class the tier has.
        const QJsonObject written{{"pollRate", 900}, {"channel", 9}, {"tickRate", 900}};
        std::unique_ptr<QObject> entity;
        quint32 before = 0;
        quint32 projectAfter = 0;
        quint32 entityAfter = 0;
        bool sharedAtFirst = false;
        // Each template with its record: the entity's pointer, written through, against the
        // record it was built from.
        auto check = [&](auto* made, const auto* record, auto read) {
            using Attr = typename std::remove_pointer_t<decltype(made)>::Attributes;
            // The pointer is taken before the write and read again after it. That shows two
            // things: attributes() gives the same object each time, and a value written through it
            // can be seen through a pointer obtained earlier.
            const Attr* mine = made->attributes();
            QVERIFY(mine);
            // Compares addresses and not contents. The entity must have an object of its own from
            // the start; one that is copied at the first write would still count as shared here.
            sharedAtFirst = mine == record->template attributesAs<Attr>();
            before = read(*record->template attributesAs<Attr>());
            made->attributes()->fill(written);
            // Read from the record once more after the entity's copy was filled. With a shared
            // object this would be 900 or 9 instead of the first value.
            projectAfter = read(*record->template attributesAs<Attr>());
            entityAfter = read(*mine);
            // The entity goes into the outer pointer as a plain QObject, so it is destroyed at the
            // end of the test, whichever template it came from.
            entity.reset(made);
        };
        const auto pollRate = [](const Zir::DefaultMqttMgrAttributes& a) { return a.get_pollRate(); };
        // Widened to 32 bits so that the poll rate, the tick rate and the channel fit the same
        // three result variables.
        const auto channel = [](const Zir::KestraIOChannelAttributes& a) { return quint32(a.get_channel()); };
        const auto server = serverRecord(1, "Sopra", QJsonObject{{"tickRate", 500}});
        const auto provider = providerRecord(3, 2, "KestraRelaySingle", project);
        const auto manager = managerRecord(2, 1, "Knx", project);
        const auto tickRate = [](const Zir::SopraSrvAttributes& a) { return a.get_tickRate(); };
        if (tier == "ServerObj") {
            check(new Probe<E::ServerObjTemplate<Zir::SopraSrvAttributes>>(server.get(), managers, nullptr),
                  server.get(), tickRate);
        } else if (tier == "ServerCpl") {
            check(new Probe<E::ServerCplTemplate<Zir::SopraSrvAttributes>>(server.get(), managers, nullptr),
                  server.get(), tickRate);
        } else if (tier == "ManagerObj") {
            check(new Probe<E::ManagerObjTemplate<Zir::DefaultMqttMgrAttributes>>(manager.get(), providers, nullptr),
                  manager.get(), pollRate);
        } else if (tier == "ManagerCpl") {
            check(new Probe<E::ManagerCplTemplate<Zir::DefaultMqttMgrAttributes>>(manager.get(), providers, nullptr),
                  manager.get(), pollRate);
        } else if (tier == "ProviderObj") {
            check(new Probe<E::ProviderObjTemplate<Zir::KestraIOChannelAttributes>>(provider.get(), nullptr),
                  provider.get(), channel);
        } else {
            // The simulated provider template needs the twin probe, which adds the missing
            // initialRozodu(); the other five get by with the plain one.
            check(new TwinProbe<E::ProviderCplTemplate<Zir::KestraIOChannelAttributes>>(provider.get(), nullptr),
                  provider.get(), channel);
        }
        const bool providerTier = tier.startsWith("Provider");
        QVERIFY(!sharedAtFirst);
        // A provider goes from channel 3 to 9 and the other tiers go from a rate of 500 to 900.
        // The project's record has to show the first number both before and after the write.
        QCOMPARE(before, providerTier ? 3u : 500u);
        QCOMPARE(projectAfter, before);
        QCOMPARE(entityAfter, providerTier ? 9u : 900u);
        // A failing check inside the lambda leaves only the lambda and not this function. The
        // pointer is then still null, so this line reports a run that stopped early.
        QVERIFY(entity);
    }

    // Without attributes the pointer is null; one of another class is no attributes either.
    void attributesMissing()
    {
        E::ManagerShell::Providers providers;
        const auto bare = managerRecord(2, 1, "Knx");
        Probe<E::ManagerObjTemplate<Zir::DefaultMqttMgrAttributes>> noAttributes(bare.get(), providers, nullptr);
        QVERIFY(!noAttributes.attributes());
        // The record does have attributes, but those of its own type. Asking for them as another
        // class has to give null, because a wrongly typed pointer would read foreign memory.
        const auto other = managerRecord(2, 1, "Knx", QJsonObject{{"pollRate", 5}});
        Probe<E::ManagerObjTemplate<Zir::KestraIOChannelAttributes>> otherClass(other.get(), providers, nullptr);
        QVERIFY(!otherClass.attributes());
    }

    // Kind, name and the plain counter of every tier.
    void identityAndCount()
    {
        E::ServerShell::Managers managers;
        E::ManagerShell::Providers providers;
        const auto s = serverRecord(40, "Ferro");
        const auto m = managerRecord(41, 40, "Knx");
        const auto p = providerRecord(42, 41);
        const auto named = providerRecord(43, 41, "KestraRelaySingle", {}, "Relay 1");
        // Built without a session, so this test covers the counter alone: nothing can be
        // registered or subscribed, and the probes still have to count.
        ServerProbe server(s.get(), managers, nullptr);
        ManagerProbe manager(m.get(), providers, nullptr);
        ProviderProbe provider(p.get(), nullptr);
        ProviderProbe namedProvider(named.get(), nullptr);
        // The kinds are checked as the literals 1, 2 and 4 and not through the enumeration, so a
        // renumbering would show here.
        QCOMPARE(server.entityType(), 1);
        QCOMPARE(manager.entityType(), 2);
        QCOMPARE(provider.entityType(), 4);
        QCOMPARE(provider.entityName(), QStringLiteral("Id:42"));
        QCOMPARE(namedProvider.entityName(), QStringLiteral("Relay 1"));
        QCOMPARE(manager.serverId(), 40);
        QCOMPARE(provider.managerId(), 41);
        // The entries of a braced list are evaluated from left to right, so the three calls are
        // counted as 1, 2, 3. As arguments of an ordinary function call their order would be open.
        // The release line below works the same way, down to 0.
        QCOMPARE((QVector<int>{provider.addRef(), provider.addRef(), provider.addRef()}), (QVector<int>{1, 2, 3}));
        QCOMPARE((QVector<int>{provider.release(), provider.release(), provider.release()}), (QVector<int>{2, 1, 0}));
    }

    // One table of state topics: entity 7 under manager 5 under server 3 in project 12 unless
    // the row says otherwise.
    void topics_data()
    {
        // The entity column says which object of the tree builds the topic. Rows named "lone" have
        // their parent link cut first, and "sopra" uses a server outside the tree.
        QTest::addColumn<QString>("entity");         // server, manager, provider, lone provider
        QTest::addColumn<QString>("managerClass");
        // Also set for rows about managers and servers, since the tree has a provider in each
        // case; such rows do not look at it.
        QTest::addColumn<int>("providerFamily");
        QTest::addColumn<bool>("ferro");
        // One topic is built per tail. An empty list gives the wildcard "#" for the whole entity,
        // while "Bus" narrows a manager's topic to its bus channel.
        QTest::addColumn<QStringList>("tails");
        QTest::addColumn<QStringList>("topics");
        const QStringList bus{"Bus"};
        const int sensor = C::DaliLightSensor;
        QTest::newRow("DALI manager") << "manager" << "DaliObject" << sensor << false << bus
                                      << QStringList{"Rozodu/State/12/Hardware/AppServer/3/Dali/5/Bus"};
        // The Ferro form leaves out the server part for managers and what lies below them:
        // "AppServer/3/Dali/5" becomes "Dali/5". The server's own topic keeps its part in both
        // forms, as the "Ferro server, Ferro" row shows.
        QTest::newRow("DALI manager, Ferro") << "manager" << "DaliObject" << sensor << true << bus
                                             << QStringList{"Ferro/State/12/Hardware/Dali/5/Bus"};
        QTest::newRow("sensor") << "provider" << "DaliObject" << sensor << false << QStringList()
                                << QStringList{"Rozodu/State/12/Hardware/AppServer/3/Dali/5/DaliLightSensor/7/#"};
        QTest::newRow("sensor, Ferro") << "provider" << "DaliObject" << sensor << true << QStringList()
                                       << QStringList{"Ferro/State/12/Hardware/Dali/5/DaliLightSensor/7/#"};
        QTest::newRow("gateway") << "manager" << "VintraObject" << sensor << false << bus
                                 << QStringList{"Rozodu/State/12/Hardware/AppServer/3/Vintra/5/Bus"};
        QTest::newRow("controller module") << "manager" << "KestraDaliObject" << sensor << false << bus
                                           << QStringList{"Rozodu/State/12/Hardware/AppServer/3/KestraDali/5/Bus"};
        QTest::newRow("gateway, Ferro") << "manager" << "VintraObject" << sensor << true << bus
                                        << QStringList{"Ferro/State/12/Hardware/Vintra/5/Bus"};
        // A Sopra server goes by its own key in the topic, where the other kind goes by
        // "AppServer". The managers in this table hang below a Ferro server, so only this row
        // contains "Sopra/3".
        QTest::newRow("Sopra server") << "sopra" << "DaliObject" << sensor << false << QStringList()
                                      << QStringList{"Rozodu/State/12/Hardware/Sopra/3/#"};
        QTest::newRow("Ferro server") << "server" << "DaliObject" << sensor << false << QStringList()
                                      << QStringList{"Rozodu/State/12/Hardware/AppServer/3/#"};
        QTest::newRow("Ferro server, Ferro") << "server" << "DaliObject" << sensor << true << QStringList()
                                             << QStringList{"Ferro/State/12/Hardware/AppServer/3/#"};
        // Without a parent the path starts at the entity itself. Neither the manager nor the
        // server number from its record is used to fill the gap.
        QTest::newRow("no parent") << "lone provider" << "DaliObject" << sensor << false << QStringList()
                                   << QStringList{"Rozodu/State/12/Hardware/DaliLightSensor/7/#"};
        QTest::newRow("manager without server") << "lone manager" << "DaliObject" << sensor << false << bus
                                                << QStringList{"Rozodu/State/12/Hardware/Dali/5/Bus"};
        // A key with underscores gives its last part only.
        QTest::newRow("key with underscore") << "lone provider" << "DaliObject" << int(C::Dali_Bus) << false
                                             << QStringList() << QStringList{"Rozodu/State/12/Hardware/Bus/7/#"};
        // A family without key: the tail is empty.
        QTest::newRow("family without key") << "lone provider" << "DaliObject" << 32990000 << false
                                            << QStringList{"a", "b"}
                                            << QStringList{"Rozodu/State/12/7/a", "Rozodu/State/12/7/b"};
        // Checks that the common part is repeated in front of each tail and that the topics come
        // out in the order of the tails.
        QTest::newRow("three tails") << "provider" << "DaliObject" << sensor << true << QStringList{"a", "b", "c"}
                                     << QStringList{"Ferro/State/12/Hardware/Dali/5/DaliLightSensor/7/a",
                                                    "Ferro/State/12/Hardware/Dali/5/DaliLightSensor/7/b",
                                                    "Ferro/State/12/Hardware/Dali/5/DaliLightSensor/7/c"};
        // The street-light dimmer under its controller: both forms.
        QTest::newRow("Ubro dimmer") << "ubro" << "UbroObject" << int(C::UbroDimmer) << false << QStringList()
                                     << QStringList{"Rozodu/State/12/Hardware/AppServer/1/Ubro/4/UbroDimmer/9/#"};
        // In the Rozodu form this path begins with "AppServer/1/Ubro/4"; here the server drops out
        // in the same way as for the DALI managers.
        QTest::newRow("Ubro dimmer, Ferro") << "ubro" << "UbroObject" << int(C::UbroDimmer) << true << QStringList()
                                            << QStringList{"Ferro/State/12/Hardware/Ubro/4/UbroDimmer/9/#"};
    }
    void topics()
    {
        QFETCH(QString, entity);
        QFETCH(QString, managerClass);
        QFETCH(int, providerFamily);
        QFETCH(bool, ferro);
        QFETCH(QStringList, tails);
        // Has to happen before the topics are built. init() sets it back ahead of the next row.
        m_options->setUseFerroProto(ferro);
        const bool ubro = entity == "ubro";
        // The street-light rows use the ids 1, 4 and 9 for server, manager and provider, the
        // others use 3, 5 and 7. The expected texts contain these numbers.
        Tree tree(ubro ? 1 : 3, ubro ? 4 : 5, managerClass, ubro ? 9 : 7, C::Enum(providerFamily));
        QStringList got;
        if (entity == "server") {
            got = tree.server->buildTopics(kProject, tails);
        } else if (entity == "sopra") {
            // The tree has a Ferro server in every case, so the Sopra form needs a server of its
            // own with the same id 3.
            E::ServerShell::Managers none;
            const auto s = serverRecord(3);
            got = E::SopraObject(s.get(), none, nullptr).buildTopics(kProject, tails);
        } else if (entity == "manager") {
            got = tree.manager->buildTopics(kProject, tails);
        } else if (entity == "lone manager") {
            // The manager must lose its link before the topic is built. The tree's destructor
            // clears the provider's and the manager's link again later, which does no harm.
            tree.manager->setZirParent({});
            got = tree.manager->buildTopics(kProject, tails);
        } else if (entity == "lone provider") {
            tree.provider->setZirParent({});
            got = tree.provider->buildTopics(kProject, tails);
        } else {
            got = tree.provider->buildTopics(kProject, tails);
        }
        // Compares with the column named here, which must match the name given to addColumn. The
        // columns fetched above are inputs; this is the one expected result.
        QTEST(got, "topics");
    }

    // An entity reuses its topics' common part only while the option, the project and its
    // ancestors are those it was built for.
    void topicsFollowTheirInputs()
    {
        // Each step changes one input and asks again: first the project, then the option, then the
        // parent. An entity that kept an outdated common part would repeat the previous topic and
        // fail at that step.
        Tree tree(3, 5, "DaliObject", 7, C::DaliLightSensor);
        E::ProviderShell& sensor = *tree.provider;
        // An empty tail list gives exactly one topic, ending in "#", and that one is returned.
        const auto topic = [&](int project) { return sensor.buildTopics(project, {}).constFirst(); };
        QCOMPARE(topic(12), QStringLiteral("Rozodu/State/12/Hardware/AppServer/3/Dali/5/DaliLightSensor/7/#"));
        QCOMPARE(topic(13), QStringLiteral("Rozodu/State/13/Hardware/AppServer/3/Dali/5/DaliLightSensor/7/#"));
        m_options->setUseFerroProto(true);
        QCOMPARE(topic(13), QStringLiteral("Ferro/State/13/Hardware/Dali/5/DaliLightSensor/7/#"));
        m_options->setUseFerroProto(false);
        tree.provider->setZirParent({});
        QCOMPARE(topic(13), QStringLiteral("Rozodu/State/13/Hardware/DaliLightSensor/7/#"));
        // Restores the parent and goes back to project 12 in one step. The result has to equal the
        // very first topic again, with the server and manager parts back in place.
        tree.provider->setZirParent(tree.manager);
        QCOMPARE(topic(12), QStringLiteral("Rozodu/State/12/Hardware/AppServer/3/Dali/5/DaliLightSensor/7/#"));
    }

    // ---- application servers ----

    // A Sopra server registers its properties reader on the first reference only and removes it
    // on the last release; it subscribes nothing. A Ferro server only counts.
    void serverReferences()
    {
        // The argument gives the session a topic manager. Without it, as in daliManagerOverTcp,
        // there is none, and the check for empty subscriptions at the end would have nothing to
        // ask.
        RecordingNavoManager session(true);
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        const auto f = serverRecord(4, "Ferro");
        E::SopraObject sopra(s.get(), none, &session);
        E::FerroObject ferro(f.get(), none, &session);
        QCOMPARE(sopra.self(), C::Sopra);
        QCOMPARE(ferro.self(), C::AppServer);
        // Construction alone must not register anything; the check stands before the first
        // reference for that reason.
        QVERIFY(!readerOf(session, 3, C::Sopra_Properties));
        QCOMPARE(sopra.addRef(), 1);
        // The entry has to be the server's own properties channel. Comparing the pointers rules
        // out a reader of some other object under the same key.
        QCOMPARE(readerOf(session, 3, C::Sopra_Properties), sopra.properties());
        QCOMPARE(sopra.addRef(), 2);
        QCOMPARE(sopra.release(), 1);
        // One reference is still held, so the reader stays. Only the release that brings the count
        // to 0 may remove it.
        QCOMPARE(readerOf(session, 3, C::Sopra_Properties), sopra.properties());
        QCOMPARE(sopra.release(), 0);
        QVERIFY(!readerOf(session, 3, C::Sopra_Properties));
        QCOMPARE(ferro.addRef(), 1);
        QCOMPARE(ferro.release(), 0);
        QVERIFY(session.topics()->subscribed.isEmpty());
        // qobject_cast finds an interface only if the class declares it to Qt's meta-object
        // system, while static_cast relies on inheritance alone. Equality therefore proves the
        // declaration; without it the left side would be null.
        QCOMPARE(qobject_cast<R::JIOVLSopraServer*>(&sopra), static_cast<R::JIOVLSopraServer*>(&sopra));
        QVERIFY(!qobject_cast<R::JIOVLSopraServer*>(&ferro));
    }

    // The twins take their one reference under the entity lock: built while another thread holds
    // it, their construction waits for it.
    void twinsReferenceUnderLock()
    {
        RecordingNavoManager session;
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        const auto f = serverRecord(4, "Ferro");
        std::unique_ptr<E::SopraCouple> sopra;
        std::unique_ptr<E::FerroCouple> ferro;
        // The construction is started while the mutex is held elsewhere and must not get through.
        // The pointers are read further down, so the construction has to have finished once the
        // lock is free again.
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] {
            sopra = std::make_unique<E::SopraCouple>(s.get(), none, &session);
        }));
        QVERIFY(!LightTest::finishesWhileLocked(session.mutex(), [&] {
            ferro = std::make_unique<E::FerroCouple>(f.get(), none, &session);
        }));
        // The count is 1 without a call to addRef() here: a twin references itself when it is
        // built and so is ready to answer at once. The live servers start at 0.
        QCOMPARE(sopra->refCount(), 1);
        QCOMPARE(ferro->refCount(), 1);
        QCOMPARE(sopra->self(), C::Sopra);
        QCOMPARE(ferro->self(), C::AppServer);
        QVERIFY(readerOf(session, 3, C::Sopra_Properties));
    }

    // The simulated Sopra server answers "" before any set, then the text set; a reset leaves it.
    void sopraTwinAnswers()
    {
        RecordingNavoManager session;
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        E::SopraCouple twin(s.get(), none, &session);
        QCOMPARE(twin.properties(), QString());
        LightTest::deliverItem(session, 3, C::Sopra_Properties, R::Action::get, nullptr);
        QCOMPARE(answers(session), (QStringList{"ack", "state:"}));
        // Clearing between the steps makes each comparison cover the answers to one request only.
        session.clear();
        LightTest::deliverItem(session, 3, C::Sopra_Properties, R::Action::set, new R::AtomData<QString>("{\"a\":1}"));
        // A set is answered by the new state as well as by the acknowledgement, so the client
        // learns the value from the twin and need not assume it.
        QCOMPARE(answers(session), (QStringList{"ack", "state:{\"a\":1}"}));
        QCOMPARE(twin.properties(), QStringLiteral("{\"a\":1}"));
        session.clear();
        LightTest::deliverItem(session, 3, C::Sopra_Properties, R::Action::reset, nullptr);
        // The check is on the value a reset leaves behind; what the twin answered to it is cleared
        // unread on the next line.
        QCOMPARE(twin.properties(), QStringLiteral("{\"a\":1}"));
        session.clear();
        LightTest::deliverItem(session, 3, C::Sopra_Properties, R::Action::get, nullptr);
        QCOMPARE(answers(session), (QStringList{"ack", "state:{\"a\":1}"}));
    }

    // ---- DALI bus managers ----

    void daliManagers_data()
    {
        // The class id of the bus is given as a number beside the family, since the two differ for
        // each manager kind and the reader is registered under the bus id.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("bus");
        QTest::addColumn<QString>("topic");
        QTest::newRow("DALI") << "DaliObject" << int(C::Dali) << int(C::Dali_Bus)
                              << "Rozodu/State/12/Hardware/AppServer/3/Dali/5/Bus";
        QTest::newRow("gateway") << "VintraObject" << int(C::Vintra) << int(C::Vintra_Bus)
                                 << "Rozodu/State/12/Hardware/AppServer/3/Vintra/5/Bus";
        QTest::newRow("controller") << "KestraDaliObject" << int(C::KestraDali) << int(C::KestraDali_Bus)
                                    << "Rozodu/State/12/Hardware/AppServer/3/KestraDali/5/Bus";
    }
    // Family, bus class id and interface; the first reference registers the reader and then
    // subscribes "Bus", further ones only count, the last release unsubscribes and then removes
    // the reader.
    void daliManagers()
    {
        QFETCH(QString, cls);
        QFETCH(int, family);
        QFETCH(int, bus);
        QFETCH(QString, topic);
        RecordingNavoManager session(true);
        // References subscribe with the project id that the topic manager holds, whereas
        // buildTopics() gets it as an argument. Without this line the topics in the expected steps
        // would carry another project number.
        session.topics()->setProjectID(kProject);
        Tree tree(3, 5, cls, 7, C::DaliLightSensor, &session);
        E::ManagerObject& manager = *tree.manager;
        QCOMPARE(int(manager.self()), family);
        auto* dali = qobject_cast<R::JIOVLDaliManager*>(&manager);
        QVERIFY(dali);
        // The bus channel must know its class id before the first reference, as it is the key it
        // gets registered under.
        QCOMPARE(dali->bus()->clsId(), bus);
        QVERIFY(!readerOf(session, 5, bus));
        QStringList steps;
        // Runs at the very moment a topic is subscribed or unsubscribed and notes whether the
        // reader is registered then. The order of the two actions cannot be read off the final
        // state, so it has to be caught here.
        session.topics()->observer = [&](const QStringList& topics, bool subscribe) {
            steps << QStringLiteral("%1 %2 reader %3")
                         .arg(subscribe ? "subscribe" : "unsubscribe", topics.join(','),
                              readerOf(session, 5, bus) == dali->bus() ? "in" : "out");
        };
        QCOMPARE(manager.addRef(), 1);
        QCOMPARE(manager.addRef(), 2);
        QCOMPARE(manager.release(), 1);
        QCOMPARE(readerOf(session, 5, bus), dali->bus());
        QCOMPARE(manager.release(), 0);
        QVERIFY(!readerOf(session, 5, bus));
        // Both steps say "reader in": the reader is there before the topic is subscribed and is
        // still there when it is unsubscribed. In the opposite order an item could arrive on the
        // topic and find no reader. Four calls leave two steps, as the middle ones only count.
        QCOMPARE(steps, (QStringList{"subscribe " + topic + " reader in", "unsubscribe " + topic + " reader in"}));
        // The observer refers to locals declared after the tree, which end before it does.
        // Clearing it keeps a topic call made while the tree goes down from reaching them.
        session.topics()->observer = nullptr;
    }

    // A gateway and a controller module under one server: their bus topics differ in the family
    // key and the manager id only.
    void daliSiblings()
    {
        RecordingNavoManager session(true);
        session.topics()->setProjectID(kProject);
        // The tree supplies the server and the gateway. The module is then hung below the same
        // server object, so the two topics share everything up to "AppServer/3".
        Tree gateway(3, 5, "VintraObject", 7, C::DaliLightSensor, &session);
        const auto record = managerRecord(6, 3, "KestraDali");
        E::ManagerShell::Providers none;
        const auto module = QSharedPointer<E::KestraDaliObject>::create(record.get(), none, &session);
        module->setZirParent(gateway.server);
        gateway.manager->addRef();
        module->addRef();
        // The recorder keeps one list of topics per subscribe call, in the order of the calls, so
        // two references give two lists with one topic each.
        QCOMPARE(session.topics()->subscribed,
                 (QVector<QStringList>{{"Rozodu/State/12/Hardware/AppServer/3/Vintra/5/Bus"},
                                       {"Rozodu/State/12/Hardware/AppServer/3/KestraDali/6/Bus"}}));
        module->release();
        gateway.manager->release();
        // The module does not belong to the tree, whose destructor would not know of its parent
        // link. It is dropped by hand.
        module->setZirParent({});
    }

    // A session with an application server has no topics: the reader is registered all the same.
    void daliManagerOverTcp()
    {
        // A session made without the argument has no topic manager and stands for a direct
        // connection. addRef() must cope with the null pointer and still register the reader,
        // because the items come in by another way.
        RecordingNavoManager session;
        Tree tree(3, 5, "DaliObject", 7, C::DaliLightSensor, &session);
        QCOMPARE(tree.manager->addRef(), 1);
        QVERIFY(readerOf(session, 5, C::Dali_Bus));
        QVERIFY(!session.getMQTTManagerPtr());
        QCOMPARE(tree.manager->release(), 0);
        QVERIFY(!readerOf(session, 5, C::Dali_Bus));
    }

    // Each report keeps only its last value; a found device leaves the progress alone.
    void daliReports()
    {
        RecordingNavoManager session;
        Tree tree(3, 5, "DaliObject", 7, C::DaliLightSensor, &session);
        auto* bus = qobject_cast<R::JIOVLDaliManager*>(tree.manager.data())->bus();
        // The reports arrive through the registered reader, so the manager needs a reference
        // before the first item is delivered.
        tree.manager->addRef();
        // Watches the progress alone. The two found events that follow must not touch it, so the
        // count has to stay at the one change from 100.0.
        QSignalSpy progressChanged(&bus->progress(), &QMutable::changed);
        LightTest::deliverItem(session, 5, C::Dali_Bus, R::Action::progress, new R::AtomData<double>(100.0));
        QCOMPARE(bus->progress().value().value(), 100.0);
        // The total is given twice, once as the typed field and once inside the raw object,
        // because the report keeps both and the test reads both.
        const auto found = [](int total) {
            auto* data = new R::BusFoundEventData;
            data->set_total(total);
            data->set_value(QJsonObject{{"total", total}});
            return data;
        };
        LightTest::deliverItem(session, 5, C::Dali_Bus, R::Action::found, found(1));
        LightTest::deliverItem(session, 5, C::Dali_Bus, R::Action::found, found(2));
        // The second event replaces the first: 2 remains, not a list and not a sum.
        QCOMPARE(bus->found().value().value().total, 2);
        QCOMPARE(bus->found().value().value().value, (QJsonObject{{"total", 2}}));
        QCOMPARE(bus->progress().value().value(), 100.0);
        QCOMPARE(progressChanged.count(), 1);
        tree.manager->release();
    }

    // Built on a loader thread and moved as the registry moves its entities, the three reports of
    // the bus live on the thread the manager lives on.
    void daliReportsFollowTheManager()
    {
        RecordingNavoManager session;
        std::unique_ptr<Tree> tree;
        // The tree is made by the loader thread and only the manager is returned, so the manager
        // is the object moved to this thread. The checks below are limited to it and to what
        // belongs to it.
        LightTest::runOnLoaderThread([&]() -> QObject* {
            tree = std::make_unique<Tree>(3, 5, "DaliObject", 7, C::DaliLightSensor, &session);
            return tree->manager.data();
        });
        QCOMPARE(tree->manager->thread(), QThread::currentThread());
        auto* bus = qobject_cast<R::JIOVLDaliManager*>(tree->manager.data())->bus();
        // moveToThread() takes an object's children along but not its plain members. The three
        // reports live inside the bus unit, so they reach this thread only if they are tied to the
        // manager as children; otherwise they would stay with the finished loader thread.
        QCOMPARE(bus->progress().thread(), QThread::currentThread());
        QCOMPARE(bus->found().thread(), QThread::currentThread());
        QCOMPARE(bus->response().thread(), QThread::currentThread());
    }

    // Destroyed while referenced, a server and a manager leave no reader and no topic behind.
    void destroyedWhileReferenced()
    {
        RecordingNavoManager session(true);
        session.topics()->setProjectID(kProject);
        {
            // The inner block ends with both entities still referenced. The Sopra server was
            // declared last and goes first, then the tree, and their destructors have to undo what
            // the missing release did not.
            Tree tree(3, 5, "DaliObject", 7, C::DaliLightSensor, &session);
            E::ServerShell::Managers none;
            const auto s = serverRecord(8);
            E::SopraObject sopra(s.get(), none, &session);
            sopra.addRef();
            tree.manager->addRef();
            QVERIFY(readerOf(session, 5, C::Dali_Bus));
            QVERIFY(readerOf(session, 8, C::Sopra_Properties));
        }
        QVERIFY(!readerOf(session, 5, C::Dali_Bus));
        QVERIFY(!readerOf(session, 8, C::Sopra_Properties));
        // The two lists must be equal entry by entry: each topic subscribed was given back once.
        // The Sopra server adds nothing, since it subscribes no topic.
        QCOMPARE(session.topics()->unsubscribed, session.topics()->subscribed);
    }

    // The live registry over the family's classes: which server and manager records become
    // which entity, their parents, and the mediators' gets.
    void registryTiers()
    {
        RecordingNavoManager session;
        QJsonArray servers;
        // The ids cover two servers of the same kind, one plain server and one unknown type.
        // Number 4 is there so that the requests at the end can be checked for their order.
        for (const auto& [id, type] : {std::pair{1, "Sopra"}, {2, "Ferro"}, {3, "Unknown"}, {4, "Sopra"}})
            servers.append(hardwareRecord(id, type, {}));
        QJsonArray managers;
        // Each DALI manager is placed below a different server, and number 7 below the server
        // whose type is unknown. That server is not built, so the manager has to manage without a
        // parent.
        for (const auto& [id, type, server] : {std::tuple{5, "Dali", 1}, {6, "Vintra", 2}, {7, "KestraDali", 3}}) {
            QJsonObject manager = hardwareRecord(id, type, {});
            manager.insert("serverID", server);
            managers.append(manager);
        }
        // Set up before the project is added, because the message about the unknown server is
        // written while the registry builds its entities.
        BelvoTest::MessageCapture capture;
        E::OVLEntities registry(&session, nullptr, nullptr, kProject, hardwareFactory());
        registry.appendProject(project(servers, managers), {});
        QVERIFY(qobject_cast<E::SopraObject*>(registry.getServer(1).data()));
        QVERIFY(qobject_cast<E::FerroObject*>(registry.getServer(2).data()));
        QVERIFY(!registry.getServer(3));
        // An unknown type is skipped with one message at debug level that names type and id; the
        // rest of the project is still built.
        QCOMPARE(capture.count(QtDebugMsg, "Unknown server type: Unknown 3"), 1);
        QVERIFY(qobject_cast<E::DaliObject*>(registry.getManager(5).data()));
        QVERIFY(qobject_cast<E::VintraObject*>(registry.getManager(6).data()));
        QVERIFY(qobject_cast<E::KestraDaliObject*>(registry.getManager(7).data()));
        QVERIFY(registry.hasDali());
        QCOMPARE(registry.getManager(5)->zirParent(), registry.getServer(1).staticCast<E::IEntity>());
        QCOMPARE(registry.getManager(6)->zirParent(), registry.getServer(2).staticCast<E::IEntity>());
        // A manager is created even though its server could not be. Its parent stays empty and is
        // not replaced by another server.
        QVERIFY(!registry.getManager(7)->zirParent());
        // One get per Sopra server, none for the Ferro server; none at all from a broker.
        registry.fillSopraMediators(false);
        QCOMPARE(session.synItems().size(), 0);
        registry.fillSopraMediators(true);
        QVector<int> asked;
        // Collects who was asked and not how many were: 1 and 4 are the Sopra servers, in project
        // order, and the Ferro server 2 is missing.
        for (const R::SynItem* item : session.synItems())
            asked << item->get_address()->id();
        QCOMPARE(asked, (QVector<int>{1, 4}));
    }

    // ---- the server mediator ----

    // One get of the properties with the request flag, none without.
    void mediatorRequest()
    {
        RecordingNavoManager session;
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        const auto server = QSharedPointer<E::SopraObject>::create(s.get(), none, &session);
        { E::SopraMediator quiet(server, false); }
        // The mediator without the flag was built and destroyed in the line above, so both its
        // constructor and its destructor must have sent nothing.
        QCOMPARE(session.synItems().size(), 0);
        E::SopraMediator mediator(server, true);
        QCOMPARE(session.synItems().size(), 1);
        const R::SynItem* get = session.synItems().first();
        QCOMPARE(get->action(), R::Action::get);
        QCOMPARE(get->get_address()->id(), 3);
        // The get is addressed to the properties channel of the server, by its class id, and not
        // to the server as such.
        QCOMPARE(get->get_address()->cls(), int(C::Sopra_Properties));
        // A Ferro server has no properties: the mediator only holds it.
        const auto f = serverRecord(4, "Ferro");
        E::SopraMediator ferro(QSharedPointer<E::FerroObject>::create(f.get(), none, &session), true);
        // Still one item in total: the request flag was given for the Ferro server too, but there
        // is no channel to ask.
        QCOMPARE(session.synItems().size(), 1);
    }

    // What the mediator reads of a settled text, and what it tells.
    void mediatorReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("settled");
        // The texts expected in the log, compared as a whole. An empty list therefore also demands
        // silence for the damaged inputs.
        QTest::addColumn<QStringList>("warnings");
        const QByteArray full = serverInformation("1.0");
        // Uses the foreign version 2.0 on purpose. Had the mediator read it before it settled, the
        // warning would appear and the row would fail; with version 1.0 a premature reading would
        // go unnoticed.
        QTest::newRow("unsettled") << serverInformation("2.0") << false << QStringList();
        QTest::newRow("empty") << QByteArray() << true << QStringList();
        QTest::newRow("empty object") << QByteArray("{}") << true << QStringList();
        QTest::newRow("not JSON") << QByteArray("not json") << true << QStringList();
        // Qt's reader would keep the second version and warn of it.
        QTest::newRow("repeated key") << QByteArray(full).replace("\"vdp\":\"1.0\"", "\"vdp\":\"1.0\",\"vdp\":\"2.0\"")
                                      << true << QStringList();
        QTest::newRow("full") << full << true << QStringList();
        QTest::newRow("other version") << serverInformation("2.0") << true
                                       << QStringList{"server 3 speaks discovery version 2.0, this client 1.0"};
    }
    void mediatorReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, settled);
        QFETCH(QStringList, warnings);
        RecordingNavoManager session;
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        const auto server = QSharedPointer<E::SopraObject>::create(s.get(), none, &session);
        // Has to exist before the signal is raised, since it listens to it. The request flag is
        // off because the text is put into the channel by hand.
        E::SopraMediator mediator(server, false);
        BelvoTest::MessageCapture capture;
        // The text is placed in the store directly and the signal is raised separately, so that
        // the row decides whether the change counts as settled.
        server->properties()->stored().setValue(QString::fromUtf8(text));
        emit server->properties()->changed(settled);
        // A second settled change reads again, and says nothing twice.
        emit server->properties()->changed(settled);
        // For the foreign version the list holds one message, although two settled changes were
        // raised. The mediator therefore has to remember what it has already reported.
        QCOMPARE(capture.texts(), warnings);
    }

    // A server information without a part's field logs as the record's reader does.
    void mediatorLacksAField()
    {
        RecordingNavoManager session;
        E::ServerShell::Managers none;
        const auto s = serverRecord(3);
        const auto server = QSharedPointer<E::SopraObject>::create(s.get(), none, &session);
        E::SopraMediator mediator(server, false);
        QJsonObject info = QJsonDocument::fromJson(serverInformation("1.0")).object();
        // toObject() returns a copy, so the shortened project has to be inserted back into the
        // outer object; removing the field from the copy alone would change nothing.
        QJsonObject project = info.value("project").toObject();
        project.remove("title");
        info.insert("project", project);
        BelvoTest::MessageCapture reference;
        // The expected messages are not written out but produced: the record's own reader is run
        // on the same incomplete object and its messages are noted. The test thus survives a
        // change of their wording.
        SopraInfo().fill(info);
        const QStringList expected = reference.texts();
        // Without this check two empty lists would count as equal and the test would pass even if
        // neither side said a word.
        QVERIFY(!expected.isEmpty());
        // The same capture goes on listening, so the messages of the first reading have to be
        // cleared before the mediator reads.
        reference.clear();
        server->properties()->stored().setValue(QString::fromUtf8(QJsonDocument(info).toJson()));
        emit server->properties()->changed(true);
        QCOMPARE(reference.texts(), expected);
    }
    // Control gear: per provider type the device id, each channel's class id by the family's
    // rule, the entity as parent, and the one extension of the type.
    void gearChannels_data()
    {
        // gearReferences uses these rows too and fetches only the type. A new control gear type
        // added here is therefore covered by both tests.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("extension");
        QTest::newRow("DaliDimmer") << "DaliDimmer" << int(C::DaliDimmer) << "";
        QTest::newRow("DaliRelay") << "DaliRelay" << int(C::DaliRelay) << "";
        QTest::newRow("DaliTunableWhite") << "DaliTunableWhite" << int(C::DaliTunableWhite) << "tw";
        QTest::newRow("DaliRgbwaf") << "DaliRgbwaf" << int(C::DaliRgbwaf) << "rgbwaf";
        // Some ids are written as plain numbers and not through the enumeration. They pin the
        // numbering itself, which a comparison of two uses of the same name could not do.
        QTest::newRow("DaliEmergency") << "DaliEmergency" << 32091000 << "el";
        QTest::newRow("KestraDaliDimmer") << "KestraDaliDimmer" << 31090100 << "";
        QTest::newRow("KestraDaliRelay") << "KestraDaliRelay" << int(C::KestraDaliRelay) << "";
        QTest::newRow("KestraDaliTunableWhite") << "KestraDaliTunableWhite" << int(C::KestraDaliTunableWhite) << "tw";
    }

    void gearChannels()
    {
        QFETCH(QString, type);
        QFETCH(int, device);
        QFETCH(QString, extension);
        RecordingNavoManager session;
        const auto gear = makeGear(7, type, &session);
        QCOMPARE(int(gear->self()), device);
        const QByteArray name = classIdName(device);
        // The name of the device's class id is the record type itself. The channel names are built
        // on it, so this has to hold before the loop makes sense.
        QCOMPARE(name, type.toLatin1());
        for (const GearUnit& u : gearUnits(*gear)) {
            QCOMPARE(classIdName(u.reader->clsId()), name + "_" + u.key);
            // The parent matters beyond ownership: moving the gear to another thread takes along
            // only its children, which gearOnLoaderThread depends on.
            QCOMPARE(u.channel->parent(), gear.get());
        }
        // Each accessor must be non-null exactly when the row names it. The three lines together
        // rule out a missing extension as well as an extra one.
        QCOMPARE(gear->elInterface() != nullptr, extension == "el");
        QCOMPARE(gear->twInterface() != nullptr, extension == "tw");
        QCOMPARE(gear->rgbwafInterface() != nullptr, extension == "rgbwaf");
        const auto ext = extensionUnits(*gear, name);
        QCOMPARE(ext.isEmpty(), extension.isEmpty());
        for (const GearUnit& u : ext) {
            QCOMPARE(classIdName(u.reader->clsId()), u.key);
            QVERIFY(u.channel->parent());
            // The channels of an extension hang one level lower: their parent is the extension,
            // and the extension's parent is the gear. The chain has to be complete for them to
            // move and end with the gear.
            QCOMPARE(u.channel->parent()->parent(), gear.get());
        }
        // The two families end their tunable-white numbers differently: temperature, warmest and
        // coolest are 96 to 98 in the controller family and 91 to 93 in the plain one. These two
        // checks keep one family's numbering from being used for the other.
        if (type == "KestraDaliTunableWhite")
            QCOMPARE(gear->twInterface()->temperature()->clsId(), 31090596);
        if (type == "DaliTunableWhite")
            QCOMPARE(gear->twInterface()->coolest()->clsId(), 32090593);
        // A new gear holds nothing, and sends nothing.
        QCOMPARE(gear->maxLevelRaw()->stored().state(), StoreType::IsEmpty);
        QVERIFY(session.synItems().isEmpty());
    }

    // A type that is no control gear: no device, no ids, no parent, no extension.
    void gearOfAnotherType()
    {
        RecordingNavoManager session;
        const auto gear = makeGear(7, "DaliLightSensor", &session);
        QCOMPARE(int(gear->self()), int(C::Unknown));
        for (const GearUnit& u : gearUnits(*gear)) {
            // The channels exist even without a device, so their getters can be called, but each
            // has class id 0. They are not tied to the gear as children either.
            QCOMPARE(u.reader->clsId(), 0);
            QVERIFY(!u.channel->parent());
        }
        QVERIFY(!gear->elInterface() && !gear->twInterface() && !gear->rgbwafInterface());
    }

    // The registration order: the thirteen lighting and six identity readers, the extension's,
    // then binding, group, device; fade rate before fade time. Each function once.
    void gearListenOrder()
    {
        namespace Fn = L::DaliGearFunction;
        // The identity list comes first and the lighting list follows, in the order the layout has
        // them. The names are compared, so the numbers behind them may change as long as the order
        // stays.
        QVector<int> first(L::daliGearIdentityListen.begin(), L::daliGearIdentityListen.end());
        first += QVector<int>(L::daliLightingListen.begin(), L::daliLightingListen.end());
        QCOMPARE(first, (QVector<int>{Fn::Gtin, Fn::GtinOem, Fn::Serial, Fn::SerialOem, Fn::HardwareVersion,
                                      Fn::FirmwareVersion, Fn::Types, Fn::Discovery, Fn::CurrentLevelRaw,
                                      Fn::PhysicalMinLevelRaw, Fn::MinLevelRaw, Fn::MaxLevelRaw, Fn::PowerOnLevelRaw,
                                      Fn::SystemFailureLevelRaw, Fn::SceneLevelsRaw, Fn::Groups, Fn::FadeRate,
                                      Fn::FadeTime, Fn::DimmingCurve}));
        QCOMPARE(QVector<int>(L::daliGearBindingListen.begin(), L::daliGearBindingListen.end()),
                 (QVector<int>{Fn::Binding, Fn::BindingGroup, Fn::BindingDevice}));
        // Together they are the 22 channels of a gear.
        RecordingNavoManager session;
        const auto gear = makeGear(7, "DaliDimmer", &session);
        // A set drops duplicates. The lists hold 6 identity, 13 lighting and 3 binding functions;
        // if one were listed twice, the set would be smaller than 22 although the lists are long
        // enough.
        QSet<int> listed;
        for (int f : first + QVector<int>(L::daliGearBindingListen.begin(), L::daliGearBindingListen.end()))
            listed.insert(int(C::DaliDimmer) + f);
        // A dimmer has no extension, so its ids are the 22 common channels and nothing more, and
        // the two sets can be compared directly.
        const QVector<int> ids = gearIds(*gear);
        QCOMPARE(listed.size(), 22);
        QCOMPARE(listed, QSet<int>(ids.begin(), ids.end()));
    }

    // The order a first reference registers in, per type: the identity texts, the thirteen
    // lighting channels with fade rate before fade time, the part of the type in member order,
    // the binding kind, group and device last.
    void gearRegistrationOrder_data()
    {
        QTest::addColumn<QString>("type");
        // The class ids of the extension's channels, expected between the lighting channels and
        // the binding. They are full ids, unlike the offsets the test adds to the device id.
        QTest::addColumn<QVector<int>>("part");
        QTest::newRow("DaliDimmer") << "DaliDimmer" << QVector<int>();
        QTest::newRow("DaliTunableWhite") << "DaliTunableWhite" << QVector<int>{32090591, 32090592, 32090593};
        QTest::newRow("KestraDaliTunableWhite") << "KestraDaliTunableWhite" << QVector<int>{31090596, 31090597, 31090598};
        QTest::newRow("DaliRgbwaf") << "DaliRgbwaf" << QVector<int>{32090991};
        // The emergency ids are taken from the layout itself, so this row checks where the block
        // is placed and that it is complete, not the single numbers. The other rows carry
        // literals.
        QVector<int> emergency;
        for (auto id : L::daliEmergencyChannels)
            emergency.append(int(id));
        QTest::newRow("DaliEmergency") << "DaliEmergency" << emergency;
    }

    void gearRegistrationOrder()
    {
        QFETCH(QString, type);
        QFETCH(QVector<int>, part);
        RecordingNavoManager session;
        const auto gear = makeGear(7, type, &session);
        const int device = int(gear->self());
        QVector<int> expected;
        // Offsets added to the device id, in registration order. The first six are the identity
        // texts in the order Gtin, GtinOem, Serial, SerialOem, hardware, firmware. For a
        // KestraDaliDimmer with id 31090100 the list starts with 31090141. The pair 30, 29 puts
        // the fade rate before the fade time.
        for (int f : {41, 43, 42, 44, 46, 45, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 30, 29, 31})
            expected.append(device + f);
        expected += part;
        // Binding kind, group and device. The group has the higher number but is registered before
        // the device.
        for (int f : {81, 83, 82})
            expected.append(device + f);
        QCOMPARE(gear->readers().classIds(), expected);
        // What a first reference registers is that list, and only it.
        addRefLocked(session, *gear);
        QCOMPARE(registeredOf(session, 7, expected), expected);
        releaseLocked(session, *gear);
        // After the release the same ids are asked for again, so a reader forgotten in any part of
        // the list would show with its id.
        QCOMPARE(registeredOf(session, 7, expected), QVector<int>());
    }

    // The first reference registers every reader, the extension's included, before it subscribes
    // the one state topic; a second reference and its release change nothing; the last release
    // unsubscribes while everything is still registered, then removes it all.
    void gearReferences_data() { gearChannels_data(); }

    void gearReferences()
    {
        QFETCH(QString, type);
        RecordingNavoManager session(true);
        const auto gear = makeGear(7, type, &session);
        const QVector<int> ids = gearIds(*gear);
        // Checked before the first reference: a gear that is merely built must not answer under
        // any of its ids.
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());
        QVector<QVector<int>> atRequest;
        // Called for the subscription and for its removal alike. Each call adds a snapshot of the
        // ids registered at that moment, so the first entry belongs to the subscription and the
        // second to its removal.
        session.topics()->observer = [&](const QStringList&, bool) { atRequest.append(registeredOf(session, 7, ids)); };
        QCOMPARE(addRefLocked(session, *gear), 1);
        // One request, and at that time the full list was registered, the extension's channels
        // among it. A missing id would mean that the topic was opened before its reader was in
        // place.
        QCOMPARE(atRequest, QVector<QVector<int>>{ids});
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QCOMPARE(session.topics()->subscribed.at(0).size(), 1);
        const QString topic = session.topics()->subscribed.at(0).at(0);
        // Only the end of the topic is compared, because this gear has no parent and the session's
        // project number is not set here.
        QVERIFY2(topic.endsWith(QStringLiteral("/%1/7/#").arg(type)), qPrintable(topic));
        for (const GearUnit& u : gearUnits(*gear) + extensionUnits(*gear, type.toLatin1()))
            QCOMPARE(readerOf(session, 7, u.reader->clsId()), u.reader);

        // The second reference and its release must change neither topics nor readers. Both lists
        // are checked, since a repeated subscription would not show in the count.
        QCOMPARE(addRefLocked(session, *gear), 2);
        QCOMPARE(releaseLocked(session, *gear), 1);
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QVERIFY(session.topics()->unsubscribed.isEmpty());
        QCOMPARE(registeredOf(session, 7, ids), ids);

        QCOMPARE(releaseLocked(session, *gear), 0);
        QCOMPARE(session.topics()->unsubscribed, session.topics()->subscribed);
        QCOMPARE(atRequest.size(), 2);
        // At the moment of the removal the readers were still complete; the next line shows that
        // they are gone once the release has returned.
        QCOMPARE(atRequest.at(1), ids);
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());
        QVERIFY(session.synItems().isEmpty());
    }

    // Two gear under one id: the first to be referenced keeps every key, and the other's
    // release leaves them registered; a gear destroyed while referenced takes only its own.
    void gearKeepsAnotherGearsKeys()
    {
        // The readers are keyed by entity id and class id, so two gears with id 7 want the same
        // entries. That arises when a new entity is built while the old one is still referenced.
        RecordingNavoManager session;
        const auto first = makeGear(7, "DaliTunableWhite", &session);
        auto second = makeGear(7, "DaliTunableWhite", &session);
        const QVector<int> ids = gearIds(*first);
        addRefLocked(session, *first);
        addRefLocked(session, *second);
        // Compares pointers for each channel, because registeredOf would be content with either
        // gear's reader.
        const auto heldByFirst = [&] {
            for (const GearUnit& u : gearUnits(*first) + extensionUnits(*first, "DaliTunableWhite"))
                if (readerOf(session, 7, u.reader->clsId()) != u.reader)
                    return false;
            return true;
        };
        QVERIFY(heldByFirst());
        // The second gear's count goes to 0 and it removes what it registered, which is nothing.
        // It must not clear the keys by number alone, or the first gear would stop receiving.
        QCOMPARE(releaseLocked(session, *second), 0);
        QVERIFY(heldByFirst());
        addRefLocked(session, *second);
        // The same demand on the destructor: it ends a reference that was still held and has to
        // leave the other gear's readers in place.
        second.reset();
        QVERIFY(heldByFirst());
        releaseLocked(session, *first);
        // Now the owner lets go and the entries disappear, which shows that the second gear did
        // not leave readers behind either.
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());
    }

    // A writer stores a valid value without a time stamp, closes the change window (permanent,
    // then changed, both final), keeps a pending command key and sends nothing.
    void gearWriters_data()
    {
        // The row holds only the index into writerCases(), since the functions of a case do not
        // fit a data column. The name of the case labels the row.
        QTest::addColumn<int>("index");
        for (int i = 0; i < writerCases().size(); ++i)
            QTest::newRow(writerCases().at(i).name) << i;
    }

    void gearWriters()
    {
        QFETCH(int, index);
        const WriterCase& c = writerCases().at(index);
        RecordingNavoManager session;
        const auto gear = makeGear(7, "KestraDaliDimmer", &session);
        addRefLocked(session, *gear);
        IStoredChannel* channel = c.channel(*gear);
        // A command is marked as under way before the write. A scan's value is not the answer to
        // that command, so the writer has to leave the mark alone.
        channel->setActionPending(QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {});
        QVERIFY(c.stored(*gear)->isActionPending());
        // Both signals write into one list, so their order can be checked and not just their
        // number. "permanent 1 1" means final and without a time stamp.
        QStringList signalled;
        connect(channel, &IStoredChannel::permanent, this,
                [&](bool final, const QDateTime& t) { signalled << QStringLiteral("permanent %1 %2").arg(final).arg(t.isNull()); });
        connect(channel, &IStoredChannel::changed, this,
                [&](bool final) { signalled << QStringLiteral("changed %1").arg(final); });
        c.write(*gear);
        QVERIFY(c.holds(*gear));
        // Tells a written value from a default. A case whose expected value happened to equal the
        // empty channel's would pass holds() without a write, but not this.
        QVERIFY(c.stored(*gear)->isValid());
        QVERIFY(!c.stored(*gear)->isInconsistent());
        QVERIFY(c.stored(*gear)->timestamp().isNull());
        // Only the last two entries are compared, because the groups case writes twice and raises
        // four signals. The order is fixed: first permanent, then changed.
        QCOMPARE(signalled.mid(signalled.size() - 2), (QStringList{"permanent 1 1", "changed 1"}));
        QVERIFY(c.stored(*gear)->isActionPending());
        // The writers store what a scan has read from the device. Sending it back would turn a
        // reading into a command.
        QVERIFY(session.synItems().isEmpty());
        QVERIFY(session.ackItems().isEmpty());
        releaseLocked(session, *gear);
    }

    // A writer over an open change window closes it for good: the scan's value stays once the
    // window would have run out, with nothing to revert to.
    void gearWriterClosesAWindow()
    {
        RecordingNavoManager session;
        const auto gear = makeGear(7, "DaliDimmer", &session);
        addRefLocked(session, *gear);
        // First a final 200, then a preliminary 100, marked by the last argument. The second opens
        // the change window: a timer runs, and if it ran out the channel would go back to 200.
        LightTest::deliverState(session, 7, C::DaliDimmer_MaxLevelRaw, new R::AtomData<unsigned char>(200));
        LightTest::deliverState(session, 7, C::DaliDimmer_MaxLevelRaw, new R::AtomData<unsigned char>(100), true);
        QVERIFY(gear->maxLevelRaw()->timerId() != -1);
        QStringList signalled;
        // Connected after both deliveries, so the list starts empty and contains only what the
        // writer itself raises.
        connect(gear->maxLevelRaw(), &IStoredChannel::permanent, this,
                [&](bool final, const QDateTime& t) { signalled << QStringLiteral("permanent %1 %2").arg(final).arg(t.isNull()); });
        connect(gear->maxLevelRaw(), &IStoredChannel::changed, this,
                [&](bool final) { signalled << QStringLiteral("changed %1").arg(final); });
        gear->set_maxLevelRaw(254);
        QCOMPARE(signalled, (QStringList{"permanent 1 1", "changed 1"}));
        // The value -1 stands for no running timer, the same value that was ruled out before the
        // write. The empty history says that the earlier 200 is forgotten too.
        QCOMPARE(gear->maxLevelRaw()->timerId(), -1);
        QCOMPARE(gear->maxLevelRaw()->stored().historySize(), 0);
        // Waits past the window on a running event loop, so a timer that was still active would
        // get its chance. The value has to be 254 afterwards and not 200, and no further signal
        // may have come.
        QTest::qWait(gear->maxLevelRaw()->timeout() + 50);
        QCOMPARE(int(gear->maxLevelRaw()->stored().value()), 254);
        QVERIFY(gear->maxLevelRaw()->stored().isValid());
        QCOMPARE(signalled.size(), 2);
        releaseLocked(session, *gear);
    }

    // Identification is switched by the inspector's own item: a write from QML does nothing.
    void gearDiscoveryFromQml()
    {
        RecordingNavoManager session;
        const auto gear = makeGear(7, "DaliDimmer", &session);
        addRefLocked(session, *gear);
        // This is the path a QML binding would take. The channel must neither store the value nor
        // send it: it still has its default and its state is empty, not just unchanged.
        gear->discovery()->setValue(true);
        QCOMPARE(gear->discovery()->stored().value(), false);
        QCOMPARE(gear->discovery()->stored().state(), StoreType::IsEmpty);
        QVERIFY(session.synItems().isEmpty());
        QVERIFY(session.ackItems().isEmpty());
        releaseLocked(session, *gear);
    }

    // The binding channels' valid values go into the gear's copy of its attributes, which
    // binder() reads; never the kind, never the project's record. No range checks.
    void gearBindingWriteBack_data()
    {
        // The modes column holds the flags delivered with the item: 0 is an ordinary valid state,
        // the other value used marks it as invalid.
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("modes");
        QTest::addColumn<int>("binding");
        QTest::addColumn<int>("address");
        // These are offsets to the device id. The test adds them to the dimmer's id to get the
        // class id of the channel.
        const int dev = L::DaliGearFunction::BindingDevice;
        const int grp = L::DaliGearFunction::BindingGroup;
        const int invalid = int(R::ActionMode::invalid);
        const QJsonObject groupAt2{{"binding", "Group"}, {"group", 2}};
        // An ordinary row: the project says device 5, the bus reports 17, and binder() gives 17
        // from then on. The invalid row after it gets the same number and has to stay at 5.
        QTest::newRow("final device 17") << deviceAt5 << dev << 17 << 0 << int(Zir::BusBinding::Device) << 17;
        QTest::newRow("invalid device 17") << deviceAt5 << dev << 17 << invalid << int(Zir::BusBinding::Device) << 5;
        // The group number is stored in the copy, but the binding is to a device, so the address
        // stays 5. The kind of binding comes from the project and is not changed by a state.
        QTest::newRow("group on a device binding") << deviceAt5 << grp << 3 << 0 << int(Zir::BusBinding::Device) << 5;
        QTest::newRow("group binding follows") << groupAt2 << grp << 7 << 0 << int(Zir::BusBinding::Group) << 7;
        QTest::newRow("device on a group binding") << groupAt2 << dev << 9 << 0 << int(Zir::BusBinding::Group) << 2;
        // Group 20 and, below, device 70 are passed on as they arrive, since the write-back does
        // not limit or reject numbers.
        QTest::newRow("group 20 kept") << groupAt2 << grp << 20 << 0 << int(Zir::BusBinding::Group) << 20;
        QTest::newRow("device 70 kept") << deviceAt5 << dev << 70 << 0 << int(Zir::BusBinding::Device) << 70;
        QTest::newRow("broadcast stays") << QJsonObject{{"binding", "Broadcast"}} << dev << 9 << 0
                                         << int(Zir::BusBinding::Broadcast) << 255;
        QTest::newRow("no attributes") << QJsonObject() << dev << 9 << 0 << int(Zir::BusBinding::Broadcast) << 255;
    }

    void gearBindingWriteBack()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(int, function);
        QFETCH(int, value);
        QFETCH(int, modes);
        QFETCH(int, binding);
        QFETCH(int, address);
        RecordingNavoManager session;
        // Held for the whole test, unlike in makeGear, because the last check reads it after the
        // state has arrived.
        const auto rec = providerRecord(7, 1, "DaliDimmer", attributes);
        E::JointDaliDmRlObject gear(rec.get(), &session);
        addRefLocked(session, gear);
        LightTest::deliverFlagged(session, 7, C::Enum(int(C::DaliDimmer) + function),
                                  new R::AtomData<unsigned char>(value), modes);
        QCOMPARE(int(gear.binder().binding()), binding);
        QCOMPARE(int(gear.binder().address()), address);
        // For a valid state the gear's copy must hold the number even when it does not show in the
        // address. With group 3 on a device binding the copy's group is 3 while binder() still
        // says device 5.
        if (gear.attributes() && !modes) {
            const Zir::DaliBindDesc* own = gear.attributes();
            QCOMPARE(int(function == L::DaliGearFunction::BindingGroup ? own->get_group() : own->get_device()), value);
        }
        // The project's record keeps what it had.
        if (const auto* original = dynamic_cast<const Zir::DefaultDaliPvdAttributes*>(rec->get_attributes())) {
            const Zir::DaliBindDesc* desc = original;
            // The expected address is derived from the kind of binding: 5 for a device, 2 for a
            // group, 255 for the whole line. A new row therefore has to use device 5 or group 2 in
            // its attributes, or extend this expression.
            QCOMPARE(R::BusBinder::fromZirDaliBindDesc(desc).address(),
                     R::BusBinder::fromZirDaliBindDesc(desc).binding() == Zir::BusBinding::Device ? 5
                     : desc->get_binding() == Zir::BusBinding::Group ? 2 : 255);
        }
        releaseLocked(session, gear);
    }

    // Built on a loader thread and moved, as the live registry builds it: every channel lives on
    // this thread, and a preliminary device address shows for its change window and reverts
    // here when no final value comes.
    void gearOnLoaderThread()
    {
        RecordingNavoManager session;
        const auto rec = providerRecord(7, 1, "DaliTunableWhite", deviceAt5);
        const auto el = providerRecord(8, 1, "DaliEmergency", deviceAt5);
        // Both records outlive the loader thread's work, as they are locals of the test. The
        // emergency gear is built as well because its extension has the longest list of channels.
        auto gear = LightTest::onLoaderThread([&] { return std::make_unique<E::JointDaliDmRlObject>(rec.get(), &session); });
        auto emergency = LightTest::onLoaderThread([&] { return std::make_unique<E::JointDaliDmRlObject>(el.get(), &session); });
        QCOMPARE(gear->thread(), QThread::currentThread());
        for (auto* g : {gear.get(), emergency.get()})
            for (const GearUnit& u : gearUnits(*g) + extensionUnits(*g, classIdName(g->self())))
                QCOMPARE(u.channel->thread(), QThread::currentThread());
        addRefLocked(session, *gear);
        // A final 5 and then a preliminary 9. While the window is open the binder already reports
        // 9, so the preliminary value is written into the copy of the attributes like a final one.
        LightTest::deliverState(session, 7, C::DaliTunableWhite_BindingDevice, new R::AtomData<unsigned char>(5));
        LightTest::deliverState(session, 7, C::DaliTunableWhite_BindingDevice, new R::AtomData<unsigned char>(9), true);
        QCOMPARE(int(gear->binder().binding()), int(Zir::BusBinding::Device));
        QCOMPARE(int(gear->binder().address()), 9);
        // Waits with a running event loop until the timer has fired. A channel that had stayed
        // with the loader thread would have no event loop to serve its timer, and the address
        // would remain 9. The reversion has to reach the copy of the attributes too.
        QTRY_COMPARE(int(gear->binder().address()), 5);
        QCOMPARE(int(gear->binder().binding()), int(Zir::BusBinding::Device));
        QCOMPARE(int(gear->bindingDevice()->stored().value()), 5);
        releaseLocked(session, *gear);
    }

    // The extensions' ids and cases: the two tunable-white numberings, the colour count, the
    // emergency channels reached only while the gear is referenced, flag and mode keys, 32 bits.
    void gearExtensions()
    {
        RecordingNavoManager session;
        const auto kestraTw = makeGear(7, "KestraDaliTunableWhite", &session);
        const auto tw = makeGear(8, "DaliTunableWhite", &session);
        const auto rgbwaf = makeGear(9, "DaliRgbwaf", &session);
        const auto el = makeGear(10, "DaliEmergency", &session);
        for (auto* g : {kestraTw.get(), tw.get(), rgbwaf.get()})
            addRefLocked(session, *g);
        // The gear with id 7 belongs to the controller family and has no reader under the plain
        // family's temperature id. The state sent to that id next must not show up in it.
        QVERIFY(!readerOf(session, 7, int(C::DaliTunableWhite_Temperature)));
        LightTest::deliverState(session, 7, C::DaliTunableWhite_Temperature, new R::AtomData<unsigned short>(3000));
        QCOMPARE(kestraTw->twInterface()->temperature()->stored().state(), StoreType::IsEmpty);
        LightTest::deliverState(session, 7, C::KestraDaliTunableWhite_Temperature, new R::AtomData<unsigned short>(2700));
        QCOMPARE(int(kestraTw->twInterface()->temperature()->stored().value()), 2700);
        // Pins the numbers of single extension channels to the object behind them, so that a swap
        // of two ids would be noticed even though both stay registered.
        QCOMPARE(readerOf(session, 8, 32090592), static_cast<R::JIItemReader*>(tw->twInterface()->warmest()));
        QCOMPARE(readerOf(session, 9, 32090991), static_cast<R::JIItemReader*>(rgbwaf->rgbwafInterface()->channelsCount()));
        QVERIFY(!rgbwaf->twInterface() && !rgbwaf->elInterface());

        // The flags are given by their keys, as they come from the bus side. The two together make
        // 12. A new object is made per call, because the item is delivered twice.
        const auto failure = [] {
            auto* flags = new R::FlagsData<R::ELFailureStatus::Enum>;
            flags->fill(QJsonObject{{"value", QJsonArray{"batteryFailure", "emergencyLampFailure"}}});
            return flags;
        };
        // Counted as a difference and not as an absolute number, because the temperature sent to
        // the wrong id above may already be among the held items.
        const int held = session.variableManager().heldItemPairCount();
        LightTest::deliverState(session, 10, C::DaliEmergency_FailureStatus, failure());
        QCOMPARE(el->elInterface()->failureStatus()->stored().state(), StoreType::IsEmpty);
        QCOMPARE(session.variableManager().heldItemPairCount(), held + 1);
        // The emergency gear was left out of the loop at the start on purpose: its item was held
        // while it had no reference, and the same item arrives now that it has one.
        addRefLocked(session, *el);
        LightTest::deliverState(session, 10, C::DaliEmergency_FailureStatus, failure());
        QCOMPARE(int(el->elInterface()->failureStatus()->stored().value()), 12);
        auto* mode = new R::EnumData<R::ELMode::Enum>;
        mode->fill(QJsonObject{{"value", "FunctionTest"}});
        LightTest::deliverState(session, 10, C::DaliEmergency_EmergencyMode, mode);
        // The mode arrives as the text "FunctionTest" and is stored as the number 4.
        QCOMPARE(int(el->elInterface()->emergencyMode()->stored().value()), 4);
        // 70000 does not fit into 16 bits, where it would become 4464. The check shows that the
        // time until the next test is kept in full width.
        LightTest::deliverState(session, 10, C::DaliEmergency_UntilNextDurationTest, new R::AtomData<unsigned int>(70000));
        QCOMPARE(el->elInterface()->untilNextDurationTest()->stored().value(), 70000u);
        releaseLocked(session, *el);
        // Sent after the last release. The channel must keep its 12: a release cuts the connection
        // but does not clear what was received.
        auto* circuit = new R::FlagsData<R::ELFailureStatus::Enum>(R::ELFailureStatus::circuitFailure);
        LightTest::deliverState(session, 10, C::DaliEmergency_FailureStatus, circuit);
        QCOMPARE(int(el->elInterface()->failureStatus()->stored().value()), 12);
        QVERIFY(!readerOf(session, 10, int(C::DaliEmergency_FailureStatus)));
        for (auto* g : {kestraTw.get(), tw.get(), rgbwaf.get()})
            releaseLocked(session, *g);
    }

    // A referenced gear destroyed with its extension: the registrations go with the entity, so
    // items for its channels afterwards reach nothing and are held.
    void gearDestroyedWhileReferenced()
    {
        // Neither gear is released first; their destructors have to remove the readers, those of
        // the extension included. The emergency gear is asked for one extension id and one common
        // id, so both groups are covered.
        RecordingNavoManager session;
        auto tw = makeGear(7, "DaliTunableWhite", &session);
        auto el = makeGear(8, "DaliEmergency", &session);
        addRefLocked(session, *tw);
        addRefLocked(session, *el);
        tw.reset();
        el.reset();
        QVERIFY(!readerOf(session, 7, int(C::DaliTunableWhite_Temperature)));
        QVERIFY(!readerOf(session, 8, int(C::DaliEmergency_FailureStatus)));
        QVERIFY(!readerOf(session, 8, int(C::DaliEmergency_MaxLevelRaw)));
        const int held = session.variableManager().heldItemPairCount();
        LightTest::deliverState(session, 7, C::DaliTunableWhite_Temperature, new R::AtomData<unsigned short>(3000));
        LightTest::deliverState(session, 8, C::DaliEmergency_FailureStatus,
                                new R::FlagsData<R::ELFailureStatus::Enum>(R::ELFailureStatus::batteryFailure));
        // Two items were sent and both are held, one per destroyed gear. A reader left behind
        // would have been called on a dead object.
        QCOMPARE(session.variableManager().heldItemPairCount(), held + 2);
    }

    // The registration function adds the control gear under the name its factory rows use.
    void gearRegistered() { QVERIFY(hardwareFactory().contains(QStringLiteral("JointDaliDmRlObject"))); }
    // The gateway's dimmer and relay: the device id, the version and the thirteen lighting
    // channels under it (the relay's are the dimmer's plus 100), no part of a device type, the
    // binder from "channel", the one topic of the tree, and only its own ids reach it.
    void vintraGear_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("device");
        // The maximum level is the device id plus 20 for both kinds: 31080100 gives 31080120 and
        // 31080200 gives 31080220.
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<QString>("topic");
        QTest::newRow("VintraDimmer") << "VintraDimmer" << 31080100 << 31080120
                                      << "Rozodu/State/12/Hardware/AppServer/3/Vintra/5/VintraDimmer/7/#";
        QTest::newRow("VintraRelay") << "VintraRelay" << 31080200 << 31080220
                                     << "Rozodu/State/12/Hardware/AppServer/3/Vintra/5/VintraRelay/7/#";
    }

    void vintraGear()
    {
        QFETCH(QString, type);
        QFETCH(int, device);
        QFETCH(int, maxLevel);
        QFETCH(QString, topic);
        RecordingNavoManager session(true);
        // The tree is there for the ancestors in the topic. It has no session, so its own entities
        // register nothing, and its provider has id 8 to stay apart from the gear under test,
        // which has 7.
        Tree tree(3, 5, "VintraObject", 8, C::VintraDimmer);
        const auto rec = providerRecord(7, 5, type, QJsonObject{{"channel", 12}});
        E::VintraDmRlObject gear(rec.get(), &session);
        gear.setZirParent(tree.manager);
        QCOMPARE(int(gear.self()), device);
        // Here the full topic is compared, since the project id is passed in. The subscription
        // further down is checked by its end only, because the session's topic manager was given
        // no project id.
        QCOMPARE(gear.buildTopics(kProject, {}), QStringList{topic});
        // A gateway record has a channel number and no binding. The binder turns it into a device
        // binding with that number, so channel 12 becomes device address 12.
        QCOMPARE(int(gear.binder().binding()), int(Zir::BusBinding::Device));
        QCOMPARE(int(gear.binder().address()), 12);
        QVERIFY(!gear.elInterface() && !gear.twInterface() && !gear.rgbwafInterface());
        QCOMPARE(gear.maxLevelRaw()->clsId(), maxLevel);
        // One version and the thirteen lighting channels. The identity texts and the binding
        // channels of the other control gear do not exist in this family.
        QVector<GearUnit> units{gearUnit("Version", gear.version()), gearUnit("Types", gear.types()),
                                gearUnit("Discovery", gear.discovery()), gearUnit("CurrentLevelRaw", gear.curLevelRaw()),
                                gearUnit("PhysicalMinLevelRaw", gear.phMinLevelRaw()),
                                gearUnit("MinLevelRaw", gear.minLevelRaw()), gearUnit("MaxLevelRaw", gear.maxLevelRaw()),
                                gearUnit("PowerOnLevelRaw", gear.powerOnLevelRaw()),
                                gearUnit("SystemFailureLevelRaw", gear.sysFailLevelRaw()),
                                gearUnit("SceneLevelsRaw", gear.sceneLevelsRaw()), gearUnit("Groups", gear.groups()),
                                gearUnit("FadeTime", gear.fadeTime()), gearUnit("FadeRate", gear.fadeRate()),
                                gearUnit("DimmingCurve", gear.dimmingCurve())};
        QVector<int> ids;
        for (const GearUnit& u : units) {
            QCOMPARE(classIdName(u.reader->clsId()), type.toLatin1() + "_" + u.key);
            QCOMPARE(u.channel->parent(), &gear);
            ids.append(u.reader->clsId());
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids.size(), 14);

        QVector<QVector<int>> atRequest;
        session.topics()->observer = [&](const QStringList&, bool) { atRequest.append(registeredOf(session, 7, ids)); };
        QCOMPARE(addRefLocked(session, gear), 1);
        QCOMPARE(addRefLocked(session, gear), 2);
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QVERIFY(session.topics()->subscribed.at(0).at(0).endsWith(QStringLiteral("/%1/7/#").arg(type)));
        // The other kind's discovery id reaches nothing.
        const C::Enum other = type == "VintraDimmer" ? C::VintraRelay_Discovery : C::VintraDimmer_Discovery;
        // Dimmer and relay ids lie 100 apart. A state with the other kind's id but the same entity
        // number must not be taken for this gear's own.
        LightTest::deliverState(session, 7, other, new R::AtomData<bool>(true));
        QCOMPARE(gear.discovery()->stored().state(), StoreType::IsEmpty);
        // The discovery channel is function 13, so the dimmer's is 31080113. It arrives because
        // the gear is still referenced.
        LightTest::deliverState(session, 7, C::Enum(device + 13), new R::AtomData<bool>(true));
        QCOMPARE(gear.discovery()->stored().value(), true);
        QCOMPARE(releaseLocked(session, gear), 1);
        QCOMPARE(registeredOf(session, 7, ids), ids);
        QCOMPARE(releaseLocked(session, gear), 0);
        // Two snapshots for two references and two releases: one at the subscription and one at
        // its removal, both with the complete list.
        QCOMPARE(atRequest, (QVector<QVector<int>>{ids, ids}));
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());

        // The version writer, like every writer: valid, no time stamp, pending key kept, nothing sent.
        gear.version()->setActionPending(QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {});
        // By now the last reference has been released. A writer works without one, since it
        // touches the channel and not the registration.
        QSignalSpy permanent(gear.version(), &IStoredChannel::permanent);
        gear.set_version("1.4");
        QCOMPARE(gear.version()->stored().value(), QStringLiteral("1.4"));
        QVERIFY(gear.version()->stored().isValid());
        QVERIFY(gear.version()->stored().timestamp().isNull());
        QVERIFY(gear.version()->stored().isActionPending());
        QCOMPARE(permanent.count(), 1);
        QVERIFY(session.synItems().isEmpty());
        gear.setZirParent({});
    }

    // Without attributes the binder is the whole line; another type has no ids.
    void vintraGearWithoutAttributes()
    {
        RecordingNavoManager session;
        const auto rec = providerRecord(7, 5, "VintraDimmer");
        E::VintraDmRlObject gear(rec.get(), &session);
        // Without attributes there is no channel number to go by. The binder then means the whole
        // line, with the address 255, and not device 0.
        QCOMPARE(int(gear.binder().binding()), int(Zir::BusBinding::Broadcast));
        QCOMPARE(int(gear.binder().address()), 255);
        const auto other = providerRecord(8, 5, "DaliDimmer");
        // The plain family's dimmer type is foreign to this class. Its channels get the class id 0
        // and no parent, as in gearOfAnotherType.
        E::VintraDmRlObject stray(other.get(), &session);
        QCOMPARE(int(stray.self()), int(C::Unknown));
        QCOMPARE(stray.version()->clsId(), 0);
        QVERIFY(!stray.maxLevelRaw()->parent());
        QVERIFY(hardwareFactory().contains(QStringLiteral("VintraDmRlObject")));
    }
    // A scan's records through the copy helpers into the real gear: the fields a record holds
    // are written, absent optional ones left empty, identity texts, scenes and groups always.
    void scanIntoGear_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("record");
        // The texts in the order in which the test notes them. A channel that is not valid is left
        // out; one that was written empty appears as its name followed by a space.
        QTest::addColumn<QStringList>("valid");
        QTest::newRow("every lighting field")
            << "lighting"
            << QByteArray(R"({"types":[6,8],"physicalMinLevelRaw":1,"minLevelRaw":2,"maxLevelRaw":250,"powerOnLevelRaw":255,)"
                          R"("systemFailureLevelRaw":254,"sceneLevelsRaw":[{"index":0,"value":5}],)"
                          R"("groups":[{"index":4,"value":true},{"index":5,"value":false}],)"
                          R"("fadeTime":"ft28","fadeRate":"fr40","dimmingCurve":"Linear"})")
            << QStringList{"types 6,8", "phMin 1", "min 2", "max 250", "powerOn 255", "sysFail 254", "scenes 0=5",
                           "groups 4=1,5=0", "fadeTime 5", "fadeRate 1", "curve 1"};
        // Although the record has no scenes and no groups, both appear: the copy helper writes
        // them in any case, here as empty lists. The levels and fades that are absent stay out.
        QTest::newRow("types only") << "lighting" << QByteArray(R"({"types":[6]})")
                                    << QStringList{"types 6", "scenes ", "groups "};
        // All six identity texts are valid afterwards, and four of them are empty. A text that is
        // missing in the record thus clears what the channel had.
        QTest::newRow("identity") << "identity" << QByteArray(R"({"gtin":"123","serial":"S-1"})")
                                  << QStringList{"gtin 123", "gtinOem ", "serial S-1", "serialOem ", "firmware ",
                                                 "hardware "};
    }

    void scanIntoGear()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, record);
        QFETCH(QStringList, valid);
        RecordingNavoManager session;
        const auto gear = makeGear(7, "KestraDaliDimmer", &session);
        const QJsonObject object = QJsonDocument::fromJson(record).object();
        // A lighting record is copied in two steps, one for the lighting channels and one for the
        // types, because they belong to two interfaces.
        if (target == "lighting") {
            R::DaliDesc desc;
            desc.fill(object);
            // The cast picks the overload of save(). The gear implements several interfaces that
            // have one, so passing the gear itself would not say which part to write.
            R::save(&desc, static_cast<R::JIOVLDaliLighting*>(gear.get()));
            R::save(&desc, static_cast<R::JIOVLDaliTypeInfo*>(gear.get()));
        } else {
            R::KestraDaliInfo info;
            info.fill(object);
            R::save(&info, static_cast<R::JIOVLKestraDaliInfo*>(gear.get()));
        }
        QStringList got;
        // Notes valid channels only, so the list shows which fields were written and with what.
        // The order of the calls below is the order the rows have to follow.
        const auto note = [&got](const char* name, const auto* unit, const QString& text) {
            if (unit->stored().isValid())
                got << QStringLiteral("%1 %2").arg(QLatin1String(name), text);
        };
        const auto pairs = [](const auto& v) {
            QStringList out;
            for (const auto& p : v)
                out << QStringLiteral("%1=%2").arg(int(p.index)).arg(int(p.value));
            return out.join(',');
        };
        QStringList types;
        for (unsigned char t : gear->types()->stored().value())
            types << QString::number(t);
        note("types", gear->types(), types.join(','));
        note("phMin", gear->phMinLevelRaw(), QString::number(gear->phMinLevelRaw()->stored().value()));
        note("min", gear->minLevelRaw(), QString::number(gear->minLevelRaw()->stored().value()));
        note("max", gear->maxLevelRaw(), QString::number(gear->maxLevelRaw()->stored().value()));
        note("powerOn", gear->powerOnLevelRaw(), QString::number(gear->powerOnLevelRaw()->stored().value()));
        note("sysFail", gear->sysFailLevelRaw(), QString::number(gear->sysFailLevelRaw()->stored().value()));
        note("scenes", gear->sceneLevelsRaw(), pairs(gear->sceneLevelsRaw()->stored().value()));
        note("groups", gear->groups(), pairs(gear->groups()->stored().value()));
        note("fadeTime", gear->fadeTime(), QString::number(int(gear->fadeTime()->stored().value())));
        note("fadeRate", gear->fadeRate(), QString::number(int(gear->fadeRate()->stored().value())));
        note("curve", gear->dimmingCurve(), QString::number(int(gear->dimmingCurve()->stored().value())));
        note("gtin", gear->gtin(), gear->gtin()->stored().value());
        note("gtinOem", gear->gtinOem(), gear->gtinOem()->stored().value());
        note("serial", gear->serial(), gear->serial()->stored().value());
        note("serialOem", gear->serialOem(), gear->serialOem()->stored().value());
        note("firmware", gear->firmwareVersion(), gear->firmwareVersion()->stored().value());
        note("hardware", gear->hardwareVersion(), gear->hardwareVersion()->stored().value());
        // Joined into one text so that a failure prints both lists completely and not just the
        // first entry that differs.
        QCOMPARE(got.join(" | "), valid.join(" | "));
        // A scan never writes the level, identification, binding or a device-type part.
        QVERIFY(!gear->curLevelRaw()->stored().isValid());
        QVERIFY(!gear->discovery()->stored().isValid());
        QVERIFY(!gear->bindingDevice()->stored().isValid());
        QVERIFY(session.synItems().isEmpty());
    }

    // Combined light and presence sensors of both families, as the factory builds them from a
    // record of their type: the class id of every channel by the sensor's class, the entity as
    // parent, nothing held, nothing sent; while referenced every channel is read and the one
    // state topic subscribed, and the family ids that no channel carries reach nothing.
    void combiSensors_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("device");
        // Numbers that lie within the sensor's range of ids but have no channel. States sent to
        // them must be held and must not end up in a neighbouring channel.
        QTest::addColumn<QVector<int>>("unitless");
        // The count tells the families apart in the test: 8 for the gateway's sensors, 16 for the
        // controller's with their identity texts and binding.
        QTest::addColumn<int>("channels");
        QTest::newRow("VintraCombiLight") << "VintraCombiLight" << "VintraCLObject" << 31080300
                                          << QVector<int>{31080301, 31080302} << 8;
        QTest::newRow("KestraDaliCombiLight") << "KestraDaliCombiLight" << "KestraDaliCLObject" << 31090300
                                              << QVector<int>{31090301, 31090302, 31090310} << 16;
        QTest::newRow("VintraCombiPresence") << "VintraCombiPresence" << "VintraCPObject" << 31080400
                                             << QVector<int>{31080401, 31080402, 31080419} << 8;
        QTest::newRow("KestraDaliCombiPresence") << "KestraDaliCombiPresence" << "KestraDaliCPObject" << 31090400
                                                 << QVector<int>{31090401, 31090402, 31090410, 31090419} << 16;
    }

    void combiSensors()
    {
        QFETCH(QString, type);
        QFETCH(QString, className);
        QFETCH(int, device);
        QFETCH(QVector<int>, unitless);
        QFETCH(int, channels);
        RecordingNavoManager session(true);
        const Sensor s = makeSensor(7, type, &session, sensorAt5);
        QVERIFY(s.object && s.entity && s.sens && s.device);
        // Checks which class the factory chose for the type. Only the end is compared, with the
        // two colons in front, so the namespace does not matter but a class whose name merely ends
        // the same way does.
        QVERIFY(QByteArray(s.object->metaObject()->className()).endsWith("::" + className.toLatin1()));
        QCOMPARE(int(qobject_cast<E::ProviderShell*>(s.object.data())->self()), device);
        QCOMPARE(classIdName(device), type.toLatin1());
        const QVector<GearUnit> units = sensorUnits(s.object.data());
        QCOMPARE(units.size(), channels);
        for (const GearUnit& u : units) {
            QCOMPARE(classIdName(u.reader->clsId()), type.toLatin1() + "_" + u.key);
            QCOMPARE(u.channel->parent(), s.object.data());
            QCOMPARE(qobject_cast<IStoredChannel*>(u.channel)->storedValue()->state(), StoreType::IsEmpty);
        }
        // The one order of the layout rows is the order the channels are listed in here.
        QVector<int> listed;
        // The layout lists hold function numbers. The helper turns them into class ids by the
        // layout's own rule for the sensor's device id.
        const auto add = [&](auto list) {
            for (int f : list)
                listed.append(int(L::daliCombiChannel(C::Enum(device), f)));
        };
        // The version stands at the front for the gateway's sensors. The controller's begin with
        // the identity texts and end with the binding, and the shared sensor list is the same for
        // both.
        if (channels == 8) {
            add(std::array<int, 1>{L::DaliCombiFunction::Version});
            add(L::daliCombiSensorListen);
        } else {
            add(L::daliGearIdentityListen);
            add(L::daliCombiSensorListen);
            add(L::daliGearBindingListen);
        }
        const QVector<int> ids = sensorIds(s.object.data());
        // Compares content and order at once, neither side being sorted. It ties the list written
        // in this test to the one the entity registers from.
        QCOMPARE(listed, ids);

        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());
        QVector<QVector<int>> atRequest;
        session.topics()->observer = [&](const QStringList&, bool) { atRequest.append(registeredOf(session, 7, ids)); };
        QCOMPARE(addRefLocked(session, *s.entity), 1);
        QCOMPARE(atRequest, QVector<QVector<int>>{ids});
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QCOMPARE(session.topics()->subscribed.at(0).size(), 1);
        const QString topic = session.topics()->subscribed.at(0).at(0);
        QVERIFY2(topic.endsWith(QStringLiteral("/%1/7/#").arg(type)), qPrintable(topic));
        for (const GearUnit& u : units)
            QCOMPARE(readerOf(session, 7, u.reader->clsId()), u.reader);
        // The ids without a channel: nobody reads them, so their items are held.
        QCOMPARE(registeredOf(session, 7, unitless), QVector<int>());
        const int held = session.variableManager().heldItemPairCount();
        // Sent while the sensor is referenced, so a reader would be there to take them if the id
        // had one. The count of held items rises by the number of ids sent.
        for (int cls : unitless)
            LightTest::deliverState(session, 7, C::Enum(cls), new R::AtomData<bool>(true));
        QCOMPARE(session.variableManager().heldItemPairCount(), held + unitless.size());
        // Shows that none of those states went to another channel; the pending count alone would
        // not.
        QCOMPARE(heldKeys(s.object.data()), QByteArrayList());

        QCOMPARE(addRefLocked(session, *s.entity), 2);
        QCOMPARE(releaseLocked(session, *s.entity), 1);
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QVERIFY(session.topics()->unsubscribed.isEmpty());
        QCOMPARE(registeredOf(session, 7, ids), ids);
        QCOMPARE(releaseLocked(session, *s.entity), 0);
        QCOMPARE(session.topics()->unsubscribed, session.topics()->subscribed);
        QCOMPARE(atRequest, (QVector<QVector<int>>{ids, ids}));
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());

        // After the last release a setting's item reaches nothing; after a new reference it does.
        const C::Enum setting = C::Enum(device + L::DaliCombiFunction::Sensitivity);
        IStoredChannel* channel = sensorChannel(s.object.data(), type.contains("Light") ? "TuningSpeed" : "Sensitivity");
        // Both branches are cast to the base type so that the lambda has a single return type.
        // Each call makes a new payload, as the item is sent twice.
        const auto item = [&] {
            if (type.contains("Light"))
                return static_cast<R::SynDataBase*>(new R::EnumData<R::CLTuningSpeed::Enum>(R::CLTuningSpeed::ts4Hz, "ts"));
            return static_cast<R::SynDataBase*>(new R::AtomData<unsigned char>(40));
        };
        LightTest::deliverState(session, 7, setting, item());
        // The sensor has no reference at this point, so the state must not reach the channel.
        // After the new reference the same state does arrive.
        QCOMPARE(channel->storedValue()->state(), StoreType::IsEmpty);
        QCOMPARE(addRefLocked(session, *s.entity), 1);
        QCOMPARE(registeredOf(session, 7, ids), ids);
        LightTest::deliverState(session, 7, setting, item());
        // The tuning speed of 4 Hz reads "2", its number in the enumeration, and the sensitivity
        // reads "40".
        QCOMPARE(shown(channel), type.contains("Light") ? QStringLiteral("2") : QStringLiteral("40"));
        QCOMPARE(releaseLocked(session, *s.entity), 0);
        QVERIFY(session.synItems().isEmpty());
        QVERIFY(session.ackItems().isEmpty());
    }

    // State items reach their channel alone, as the unit stores them: no range checks, no
    // conversion between the two target levels, 255 for a group without value.
    void combiSensorItems_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < sensorItems().size(); ++i)
            QTest::newRow(sensorItems().at(i).name) << i;
    }

    void combiSensorItems()
    {
        QFETCH(int, index);
        const SensorItem& c = sensorItems().at(index);
        RecordingNavoManager session;
        const Sensor s = makeSensor(7, c.type, &session, sensorAt5);
        addRefLocked(session, *s.entity);
        IStoredChannel* channel = sensorChannel(s.object.data(), c.key);
        QVERIFY(channel);
        // The class id is put together from the sensor's family and the last two digits of the
        // channel's own id. If the channel had been given an id of another family, the state would
        // go elsewhere and the check of validity would fail.
        LightTest::deliverState(session, 7, C::Enum(qobject_cast<E::ProviderShell*>(s.object.data())->self()
                                                     + dynamic_cast<R::JIItemReader*>(channel)->clsId() % 100),
                                c.data());
        QVERIFY(channel->storedValue()->isValid());
        QCOMPARE(shown(channel), QString::fromLatin1(c.expected));
        // The list has to contain this one key and nothing else. For the two target levels this
        // shows that setting one does not fill in the other.
        QCOMPARE(heldKeys(s.object.data()), QByteArrayList{c.key});
        QVERIFY(session.synItems().isEmpty());
        releaseLocked(session, *s.entity);
    }

    // A writer stores a valid value without a time stamp, closes the change window (permanent,
    // then changed, both final), keeps a pending command key and sends nothing; the
    // identification flag written from QML changes nothing.
    void combiSensorWriters_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < sensorWriters().size(); ++i)
            QTest::newRow(sensorWriters().at(i).name) << i;
    }

    void combiSensorWriters()
    {
        QFETCH(int, index);
        const SensorWriter& c = sensorWriters().at(index);
        RecordingNavoManager session;
        const Sensor s = makeSensor(7, c.type, &session, sensorAt5);
        addRefLocked(session, *s.entity);
        QStringList signalled;
        // Signals are connected and a pending command is set on all channels, not just on the one
        // written. The mark for a pending command does not count as a value, so the number of held
        // keys at the end is still one.
        for (const GearUnit& u : sensorUnits(s.object.data())) {
            auto* channel = qobject_cast<IStoredChannel*>(u.channel);
            channel->setActionPending(QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {});
            connect(channel, &IStoredChannel::permanent, this, [&signalled](bool final, const QDateTime& t) {
                signalled << QStringLiteral("permanent %1 %2").arg(final).arg(t.isNull());
            });
            connect(channel, &IStoredChannel::changed, this,
                    [&signalled](bool final) { signalled << QStringLiteral("changed %1").arg(final); });
        }
        IStoredChannel* channel = c.write(s.object.data());
        QVERIFY(channel);
        // Looks at the first character: an empty expected text means that the write function has
        // already done the comparison.
        if (*c.expected)
            QCOMPARE(shown(channel), QString::fromLatin1(c.expected));
        const IStoredValueWeak* stored = channel->storedValue();
        QVERIFY(stored->isValid());
        QVERIFY(!stored->isInconsistent());
        QVERIFY(stored->timestamp().isNull());
        QVERIFY(stored->isActionPending());
        // The last pair suffices, because the types case writes twice. The demand is the same as
        // for control gear: permanent first, then changed, both final.
        QCOMPARE(signalled.mid(signalled.size() - 2), (QStringList{"permanent 1 1", "changed 1"}));
        QCOMPARE(heldKeys(s.object.data()).size(), 1);

        // The identification flag is set the way QML would set it. It must stay empty and must not
        // cause an item to be sent.
        s.sens->discovery()->setValue(true);
        QCOMPARE(s.sens->discovery()->stored().state(), StoreType::IsEmpty);
        QVERIFY(session.synItems().isEmpty());
        QVERIFY(session.ackItems().isEmpty());
        releaseLocked(session, *s.entity);
    }

    // binder(): the gateway family's from "channel", the controller family's from its own copy of
    // the binding, whose group and address follow the valid values of the binding channels;
    // never the kind, never the project's record; no range checks.
    void combiSensorBinders_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        // The channel that gets a value, by its key. An empty key means that nothing is delivered,
        // and the row checks the binding that comes from the project alone.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("modes");
        QTest::addColumn<int>("binding");
        QTest::addColumn<int>("address");
        const int invalid = int(R::ActionMode::invalid);
        const int dev = int(Zir::BusBinding::Device);
        const int grp = int(Zir::BusBinding::Group);
        const int all = int(Zir::BusBinding::Broadcast);
        const QJsonObject at12{{"binding", "Device"}, {"device", 12}};
        const QJsonObject at4{{"binding", "Device"}, {"device", 4}};
        const QJsonObject group2{{"binding", "Group"}, {"group", 2}};
        const QJsonObject group3{{"binding", "Group"}, {"group", 3}};
        const QString cp = "KestraDaliCombiPresence";
        const QString cl = "KestraDaliCombiLight";
        QTest::newRow("presence at 12") << cp << at12 << QByteArray() << 0 << 0 << dev << 12;
        QTest::newRow("presence final 17") << cp << at12 << QByteArray("BindingDevice") << 17 << 0 << dev << 17;
        QTest::newRow("presence invalid 17") << cp << at12 << QByteArray("BindingDevice") << 17 << invalid << dev << 12;
        // The device number 9 arrives, but the sensor is bound to a group. The address stays group
        // 3, and only the copy of the attributes takes the 9.
        QTest::newRow("presence group 3, device 9") << cp << group3 << QByteArray("BindingDevice") << 9 << 0 << grp << 3;
        QTest::newRow("light at 4, final 9") << cl << at4 << QByteArray("BindingDevice") << 9 << 0 << dev << 9;
        QTest::newRow("light at 4, group 6") << cl << at4 << QByteArray("BindingGroup") << 6 << 0 << dev << 4;
        QTest::newRow("light group 2, final 5") << cl << group2 << QByteArray("BindingGroup") << 5 << 0 << grp << 5;
        QTest::newRow("light group 2, invalid 5") << cl << group2 << QByteArray("BindingGroup") << 5 << invalid << grp << 2;
        // Group 20 and device 70 in the row after it are passed on unchanged, as with control
        // gear.
        QTest::newRow("light group 20 kept") << cl << group2 << QByteArray("BindingGroup") << 20 << 0 << grp << 20;
        QTest::newRow("presence device 70 kept") << cp << at12 << QByteArray("BindingDevice") << 70 << 0 << dev << 70;
        QTest::newRow("light without attributes") << cl << QJsonObject() << QByteArray("BindingDevice") << 9 << 0 << all << 255;
        QTest::newRow("presence without attributes") << cp << QJsonObject() << QByteArray("BindingGroup") << 9 << 0 << all << 255;
        // The gateway's sensors have a channel number in place of a binding. It appears as a
        // device binding with the same number, and without attributes as the whole line.
        QTest::newRow("gateway presence at 5") << "VintraCombiPresence" << QJsonObject{{"channel", 5}} << QByteArray() << 0
                                               << 0 << dev << 5;
        QTest::newRow("gateway light at 7") << "VintraCombiLight" << QJsonObject{{"channel", 7}} << QByteArray() << 0 << 0
                                            << dev << 7;
        QTest::newRow("gateway light without attributes") << "VintraCombiLight" << QJsonObject() << QByteArray() << 0 << 0
                                                          << all << 255;
        QTest::newRow("gateway presence without attributes") << "VintraCombiPresence" << QJsonObject() << QByteArray()
                                                             << 0 << 0 << all << 255;
    }

    void combiSensorBinders()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QByteArray, key);
        QFETCH(int, value);
        QFETCH(int, modes);
        QFETCH(int, binding);
        QFETCH(int, address);
        RecordingNavoManager session;
        const Sensor s = makeSensor(7, type, &session, attributes);
        addRefLocked(session, *s.entity);
        if (!key.isEmpty()) {
            auto* reader = dynamic_cast<R::JIItemReader*>(sensorChannel(s.object.data(), key));
            LightTest::deliverFlagged(session, 7, C::Enum(reader->clsId()), new R::AtomData<unsigned char>(value), modes);
            // The channel shows the number in each of these rows, including those marked invalid.
            // What an invalid state must not do is reach the binding, so "presence invalid 17"
            // shows 17 in the channel and still 12 in the binder.
            QCOMPARE(shown(sensorChannel(s.object.data(), key)), QString::number(value));
        }
        QCOMPARE(int(s.device->binder().binding()), binding);
        QCOMPARE(int(s.device->binder().address()), address);
        // Only a controller sensor whose record has attributes owns a binding description. The
        // gateway rows and the rows without attributes must give null.
        QCOMPARE(s.own != nullptr, type.startsWith("Kestra") && !attributes.isEmpty());
        if (s.own && !modes)
            QCOMPARE(int(key == "BindingGroup" ? s.own->get_group() : s.own->get_device()),
                     key.isEmpty() ? address : value);
        // The project's record keeps what it had.
        if (const auto* original = dynamic_cast<const Zir::DefaultDaliPvdAttributes*>(s.record->get_attributes())) {
            // A member that is absent from the row's attributes reads as 0, both in the record and
            // through toInt(). The comparison therefore also covers the field that the row did not
            // set.
            QCOMPARE(original->get_group(), quint8(attributes.value("group").toInt()));
            QCOMPARE(original->get_device(), quint8(attributes.value("device").toInt()));
        }
        releaseLocked(session, *s.entity);
    }

    // Built on a loader thread and moved, as the live registry builds them: every channel lives
    // on this thread, and a preliminary address over a final one shows for its change window and
    // reverts here when no final value follows, for both sensors in one wait.
    void combiSensorsOnLoaderThread()
    {
        RecordingNavoManager session;
        std::vector<Sensor> sensors;
        int id = 7;
        for (const char* type : {"KestraDaliCombiLight", "KestraDaliCombiPresence", "VintraCombiLight", "VintraCombiPresence"}) {
            Sensor s;
            // The record has a device number and a channel number, so the same attributes fit both
            // families. The sensor is put together by hand here, because makeSensor would build it
            // on the calling thread.
            s.record = providerRecord(id, 1, type, QJsonObject{{"binding", "Device"}, {"device", 4}, {"channel", 4}});
            // The factory is called inside the loader thread, which is where the entity and its
            // channels are created. The record belongs to this thread and stays untouched until
            // the call has returned.
            s.object = LightTest::onLoaderThread(
                [&] { return hardwareFactory().build(s.record->get_type(), id, E::ProviderArgs{s.record.get(), &session}); });
            QVERIFY(s.object);
            QCOMPARE(s.object->thread(), QThread::currentThread());
            for (const GearUnit& u : sensorUnits(s.object.data()))
                QCOMPARE(u.channel->thread(), QThread::currentThread());
            s.entity = qobject_cast<E::IEntity*>(s.object.data());
            s.device = dynamic_cast<R::JIOVLDaliDevice*>(s.object.data());
            s.binder = dynamic_cast<R::JIOVLKestraDaliBinder*>(s.object.data());
            // The entity is held through a shared pointer, so moving the sensor into the vector
            // does not move the object itself and the raw pointers stay good.
            sensors.push_back(std::move(s));
            ++id;
        }
        // Only the first two, the controller's sensors with the ids 7 and 8, have binding
        // channels; the gateway's have no address that a state could change. They were checked for
        // their thread alone.
        for (int i = 0; i < 2; ++i) {
            const Sensor& s = sensors.at(i);
            addRefLocked(session, *s.entity);
            const C::Enum cls = C::Enum(s.binder->bindingDevice()->clsId());
            LightTest::deliverState(session, 7 + i, cls, new R::AtomData<unsigned char>(5));
            // The last argument marks the 9 as preliminary. It shows at once, although the final 5
            // is still remembered for the case that nothing follows.
            LightTest::deliverState(session, 7 + i, cls, new R::AtomData<unsigned char>(9), true);
            QCOMPARE(int(s.device->binder().binding()), int(Zir::BusBinding::Device));
            QCOMPARE(int(s.device->binder().address()), 9);
        }
        // Both change windows run at the same time, so one wait covers them. It depends on timers
        // that live on this thread, as in gearOnLoaderThread.
        QTRY_VERIFY(sensors.at(0).device->binder().address() == 5 && sensors.at(1).device->binder().address() == 5);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(int(sensors.at(i).device->binder().binding()), int(Zir::BusBinding::Device));
            QCOMPARE(int(sensors.at(i).binder->bindingDevice()->stored().value()), 5);
            releaseLocked(session, *sensors.at(i).entity);
        }
    }

    // Sensors destroyed while referenced: their registrations go with the entity, so items for
    // their channels afterwards reach nothing and are held.
    void combiSensorsDestroyedWhileReferenced()
    {
        RecordingNavoManager session;
        Sensor light = makeSensor(7, "KestraDaliCombiLight", &session, sensorAt5);
        Sensor presence = makeSensor(8, "VintraCombiPresence", &session, QJsonObject{{"channel", 3}});
        addRefLocked(session, *light.entity);
        addRefLocked(session, *presence.entity);
        // The ids are read from the channels and have to be collected while the sensors exist.
        // After the reset only these lists are used.
        const QVector<int> lightIds = sensorIds(light.object.data());
        const QVector<int> presenceIds = sensorIds(presence.object.data());
        QCOMPARE(registeredOf(session, 7, lightIds), lightIds);
        light.object.reset();
        presence.object.reset();
        QCOMPARE(registeredOf(session, 7, lightIds), QVector<int>());
        QCOMPARE(registeredOf(session, 8, presenceIds), QVector<int>());
        const int held = session.variableManager().heldItemPairCount();
        LightTest::deliverState(session, 7, C::KestraDaliCombiLight_BindingDevice, new R::AtomData<unsigned char>(9));
        LightTest::deliverState(session, 8, C::VintraCombiPresence_Delay,
                                new R::EnumData<R::CPDelay::Enum>(R::CPDelay::d2m, "d"));
        // Both states are held, one per sensor. They are of different kinds, a binding number and
        // a setting, so neither part of the registration was forgotten.
        QCOMPARE(session.variableManager().heldItemPairCount(), held + 2);
    }

    // A scan's records through the copy helpers into a real sensor: the settings a record holds
    // are written, absent ones left empty, the identity texts always; the luminosity,
    // identification and binding never.
    void scanIntoSensors_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArrayList>("held");
        // The identity texts are written in full, whatever the record holds, so the controller
        // rows start with all six. A gateway row has the version in their place.
        const QByteArrayList texts{"Gtin", "GtinOem", "Serial", "SerialOem", "HardwareVersion", "FirmwareVersion"};
        QTest::newRow("light, every setting")
            << "KestraDaliCombiLight" << QByteArray(R"({"gtin":"123"})")
            << QByteArray(R"({"types":[125],"targetGroup":3,"mode":"Constant","tuningSpeed":"2Hz","targetLuminosity":900})")
            << texts + QByteArrayList{"Types", "TargetGroup", "Mode", "TuningSpeed", "TargetLuminosity"};
        // The record names types and a group and nothing else. The mode, the speed and the target
        // luminosity have to stay empty and may not be written as zero.
        QTest::newRow("light, group alone") << "VintraCombiLight" << QByteArray(R"({"address":5,"version":"1.7"})")
                                            << QByteArray(R"({"types":[127],"targetGroup":1})")
                                            << QByteArrayList{"Version", "Types", "TargetGroup"};
        QTest::newRow("presence, every setting")
            << "VintraCombiPresence" << QByteArray(R"({"address":5,"version":"1.7"})")
            << QByteArray(R"({"types":[126],"targetGroup":4,"sensitivity":7,"delay":"5m","targetLevelRaw":200,"targetLevel":66.5})")
            << QByteArrayList{"Version", "Types", "TargetGroup", "Delay", "Sensitivity", "TargetLevelRaw", "TargetLevel"};
        QTest::newRow("presence, delay alone") << "KestraDaliCombiPresence" << QByteArray(R"({"serial":"S-2"})")
                                               << QByteArray(R"({"types":[126],"delay":"1m"})")
                                               << texts + QByteArrayList{"Types", "Delay"};
    }

    void scanIntoSensors()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, identity);
        QFETCH(QByteArray, record);
        QFETCH(QByteArrayList, held);
        RecordingNavoManager session;
        const Sensor s = makeSensor(7, type, &session, sensorAt5);
        QObject* o = s.object.data();
        const QJsonObject texts = QJsonDocument::fromJson(identity).object();
        // A sensor has one of the two identity parts, depending on its family. Each block runs
        // only when the part is there, so one test body serves both.
        if (auto* vintra = as<R::JIOVLVintraInfo>(o)) {
            R::VintraInfo info;
            info.fill(texts);
            R::save(&info, vintra);
        }
        if (auto* kestra = as<R::JIOVLKestraDaliInfo>(o)) {
            R::KestraDaliInfo info;
            info.fill(texts);
            R::save(&info, kestra);
        }
        R::DaliDesc desc;
        desc.fill(QJsonDocument::fromJson(record).object());
        // The same record is offered to each aspect in turn, and each copy helper takes the fields
        // of its aspect. The casts choose the helper.
        R::save(&desc, as<R::JIOVLDaliTypeInfo>(o));
        R::save(&desc, as<R::JIOVLDaliCombiSens>(o));
        if (auto* light = as<R::JIOVLDaliCombiLight>(o))
            R::save(&desc, light);
        if (auto* presence = as<R::JIOVLDaliCombiPresence>(o))
            R::save(&desc, presence);
        // The list names the channels that hold something, so it also proves what was left alone:
        // the current luminosity, the identification and the binding would appear here otherwise.
        QCOMPARE(heldKeys(o), held);
        QVERIFY(session.synItems().isEmpty());
    }

    // The registration function adds the four sensors under the names their factory rows use.
    void combiSensorsRegistered()
    {
        for (const char* name : {"VintraCLObject", "KestraDaliCLObject", "VintraCPObject", "KestraDaliCPObject"})
            QVERIFY2(hardwareFactory().contains(QLatin1String(name)), name);
    }

    // ---- DALI-2 instances ----

    // Per kind and provider type: the family, every channel's class id by the family's rule in
    // registration order, the entity as parent, every channel empty; function 21 has no channel.
    void dali2Instances_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("count");
        // One channel per row is pinned to a literal number as well as to its name. The dead time
        // is the family's id plus 30, the hold time plus 32 and the stuck time plus 35.
        QTest::addColumn<QString>("sampleKey");
        QTest::addColumn<int>("sample");
        QTest::newRow("light sensor 52") << "JointDali2LSObject" << "DaliLightSensor" << 32090600 << 30 << "DeadTime"
                                         << 32090630;
        QTest::newRow("light sensor 70") << "JointDali2LSObject" << "KestraDaliLightSensor" << 31090600 << 30
                                         << "DeadTime" << 31090630;
        QTest::newRow("presence sensor 53") << "JointDali2PSObject" << "DaliPresenceSensor" << 32090700 << 29
                                            << "HoldTime" << 32090732;
        QTest::newRow("presence sensor 71") << "JointDali2PSObject" << "KestraDaliPresenceSensor" << 31090700 << 29
                                            << "HoldTime" << 31090732;
        QTest::newRow("push button 54") << "JointDali2BtnObject" << "DaliPushButton" << 32090800 << 32 << "StuckTime"
                                        << 32090835;
    }

    void dali2Instances()
    {
        QFETCH(QString, cls);
        QFETCH(QString, type);
        QFETCH(int, family);
        QFETCH(int, count);
        QFETCH(QString, sampleKey);
        QFETCH(int, sample);
        RecordingNavoManager session;
        const auto d = makeDali2(cls, 7, type, &session);
        QCOMPARE(int(d->self()), family);
        QCOMPARE(classIdName(family), type.toLatin1());
        const QVector<GearUnit> units = dali2Units(*d);
        QCOMPARE(units.size(), count);
        QVector<R::JIItemReader*> order;
        for (const GearUnit& u : units) {
            // The names follow the same rule as those of the control gear, the type and the key
            // joined by an underscore, for example "DaliLightSensor_DeadTime".
            QCOMPARE(classIdName(u.reader->clsId()), type.toLatin1() + "_" + u.key);
            QCOMPARE(u.channel->parent(), d.get());
            QCOMPARE(channelOf(u)->storedValue()->state(), StoreType::IsEmpty);
            if (u.key == sampleKey.toLatin1())
                QCOMPARE(u.reader->clsId(), sample);
            order.append(u.reader);
        }
        // Compares pointers in order, so the instance's own list must name the same channels in
        // the same sequence as dali2Units.
        QCOMPARE(d->readers(), order);
        // Function 21 is the address. It has a class id in the family but no channel, so it must
        // be missing from the list.
        QVERIFY(!dali2Ids(*d).contains(family + 21));
        QVERIFY(hardwareFactory().contains(cls));
        QVERIFY(session.synItems().isEmpty());
    }

    // A record of a type the kind does not serve: no family, no ids, no parent, and a reference
    // registers and subscribes nothing.
    void dali2OfAnotherType_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("type");
        QTest::newRow("light sensor of a presence type") << "JointDali2LSObject" << "DaliPresenceSensor";
        QTest::newRow("presence sensor of a light type") << "JointDali2PSObject" << "KestraDaliLightSensor";
        QTest::newRow("light sensor of a dimmer") << "JointDali2LSObject" << "DaliDimmer";
    }

    void dali2OfAnotherType()
    {
        QFETCH(QString, cls);
        QFETCH(QString, type);
        RecordingNavoManager session(true);
        const auto d = makeDali2(cls, 7, type, &session);
        // The number 0 stands for no family. Everything else in this test follows from it: no
        // class ids, no parents and an empty list of readers.
        QCOMPARE(int(d->self()), 0);
        for (const GearUnit& u : dali2Units(*d)) {
            QCOMPARE(u.reader->clsId(), 0);
            QVERIFY(!u.channel->parent());
        }
        QVERIFY(d->readers().isEmpty());
        // The counter still works, from 1 back to 0. The reference has nothing to register, and
        // therefore there is no topic to open either.
        QCOMPARE(addRefLocked(session, *d), 1);
        QVERIFY(session.topics()->subscribed.isEmpty());
        QCOMPARE(releaseLocked(session, *d), 0);
        QVERIFY(session.topics()->unsubscribed.isEmpty());
    }

    // The first reference registers every reader before it subscribes the one state topic; a
    // second reference and its release change nothing; the last release unsubscribes while
    // everything is registered, then removes it all. Items for ids the entity has no channel
    // for (the address, the plain family's enginery hold time and catching) reach nothing.
    void dali2References_data() { dali2Instances_data(); }

    void dali2References()
    {
        QFETCH(QString, cls);
        QFETCH(QString, type);
        QFETCH(int, family);
        RecordingNavoManager session(true);
        const auto d = makeDali2(cls, 7, type, &session);
        const QVector<int> ids = dali2Ids(*d);
        QVector<QVector<int>> atRequest;
        // Works as in gearReferences: one snapshot of the registered ids at the subscription and
        // one at its removal.
        session.topics()->observer = [&](const QStringList&, bool) { atRequest.append(registeredOf(session, 7, ids)); };
        QCOMPARE(addRefLocked(session, *d), 1);
        QCOMPARE(atRequest, QVector<QVector<int>>{ids});
        QCOMPARE(session.topics()->subscribed.size(), 1);
        const QString topic = session.topics()->subscribed.at(0).value(0);
        QVERIFY2(topic.endsWith(QStringLiteral("/%1/7/#").arg(type)), qPrintable(topic));
        for (const GearUnit& u : dali2Units(*d))
            QCOMPARE(readerOf(session, 7, u.reader->clsId()), u.reader);
        QCOMPARE(addRefLocked(session, *d), 2);
        QCOMPARE(releaseLocked(session, *d), 1);
        QCOMPARE(session.topics()->subscribed.size(), 1);
        QVERIFY(session.topics()->unsubscribed.isEmpty());

        // The address id applies to both families and all kinds. The plain family's presence
        // sensor has two further ids without a channel, which are added only for that family.
        QVector<int> unreached{family + 21};
        if (family == int(C::DaliPresenceSensor))
            unreached += {int(C::DaliPresenceSensor_EngineryHoldTime), int(C::DaliPresenceSensor_Catching)};
        const int held = session.variableManager().heldItemPairCount();
        for (int cls : unreached) {
            QVERIFY(!readerOf(session, 7, cls));
            LightTest::deliverState(session, 7, C::Enum(cls), new R::AtomData<unsigned char>(9));
        }
        QCOMPARE(session.variableManager().heldItemPairCount(), held + unreached.size());
        // The states above were sent while the instance was referenced. None of its channels may
        // have taken one by mistake.
        for (const GearUnit& u : dali2Units(*d))
            QCOMPARE(channelOf(u)->storedValue()->state(), StoreType::IsEmpty);

        QCOMPARE(releaseLocked(session, *d), 0);
        QCOMPARE(session.topics()->unsubscribed, session.topics()->subscribed);
        QCOMPARE(atRequest.size(), 2);
        QCOMPARE(atRequest.at(1), ids);
        QCOMPARE(registeredOf(session, 7, ids), QVector<int>());
        // The observer refers to locals that end before the instance does, so it is removed while
        // they still exist.
        session.topics()->observer = nullptr;
    }

    // A writer stores a valid value without a time stamp, closes the change window (permanent,
    // then changed, both final), keeps a pending command key and sends nothing; on both sensors.
    void dali2Writers_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("index");
        // The common writers are tried on two kinds of instance, because they belong to the shared
        // base class. The kind's name goes into the row's label so that equal cases can be told
        // apart.
        for (const char* cls : {"JointDali2LSObject", "JointDali2PSObject"})
            for (int i = 0; i < dali2WriterCases().size(); ++i)
                QTest::addRow("%s %s", cls, dali2WriterCases().at(i).name) << cls << i;
    }

    void dali2Writers()
    {
        QFETCH(QString, cls);
        QFETCH(int, index);
        const Dali2Writer& c = dali2WriterCases().at(index);
        RecordingNavoManager session;
        // Each class needs a record type it serves. With a foreign one the channels would have no
        // class ids, as dali2OfAnotherType shows.
        const auto d = makeDali2(cls, 7, cls == "JointDali2LSObject" ? "DaliLightSensor" : "DaliPresenceSensor", &session);
        addRefLocked(session, *d);
        IStoredChannel* channel = c.channel(*d);
        channel->setActionPending(QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {});
        QStringList signalled;
        connect(channel, &IStoredChannel::permanent, this,
                [&](bool final, const QDateTime& t) { signalled << QStringLiteral("permanent %1 %2").arg(final).arg(t.isNull()); });
        connect(channel, &IStoredChannel::changed, this,
                [&](bool final) { signalled << QStringLiteral("changed %1").arg(final); });
        c.write(*d);
        QVERIFY(c.holds(*d));
        const IStoredValueWeak* stored = channel->storedValue();
        QVERIFY(stored->isValid());
        QVERIFY(!stored->isInconsistent());
        QVERIFY(stored->timestamp().isNull());
        // As with the other writers only the last two signals count, since the groups case writes
        // twice.
        QCOMPARE(signalled.mid(signalled.size() - 2), (QStringList{"permanent 1 1", "changed 1"}));
        QVERIFY(stored->isActionPending());
        QVERIFY(session.synItems().isEmpty());
        QVERIFY(session.ackItems().isEmpty());
        releaseLocked(session, *d);
    }

    // The sensors' own writers: a dead time of 0 closes the window a preliminary state opened
    // and keeps 0; the hold time stays in the device's steps; a presence written false is valid.
    void dali2SensorWriters()
    {
        RecordingNavoManager session;
        const auto ls = makeDali2("JointDali2LSObject", 7, "KestraDaliLightSensor", &session);
        const auto ps = makeDali2("JointDali2PSObject", 8, "DaliPresenceSensor", &session);
        addRefLocked(session, *ls);
        addRefLocked(session, *ps);
        auto* light = dynamic_cast<E::JointDali2LSObject*>(ls.get());
        auto* presence = dynamic_cast<E::JointDali2PSObject*>(ps.get());
        LightTest::deliverState(session, 7, C::KestraDaliLightSensor_DeadTime, new R::AtomData<unsigned char>(40));
        // The preliminary 90 over the final 40 opens the change window. The writer then sets 0, a
        // value that must be treated like any other and not as "nothing written".
        LightTest::deliverState(session, 7, C::KestraDaliLightSensor_DeadTime, new R::AtomData<unsigned char>(90), true);
        QCOMPARE(int(light->deadTime()->stored().value()), 90);
        light->set_deadTime(0);
        QCOMPARE(int(light->deadTime()->stored().value()), 0);
        QVERIFY(light->deadTime()->stored().isValid());
        QVERIFY(light->deadTime()->stored().timestamp().isNull());
        // Past the 100 ms window nothing is restored.
        QTest::qWait(250);
        // With the window still open the channel would have gone back to 40 by now. It has to hold
        // 0 and stay valid.
        QCOMPARE(int(light->deadTime()->stored().value()), 0);
        QVERIFY(light->deadTime()->stored().isValid());

        LightTest::deliverState(session, 8, C::DaliPresenceSensor_HoldTime, new R::AtomData<unsigned char>(18));
        // Kept as the device counts it, in steps of ten seconds (the sensor label shows 180 s).
        QCOMPARE(int(presence->holdTime()->stored().value()), 18);
        // False is also what an empty channel would give, so the check of validity is the one that
        // counts here.
        presence->set_curPresence(false);
        QVERIFY(presence->curPresence()->stored().isValid());
        QCOMPARE(presence->curPresence()->stored().value(), false);
        QVERIFY(presence->curPresence()->stored().timestamp().isNull());
        // The largest number that 16 bits can hold arrives unchanged.
        light->set_curLuminosity(65535);
        QCOMPARE(int(light->curLuminosity()->stored().value()), 65535);
        QVERIFY(session.synItems().isEmpty());
        releaseLocked(session, *ls);
        releaseLocked(session, *ps);
    }

    // The push button: an event filter of all eight flags holds 255, an empty one 0; every
    // button event arrives by its key, the stuck button's 8 among them.
    void pushButtonEvents_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("value");
        const QMetaEnum events = QMetaEnum::fromType<R::PBEvent::Enum>();
        // A guard for the table: the rows come from the enumeration itself, so an event that was
        // added or lost would otherwise go unnoticed.
        QCOMPARE(events.keyCount(), 9);
        // Each key is paired with its own number, and the test sends the key and expects the
        // number. The stuck button's event is covered by the same loop.
        for (int i = 0; i < events.keyCount(); ++i)
            QTest::newRow(events.key(i)) << QString::fromLatin1(events.key(i)) << events.value(i);
    }

    void pushButtonEvents()
    {
        QFETCH(QString, event);
        QFETCH(int, value);
        RecordingNavoManager session;
        const auto d = makeDali2("JointDali2BtnObject", 7, "DaliPushButton", &session);
        auto* button = dynamic_cast<E::JointDali2BtnObject*>(d.get());
        addRefLocked(session, *button);
        auto* lastEvent = new R::EnumData<R::PBEvent::Enum>;
        // The event is given as text, the form in which it arrives, so this also checks the
        // translation from key to number.
        lastEvent->fill(QJsonObject{{"value", event}});
        LightTest::deliverState(session, 7, C::DaliPushButton_LastEvent, lastEvent);
        QCOMPARE(int(button->lastEvent()->stored().value()), value);
        QVERIFY(button->lastEvent()->stored().isValid());

        const auto filter = [](const QJsonArray& names) {
            auto* flags = new R::FlagsData<R::BtnEventFilter::Enum>;
            flags->fill(QJsonObject{{"value", names}});
            return flags;
        };
        // Collects the keys of the filter from the enumeration instead of naming them. With eight
        // separate flags the sum is 255, the full eight bits.
        QJsonArray all;
        const QMetaEnum keys = QMetaEnum::fromType<R::BtnEventFilter::Enum>();
        for (int i = 0; i < keys.keyCount(); ++i)
            all.append(QLatin1String(keys.key(i)));
        LightTest::deliverState(session, 7, C::DaliPushButton_EventFilter, filter(all));
        QCOMPARE(int(button->eventFilterBtn()->stored().value()), 255);
        // An empty list is a proper value and not a missing one: the filter holds 0 afterwards,
        // replaces the 255 from before and is valid.
        LightTest::deliverState(session, 7, C::DaliPushButton_EventFilter, filter({}));
        QCOMPARE(int(button->eventFilterBtn()->stored().value()), 0);
        QVERIFY(button->eventFilterBtn()->stored().isValid());
        LightTest::deliverState(session, 7, C::DaliPushButton_ShortTimeMin, new R::AtomData<unsigned char>(10));
        QCOMPARE(int(button->shortTimeMin()->stored().value()), 10);
        releaseLocked(session, *button);
    }

    // binder() from the entity's copy of the bind description: the project's binding before any
    // state, the bus's group or device number after a valid one, never the kind; without
    // attributes the whole line, whatever the channels say.
    void dali2Binder_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("modes");
        // The address the binder has to give before any state has arrived, taken from the
        // project's attributes. The kind of binding is the same before and after.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("binding");
        QTest::addColumn<int>("address");
        const int dev = L::Dali2Function::BindingDevice;
        const int grp = L::Dali2Function::BindingGroup;
        const int invalid = int(R::ActionMode::invalid);
        const int D = int(Zir::BusBinding::Device);
        const int G = int(Zir::BusBinding::Group);
        const int B = int(Zir::BusBinding::Broadcast);
        const QJsonObject groupAt2{{"binding", "Group"}, {"group", 2}};
        QTest::newRow("final device 17") << deviceAt5 << dev << 17 << 0 << 5 << D << 17;
        QTest::newRow("invalid device 17") << deviceAt5 << dev << 17 << invalid << 5 << D << 5;
        // The group number is accepted but the instance is bound to a device, so the address
        // remains 5.
        QTest::newRow("group on a device binding") << deviceAt5 << grp << 3 << 0 << 5 << D << 5;
        QTest::newRow("group binding follows") << groupAt2 << grp << 7 << 0 << 2 << G << 7;
        QTest::newRow("device on a group binding") << groupAt2 << dev << 9 << 0 << 2 << G << 2;
        QTest::newRow("broadcast stays") << QJsonObject{{"binding", "Broadcast"}} << dev << 9 << 0 << 255 << B << 255;
        // There is no copy to write the number 9 into. The binder keeps standing for the whole
        // line, with 255 as its address.
        QTest::newRow("no attributes") << QJsonObject() << dev << 9 << 0 << 255 << B << 255;
    }

    void dali2Binder()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(int, function);
        QFETCH(int, value);
        QFETCH(int, modes);
        QFETCH(int, before);
        QFETCH(int, binding);
        QFETCH(int, address);
        RecordingNavoManager session;
        const auto d = makeDali2("JointDali2LSObject", 7, "DaliLightSensor", &session, attributes);
        // Read before the first reference, since the binding from the project has to be available
        // without one.
        QCOMPARE(int(d->binder().binding()), binding);
        QCOMPARE(int(d->binder().address()), before);
        addRefLocked(session, *d);
        // The class id is the family's id plus the offset from the row. The modes decide whether
        // the number may be taken over.
        LightTest::deliverFlagged(session, 7, C::Enum(int(C::DaliLightSensor) + function),
                                  new R::AtomData<unsigned char>(value), modes);
        QCOMPARE(int(d->binder().binding()), binding);
        QCOMPARE(int(d->binder().address()), address);
        releaseLocked(session, *d);
    }

    // Identification is switched by the inspector's own item: a write from QML does nothing.
    void dali2DiscoveryFromQml()
    {
        RecordingNavoManager session;
        const auto d = makeDali2("JointDali2PSObject", 7, "DaliPresenceSensor", &session);
        addRefLocked(session, *d);
        d->discovery()->setValue(true);
        // The state is checked and not just the value, because false would also be the default of
        // an untouched channel.
        QCOMPARE(d->discovery()->stored().state(), StoreType::IsEmpty);
        QVERIFY(session.synItems().isEmpty());
        releaseLocked(session, *d);
    }

    // Built on a loader thread and moved as the registry moves them, every channel of every kind
    // lives on this thread; destroyed while referenced, an instance leaves no reader behind.
    void dali2OnLoaderThreadAndDestroyed()
    {
        RecordingNavoManager session;
        std::vector<std::unique_ptr<E::Dali2PvdObject>> made;
        const std::vector<std::pair<QString, QString>> kinds{{"JointDali2LSObject", "DaliLightSensor"},
                                                     {"JointDali2PSObject", "KestraDaliPresenceSensor"},
                                                     {"JointDali2BtnObject", "DaliPushButton"}};
        int id = 7;
        for (const auto& [cls, type] : kinds) {
            // Names from a structured binding cannot be captured by a lambda in C++17, so the two
            // texts are copied into ordinary variables first. The id is fixed in the same way
            // before it is counted on.
            const QString c = cls, t = type;
            const int at = id++;
            made.push_back(LightTest::onLoaderThread([&] { return makeDali2(c, at, t, &session); }));
        }
        for (const auto& d : made) {
            QCOMPARE(d->thread(), QThread::currentThread());
            for (const GearUnit& u : dali2Units(*d))
                QCOMPARE(u.channel->thread(), QThread::currentThread());
            addRefLocked(session, *d);
        }
        // The ids and the entity numbers are gathered while the instances exist; clearing the
        // vector destroys them with a reference still held.
        std::vector<std::pair<int, QVector<int>>> ids;
        for (const auto& d : made)
            ids.emplace_back(d->devId(), dali2Ids(*d));
        made.clear();
        const int held = session.variableManager().heldItemPairCount();
        for (const auto& [entity, list] : ids) {
            QCOMPARE(registeredOf(session, entity, list), QVector<int>());
            // The first id in the list is the Gtin, so the payload is a text. One state per
            // instance has to end up among the held items.
            LightTest::deliverState(session, entity, C::Enum(list.first()), new R::AtomData<QString>("x"));
        }
        QCOMPARE(session.variableManager().heldItemPairCount(), held + int(ids.size()));
    }

    // ---- the DALI bus mediator ----

    // With the request flag, one get per DALI-family manager carrying an empty bus get request,
    // its key entered as a get before it leaves, so that its acknowledgement counts as a get's:
    // the answer is then awaited and nothing is applied. Without the flag, nothing is sent.
    void daliMediatorRequest_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::newRow("DALI") << "DaliObject";
        QTest::newRow("gateway") << "VintraObject";
        QTest::newRow("controller") << "KestraDaliObject";
    }

    void daliMediatorRequest()
    {
        QFETCH(QString, cls);
        RecordingNavoManager session;
        DaliLine line(cls, 5, {}, &session);
        // The store is owned by the caller and passed by pointer. It is declared before the
        // mediator, so it also outlives it.
        R::Scan scan;
        { E::DaliMediator quiet(line.manager, false, &scan); }
        QVERIFY(session.synItems().isEmpty());
        E::DaliMediator mediator(line.manager, true, &scan);
        // The mediator without the flag has come and gone, and this is the one request of the
        // second.
        QCOMPARE(session.synItems().size(), 1);
        const R::SynItem* get = session.synItems().first();
        QCOMPARE(get->action(), R::Action::get);
        QCOMPARE(get->get_address()->id(), 5);
        QCOMPARE(get->get_address()->cls(), int(busOf(cls)));
        const auto* request = dynamic_cast<const R::BusGetRequestData*>(get->get_data());
        QVERIFY(request);
        // The request carries no choice of a scan; its index is at its default of 0.
        QCOMPARE(request->get_index(), 0u);
        const QUuid key = get->keyValue();
        // The default of -1 stands for "key not found", so a missing entry cannot pass for a get.
        // The key must be entered before the item leaves, because the acknowledgement is matched
        // by it.
        QCOMPARE(int(line.bus()->pendingActions().value(key, R::Action::Enum(-1))), int(R::Action::get));

        addRefLocked(session, *line.manager);
        QSignalSpy changed(&line.bus()->response(), &QMutable::changed);
        // An acknowledgement made by hand with the key of the get. It is handed to the bus unit
        // directly instead of being delivered through the session.
        R::AckItem ack(&key, 0LL);
        line.bus()->ProcessAckItem(&ack);
        QVERIFY(line.bus()->pendingActions().isEmpty());
        // After the acknowledgement the key is no longer listed, and the response itself is marked
        // as waiting for its answer. The change it reports is unsettled, so the mediator must not
        // apply anything, and the store stays empty.
        QVERIFY(line.bus()->response().value().isActionPending());
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toBool(), false);
        QVERIFY(scan.map.isEmpty());
        releaseLocked(session, *line.manager);
    }

    // The registry makes one mediator per DALI-family manager, in its order; with the flag each
    // sends its get, without it (a project from a broker) none does.
    void daliMediatorsOfTheRegistry()
    {
        QJsonArray servers{hardwareRecord(1, "Sopra", {})};
        QJsonArray managers;
        // Number 6 is a manager of another kind between the DALI ones. It has to be skipped
        // without upsetting the order of the rest.
        for (const auto& [id, type] : {std::pair{5, "Dali"}, {6, "Knx"}, {7, "Vintra"}, {8, "KestraDali"}}) {
            QJsonObject manager = hardwareRecord(id, type, {});
            manager.insert("serverID", 1);
            managers.append(manager);
        }
        R::Scan scan;
        // Each round uses a new session and a new registry, so the requests of one cannot be
        // counted in the other. The store is shared by both, as the mediators only point to it.
        for (bool request : {false, true}) {
            RecordingNavoManager session;
            E::OVLEntities registry(&session, nullptr, nullptr, kProject, hardwareFactory());
            registry.appendProject(project(servers, managers), {});
            registry.fillDaliMediators(request, &scan);
            QVector<int> held;
            for (const auto& mediator : registry.daliMediators()) {
                QCOMPARE(mediator->scan(), &scan);
                held << mediator->manager()->devId();
            }
            QCOMPARE(held, (QVector<int>{5, 7, 8}));
            QVector<int> asked;
            for (const R::SynItem* item : session.synItems())
                asked << item->get_address()->id();
            // The same three mediators exist in both rounds; only the requests differ.
            QCOMPARE(asked, request ? QVector<int>({5, 7, 8}) : QVector<int>());
        }
    }

    // A settled bus state goes into the store first, then this manager's entry of the store is
    // applied; an unsettled one, or an empty object, changes nothing; a state naming another
    // manager replaces that one's entry and applies this manager's earlier scan again.
    void daliMediatorBusState()
    {
        RecordingNavoManager session;
        DaliLine line("DaliObject", 5, {{1, "DaliDimmer", deviceAt5}}, &session);
        R::Scan scan;
        E::DaliMediator mediator(line.manager, false, &scan);
        addRefLocked(session, *line.manager);
        auto* dimmer = dynamic_cast<E::JointDaliDmRlObject*>(line.providers.at(0).data());
        // The two records differ in the Gtin alone, "A" for this manager and "B" for the other,
        // although both describe a device 5. The dimmer's text therefore tells which entry was
        // applied.
        const QJsonObject own = parsed(R"({"devices":[{"address":5,"gtin":"A","types":[6]}]})");
        const QJsonObject other = parsed(R"({"devices":[{"address":5,"gtin":"B","types":[6]}]})");

        // Unsettled: the channel's object is not read.
        line.bus()->response().value().setValue(R::BusGetResponce{busState(5, "Dali", own)});
        emit line.bus()->response().changed(false);
        QVERIFY(scan.map.isEmpty());
        QVERIFY(!dimmer->gtin()->stored().isValid());

        // A state of another manager while this one has none: stored, nothing applied.
        deliverBusState(session, 5, C::Dali_Bus, busState(9, "Dali", other));
        // The state was addressed to manager 5 but names manager 9, and it is stored under 9.
        // Manager 5 has no entry yet, so there is nothing to apply, and the other's "B" must not
        // reach the dimmer.
        QCOMPARE(scan.map.keys(), QList<int>{9});
        QVERIFY(!dimmer->gtin()->stored().isValid());

        deliverBusState(session, 5, C::Dali_Bus, busState(5, "Dali", own));
        QCOMPARE(dimmer->gtin()->stored().value(), QStringLiteral("A"));
        QCOMPARE(Logic::ZirBinding::scanData(&scan, 5), own);

        {
            BelvoTest::MessageCapture capture;
            // An empty object leads to one warning and changes nothing. In particular it does not
            // wipe the entry that manager 5 already has.
            deliverBusState(session, 5, C::Dali_Bus, QJsonObject());
            QCOMPARE(capture.texts(QtWarningMsg), QStringList{"Bus state data is empty"});
        }
        // The keys come in ascending order, although 9 was stored before 5.
        QCOMPARE(scan.map.keys(), (QList<int>{5, 9}));
        QCOMPARE(Logic::ZirBinding::scanData(&scan, 5), own);

        // The text is altered locally so that the next step has a visible effect: the state of
        // manager 9 makes this mediator apply the stored scan of manager 5 again, and "A" returns.
        dimmer->set_gtin("changed here");
        deliverBusState(session, 5, C::Dali_Bus, busState(9, "Dali", parsed(R"({"devices":[]})")));
        QCOMPARE(Logic::ZirBinding::scanData(&scan, 9), parsed(R"({"devices":[]})"));
        QCOMPARE(dimmer->gtin()->stored().value(), QStringLiteral("A"));
        releaseLocked(session, *line.manager);
    }

    // One scan over the providers of a manager: who matches which list, what each one takes,
    // what stays, and the warnings.
    void daliMediatorUpdates_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<ProviderRows>("rows");
        QTest::addColumn<QByteArray>("scanData");
        // One text per provider in the form scannedAll gives. The texts show written channels
        // only, so an expected "3: " says that nothing at all was written.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        // Two providers share device 5 and both take the same record, type 6 and level 90
        // included. The third is bound to group 5, and the equal number must not make it match.
        QTest::newRow("two dimmers at device 5, one at group 5")
            << "DaliObject"
            << ProviderRows{{1, "DaliDimmer", deviceAt5}, {2, "DaliRelay", deviceAt5}, {3, "DaliDimmer", groupAt5}}
            << QByteArray(R"({"devices":[{"address":5,"gtin":"G","types":[6],"maxLevelRaw":90,)"
                          R"("groups":[{"index":0,"value":true}]}]})")
            << QStringList{"1: gtin=G types=6 max=90 groups=0:1", "2: gtin=G types=6 max=90 groups=0:1", "3: "} << none;
        // Type 125 has no matching aspect in a dimmer. The values are still written, both types
        // among them, and one warning names the provider and its type.
        QTest::newRow("a type none of its aspects serves")
            << "DaliObject" << ProviderRows{{1, "DaliDimmer", deviceAt5}}
            << QByteArray(R"({"devices":[{"address":5,"gtin":"G","types":[6,125],"maxLevelRaw":90}]})")
            << QStringList{"1: gtin=G types=6,125 max=90 groups="}
            << QStringList{"unexpected scan data of provider: 1 entry type: \"DaliDimmer\""};
        // With an empty list of types the mediator cannot tell what the device is. It writes the
        // identity and leaves the level of 90 in the record aside. The row below shows the same
        // for a list that is missing.
        QTest::newRow("empty types: identity only")
            << "DaliObject" << ProviderRows{{1, "DaliDimmer", deviceAt5}}
            << QByteArray(R"({"devices":[{"address":5,"gtin":"G","types":[],"maxLevelRaw":90}]})")
            << QStringList{"1: gtin=G"} << none;
        QTest::newRow("absent types: identity only")
            << "KestraDaliObject" << ProviderRows{{1, "KestraDaliDimmer", deviceAt5}}
            << QByteArray(R"({"devices":[{"address":5,"gtin":"G","maxLevelRaw":90}]})") << QStringList{"1: gtin=G"}
            << none;
        // One device with three instances. Each sensor takes the shared header and then the
        // instance of its own type, 3 for presence and 4 for light. The push button matches by
        // address and type and still gets nothing.
        QTest::newRow("instances of types 1, 3 and 4 at one address")
            << "DaliObject"
            << ProviderRows{{1, "DaliPresenceSensor", deviceAt5Sensor}, {2, "DaliLightSensor", deviceAt5Sensor},
                            {3, "DaliPushButton", deviceAt5Sensor}}
            << QByteArray(R"({"devices2":[{"address":5,"gtin":"D2","operationMode":0,"groups":[{"index":3,"value":true}],)"
                          R"("instancesNumber":3,"instances":[{"index":0,"type":1,"shortTime":10},)"
                          R"({"index":1,"type":3,"instanceType":3,"deadTime":2,"holdTime":18,"eventFilter":["occupiedEvents"]},)"
                          R"({"index":2,"type":4,"instanceType":4,"deadTime":7,"hysteresis":5,"featureTypes":[1]}]}]})")
            << QStringList{"1: gtin=D2 mode=0 groups=3:1 instances=3 itype=3 features= filter=1 dead=2 hold=18",
                           "2: gtin=D2 mode=0 groups=3:1 instances=3 itype=4 features=1 dead=7 hyst=5", "3: "}
            << none;
        // The push button stands alone here, so its empty result cannot be a side effect of the
        // other sensors being served first.
        QTest::newRow("a push button is never written")
            << "DaliObject" << ProviderRows{{1, "DaliPushButton", deviceAt5Sensor}}
            << QByteArray(R"({"devices2":[{"address":5,"gtin":"D2","instances":[{"index":0,"type":1,"shortTime":10}]}]})")
            << QStringList{"1: "} << none;
        // A missing address must not be taken for a number that some provider could have.
        QTest::newRow("a device without address matches nothing")
            << "DaliObject" << ProviderRows{{1, "DaliDimmer", deviceAt5}, {2, "DaliLightSensor", deviceAt5Sensor}}
            << QByteArray(R"({"devices":[{"gtin":"G","types":[6]}],"devices2":[{"gtin":"D2","instances":[{"type":4}]}]})")
            << QStringList{"1: ", "2: "} << none;
        // Both lists have an entry for address 5 and both name type 4. The dimmer has to take the
        // one from "devices" and the light sensor the one from "devices2". The missing counts and
        // lists of the second are written as 0 and empty.
        QTest::newRow("gear lists and sensor lists do not cross")
            << "DaliObject" << ProviderRows{{1, "DaliDimmer", deviceAt5}, {2, "DaliLightSensor", deviceAt5Sensor}}
            << QByteArray(R"({"devices":[{"address":5,"gtin":"G","types":[4]}],)"
                          R"("devices2":[{"address":5,"gtin":"D2","instances":[{"type":4,"deadTime":1}]}]})")
            << QStringList{"1: gtin=G types=4 groups=", "2: gtin=D2 groups= instances=0 features= dead=1"}
            << none;
        // Without attributes the sensor stands for the whole line and has no device number to
        // compare. The probe does have number 5, but no DALI interface.
        QTest::newRow("a provider without attributes or without aspects is never matched")
            << "DaliObject" << ProviderRows{{1, "DaliLightSensor", {}}, {2, "probe", deviceAt5}}
            << QByteArray(R"({"devices":[{"address":5,"types":[6]}],"devices2":[{"address":5,"instances":[{"type":4}]}]})")
            << QStringList{"1: ", "2: "} << none;
        // The gateway's providers are matched by their channel number against the same "address"
        // field, so channel 5 matches and channel 6 does not. The version takes the place of the
        // Gtin.
        QTest::newRow("a gateway's scan")
            << "VintraObject"
            << ProviderRows{{1, "VintraDimmer", QJsonObject{{"channel", 5}}}, {2, "VintraRelay", QJsonObject{{"channel", 5}}},
                            {3, "VintraDimmer", QJsonObject{{"channel", 6}}}}
            << QByteArray(R"({"devices":[{"address":5,"version":"1.2","types":[6],"maxLevelRaw":90}]})")
            << QStringList{"1: version=1.2 types=6 max=90 groups=", "2: version=1.2 types=6 max=90 groups=", "3: "}
            << none;
        // The device has no identity texts, so an empty Gtin is written. The presence sensor's
        // event filter is absent too and comes out as 0, while the dead time, which is optional,
        // does not appear.
        QTest::newRow("the controller's sensor")
            << "KestraDaliObject"
            << ProviderRows{{1, "KestraDaliLightSensor", deviceAt5Sensor}, {2, "KestraDaliPresenceSensor", deviceAt5Sensor}}
            << QByteArray(R"({"devices2":[{"address":5,"instancesNumber":2,"instances":[{"type":4,"hysteresis":9},)"
                          R"({"type":3,"holdTime":30}]}]})")
            << QStringList{"1: gtin= groups= instances=2 features= hyst=9", "2: gtin= groups= instances=2 features= filter=0 hold=30"}
            << none;
    }

    void daliMediatorUpdates()
    {
        QFETCH(QString, cls);
        QFETCH(ProviderRows, rows);
        QFETCH(QByteArray, scanData);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        RecordingNavoManager session;
        DaliLine line(cls, 5, rows, &session);
        R::Scan scan;
        // Built before the state arrives, as it works from the bus unit's signal. The request flag
        // is off, so no item is sent that the last check would have to allow for.
        E::DaliMediator mediator(line.manager, false, &scan);
        addRefLocked(session, *line.manager);
        BelvoTest::MessageCapture capture;
        // The manager type in the state is the class name without "Object", so it always fits the
        // manager under test. The bus id is chosen to match in the same way.
        deliverBusState(session, 5, busOf(cls), busState(5, cls.chopped(6), QJsonDocument::fromJson(scanData).object()));
        QCOMPARE(scannedAll(line), expected);
        // Only warnings are compared. The list has to be exact, so an unexpected one fails a row
        // that has the right values.
        QCOMPARE(capture.texts(QtWarningMsg), warnings);
        QVERIFY(session.synItems().isEmpty());
        releaseLocked(session, *line.manager);
    }

    // Absent optional values leave what the channels held; identity texts, groups, scene levels,
    // the instance count and feature types are always written.
    void daliMediatorKeepsAbsentValues()
    {
        RecordingNavoManager session;
        DaliLine line("DaliObject", 5, {{1, "DaliDimmer", deviceAt5}, {2, "DaliLightSensor", deviceAt5Sensor}}, &session);
        R::Scan scan;
        E::DaliMediator mediator(line.manager, false, &scan);
        addRefLocked(session, *line.manager);
        auto* dimmer = dynamic_cast<E::JointDaliDmRlObject*>(line.providers.at(0).data());
        auto* sensor = dynamic_cast<E::JointDali2LSObject*>(line.providers.at(1).data());
        // Values are written beforehand so that the scan has something to keep or to replace.
        // Without them a value that was kept could not be told from one that was never set.
        dimmer->set_maxLevelRaw(200);
        dimmer->set_gtin("old");
        dimmer->set_sceneLevelsRaw({{1, 10}});
        sensor->set_deadTime(9);
        sensor->set_operationMode(2);
        sensor->set_featureTypes({7});
        // The scan names address 5 and the types and nothing more. The level 200, the dead time 9
        // and the operation mode 2 are optional and survive.
        deliverBusState(session, 5, C::Dali_Bus,
                        busState(5, "Dali", parsed(R"({"devices":[{"address":5,"types":[6]}],)"
                                                   R"("devices2":[{"address":5,"instances":[{"type":4}]}]})")));
        QCOMPARE(int(dimmer->maxLevelRaw()->stored().value()), 200);
        // The Gtin is valid and empty: "old" was replaced and not kept. The scene levels and the
        // feature types were emptied in the same way, and the instance count went to 0.
        QVERIFY(dimmer->gtin()->stored().isValid());
        QCOMPARE(dimmer->gtin()->stored().value(), QString());
        QVERIFY(dimmer->sceneLevelsRaw()->stored().value().isEmpty());
        QCOMPARE(int(sensor->deadTime()->stored().value()), 9);
        QCOMPARE(int(sensor->operationMode()->stored().value()), 2);
        QVERIFY(sensor->featureTypes()->stored().value().isEmpty());
        QCOMPARE(int(sensor->instancesNumber()->stored().value()), 0);
        releaseLocked(session, *line.manager);
    }

    // Bus-side records the scan readers log about: only what they could read is written, and
    // nothing escapes the slot.
    void daliMediatorBadInput_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("expected");
        // The beginning of a well-formed state that each row completes. It ends with a comma and
        // has no closing brace, so a row has to add at least one member and the brace.
        const QByteArray head = R"({"managerID":5,"managerType":"Dali","scanIndex":1,"scanTime":"2026-01-02T03:04:05Z",)";
        QTest::newRow("no managerID") << QByteArray(R"({"managerType":"Dali","scanData":{"devices":[{"address":5,"gtin":"G"}]}})")
                                      << "";
        QTest::newRow("unknown manager type") << QByteArray(R"({"managerID":5,"managerType":"Nope","scanData":{}})") << "";
        // An array where an object is expected. Nothing can be read from it, so nothing is written
        // to the dimmer.
        QTest::newRow("scanData no object") << head + R"("scanData":[1,2]})" << "";
        // Cuts the trailing comma from the common beginning before closing the object, since JSON
        // does not allow a comma there.
        QTest::newRow("no scanData") << head.chopped(1) + "}" << "";
        QTest::newRow("devices no array") << head + R"("scanData":{"devices":"five"}})" << "";
        // The number in the list is no device and is passed over. The proper entry after it still
        // has to be read.
        QTest::newRow("a device no object") << head + R"("scanData":{"devices":[5,{"address":5,"gtin":"G"}]}})"
                                            << "gtin=G";
        QTest::newRow("address a text") << head + R"("scanData":{"devices":[{"address":"five","gtin":"G"}]}})" << "";
        // 261 is 256 + 5. Cut down to eight bits it would become 5 and match the dimmer by
        // accident, which is what this row rules out.
        QTest::newRow("address out of range") << head + R"("scanData":{"devices":[{"address":261,"gtin":"G"}]}})" << "";
        // The types cannot be read, so the case is treated like a missing list: the identity is
        // written and the rest left.
        QTest::newRow("types a text") << head + R"("scanData":{"devices":[{"address":5,"gtin":"G","types":"six"}]}})"
                                      << "gtin=G";
        QTest::newRow("a type out of range")
            << head + R"("scanData":{"devices":[{"address":5,"types":[6,300],"maxLevelRaw":90}]}})"
            << "gtin= types=6,0 max=90 groups=";
        // The readers hold what they could not read as the type's empty value.
        QTest::newRow("level a text") << head + R"("scanData":{"devices":[{"address":5,"types":[6],"maxLevelRaw":"x"}]}})"
                                      << "gtin= types=6 max=0 groups=";
        // The Gtin is a number and not a text. It is read as empty and written as such, so the
        // channel is valid without content.
        QTest::newRow("gtin a number") << head + R"("scanData":{"devices":[{"address":5,"gtin":12}]}})" << "gtin=";
        // An object in place of the array gives an empty list of groups. The type is still good,
        // so the lighting part is written.
        QTest::newRow("groups no array")
            << head + R"("scanData":{"devices":[{"address":5,"types":[6],"groups":{"a":1}}]}})" << "gtin= types=6 groups=";
    }

    void daliMediatorBadInput()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, expected);
        RecordingNavoManager session;
        DaliLine line("DaliObject", 5, {{1, "DaliDimmer", deviceAt5}}, &session);
        R::Scan scan;
        E::DaliMediator mediator(line.manager, false, &scan);
        addRefLocked(session, *line.manager);
        BelvoTest::MessageCapture capture;
        const QJsonDocument document = QJsonDocument::fromJson(state);
        // Guards the row itself: a typing error in its JSON would otherwise deliver an empty
        // object and could pass for the bad input that was meant.
        QVERIFY(document.isObject());
        deliverBusState(session, 5, C::Dali_Bus, document.object());
        // Without the row's id in front, because scanned() is called for the single provider and
        // not through scannedAll.
        QCOMPARE(scanned(line.providers.at(0).data()), expected);
        // The readers may log what they could not read, and those messages are not compared. Only
        // a text containing "failed" is refused, and the whole log is printed if one appears.
        QVERIFY2(!capture.contains(QStringLiteral("failed")), qPrintable(capture.texts().join('\n')));
        releaseLocked(session, *line.manager);
    }

    // Destroyed before its manager and its store, the mediator leaves the bus unit connected to
    // nothing; a mediator over a manager of another kind holds it and does nothing.
    void daliMediatorLifetime()
    {
        RecordingNavoManager session;
        DaliLine line("DaliObject", 5, {{1, "DaliDimmer", deviceAt5}}, &session);
        R::Scan scan;
        // Held by pointer so that it can be destroyed at a chosen moment, once before a state
        // arrives and once as the last owner of the manager.
        auto mediator = std::make_unique<E::DaliMediator>(line.manager, false, &scan);
        addRefLocked(session, *line.manager);
        mediator.reset();
        // The manager is still referenced and its bus unit takes the state. With the mediator gone
        // nobody may copy it into the store, and a connection left behind would call a destroyed
        // object.
        deliverBusState(session, 5, C::Dali_Bus, busState(5, "Dali", parsed(R"({"devices":[{"address":5,"gtin":"G"}]})")));
        QVERIFY(scan.map.isEmpty());
        QCOMPARE(scanned(line.providers.at(0).data()), QString());
        releaseLocked(session, *line.manager);
        // The mediator shares its manager: the manager lives as long as either holds it.
        mediator = std::make_unique<E::DaliMediator>(line.manager, false, &scan);
        // Watches the manager without keeping it alive. The line gives up its pointer next, so the
        // mediator is the only owner left.
        const QWeakPointer<E::ManagerObject> weak = line.manager;
        line.manager.clear();
        QVERIFY(weak.toStrongRef());
        mediator.reset();
        // The manager goes together with the mediator. This works because the providers of a line
        // have no parent link that would hold it.
        QVERIFY(!weak.toStrongRef());

        // The fallback manager has no DALI bus. The mediator is asked to send its request all the
        // same and has to do without, sending nothing.
        Tree tree(3, 6, "UbroObject", 7, C::Hardware, &session);
        E::DaliMediator other(tree.manager, true, &scan);
        QVERIFY(session.synItems().isEmpty());
    }
};

// Provides the program's entry point for the test class. The generated moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
BELVO_TEST_MAIN(TestHardwareObjects)
#include "tst_hardwareobjects.moc"
