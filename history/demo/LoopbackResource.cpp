#include "history/demo/LoopbackResource.h"

#include "history/demo/ILbkMember.h"

namespace Vesk::Orvel::Logic::Entities {

LoopbackResource::LoopbackResource(QObject* owner, const LoopbackEntries& entries)
    : QObject(owner)
    , m_entries(entries)
    , m_gate(std::make_shared<ReplyGate>(owner))
{
}

LoopbackResource::~LoopbackResource()
{
    // From here on no job may queue a reply to the twin that is about to go.
    m_gate->close();
}

ILbkMember::~ILbkMember() = default;

} // namespace Vesk::Orvel::Logic::Entities
