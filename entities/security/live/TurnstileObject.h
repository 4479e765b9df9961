#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/live/IDoorObject.h"

#include <array>

namespace Vesk::Orvel::Logic::Entities {

// A turnstile of access control. No registry builds one; its scene control shows the four
// states, which nothing changes, and a pass, block or unblock does nothing. Declares no
// meta-object of its own and subscribes nothing.
class TurnstileObject : public EngineryObject, public IDoorObject
{
public:
    TurnstileObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    Synchronizer::INavoManager* manager);
    // The numbers are not used.
    TurnstileObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers, unsigned,
                    unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                    unsigned, unsigned, unsigned, unsigned, unsigned, Synchronizer::INavoManager* manager);
    ~TurnstileObject() override;

    void Pass() override;
    void Block() override;
    void Unblock() override;

    std::array<bool, 4> states{{true, true, false, false}};
};

} // namespace Vesk::Orvel::Logic::Entities
