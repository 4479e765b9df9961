#pragma once

#include "packets/classid/ClassId.h"

#include <QObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Rozodu {
class Scan;
class DaliDesc;
class Dali2Instance;
class DefaultDaliScanData;
class VintraScanData;
class JIOVLDaliManager;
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

} // namespace Vesk::Orvel::Logic::Entities
