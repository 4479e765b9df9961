/*
 * Turns what a bus scan reports into plain rows for the user interface. foundRow() reads one found
 * device from JSON, while busLinks() matches the scanned addresses of a whole state with the
 * manager's providers. The two do not depend on each other; each passes its lists to a local
 * helper, joined() or link(), and keeps nothing between calls.
 */
#include "ui/inspector/dali/DaliBusRows.h"

#include "entities/core/dali/DaliMediator.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/ManagerObject.h"
#include "model/Manager.h"
#include "packets/dali/ScanResult.h"
#include "ui/inspector/InspectorLog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

// An empty key reads the elements as numbers, otherwise the member of that name is read from each
// object. [6,8] gives "6,8", and [{"type":3}] with "type" gives "3"; an element that is no integer
// counts as 0.
QString joined(const QJsonArray& values, const QString& key)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const QJsonValue& value : values)
        parts << QString::number(key.isEmpty() ? value.toInt() : value.toObject().value(key).toInt());
    return parts.join(QLatin1Char(','));
}

// Of the providers bound at a device's address the last in the manager's order stands for it.
template<class Device>
void link(const Entities::ManagerObject& manager, const QVector<QSharedDataPointer<Device>>& devices,
          bool (*listed)(int), bool isDali2, QVector<BusLink>& links)
{
    if (devices.isEmpty())
        return;
    const std::vector<std::vector<Entities::ProviderShell*>> at = Entities::boundByAddress(manager, listed);
    // The map sorts the links by address and holds an address once. If providers 11 and 14 are
    // bound at address 5, in that order, the link is 5 to 14; an address with no provider gives
    // none.
    QMap<int, int> byAddress;
    for (const auto& device : devices) {
        if (!device)
            continue;
        const std::optional<unsigned char> address = Entities::shortAddress(device.constData());
        if (address && !at[*address].empty())
            byAddress.insert(*address, at[*address].back()->devId());
    }
    for (auto it = byAddress.cbegin(); it != byAddress.cend(); ++it)
        links.append(BusLink{it.key(), it.value(), isDali2});
}

} // namespace

std::optional<FoundRow> foundRow(const QJsonObject& device)
{
    FoundRow row;
    if (device.contains(QLatin1String("types"))) {
        row.types = joined(device.value(QLatin1String("types")).toArray(), QString());
    } else if (device.contains(QLatin1String("instances"))) {
        row.types = joined(device.value(QLatin1String("instances")).toArray(), QStringLiteral("type"));
        row.isDali2 = true;
    } else {
        qCWarning(lcInspector) << "invalid Bus Found data";
        return std::nullopt;
    }
    row.address = device.value(QLatin1String("address"));
    row.gtin = device.value(QLatin1String("gtin")).toVariant().toString();
    return row;
}

QVector<BusLink> busLinks(const Entities::ManagerObject& manager, const Rozodu::ScanResult& state)
{
    QVector<BusLink> links;
    const Rozodu::ScanDataBase* data = state.get_scanData();
    switch (manager.record()->get_type()) {
    case Zir::ManagerType::Dali:
    case Zir::ManagerType::KestraDali:
        if (const auto* dali = dynamic_cast<const Rozodu::DefaultDaliScanData*>(data)) {
            // Gear and DALI-2 devices are addressed separately, so the same address may come up in
            // both lists; isDali2 tells the links apart.
            link(manager, dali->devices, Entities::isScannedGear, false, links);
            link(manager, dali->devices2, Entities::isScannedSensor, true, links);
        }
        break;
    case Zir::ManagerType::Vintra:
        if (const auto* vintra = dynamic_cast<const Rozodu::VintraScanData*>(data))
            link(manager, vintra->devices, Entities::isScannedVintraGear, false, links);
        break;
    default:
        break;
    }
    return links;
}

} // namespace Vesk::Orvel::Logic::HardwareControls
