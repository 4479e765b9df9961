/*
 * Keeps the configuration choices made for each manager: a mode, a DALI address and a DALI group,
 * stored in maps keyed by the manager's index. The getters and setters work on the currently
 * selected index, and the setters announce the change with the manager's id. Manager and scan data
 * are not stored here but fetched through m_access on each call.
 */
#include "entities/core/ZirConfigurator.h"

#include "entities/core/ZirBinding.h"

namespace Vesk::Orvel::Logic {

IZirConfiguratorAccess::~IZirConfiguratorAccess() = default;

ZirConfigurator* ZirConfigurator::m_current = nullptr;

ZirConfigurator::ZirConfigurator(QObject* parent) : QObject(parent) {}

ZirConfigurator::~ZirConfigurator()
{
    // Another instance may have become current, so only its own pointer is cleared.
    if (m_current == this)
        m_current = nullptr;
}

QJsonObject ZirConfigurator::managerScanById(int managerId) const
{
    return ZirBinding::scanData(m_access ? m_access->zirScan() : nullptr, managerId);
}

ZirConfigurator::ConfigType ZirConfigurator::configType() const
{
    // A manager with no stored choice reads as UNDEFINED.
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
    // A negative index ends the selection and forgets the settings of all managers, not just the
    // last one. The signal needs the old index, so it comes before the assignment.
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
    // Without access or outside the list the id is -1: with three managers, index 2 is the last
    // that resolves.
    if (!m_access || index < 0)
        return -1;
    const QVector<ZirBinding::ManagerEntry> managers = m_access->zirManagers();
    return index < managers.size() ? managers.at(index).id : -1;
}

int ZirConfigurator::daliAddress() const
{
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

} // namespace Vesk::Orvel::Logic
