#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

#include <vector>

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class VentilationUnitObject;
}

namespace Vesk::Orvel::Engine {
class Dadod;
class ModalBar;
} // namespace Vesk::Orvel::Engine

namespace Vesk::Orvel::Engine::Controls {

// An air-handling unit on the scene: its cabinet (S) by its on state, blinking without data or
// in failure, the pipes drawn with it (P) in their own colour; hidden in the Air bar's full view
// while another unit is picked. A tap (or one on its pipes) opens the unit's bar in full-screen
// mode: the camera at the unit's own view, navigation locked, the scene darkened, its members in
// their full-screen looks; closing the bar undoes it and takes the user back where they were.
//
//   normal --openBar (a record with a view)--> full screen --bar closed or gone--> normal
//
// The bar's timers and its handlers have the control as context; a control that goes while
// its bar is open undoes what the bar did and closes it.
class VentilationUnitControl : public DadodControlTemplate<Logic::Entities::VentilationUnitObject>
{
    Q_OBJECT
    Q_PROPERTY(bool fullScreenMode READ fullScreenMode NOTIFY fullScreenModeChanged)

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Air/VentilationModalBar";
    static constexpr const char* kGraphBar = "Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar";

    explicit VentilationUnitControl(Logic::Entities::VentilationUnitObject* entity);
    ~VentilationUnitControl() override;

    void registerSurfaces() override;
    void Awake() override;
    void Sleep() override;
    void OnClick(int signature) override;
    void repaint_Editor() override;
    // The picture at blink time t (ms).
    void repaintAt(qint64 t);

    bool fullScreenMode() const { return m_fullScreen; }
    void setFullScreenMode(bool on);
    // The scene darkened about the unit, or back to the skin's look.
    void highlightUnits(bool on);
    // The failure is known and set.
    bool alarm() const;
    // The open bar; null when none.
    ModalBar* bar() const;

    Q_INVOKABLE void openBar(int targetLocId);
    // In the first of the user's locations that shows the unit.
    Q_INVOKABLE void openBarInLocation();
    Q_INVOKABLE void showGraphBar();

signals:
    void fullScreenModeChanged();

private slots:
    void onFailureChanged();

private:
    // An air or generic member into or out of its full-screen look; false for any other control.
    static bool setMemberFullScreen(DadodControl* member, bool on);
    void onBarClosed(int targetLocId, int prevLocId);
    void onBarDestroyed();
    void enableAnimationsLater();

    bool m_fullScreen = false;
    QPointer<ModalBar> m_bar;
    QPointer<Dadod> m_scene;
    // The member controls put into full-screen mode, so that they are put back even when the
    // scene is going.
    std::vector<QPointer<DadodControl>> m_members;
    bool m_animationsOff = false;
    std::vector<QMetaObject::Connection> m_follow;
};

} // namespace Vesk::Orvel::Engine::Controls
