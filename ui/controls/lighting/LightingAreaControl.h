#pragma once

#include <QPoint>

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class LightingAreaObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a lighting area: the area its member lights and sensors hand a group tap
// or press to. For now it only carries its entity: it draws nothing and its long click does
// nothing.
class LightingAreaControl : public DadodControlTemplate<Logic::Entities::LightingAreaObject>
{
    Q_OBJECT

public:
    explicit LightingAreaControl(Logic::Entities::LightingAreaObject* entity);
    ~LightingAreaControl() override;

    void registerSurfaces() override;
    // Where a member's press lands in the interface-version-5 group situation.
    void OnLongClick(int signature, const QPoint& point) override;
};

} // namespace Vesk::Orvel::Engine::Controls
