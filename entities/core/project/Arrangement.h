#pragma once

#include "entities/core/project/Aspect.h"

#include <QMap>
#include <QMetaType>
#include <QVector3D>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Zir {
class Arrangement;
class Widget;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// Where a model stands in one view and how visible it is there; the scene interpolates the
// visibility while animating, so values between 0 and 1 exist only during a move.
struct ModelInfo
{
    QVector3D position;
    float visibility = 0.0f;
};

// One saved view of a location. QML only passes it on to the scene. The widgets point into
// the loaded project, so an arrangement must not outlive it.
class Arrangement
{
    Q_GADGET
public:
    explicit Arrangement(const Zir::Arrangement* record = nullptr);

    bool modelVisible(int modelId) const;

    Aspect aspect;
    QMap<int, ModelInfo> models;
    QVector<const Zir::Widget*> widgets;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::Arrangement)
Q_DECLARE_METATYPE(std::vector<Vesk::Orvel::Logic::Entities::Arrangement>)
