/*
 * Plays the bus of a simulated DALI manager: an item is acknowledged, then a get is answered from
 * stored results and a run builds device records from the provider twins. A run filters twins with
 * kindOf() and hasAspects(), reads them with the toScan functions, merges them by address in maps,
 * and sends found and progress items. The finished result goes into m_results for later gets.
 * link() has to come first, since items are dropped while there is no writer. Delays are stamps on
 * the items, so nothing here waits.
 */
#include "entities/hardware/simulated/LbkBusFUnit.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonEnum.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/hardware/HardwareLog.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/dali/DaliCopyHelpers.h"
#include "packets/dali/ScanDevices.h"
#include "packets/holders/AtomData.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiLight.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiPresence.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/JIPacketWriter.h"
#include "packets/items/SynItem.h"

#include <map>
#include <memory>

namespace Vesk::Orvel::Rozodu {

namespace {

using P = Zir::ProviderType;
using Logic::Entities::ProviderCouple;

// Which scan record a provider type gives.
enum class Kind { None, Vintra, Gear, Dali2 };

// Decides both the record class and the aspects required, so a new provider type must be added
// here, or scans pass over it without a log line.
Kind kindOf(int type)
{
    switch (type) {
    case P::DaliDimmer: case P::DaliRelay: case P::DaliTunableWhite: case P::DaliRgbwaf: case P::DaliEmergency:
    case P::KestraDaliDimmer: case P::KestraDaliRelay: case P::KestraDaliCombiLight: case P::KestraDaliCombiPresence:
    case P::KestraDaliTunableWhite:
        return Kind::Gear;
    case P::VintraDimmer: case P::VintraRelay: case P::VintraCombiLight: case P::VintraCombiPresence:
        return Kind::Vintra;
    case P::DaliLightSensor: case P::DaliPresenceSensor: case P::KestraDaliLightSensor:
    case P::KestraDaliPresenceSensor:
        return Kind::Dali2;
    default:
        return Kind::None;
    }
}

bool isCombiLight(int type)
{
    return type == P::VintraCombiLight || type == P::KestraDaliCombiLight;
}

// Combined sensors are of kind Gear or Vintra, yet their description comes from the sensor aspects
// instead of JILbkDaliLighting.
bool isCombi(int type)
{
    return isCombiLight(type) || type == P::VintraCombiPresence || type == P::KestraDaliCombiPresence;
}

bool isLightSensor(int type)
{
    return type == P::DaliLightSensor || type == P::KestraDaliLightSensor;
}

// Whether the twin has every aspect its type's record is read from.
bool hasAspects(int type, ProviderCouple* twin)
{
    // DALI-2 twins are checked apart: they need no JILbkDaliTypeInfo and are described by the Desc
    // and Instance aspects.
    if (kindOf(type) == Kind::Dali2)
        return dynamic_cast<JILbkDaliDevice*>(twin) && dynamic_cast<JILbkKestraDaliInfo*>(twin)
               && dynamic_cast<JILbkDali2Desc*>(twin) && dynamic_cast<JILbkDali2Instance*>(twin)
               && (isLightSensor(type) ? dynamic_cast<JILbkDali2LightSensor*>(twin) != nullptr
                                       : dynamic_cast<JILbkDali2PresenceSensor*>(twin) != nullptr);
    const bool common = dynamic_cast<JILbkDaliDevice*>(twin) && dynamic_cast<JILbkDaliTypeInfo*>(twin)
                        && (kindOf(type) == Kind::Vintra ? dynamic_cast<JILbkVintraInfo*>(twin) != nullptr
                                                         : dynamic_cast<JILbkKestraDaliInfo*>(twin) != nullptr);
    if (!common)
        return false;
    if (!isCombi(type))
        return dynamic_cast<JILbkDaliLighting*>(twin) != nullptr;
    return dynamic_cast<JILbkDaliCombiSens*>(twin)
           && (isCombiLight(type) ? dynamic_cast<JILbkDaliCombiLight*>(twin) != nullptr
                                  : dynamic_cast<JILbkDaliCombiPresence*>(twin) != nullptr);
}

// The description part every gear and sensor record shares, after its identity.
void fillDescription(int type, ProviderCouple* twin, DaliDesc* desc)
{
    // A combined sensor fills desc in two passes, the shared part first and the light or presence
    // part after it.
    if (!isCombi(type)) {
        fill(dynamic_cast<const JILbkDaliLighting*>(twin), desc);
        return;
    }
    fill(dynamic_cast<const JILbkDaliCombiSens*>(twin), desc);
    if (isCombiLight(type))
        fill(dynamic_cast<const JILbkDaliCombiLight*>(twin), desc);
    else
        fill(dynamic_cast<const JILbkDaliCombiPresence*>(twin), desc);
}

// Replies carry the id and class found in the request's address. Each call makes a new Address,
// and a request without one gets a default-constructed Address rather than null.
Address* answerAddress(const SynItem* item)
{
    auto* address = new Address;
    if (const Address* from = item->get_address()) {
        address->setId(from->id());
        address->setCls(from->cls());
    }
    return address;
}

} // namespace

VintraDevice* toScanVintra(Zir::ProviderType::Enum type, ProviderCouple* twin)
{
    auto* device = new VintraDevice;
    // The casts on the right pick which base part of the device a fill() writes; identity goes in
    // before the description.
    fill(dynamic_cast<const JILbkDaliDevice*>(twin), static_cast<VintraInfo*>(device));
    fill(dynamic_cast<const JILbkDaliTypeInfo*>(twin), static_cast<DaliDesc*>(device));
    fill(dynamic_cast<const JILbkVintraInfo*>(twin), static_cast<VintraInfo*>(device));
    // For a type of another kind the kind-specific description keeps its defaults; the parts above
    // are read either way.
    if (kindOf(type) == Kind::Vintra)
        fillDescription(type, twin, device);
    return device;
}

DefaultDaliDevice* toScanKestraDali(Zir::ProviderType::Enum type, ProviderCouple* twin)
{
    auto* device = new DefaultDaliDevice;
    fill(dynamic_cast<const JILbkDaliDevice*>(twin), static_cast<KestraDaliInfo*>(device));
    fill(dynamic_cast<const JILbkDaliTypeInfo*>(twin), static_cast<DaliDesc*>(device));
    fill(dynamic_cast<const JILbkKestraDaliInfo*>(twin), static_cast<KestraDaliInfo*>(device));
    if (kindOf(type) == Kind::Gear)
        fillDescription(type, twin, device);
    return device;
}

DefaultDali2Device* toScanKestraDali2(Zir::ProviderType::Enum type, ProviderCouple* twin)
{
    auto* device = new DefaultDali2Device;
    fill(dynamic_cast<const JILbkDaliDevice*>(twin), static_cast<KestraDaliInfo*>(device));
    fill(dynamic_cast<const JILbkKestraDaliInfo*>(twin), static_cast<KestraDaliInfo*>(device));
    fill(dynamic_cast<const JILbkDali2Desc*>(twin), static_cast<Dali2Desc*>(device));
    // A twin stands for a single instance, so the list starts with one entry; runScan() grows it
    // when several twins share an address.
    auto* instance = new Dali2Instance;
    fill(dynamic_cast<const JILbkDali2Instance*>(twin), instance);
    if (isLightSensor(type))
        fill(dynamic_cast<const JILbkDali2LightSensor*>(twin), instance);
    else if (kindOf(type) == Kind::Dali2)
        fill(dynamic_cast<const JILbkDali2PresenceSensor*>(twin), instance);
    device->instances() << QSharedDataPointer<Dali2Instance>(instance);
    return device;
}

LbkBusFUnit::LbkBusFUnit(Zir::ManagerType::Enum managerType) : m_managerType(managerType) {}

LbkBusFUnit::~LbkBusFUnit() = default;

// Copies the list of shared pointers, so the shells stay alive while held here, and later changes
// to the caller's list need another link(). Kept results are not cleared.
void LbkBusFUnit::link(JIPacketWriter* writer, int managerId, const Providers& providers)
{
    m_writer = writer;
    m_managerId = managerId;
    m_providers = providers;
}

void LbkBusFUnit::ProcessAckItem(const AckItem*) {}

void LbkBusFUnit::ProcessSynItem(const SynItem* item)
{
    if (!m_writer || !item)
        return;
    runGuarded(QStringLiteral("simulated bus"), [&] {
        // One handling time for every stamp, so the scan's rhythm does not drift with its work.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QUuid key = item->keyValue();
        // The ack goes out before the action is looked at, so a get, a run and an unknown action
        // are all acknowledged, stamped 300 ms after now. Later replies carry the same key, which
        // ties them to the request.
        auto* ack = new AckItem(&key, now.addMSecs(300));
        ack->set_address(answerAddress(item));
        m_writer->sendRozoduAckPacket({ack});
        switch (item->action()) {
        case Action::get:
            answerGet(item, now);
            break;
        case Action::run:
            runScan(item, now);
            break;
        default:
            // The sender of an unknown action gets the ack and nothing further.
            qCCritical(lcHardware) << "invalid Action: " << enumToStr(item->action());
            break;
        }
    });
}

void LbkBusFUnit::answerGet(const SynItem* item, const QDateTime& now)
{
    const QUuid key = item->keyValue();
    auto* response = new BusGetResponceData;
    // A get without its request names no scan: the empty state, as for an index never run.
    if (const auto* request = dynamic_cast<const BusGetRequestData*>(item->get_data())) {
        // constFind() leaves m_results unchanged for an unknown index, where operator[] would
        // insert an empty entry.
        const auto it = m_results.constFind(request->get_index());
        if (it != m_results.constEnd())
            response->set_object(it.value()->save());
    }
    // Stamped 600 ms after now, so it falls behind the ack at 300 ms.
    auto* state = new SynItem(&key, now.addMSecs(600));
    state->setAction(Action::state);
    state->set_address(answerAddress(item));
    state->set_data(response);
    m_writer->sendRozoduSynPacket({state});
}

void LbkBusFUnit::runScan(const SynItem* item, const QDateTime& now)
{
    const auto* request = dynamic_cast<const BusSaveRequestData*>(item->get_data());
    // The ack has already gone out; no progress follows, and results kept from earlier runs stay
    // as they were.
    if (!request) {
        qCWarning(lcHardware, "bus run without its request on manager %d: nothing scanned", m_managerId);
        return;
    }
    const QUuid key = item->keyValue();
    // At most one of the two is true. For another manager type both are false: nothing is
    // announced, data stays null, and a result without scan data is still kept.
    const bool vintraBus = m_managerType == Zir::ManagerType::Vintra;
    const bool daliBus = m_managerType == Zir::ManagerType::Dali || m_managerType == Zir::ManagerType::KestraDali;

    // By short address within each kind; a later twin at the same address replaces the earlier.
    std::map<unsigned char, std::unique_ptr<VintraDevice>> vintra;
    std::map<unsigned char, std::unique_ptr<DefaultDaliDevice>> gear;
    // DALI-2 instances at one address are one device: the first twin's, with the later twins'
    // instances appended under the indexes that follow.
    std::map<unsigned char, std::unique_ptr<DefaultDali2Device>> inputs;
    for (const QSharedPointer<Logic::Entities::ProviderShell>& provider : m_providers) {
        if (!provider)
            continue;
        const int type = provider->record()->get_type();
        const Kind kind = kindOf(type);
        if (kind == Kind::None)
            continue;
        auto* twin = qobject_cast<ProviderCouple*>(provider.data());
        // Only what this bus's scan data holds is announced, so no found event names a device
        // the kept result leaves out.
        const bool ours = kind == Kind::Vintra ? vintraBus : daliBus;
        if (!twin || !ours || !hasAspects(type, twin)) {
            qCWarning(lcHardware, "bus scan of manager %d skips provider %d of type %s", m_managerId,
                      provider->devId(), qPrintable(enumToStr(Zir::ProviderType::Enum(type))));
            continue;
        }
        // hasAspects() has already proved this cast, so the pointer needs no check here.
        const unsigned char address = dynamic_cast<JILbkDaliDevice*>(twin)->binder().address();
        if (kind == Kind::Vintra) {
            vintra[address].reset(toScanVintra(Zir::ProviderType::Enum(type), twin));
        } else if (kind == Kind::Gear) {
            gear[address].reset(toScanKestraDali(Zir::ProviderType::Enum(type), twin));
        } else {
            std::unique_ptr<DefaultDali2Device> device(toScanKestraDali2(Zir::ProviderType::Enum(type), twin));
            std::unique_ptr<DefaultDali2Device>& held = inputs[address];
            if (!held) {
                held = std::move(device);
                continue;
            }
            // The first twin's identity and description stand for the address; only the instances
            // of later twins are taken over. With one instance held, the next gets index 1 and the
            // one after it index 2, because size() is read before the append.
            auto& instances = held->instances();
            for (QSharedDataPointer<Dali2Instance>& instance : device->instances()) {
                instance->set_index(static_cast<unsigned char>(instances.size()));
                instances << instance;
            }
        }
    }

    QVector<QJsonObject> found;
    ScanDataBase* data = nullptr;
    if (vintraBus) {
        auto* scan = new VintraScanData;
        // The map yields ascending addresses, so found events come in that order. save() has to
        // run before release(), which empties the pointer and passes ownership to the shared
        // pointer.
        for (auto& [address, device] : vintra) {
            found << device->save();
            scan->devices << QSharedDataPointer<VintraDevice>(device.release());
        }
        data = scan;
    } else if (daliBus) {
        auto* scan = new DefaultDaliScanData;
        for (auto& [address, device] : gear) {
            found << device->save();
            scan->devices << QSharedDataPointer<DefaultDaliDevice>(device.release());
        }
        for (auto& [address, device] : inputs) {
            found << device->save();
            scan->devices2 << QSharedDataPointer<DefaultDali2Device>(device.release());
        }
        data = scan;
    }

    // With no device found n is 0 and the loop is skipped, so the division by n below is not
    // reached.
    const int n = found.size();
    for (int i = 0; i < n; ++i) {
        // Devices are stamped 200 ms apart: three of them at 300, 500 and 700 ms.
        const QDateTime at = now.addMSecs(300 + 200 * i);
        auto* event = new BusFoundEventData;
        // A running count, 1 for the first event, not the final number of devices.
        event->set_total(unsigned(i + 1));
        event->set_scope(BusScope::all);
        event->set_value(found.at(i));
        auto* foundItem = new SynItem(&key, at);
        foundItem->setAction(Action::found);
        foundItem->set_address(answerAddress(item));
        foundItem->set_data(event);
        m_writer->sendRozoduSynPacket({foundItem});
        auto* progress = new SynItem(&key, at);
        progress->setAction(Action::progress);
        progress->set_address(answerAddress(item));
        // The share done before this device: with n = 4 the values are 0, 25, 50 and 75, and 100
        // is left to the closing item.
        progress->set_data(new AtomData<double>(i * (100.0 / n)));
        m_writer->sendRozoduSynPacket({progress});
    }

    QSharedDataPointer<ScanResult> result(new ScanResult);
    result->managerID = m_managerId;
    result->managerType = m_managerType;
    result->scanIndex = request->get_index();
    result->scanTime = now;
    result->set_scanData(data);
    // Replaces an earlier result under the same index. It is stored at once, so a get can return
    // it before the stamped events are due.
    m_results.insert(request->get_index(), result);

    // Counts providers, not devices: a provider yields at most one found event, so this stamp is
    // never earlier than the last of them. With four providers and two devices the last event is
    // at 500 ms and this one at 1100 ms.
    auto* last = new SynItem(&key, now.addMSecs(300 + 200 * qint64(m_providers.size())));
    last->setAction(Action::progress);
    last->set_address(answerAddress(item));
    last->set_data(new AtomData<double>(100.0));
    m_writer->sendRozoduSynPacket({last});
}

} // namespace Vesk::Orvel::Rozodu
