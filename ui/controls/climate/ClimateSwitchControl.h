#pragma once

#include <QtGlobal>

#include "ui/controls/climate/BaseClimateControl.h"

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace Vesk::Orvel::Engine::Controls {

// A climate device that a tap switches: a fan, a heated floor or a thermoregulator. Drawn on
// "S", clicked on "S" and on the invisible "C"; a tap in normal use on a device with valid data
// writes the negation of its on channel, which the entity's gate turns into a command. The look
// follows the device's answer, not the tap.
class ClimateSwitchControl : public BaseClimateControl
{
    Q_OBJECT
public:
    explicit ClimateSwitchControl(Logic::Entities::EngineryObject* entity);
    ~ClimateSwitchControl() override;

    void registerSurfaces() override;
    void OnClick(int signature) override;

    // The look at blink time t (ms); the repaint passes the scene's clock.
    void repaintAt(qint64 t);

private slots:
    void repaint_Editor() override;

private:
    // The device's on channel; null for an entity that has none.
    IStoredChannelProp* on() const;
};

} // namespace Vesk::Orvel::Engine::Controls
