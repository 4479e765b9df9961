#pragma once

#include <QStringList>

#include <initializer_list>

#include "model/ZirEnums.h"
#include "ui/scene/controls/DadodControl.h"

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace BelvoSceneTest {

// A scene control of any device type that records what the scene asks of it, one line per call
// ("click 83", "pressed 83 10,20", "awake", "sleep", "editor", ...), and otherwise behaves as the
// base: it draws its 'S' surfaces and clicks on its 'S' and 'C' ones.
class RecordingControl : public Vesk::Orvel::Engine::DadodControl
{
    Q_OBJECT
public:
    explicit RecordingControl(Vesk::Orvel::Logic::Entities::EngineryObject* entity);

    void registerSurfaces() override;
    void OnClick(int signature) override;
    void OnLongClick(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnReleased() override;
    void Awake() override;
    void Sleep() override;
    void repaint_None() override;
    void repaint_LimitedDetails() override;
    void repaint_Reviewer() override;
    void repaint_Editor() override;

    QStringList calls;
    void paintWave();
    // Painted on the first surface's border by every repaint while moving.
    Vesk::Orvel::Engine::ColourWave wave;
};

// Makes every given type's row of the scene's maker seam make recording controls (both
// generations for shutters, curtains and blinds).
void setRecordingMakers(std::initializer_list<Vesk::Orvel::Zir::EngineryType::Enum> types);
// The same for the types first..last.
void setRecordingMakers(int first, int last);
// Takes the makers of those types away again.
void clearMakers(int first, int last);

// The user's right on the control's device in location 1; -1 takes the map away, which leaves
// every device editable.
void setRights(Vesk::Orvel::Engine::DadodControl* control, int rights);

} // namespace BelvoSceneTest
