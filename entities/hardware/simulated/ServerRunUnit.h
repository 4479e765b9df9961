#pragma once

#include "packets/items/JIItemReader.h"

namespace Vesk::Orvel::Rozodu {

// The reader of a device's test command in demo mode: it takes whatever reaches it and answers
// nothing, so the command is delivered and the sender waits for no reply. No QObject: it has no
// thread, writer or delay of its own, and belongs to the twin that registers it.
class ServerRunUnit : public JIItemReader
{
public:
    ServerRunUnit() = default;
    ~ServerRunUnit() override;

    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;
};

} // namespace Vesk::Orvel::Rozodu
