/*
 * Translates the requested parts into record kinds by joining one group of kinds per part.
 */
#include "sync/loader/FirmwareParts.h"

namespace Vesk::Orvel::Synchronizer {

Zir::EntityType::Flags FirmwareParts::entityMask(Flags parts)
{
    using T = Zir::EntityType;
    // Starts empty, so no parts give an empty mask; Equipment with Hardware gives the union of
    // both groups.
    T::Flags mask;
    if (parts.testFlag(Hardware))
        mask |= T::Flags(T::Server | T::Manager | T::Provider);
    if (parts.testFlag(Equipment))
        mask |= T::Flags(T::Enginery | T::Duvovodaz);
    if (parts.testFlag(Other))
        mask |= T::Flags(T::Model | T::Location | T::User | T::CustomType | T::CustomValue | T::Vertex | T::Index);
    return mask;
}

} // namespace Vesk::Orvel::Synchronizer
