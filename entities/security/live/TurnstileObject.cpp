/*
 * Supplies the constructors and the empty bodies that the door interface's three pure virtual
 * commands need for the class to be built; none of them sends anything or alters the states.
 */
#include "entities/security/live/TurnstileObject.h"

namespace Vesk::Orvel::Logic::Entities {

TurnstileObject::TurnstileObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : EngineryObject(record, providers, manager)
{
}

// Delegates to the shorter constructor, so both leave the same object whatever the fifteen numbers
// are.
TurnstileObject::TurnstileObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                                 unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                                 Synchronizer::INavoManager* manager)
    : TurnstileObject(record, providers, manager)
{
}

TurnstileObject::~TurnstileObject() = default;

void TurnstileObject::Pass()
{
}

void TurnstileObject::Block()
{
}

void TurnstileObject::Unblock()
{
}

} // namespace Vesk::Orvel::Logic::Entities
