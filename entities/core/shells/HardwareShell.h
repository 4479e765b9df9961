#pragma once

#include "entities/core/base/IHardware.h"
#include "entities/core/shells/RecordShell.h"

namespace Vesk::Orvel::Logic::Entities {

// The common base of the server, manager and provider entities. Only what the registries
// use is here; the hardware family completes it.
class HardwareShell : public IHardware
{
    Q_OBJECT
public:
    using IHardware::IHardware;
    ~HardwareShell() override;
};

// A hardware entity with its own copy of its project record (R: Zir::Server, Zir::Manager or
// Zir::Provider); the copy shares the record's attributes with the project.
template<class R>
using HrdShellTemplate = RecordShell<HardwareShell, R>;

} // namespace Vesk::Orvel::Logic::Entities
