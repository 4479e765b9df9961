#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterMeterObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A cold, hot or waste water meter: its state filled in its kind's colour (the kind is its
// record's type), its 'P' part in the water group's main colour. The volume it reports shows
// nowhere on the scene, and a tap does nothing.
class WaterMeterControl : public DadodControlTemplate<Logic::Entities::WaterMeterObject>
{
    Q_OBJECT
public:
    explicit WaterMeterControl(Logic::Entities::WaterMeterObject* entity);
    ~WaterMeterControl() override;

    void registerSurfaces() override;

private slots:
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls
