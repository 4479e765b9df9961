#pragma once

#include "app/channels/QMutable.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::LightingLabels {

using Labels::busOf;
using Labels::currentOf;
using Labels::managerTypeOf;
using Labels::richText;
using Labels::valueOf;

// The lighting bar's side-bar state; null without root UI or without that entry.
DuvovodazState* lightingState();

} // namespace Vesk::Orvel::Engine::Controls::LightingLabels
