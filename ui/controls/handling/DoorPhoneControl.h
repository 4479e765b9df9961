#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

#include <QMetaObject>
#include <QPointer>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class DoorPhoneObject;
}

namespace Vesk::Orvel::Engine {
class ModalBar;
}

namespace Vesk::Orvel::Engine::Controls {

// A door phone: nothing on the scene. While awake it opens the call bar when the call's alert
// message is taken, hands the call state to the bar and the bar's buttons to the door phone.
// One bar at a time: a call taken again while its bar is open brings that bar up to date; the
// bar goes when it is closed.
class DoorPhoneControl : public DadodControlTemplate<Logic::Entities::DoorPhoneObject>
{
    Q_OBJECT
public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Handling/DoorPhoneBar";

    explicit DoorPhoneControl(Logic::Entities::DoorPhoneObject* entity);
    ~DoorPhoneControl() override;

    void OnClick(int signature) override;
    void Awake() override;
    void Sleep() override;
    void registerSurfaces() override;

    // The call bar open now; null when none is.
    ModalBar* bar() const;

signals:
    void sipState(int state);

public slots:
    void closed();
    void repaint_Editor() override;
    void acceptCall();
    void closeCall();
    void pass();
    void mute();

private slots:
    // The door phone's call state moved (named apart from the control's own stateChanged()).
    void callStateChanged();
    void openBar();

private:
    // Properties first, then the state, so the open-door button is right from the start.
    void updateBar();
    void unlinkBar();

    QPointer<ModalBar> m_bar;
    std::vector<QMetaObject::Connection> m_barLinks;
    QMetaObject::Connection m_accepted;
    QMetaObject::Connection m_state;
};

} // namespace Vesk::Orvel::Engine::Controls
