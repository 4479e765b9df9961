/*
 * Builds both id-to-position maps once at construction, over a root it then shares with the
 * caller.
 */
#include "model/Linker0.h"

namespace Vesk::Orvel::Zir {

Linker0::Linker0(const QSharedDataPointer<Root>& root)
    : m_root(root)
    , m_engineries(indexById(root->engineries(), "Enginery"))
    , m_subgineries(indexById(root->subgineries(), "Duvovodaz"))
{
}

Linker0::~Linker0() = default;

} // namespace Vesk::Orvel::Zir
