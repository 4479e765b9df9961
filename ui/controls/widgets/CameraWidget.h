#pragma once

#include "ui/shell/widgets/Widget.h"

namespace Vesk::Orvel::Logic::Gadjets {

// The camera plan widget: the live video of its camera in a small frame over the scene, played
// while attached; a click opens the camera viewer on that camera.
class CameraWidget : public Engine::Widget
{
    Q_OBJECT
public:
    static constexpr const char* kViewerBar = "Classic/Duvovodaz/Handling/CameraViewerModalBar";
    // The video wrapper the shell's widget document loads once told.
    static constexpr const char* kVideo = "qrc:/Classic/Duvovodaz/Handling/OrvelVideo.qml";

    explicit CameraWidget(const Zir::Widget* record);

    QQuickItem* attach(QQuickItem* parent) override;
    void detach() override;

public slots:
    void clicked() override;
};

} // namespace Vesk::Orvel::Logic::Gadjets
