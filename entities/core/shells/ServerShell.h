#pragma once

#include <QVector>

#include "entities/core/shells/HardwareShell.h"
#include "model/Server.h"

namespace Vesk::Orvel::Logic::Entities {

class ManagerShell;

// An application server with the managers the registry found for it.
class ServerShell : public HrdShellTemplate<Zir::Server>
{
    Q_OBJECT
public:
    using Managers = QVector<QSharedPointer<ManagerShell>>;

    ServerShell(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager);
    ~ServerShell() override;

    const Managers& managers() const { return m_managers; }

private:
    Managers m_managers;
};

} // namespace Vesk::Orvel::Logic::Entities
