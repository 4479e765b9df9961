#pragma once

#include "entities/core/shells/ProviderShell.h"
#include "model/ZirEnums.h"
#include "packets/dali/ScanResult.h"
#include "packets/items/JIItemReader.h"

#include <QMap>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {
class ProviderCouple;
}

namespace Vesk::Orvel::Rozodu {

class JIPacketWriter;
class VintraDevice;
class DefaultDaliDevice;
class DefaultDali2Device;

// The bus function of a simulated DALI manager: a run scans the manager's provider twins and
// reports each device found, spread over time like a real bus, and keeps the result under the
// request's index; a get answers a kept result. Lives on the thread that delivers its items.
class LbkBusFUnit : public JIItemReader
{
public:
    using Providers = QVector<QSharedPointer<Logic::Entities::ProviderShell>>;

    explicit LbkBusFUnit(Zir::ManagerType::Enum managerType);
    ~LbkBusFUnit() override;

    void link(JIPacketWriter* writer, int managerId, const Providers& providers);

    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;

    const QMap<unsigned int, QSharedDataPointer<ScanResult>>& results() const { return m_results; }

private:
    void answerGet(const SynItem* item, const QDateTime& now);
    void runScan(const SynItem* item, const QDateTime& now);

    JIPacketWriter* m_writer = nullptr;
    int m_managerId = -1;
    Providers m_providers;
    QMap<unsigned int, QSharedDataPointer<ScanResult>> m_results;
    Zir::ManagerType::Enum m_managerType;
};

// One scanned device from one provider twin, read from the twin's aspects; the caller owns it.
VintraDevice* toScanVintra(Zir::ProviderType::Enum type, Logic::Entities::ProviderCouple* twin);
DefaultDaliDevice* toScanKestraDali(Zir::ProviderType::Enum type, Logic::Entities::ProviderCouple* twin);
// A DALI-2 input device with the twin's one instance.
DefaultDali2Device* toScanKestraDali2(Zir::ProviderType::Enum type, Logic::Entities::ProviderCouple* twin);

} // namespace Vesk::Orvel::Rozodu
