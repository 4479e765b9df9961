/*
 * Asks a DALI-like manager's bus for its state and spreads the answer over the providers of that
 * manager. The constructor listens to the bus response and, if wanted, sends a get; a settled
 * response is unwrapped, put into a scan store and read back as this manager's entry. The update
 * overloads then match scanned devices to providers by provider type and short address, and the
 * save helpers write each record into the interfaces the provider implements. An interface that is
 * required but absent is logged and ends that branch.
 */
#include "entities/core/dali/DaliMediator.h"

#include "app/ErrorBoundary.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/ManagerObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "packets/dali/DaliCopyHelpers.h"
#include "packets/dali/ScanResult.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "packets/items/SynItem.h"

#include <QMetaEnum>

#include <optional>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using P = Zir::ProviderType;

// For each device of a list, in order, each provider of the manager, in the registry's order,
// of the list's types and bound to the device's address.
template<class Device, class Types, class F>
void eachDevice(const ManagerObject& manager, const QVector<QSharedDataPointer<Device>>& devices, Types inList, F&& f)
{
    if (devices.isEmpty())
        return;
    // Built once for the whole list, so each device afterwards costs one lookup instead of a pass
    // over the providers. The table has 256 slots and the address is an unsigned char, so the
    // index cannot run out of range. When two devices report the same address, both are applied
    // and the later one is written last.
    const std::vector<std::vector<ProviderShell*>> at = boundByAddress(manager, inList);
    for (const auto& device : devices) {
        if (!device)
            continue;
        const std::optional<unsigned char> address = shortAddress(device.constData());
        if (!address)
            continue;
        for (ProviderShell* provider : at[*address])
            f(device.constData(), provider);
    }
}

// The aspect of the provider, or null after the warning.
template<class I>
I* aspect(ProviderShell* provider)
{
    // A cross-cast from the shell to an interface that its concrete class may or may not
    // implement; null is therefore an expected outcome for callers to handle.
    auto* found = dynamic_cast<I*>(provider);
    if (!found)
        unexpectedScanData(provider);
    return found;
}

// The record into the provider's aspect; false, after the warning, when it has none.
template<class I, class Record>
bool saveInto(const Record* record, ProviderShell* provider)
{
    I* target = aspect<I>(provider);
    if (target)
        Rozodu::save(record, target);
    return target != nullptr;
}

} // namespace

Rozodu::ClassId::Enum busClassOf(int managerType)
{
    switch (managerType) {
    case Zir::ManagerType::Dali: return Rozodu::ClassId::Dali_Bus;
    case Zir::ManagerType::Vintra: return Rozodu::ClassId::Vintra_Bus;
    case Zir::ManagerType::KestraDali: return Rozodu::ClassId::KestraDali_Bus;
    default: return Rozodu::ClassId::Unknown;
    }
}

bool isScannedGear(int type)
{
    switch (type) {
    case P::DaliDimmer: case P::DaliRelay: case P::DaliTunableWhite: case P::DaliRgbwaf: case P::DaliEmergency:
    case P::KestraDaliDimmer: case P::KestraDaliRelay: case P::KestraDaliCombiLight: case P::KestraDaliCombiPresence:
    case P::KestraDaliTunableWhite:
        return true;
    default:
        return false;
    }
}

bool isScannedVintraGear(int type)
{
    return type == P::VintraDimmer || type == P::VintraRelay || type == P::VintraCombiLight
        || type == P::VintraCombiPresence;
}

bool isScannedSensor(int type)
{
    // Derived from d2IMap, so a sensor type added there is picked up here too. This works only
    // while 0 stays reserved for types that are no sensor.
    return DaliMediator::d2IMap(type) != 0;
}

std::optional<unsigned char> shortAddress(const Rozodu::KestraDaliInfo* device)
{
    // The address is a nullable field in this record, unlike in the Vintra one below. A device
    // without it cannot be matched and is skipped by the caller.
    if (!device->get_address())
        return std::nullopt;
    return device->get_address()->value();
}

std::optional<unsigned char> shortAddress(const Rozodu::VintraInfo* device)
{
    return device->get_address();
}

std::vector<std::vector<ProviderShell*>> boundByAddress(const ManagerObject& manager, bool (*inList)(int providerType))
{
    // One slot for each value of an unsigned char address, most of them possibly empty. The
    // pointers are borrowed from the manager's shared pointers, so the table must not be kept
    // beyond the pass that uses it.
    std::vector<std::vector<ProviderShell*>> at(256);
    for (const QSharedPointer<ProviderShell>& provider : manager.providers()) {
        if (!provider || !inList(provider->record()->get_type()))
            continue;
        const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider.data());
        if (!device)
            continue;
        const Rozodu::BusBinder binder = device->binder();
        // Providers bound by broadcast or to a group have no single device whose data would be
        // theirs, so they stay out of the table.
        if (binder.binding() == Zir::BusBinding::Device)
            at[binder.address()].push_back(provider.data());
    }
    return at;
}

QJsonObject busStateOf(const QJsonObject& response)
{
    // Only an object whose sole key is "value" and whose value is itself an object is unwrapped:
    // {"value": {"a": 1}} gives {"a": 1}. With a second key, or with {"value": 5}, the response is
    // returned as it came. The end check has to precede the access to the iterator.
    const auto value = response.constFind(QLatin1String("value"));
    if (response.size() == 1 && value != response.constEnd() && value->isObject())
        return value->toObject();
    return response;
}

void unexpectedScanData(ProviderShell* provider)
{
    const int type = provider->record()->get_type();
    // valueToKey returns null for a number the enum does not declare, hence the fallback to an
    // empty text when logging.
    const char* key = QMetaEnum::fromType<Zir::ProviderType::Enum>().valueToKey(type);
    qCWarning(lcEntitiesCore) << "unexpected scan data of provider:" << provider->devId()
                              << "entry type:" << QString::fromLatin1(key ? key : "");
}

// Gives the instance type that a sensor provider takes its data from, or 0 for other providers.
// The same numbers are compared with the scanned instances in update and choose the interface in
// the instance overload of _save, so the three places must change together.
unsigned char DaliMediator::d2IMap(int providerType)
{
    switch (providerType) {
    case P::DaliLightSensor: case P::KestraDaliLightSensor: return 4;
    case P::DaliPresenceSensor: case P::KestraDaliPresenceSensor: return 3;
    default: return 0;
    }
}

DaliMediator::DaliMediator(const QSharedPointer<ManagerObject>& manager, bool requestNow, Rozodu::Scan* scan)
    : m_manager(manager)
    , m_interface(manager ? dynamic_cast<Rozodu::JIOVLDaliManager*>(manager.data()) : nullptr)
    , m_scan(scan)
{
    // Without a manager, its DALI interface or a bus nothing is connected, so the slots below can
    // rely on all three being there when the response changes.
    if (!m_interface || !m_interface->bus())
        return;
    Rozodu::OVLBusFUnit* bus = m_interface->bus();
    connect(&bus->response(), &QMutable::changed, this, &DaliMediator::onBusState);
    m_busClass = busClassOf(m_manager->record()->get_type());
    if (!requestNow)
        return;
    // Entered before the item leaves, so that its acknowledgement counts as a get's.
    const QUuid key = QUuid::createUuid();
    bus->pendingActions().insert(key, Rozodu::Action::get);
    QVector<Rozodu::SynItem*> items;
    // The item gets the same key as the pending entry, which is what ties its acknowledgement to
    // the get.
    _prepareBusGet(items, m_manager->makeAddress(m_busClass, true), key);
    m_manager->sendBundle(items);
}

DaliMediator::~DaliMediator() = default;

void DaliMediator::onBusState(bool settled)
{
    // Unsettled: a request was only marked pending.
    if (!settled)
        return;
    runGuarded(QStringLiteral("bus state of manager %1").arg(m_manager->devId()), [this] { applyBusState(); });
}

void DaliMediator::applyBusState()
{
    const QJsonObject object = busStateOf(m_interface->bus()->response().value().value().object);
    if (object.isEmpty()) {
        qCWarning(lcEntitiesCore) << "Bus state data is empty";
        return;
    }
    // Without a store of the session's the state is applied all the same.
    Rozodu::Scan own;
    // The local store is declared in the function's scope because the entry read below points into
    // it until the update has finished. A store passed to the constructor is borrowed and must
    // outlive this object.
    Rozodu::Scan* store = m_scan ? m_scan : &own;
    store->insert(object);
    // This manager's entry, whichever manager the state named.
    const auto entry = store->map.constFind(m_manager->devId());
    if (entry == store->map.constEnd() || !entry->constData())
        return;
    const Rozodu::ScanDataBase* data = entry->constData();
    // The manager's own type decides which kind of scan data is accepted. If the stored entry is
    // of another kind, the cast yields null and the state is dropped without touching a provider.
    switch (m_manager->record()->get_type()) {
    case Zir::ManagerType::Vintra:
        if (const auto* vintra = dynamic_cast<const Rozodu::VintraScanData*>(data))
            update(vintra);
        break;
    case Zir::ManagerType::Dali:
    case Zir::ManagerType::KestraDali:
        if (const auto* dali = dynamic_cast<const Rozodu::DefaultDaliScanData*>(data))
            update(dali);
        break;
    default:
        break;
    }
}

void DaliMediator::update(const Rozodu::DefaultDaliScanData* data)
{
    if (!data || !m_manager)
        return;
    eachDevice(*m_manager, data->devices, isScannedGear, [this](const Rozodu::DefaultDaliDevice* device, ProviderShell* provider) {
        // The type-specific records follow only when the general information could be stored;
        // otherwise the provider has been logged once and is left alone.
        if (saveInto<Rozodu::JIOVLKestraDaliInfo>(device, provider))
            saveTypes(device, provider);
    });
    eachDevice(*m_manager, data->devices2, isScannedSensor, [this](const Rozodu::DefaultDali2Device* device, ProviderShell* provider) {
        // Both interfaces are needed before instances are looked at. The first one missing stops
        // the check, so the provider is logged once, though data already saved into the first
        // interface stays.
        if (!saveInto<Rozodu::JIOVLKestraDaliInfo>(device, provider) || !saveInto<Rozodu::JIOVLDali2Desc>(device, provider))
            return;
        // Of several instances of the type the last one's values stay.
        const unsigned char expected = d2IMap(provider->record()->get_type());
        // For a light sensor 4 is expected: among instances of types 3, 4 and 4, the first is
        // passed over and the other two are saved in turn. Instances without a type are skipped.
        for (const auto& instance : device->get_instances())
            if (instance && instance->get_type() && instance->get_type()->value() == expected)
                _save(instance.constData(), provider, expected);
    });
}

void DaliMediator::update(const Rozodu::VintraScanData* data)
{
    if (!data || !m_manager)
        return;
    eachDevice(*m_manager, data->devices, isScannedVintraGear, [this](const Rozodu::VintraDevice* device, ProviderShell* provider) {
        if (saveInto<Rozodu::JIOVLVintraInfo>(device, provider))
            saveTypes(device, provider);
    });
}

void DaliMediator::saveTypes(const Rozodu::DaliDesc* desc, ProviderShell* provider)
{
    // A device may report several types, and each is offered to the same provider separately. A
    // type the provider has no interface for costs a warning but does not stop the rest.
    for (const auto& type : desc->get_types())
        if (type)
            _save(desc, provider, type->value());
}

void DaliMediator::_save(const Rozodu::DaliDesc* desc, ProviderShell* provider, unsigned char type)
{
    // The whole list, once per type: every type a gear or gateway row has offers it.
    Rozodu::save(desc, dynamic_cast<Rozodu::JIOVLDaliTypeInfo*>(provider));
    // Type 6 ends here with the lighting data. Types 9 to 124 and those above 127 match no branch,
    // so only the type list saved above is kept for them.
    if (type <= 8) {
        saveInto<Rozodu::JIOVLDaliLighting>(desc, provider);
        return;
    }
    // The save is part of the condition and must stay last in it, so that types outside 125 to 127
    // neither write nor warn. For 126 the common sensor data is followed by the presence data, for
    // 125 and 127 by the light data.
    if (type < 125 || type > 127 || !saveInto<Rozodu::JIOVLDaliCombiSens>(desc, provider))
        return;
    if (type == 126)
        saveInto<Rozodu::JIOVLDaliCombiPresence>(desc, provider);
    else
        saveInto<Rozodu::JIOVLDaliCombiLight>(desc, provider);
}

void DaliMediator::_save(const Rozodu::Dali2Instance* instance, ProviderShell* provider, unsigned char type)
{
    // The values common to all instances go first; a provider that cannot take them gets no
    // sensor-specific ones either. The type passed in is the one from d2IMap, so 4 and 3 are the
    // cases that arrive here.
    if (!saveInto<Rozodu::JIOVLDali2Instance>(instance, provider))
        return;
    if (type == 4)
        saveInto<Rozodu::JIOVLDali2LightSensor>(instance, provider);
    else if (type == 3)
        saveInto<Rozodu::JIOVLDali2PresenceSensor>(instance, provider);
}

} // namespace Vesk::Orvel::Logic::Entities
