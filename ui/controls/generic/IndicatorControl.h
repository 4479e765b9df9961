#pragma once

#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class IndicatorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic indicator: it only reports, so a tap just says so in the debug log.
class IndicatorControl : public BaseGenericsControlTemplate<Logic::Entities::IndicatorObject>
{
    Q_OBJECT
public:
    explicit IndicatorControl(Logic::Entities::IndicatorObject* entity);
    ~IndicatorControl() override;

    void OnClick(int signature) override;
};

} // namespace Vesk::Orvel::Engine::Controls
