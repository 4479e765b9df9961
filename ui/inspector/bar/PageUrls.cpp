/*
 * Turns a tree node's type and id, or an entity type alone, into the URL of the QML page that
 * shows it. Three switches map enumerators to bare file names, entityPage() finds the entity's own
 * type in the registry and picks the switch, and inFolder() puts the folder in front. Inside, a
 * null file name means that there is no page; it leaves as an empty QString. Nothing is cached, so
 * each call answers from the registry as it stands.
 */
#include "ui/inspector/bar/PageUrls.h"

#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/core/tiers/ServerObject.h"

namespace Vesk::Orvel::Logic::Bars {

// The closing slash belongs to the value: inFolder() joins folder and file name without adding a
// separator.
const char kPagesFolder[] = "qrc:/Classic/Common/Bars/EntityInspector/Controls/";

namespace {

using Zir::ManagerType;
using Zir::ProviderType;

// The one switch of the three that can give null; a server type without a case here ends as an
// empty URL, not as a default page.
const char* serverPage(Zir::ServerType::Enum type)
{
    switch (type) {
    case Zir::ServerType::Sopra: return "SopraSrvEntity.qml";
    case Zir::ServerType::Ferro: return "FerroSrvEntity.qml";
    default: return nullptr;
    }
}

// The result is never null: a manager type without a case gets DefaultManager.qml, so a newly
// added enumerator shows that general page until it is given a case.
const char* managerPage(ManagerType::Enum type)
{
    switch (type) {
    case ManagerType::Dali: case ManagerType::Vintra: case ManagerType::KestraDali: return "DaliMgrEntity.qml";
    case ManagerType::Ubro: return "UbroMgrEntity.qml";
    case ManagerType::Ews: return "EwsMgrEntity.qml";
    // These two share a page of their own, which is a different file from the fallback
    // DefaultManager.qml below.
    case ManagerType::Knx: case ManagerType::KestraRelay: return "DefaultMqttMgrEntity.qml";
    case ManagerType::Animeo: return "AnimeoMgrEntity.qml";
    case ManagerType::Modbus: return "ModbusMgrEntity.qml";
    default: return "DefaultManager.qml";
    }
}

// Groups provider types by the page that can show them, across families: DaliRelay and VintraRelay
// both give DaliLighting.qml. As with managers, a type without a case gets a default page, never
// null.
const char* providerPage(ProviderType::Enum type)
{
    switch (type) {
    case ProviderType::DaliDimmer: case ProviderType::DaliRelay: case ProviderType::DaliTunableWhite:
    case ProviderType::DaliRgbwaf: case ProviderType::DaliEmergency: case ProviderType::VintraDimmer:
    case ProviderType::VintraRelay: case ProviderType::KestraDaliDimmer: case ProviderType::KestraDaliRelay:
    case ProviderType::KestraDaliTunableWhite:
        return "DaliLighting.qml";
    case ProviderType::DaliLightSensor: case ProviderType::DaliPresenceSensor: case ProviderType::DaliPushButton:
    case ProviderType::KestraDaliLightSensor: case ProviderType::KestraDaliPresenceSensor:
        return "Dali2Instance.qml";
    // The combined sensors have a separate page; listed with the plain light and presence sensors
    // above, they would open Dali2Instance.qml instead.
    case ProviderType::VintraCombiLight: case ProviderType::VintraCombiPresence:
    case ProviderType::KestraDaliCombiLight: case ProviderType::KestraDaliCombiPresence:
        return "DaliCombiSens.qml";
    case ProviderType::UbroDimmer: return "UbroDimmer.qml";
    case ProviderType::EwsRoom: case ProviderType::EwsEquipment: return "EwsProvider.qml";
    case ProviderType::KnxDimmer: case ProviderType::KnxRelay: case ProviderType::KnxMotor:
    case ProviderType::KnxTemperatureSensor:
        return "KnxProvider.qml";
    case ProviderType::AnimeoRemote: return "AnimeoProvider.qml";
    case ProviderType::ModbusGeneric: return "ModbusProvider.qml";
    case ProviderType::KestraRelaySingle: case ProviderType::KestraRelayGroup: return "KestraIOProvider.qml";
    default: return "DefaultProvider.qml";
    }
}

const char* entityPage(const Entities::OVLEntities* registry, const QString& type, int id)
{
    // Answered before the registry is looked at, so the project page opens without a registry and
    // whatever the id is.
    if (type == QLatin1String("project"))
        return "ProjectEntity.qml";
    const bool server = type == QLatin1String("server");
    const bool manager = type == QLatin1String("manager");
    const bool provider = type == QLatin1String("provider");
    const bool enginery = type == QLatin1String("enginery");
    // Settled ahead of the registry check, so an unknown type gives UnknownEntity.qml even when
    // the registry is null, while a known type then gives no page.
    if (!server && !manager && !provider && !enginery)
        return "UnknownEntity.qml";
    if (!registry)
        return nullptr;
    if (server) {
        // The page follows the type in the entity's record; an id the registry doesn't hold yields
        // null, not the default page.
        const auto found = registry->getServer(id);
        return found ? serverPage(found->record()->get_type()) : nullptr;
    }
    if (manager) {
        const auto found = registry->getManager(id);
        return found ? managerPage(found->record()->get_type()) : nullptr;
    }
    if (provider) {
        const auto found = registry->getProvider(id);
        return found ? providerPage(found->record()->get_type()) : nullptr;
    }
    // Only "enginery" is left at this point, so the lookup needs no test of the type.
    const auto found = registry->getEnginery(id);
    if (!found)
        return nullptr;
    return found->type() == Zir::EngineryType::LightingArea ? "LightArea.qml" : "DefaultEquipment.qml";
}

QString inFolder(const char* file)
{
    // Null must be caught here, before QLatin1String: without the test, a missing page would come
    // out as the bare folder URL, which is not empty.
    return file ? QLatin1String(kPagesFolder) + QLatin1String(file) : QString();
}

} // namespace

QString pageUrl(const Entities::OVLEntities* registry, const QString& type, int id)
{
    return inFolder(entityPage(registry, type, id));
}

QString serverPageUrl(Zir::ServerType::Enum type)
{
    return inFolder(serverPage(type));
}

QString managerPageUrl(Zir::ManagerType::Enum type)
{
    return inFolder(managerPage(type));
}

QString providerPageUrl(Zir::ProviderType::Enum type)
{
    return inFolder(providerPage(type));
}

} // namespace Vesk::Orvel::Logic::Bars
