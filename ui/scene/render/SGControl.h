#pragma once

#include <QColor>
#include <QVector3D>

#include <optional>
#include <vector>

#include "ui/scene/surfaces/SGSurface.h"

namespace Vesk::Orvel::Engine {

class DadodControl;

namespace SG {

// The render thread's copy of one scene control, made and refreshed while the GUI thread is
// blocked. Geometry and draw commands are set when the model's copy is built; a refresh copies
// only flags, colours, opacity and transforms (and the drawn list when the control flags it), and
// only of a control that changed or repainted since the last one.
struct Control
{
    explicit Control(const DadodControl* control);

    bool toRender() const { return render && opacity > 0.0f; }

    bool render = false;
    float opacity = 0.0f;
    // Only a control with a label anchor has a billboard: it is drawn there.
    qint32 billBoardId = -1;
    QColor billBoardColor;
    QVector3D offset;
    QVector3D rotationCenter;
    float rotationAngle = 0.0f;
    std::optional<QVector3D> label;
    std::vector<Surface> surfaces;
    std::vector<qint32> renderInds;
    es3DrawCmd graphLines;
    es3DrawCmd graphPoints;
    QColor graphColor;
    ColourWave graphWave;
    // The outline's colour at the frame's blink time t.
    QColor graphAt(qint64 t) const { return graphWave.moving() ? withAlphaTimes(graphWave.at(t), opacity) : graphColor; }
    qint32 controlType = 0;
    // Refreshed from its control at least once; until then every refresh copies all.
    bool copied = false;
};

} // namespace SG
} // namespace Vesk::Orvel::Engine
