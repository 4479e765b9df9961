#pragma once

#include "packets/classid/ClassId.h"

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>

#include <optional>
#include <vector>

namespace Vesk::Orvel::Rozodu {
class Scan;
class DaliDesc;
class Dali2Instance;
class DefaultDaliScanData;
class VintraScanData;
class JIOVLDaliManager;
class KestraDaliInfo;
class VintraInfo;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class ManagerObject;
class ProviderShell;

// Carries the bus state of one DALI, Vintra or controller DALI manager into the scan store and
// into the providers of that manager bound to a scanned short address: identity, device types,
// levels, groups and the DALI-2 instances' settings. It asks for the state once, at
// construction, when told to, and applies every later settled state again in full. Held by the
// live registry only, without QObject parent; it shares its manager and never holds a provider.
class DaliMediator : public QObject
{
    Q_OBJECT
public:
    DaliMediator(const QSharedPointer<ManagerObject>& manager, bool requestNow, Rozodu::Scan* scan);
    ~DaliMediator() override;

    const QSharedPointer<ManagerObject>& manager() const { return m_manager; }
    Rozodu::Scan* scan() const { return m_scan; }

    void update(const Rozodu::DefaultDaliScanData* data);
    void update(const Rozodu::VintraScanData* data);

    // The DALI-2 instance type a provider type reads from a scan (light sensor 4, presence sensor
    // 3); 0 for a type no instance is written into.
    static unsigned char d2IMap(int providerType);

private slots:
    void onBusState(bool settled);

private:
    void applyBusState();
    // Every device type of the description, in order, into one provider.
    void saveTypes(const Rozodu::DaliDesc* desc, ProviderShell* provider);
    // One device type of a control gear's description into one provider.
    void _save(const Rozodu::DaliDesc* desc, ProviderShell* provider, unsigned char type);
    // One DALI-2 instance into one provider, by the instance type the provider reads.
    void _save(const Rozodu::Dali2Instance* instance, ProviderShell* provider, unsigned char type);

    Rozodu::ClassId::Enum m_busClass = Rozodu::ClassId::Unknown;
    QSharedPointer<ManagerObject> m_manager;
    Rozodu::JIOVLDaliManager* m_interface = nullptr;
    Rozodu::Scan* m_scan;
};

// Logs that a provider lacks the aspect a scan entry needs; the rest of the scan goes on.
void unexpectedScanData(ProviderShell* provider);

// The bus function's class id of a DALI, Vintra or controller DALI manager type; Unknown for
// any other type.
Rozodu::ClassId::Enum busClassOf(int managerType);
// The provider types a scan's control gear list ("devices") is matched against, for a DALI or
// controller DALI manager and for a gateway, and its DALI-2 list ("devices2": the types d2IMap
// knows).
bool isScannedGear(int providerType);
bool isScannedVintraGear(int providerType);
bool isScannedSensor(int providerType);
// The manager's providers of a list's types by the short address they are bound to, each
// address's in the registry's order. Only a provider bound to that one address stands for the
// device: a group or the whole line never does. A scan's writes leave bindings alone, so one
// pass serves a whole scan.
std::vector<std::vector<ProviderShell*>> boundByAddress(const ManagerObject& manager, bool (*inList)(int providerType));
// The short address a scanned device reports; none for a record without one. A gateway's
// record always has one (0 when the key is absent).
std::optional<unsigned char> shortAddress(const Rozodu::KestraDaliInfo* device);
std::optional<unsigned char> shortAddress(const Rozodu::VintraInfo* device);
// The scan result a get response holds. Through the broker's bridge the state arrives as the
// topic's payload, the result under "value"; from a gateway it is the item's data itself.
QJsonObject busStateOf(const QJsonObject& response);

} // namespace Vesk::Orvel::Logic::Entities
