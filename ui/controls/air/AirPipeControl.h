#pragma once

#include <QMetaObject>

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class AirPipeObject;
}

namespace Vesk::Orvel::Engine::Controls {

// An inflow or outflow air pipe of a unit: filled in its flow colour, shown only in the Air bar's
// full view and, while a unit is picked, only for that unit's pipes. A tap opens its unit's bar.
class AirPipeControl : public BaseAirControlTemplate<Logic::Entities::AirPipeObject>
{
    Q_OBJECT
public:
    explicit AirPipeControl(Logic::Entities::AirPipeObject* entity);
    ~AirPipeControl() override;

    void Awake() override;
    void Sleep() override;
    void subgChanged() override;
    void OnClick(int signature) override;
    void repaintAt(qint64 t) override;

    // The subject opacity at Air bar state s (0 collapsed, 1 expanded, 2 full view, between them
    // while it moves), times the layer's own opacity.
    static float subjectOpacity(float state, float layerOpacity);

protected:
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private:
    QMetaObject::Connection m_selection;
};

} // namespace Vesk::Orvel::Engine::Controls
