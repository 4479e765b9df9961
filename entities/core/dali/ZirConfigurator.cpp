/*
 * Keeps the binding mode, short address and group chosen for each manager and answers from them
 * whether a light's provider is bound. The three maps are keyed by the position in the manager
 * list, not by entity id; managerId() converts the position when a change is signalled. Setting
 * one of these values emits engineriesStateChanged with that id, so that listeners can ask
 * needDaliLightBound again. Managers and scans are read through the access object; without one the
 * results are empty or -1.
 */
#include "entities/core/dali/ZirConfigurator.h"

#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/dali/ZirBinding.h"
#include "packets/items/ItemBuilders.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"

namespace Vesk::Orvel::Logic {

namespace {

// The provider at `index` of the light's provider list; null outside it.
Entities::ProviderShell* providerAt(int index, const Entities::EngineryShell* enginery)
{
    if (!enginery || index < 0 || index >= enginery->providers().size())
        return nullptr;
    return enginery->providers().at(index).data();
}

} // namespace

IZirConfiguratorAccess::~IZirConfiguratorAccess() = default;

ZirConfigurator* ZirConfigurator::m_current = nullptr;

ZirConfigurator::ZirConfigurator(QObject* parent) : QObject(parent) {}

ZirConfigurator::~ZirConfigurator()
{
    // Another instance may have been set in the meantime, so the pointer is cleared only while it
    // still refers to this object.
    if (m_current == this)
        m_current = nullptr;
}

QJsonObject ZirConfigurator::managerScanById(int managerId) const
{
    return ZirBinding::scanData(m_access ? m_access->zirScan() : nullptr, managerId);
}

ZirConfigurator::ConfigType ZirConfigurator::configType() const
{
    // A manager without a stored mode reads as UNDEFINED, for which needDaliLightBound answers
    // false and switchDaliLightGroup does nothing.
    return m_modes.value(m_managerIdx, UNDEFINED);
}

void ZirConfigurator::setConfigType(ConfigType type)
{
    m_modes.insert(m_managerIdx, type);
    emit engineriesStateChanged(managerId(m_managerIdx));
}

QJsonArray ZirConfigurator::getManagerInfoList() const
{
    if (!m_access)
        return QJsonArray();
    return ZirBinding::managerInfoList(m_access->zirManagers(), m_access->zirScan());
}

void ZirConfigurator::setManagerIdx(int index)
{
    // A negative index means that no manager is selected and drops the settings of all managers,
    // not just of the last one. Switching between non-negative indexes keeps them, so coming back
    // to a manager restores its mode, address and group.
    if (index < 0) {
        // The previous manager's lights are redrawn before its settings go.
        emit engineriesStateChanged(managerId(m_managerIdx));
        m_addresses.clear();
        m_groups.clear();
        m_modes.clear();
        m_managerIdx = index;
        return;
    }
    m_managerIdx = index;
    emit engineriesStateChanged(managerId(index));
}

void ZirConfigurator::setLogged(bool logged)
{
    if (m_logged == logged)
        return;
    m_logged = logged;
    emit loggedChanged();
}

int ZirConfigurator::managerId(int index) const
{
    if (!m_access || index < 0)
        return -1;
    // The list is fetched anew for each lookup, so the id follows the registry as it is now.
    const QVector<ZirBinding::ManagerEntry> managers = m_access->zirManagers();
    return index < managers.size() ? managers.at(index).id : -1;
}

int ZirConfigurator::daliAddress() const
{
    // Until an address is chosen this is 0, so channel mode then matches the provider bound to
    // short address 0.
    return m_addresses.value(m_managerIdx, 0);
}

void ZirConfigurator::setDaliAddress(int address)
{
    m_addresses.insert(m_managerIdx, address);
    emit engineriesStateChanged(managerId(m_managerIdx));
}

int ZirConfigurator::daliGroup() const
{
    return m_groups.value(m_managerIdx, 0);
}

void ZirConfigurator::setDaliGroup(int group)
{
    m_groups.insert(m_managerIdx, group);
    emit engineriesStateChanged(managerId(m_managerIdx));
}

bool ZirConfigurator::needDaliLightBound(int providerIndex, const Entities::EngineryShell* enginery) const
{
    Entities::ProviderShell* provider = providerAt(providerIndex, enginery);
    // A dynamic_cast of null gives null, so an index outside the list and a provider lacking
    // either interface both end in the check below.
    const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider);
    auto* lighting = dynamic_cast<Rozodu::JIOVLDaliLighting*>(provider);
    if (!device || !lighting)
        return false;
    switch (configType()) {
    case CHANNEL:
        return ZirBinding::channelBound(device->binder(), daliAddress());
    case GROUP: {
        // A lighting provider may have no groups unit; it then counts as not bound.
        const auto* groups = lighting->groups();
        return groups && ZirBinding::groupBound(groups->stored().value(), daliGroup());
    }
    default:
        return false;
    }
}

void ZirConfigurator::switchDaliLightGroup(int providerIndex, const Entities::EngineryShell* enginery)
{
    Entities::ProviderShell* provider = providerAt(providerIndex, enginery);
    auto* lighting = dynamic_cast<Rozodu::JIOVLDaliLighting*>(provider);
    if (!lighting || configType() != GROUP)
        return;
    auto* groups = lighting->groups();
    if (!groups)
        return;
    // The new value is the inverse of the stored membership: with group 5 stored as true, {5,
    // false} is sent. Without a stored pair there is nothing to invert, and nothing is sent.
    const auto toggle = ZirBinding::groupToggle(groups->stored().value(), daliGroup());
    if (!toggle)
        return;
    // Group membership is written to the bus: only a commissioning user in configuration mode
    // who may edit this light sends it, whatever the scene offered to click.
    if (!m_logged) {
        // enginery needs no null test from here on: with a null light, providerAt would have
        // returned null and the method would have ended at the lighting check.
        qCWarning(lcEntitiesCore, "%s", qPrintable(QStringLiteral("DALI group change of %1 refused: not in configuration mode")
                                                       .arg(enginery->devId())));
        return;
    }
    if (enginery->absAccessRights() < Auth::AccessRights::Editor) {
        qCWarning(lcEntitiesCore, "%s", qPrintable(QStringLiteral("DALI group change of %1 refused: no editor rights")
                                                       .arg(enginery->devId())));
        return;
    }
    // The vector holds just the one flipped pair, so the write names no other group. Its address
    // is built from the class id of the groups unit it is meant for.
    Rozodu::SynItem* item = Rozodu::prepareIdxValVector(
        QVector<Rozodu::IdxVal<bool>>{*toggle}, provider->makeAddress(Rozodu::ClassId::Enum(groups->clsId()), true));
    provider->sendBundle({item});
}

} // namespace Vesk::Orvel::Logic
