#include "entities/hardware/simulated/ServerRunUnit.h"

namespace Vesk::Orvel::Rozodu {

ServerRunUnit::~ServerRunUnit() = default;

// Neither an answer nor a trace: the inspector's test is a one-way command.
void ServerRunUnit::ProcessSynItem(const SynItem*) {}

void ServerRunUnit::ProcessAckItem(const AckItem*) {}

} // namespace Vesk::Orvel::Rozodu
