#pragma once

#include "entities/core/shells/HardwareShell.h"
#include "model/Provider.h"

namespace Vesk::Orvel::Logic::Entities {

// One bus channel or device of a manager.
class ProviderShell : public HrdShellTemplate<Zir::Provider>
{
    Q_OBJECT
public:
    ProviderShell(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~ProviderShell() override;

    // The "managerID" of the record.
    int managerId() const { return record()->get_managerID(); }
};

} // namespace Vesk::Orvel::Logic::Entities
