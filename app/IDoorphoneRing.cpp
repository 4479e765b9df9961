/*
 * Keeps one process-wide pointer to the installed ring; it is borrowed, so replacing or clearing
 * it deletes nothing.
 */
#include "app/IDoorphoneRing.h"

namespace Vesk::Orvel {

namespace {

System::IDoorphoneRing* g_doorphoneRing = nullptr;

} // namespace

System::IDoorphoneRing* GetDoorphoneRing()
{
    return g_doorphoneRing;
}

void SetDoorphoneRing(System::IDoorphoneRing* ring)
{
    g_doorphoneRing = ring;
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

IDoorphoneRing::~IDoorphoneRing() = default;

} // namespace Vesk::Orvel::System
