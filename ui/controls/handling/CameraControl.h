#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

#include <QMetaObject>

namespace Vesk::Orvel::Logic::Entities {
class CameraObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A camera on the scene: its frame and beam drawn in the handling colours. A tap flies the scene
// to the view the location gives for this camera and, once there, opens the viewer over the
// location's cameras on this one; closing the viewer flies back to the room's view.
class CameraControl : public DadodControlTemplate<Logic::Entities::CameraObject>
{
    Q_OBJECT
public:
    static constexpr const char* kViewerBar = "Classic/Duvovodaz/Handling/CameraViewerModalBar";

    explicit CameraControl(Logic::Entities::CameraObject* entity);
    ~CameraControl() override;

    void OnClick(int signature) override;
    void registerSurfaces() override;

    // A fly-to has started and waits for the scene to land.
    bool landingPending() const { return bool(m_landing); }

public slots:
    void repaint_Editor() override;

private:
    void openViewer();

    // At most one: a second tap during the flight replaces the first's wait.
    QMetaObject::Connection m_landing;
};

} // namespace Vesk::Orvel::Engine::Controls
