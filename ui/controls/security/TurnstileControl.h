#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class TurnstileObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A turnstile of access control: its gate, passages and arrows coloured from its four flags; a
// tap asks it to pass, which today changes nothing. Validity is not shown.
class TurnstileControl : public DadodControlTemplate<Logic::Entities::TurnstileObject>
{
    Q_OBJECT
public:
    explicit TurnstileControl(Logic::Entities::TurnstileObject* turnstile);
    ~TurnstileControl() override;

    void OnClick(int signature) override;
    void registerSurfaces() override;

public slots:
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls
