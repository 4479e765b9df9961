#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class CoworkingResObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A bookable room's or workplace's control: its 'S' surface, drawn unlit and tapped, coloured by
// the booking in progress in the resource's calendar, seen only while the coworking bar is full
// page. It keeps nothing of its own; every repaint reads the resource's bookings.
class CoworkingResControl : public DadodControlTemplate<Logic::Entities::CoworkingResObject>
{
    Q_OBJECT
public:
    explicit CoworkingResControl(Logic::Entities::CoworkingResObject* resource);
    ~CoworkingResControl() override;

    void subgChanged() override;
    // A valid resource's booking bar; nothing for an invalid one.
    void OnClick(int signature) override;
    void Awake() override;
    void Sleep() override;
    void registerSurfaces() override;

public slots:
    void repaint_Editor() override;

private:
    void follow(bool on);
};

} // namespace Vesk::Orvel::Engine::Controls
