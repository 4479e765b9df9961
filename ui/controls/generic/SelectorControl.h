#pragma once

#include <vector>

#include "entities/generic/live/ModeParams.h"
#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class SelectorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic selector: a hold opens the list of its modes under the finger with the current one
// there, the finger picks a row, and lifting it sends the mode last picked. The state surface
// 'S' takes the colour the project gives the current mode.
//
//   idle --OnPressed (modes listed)--> list open --OnMoved*--> --OnReleased: mode sent--> idle
class SelectorControl : public BaseGenericsControlTemplate<Logic::Entities::SelectorObject>
{
    Q_OBJECT
public:
    static constexpr const char* kList = "Classic/Duvovodaz/Generics/SelectorSlider";

    explicit SelectorControl(Logic::Entities::SelectorObject* entity);
    ~SelectorControl() override;

    // The modes as the list shows them: indexed ones by index, then the others; a mode the
    // project gives no colour in the subsystem's.
    std::vector<Logic::Entities::ModeParams> listedModes() const;

    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;

public slots:
    void repaint_Editor() override;

protected:
    IStoredChannelProp* stateChannel() const override;
    void readState() override;

private:
    // The project's modes in its order, fixed for the device's life.
    std::vector<Logic::Entities::ModeParams> m_modes;
    // What readState() found: the colour of the first mode named by the state; invalid when none
    // is, or when that mode has no colour.
    QColor m_modeColour;
};

} // namespace Vesk::Orvel::Engine::Controls
