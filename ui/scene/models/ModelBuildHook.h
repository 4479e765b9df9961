#pragma once

#include <functional>

namespace Vesk::Orvel::Engine {

class DadodModel;

// What a family needs to do once per model after its controls are made, sorted and indexed (the
// lighting areas collect their members and build their outlines). Runs on the model's build
// thread, before the model reaches the GUI thread; one hook, a second call replaces it, an empty
// one removes it. Set from the composition point, before any project loads.
void setModelBuildHook(std::function<void(DadodModel&)> hook);

// Runs the hook, if any, on the model.
void runModelBuildHook(DadodModel& model);

} // namespace Vesk::Orvel::Engine
