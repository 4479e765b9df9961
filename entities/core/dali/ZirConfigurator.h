#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>

namespace Vesk::Orvel::Rozodu {
class Scan;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {
class EngineryShell;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Logic {

namespace ZirBinding {
struct ManagerEntry;
} // namespace ZirBinding

// What the configurator reads of its owner: the managers of the live registry and the DALI scan
// store of the loaded project. The UI session implements it (ZirBinding::managerEntries turns
// its registry into the manager list); both are empty without a project.
class IZirConfiguratorAccess
{
public:
    virtual ~IZirConfiguratorAccess();
    // Every manager of the live registry, in registry order.
    virtual QVector<ZirBinding::ManagerEntry> zirManagers() const = 0;
    // Null when there is no store.
    virtual const Rozodu::Scan* zirScan() const = 0;
};

// The commissioning model behind DALI binding: per selected manager a binding mode, a short
// address and a group. Scene controls ask it whether a light is bound and toggle group
// membership through it.
class ZirConfigurator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int managerIdx READ managerIdx WRITE setManagerIdx)
    Q_PROPERTY(bool logged READ logged WRITE setLogged NOTIFY loggedChanged)

public:
    enum ConfigType { UNDEFINED = 0, CHANNEL = 1, GROUP = 2 };
    Q_ENUM(ConfigType)

    // The session's instance, for code outside QML; set by its owner.
    static ZirConfigurator* m_current;

    explicit ZirConfigurator(QObject* parent = nullptr);
    ~ZirConfigurator() override;

    void setAccess(IZirConfiguratorAccess* access) { m_access = access; }

    Q_INVOKABLE QJsonObject managerScanById(int managerId) const;
    Q_INVOKABLE ConfigType configType() const;
    Q_INVOKABLE void setConfigType(ConfigType type);
    Q_INVOKABLE QJsonArray getManagerInfoList() const;

    int managerIdx() const { return m_managerIdx; }
    void setManagerIdx(int index);
    bool logged() const { return m_logged; }
    void setLogged(bool logged);

    // The entity id of the manager at `index` of the registry's manager list; -1 outside it.
    int managerId(int index) const;
    int daliAddress() const;
    void setDaliAddress(int address);
    int daliGroup() const;
    void setDaliGroup(int group);

    // Whether the light's provider at `providerIndex` is bound under the selected manager's
    // mode, address and group. The scene asks this for every light on each redraw.
    bool needDaliLightBound(int providerIndex, const Entities::EngineryShell* enginery) const;
    // In group mode, asks the bus to flip the provider's membership of the selected group. The
    // provider's own membership changes only when the bus reports it back.
    void switchDaliLightGroup(int providerIndex, const Entities::EngineryShell* enginery);

signals:
    void loggedChanged();
    void engineriesStateChanged(int managerId);

private:
    IZirConfiguratorAccess* m_access = nullptr;
    bool m_logged = false;
    int m_managerIdx = -1;
    QMap<int, int> m_addresses;
    QMap<int, int> m_groups;
    QMap<int, ConfigType> m_modes;
};

} // namespace Vesk::Orvel::Logic
