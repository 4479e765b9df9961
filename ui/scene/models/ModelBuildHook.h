#pragma once

#include <QString>

#include <functional>

namespace Vesk::Orvel::Engine {

class DadodModel;

// What a family needs to do once per model after its controls are made, sorted and indexed (the
// lighting areas collect their members and build their outlines). Each family registers its own
// under its name: every registered hook runs once per model, in the order the names were first
// registered, on the model's build thread, before the model reaches the GUI thread. Registering
// again under a name replaces that name's hook (a family's registration may run twice); an empty
// hook removes it. Set from the composition point, before any project loads.
void setModelBuildHook(const QString& owner, std::function<void(DadodModel&)> hook);

// Runs every registered hook on the model.
void runModelBuildHooks(DadodModel& model);

} // namespace Vesk::Orvel::Engine
