#pragma once

#include "entities/generic/live/RegulatorParams.h"
#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class RegulatorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic regulator: a hold opens a small vertical slider between the project's limits under
// the finger, the finger moves its cursor, and lifting it sends the level the slider shows. The
// state surface 'S' is opaque while the level is known and the limits make a range.
//
//   idle --OnPressed--> slider open --OnMoved*--> --OnReleased: level sent--> idle
class RegulatorControl : public BaseGenericsControlTemplate<Logic::Entities::RegulatorObject>
{
    Q_OBJECT
public:
    static constexpr const char* kSlider = "Classic/Duvovodaz/Generics/RegulatorSlider";

    explicit RegulatorControl(Logic::Entities::RegulatorObject* entity);
    ~RegulatorControl() override;

    void OnClick(int signature) override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;

public slots:
    void repaint_Editor() override;

protected:
    IStoredChannelProp* stateChannel() const override;
    void readState() override;

private:
    // The project's limits, fixed for the device's life.
    Logic::Entities::RegulatorParams m_params;
    // What readState() found: a valid numeric level within numeric bounds, which shows 'S' opaque.
    bool m_levelShown = false;
};

} // namespace Vesk::Orvel::Engine::Controls
