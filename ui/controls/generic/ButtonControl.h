#pragma once

#include <QColor>

#include "ui/controls/generic/GenericsControl.h"

namespace Vesk::Orvel::Logic::Entities {
class ButtonObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A generic two-state button: a tap switches it (on when its state is not known), its state
// surface 'S' shows the project's colour of the state it is in, and blinks in the invalid
// colours while the state is not known.
class ButtonControl : public BaseGenericsControlTemplate<Logic::Entities::ButtonObject>
{
    Q_OBJECT
public:
    explicit ButtonControl(Logic::Entities::ButtonObject* entity);
    ~ButtonControl() override;

    void OnClick(int signature) override;
    // The picture at blink time t (ms).
    void repaintAt(qint64 t);

public slots:
    void repaint_Editor() override;

protected:
    IStoredChannelProp* stateChannel() const override;
    bool blinks() const override;
    void readState() override;

private:
    // The project's colours of the two states, fixed for the device's life.
    QColor m_onColour;
    QColor m_offColour;
    // What readState() found: a channel, its state known, and then its value.
    bool m_hasOn = false;
    bool m_known = false;
    bool m_on = false;
};

} // namespace Vesk::Orvel::Engine::Controls
