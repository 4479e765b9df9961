#pragma once

#include <QVector>

#include "entities/core/shells/HardwareShell.h"
#include "model/Manager.h"

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// A bus or gateway manager with the providers the registry found for it.
class ManagerShell : public HrdShellTemplate<Zir::Manager>
{
    Q_OBJECT
public:
    using Providers = QVector<QSharedPointer<ProviderShell>>;

    ManagerShell(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~ManagerShell() override;

    const Providers& providers() const { return m_providers; }
    // The "serverID" of the record.
    int serverId() const { return record()->get_serverID(); }

private:
    Providers m_providers;
};

} // namespace Vesk::Orvel::Logic::Entities
