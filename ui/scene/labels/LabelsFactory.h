#pragma once

#include "ui/scene/labels/LabelType.h"

#include <QPointer>

#include <array>

class QQmlComponent;
class QQmlEngine;

namespace Vesk::Orvel::Engine {

class DadodLabel;

// The label components of the process, one per kind, made in the application's QML engine.
// Empty until init(); the labels area calls init() when its declaration completes and release()
// when it goes. GUI thread only.
class LabelsFactory
{
public:
    LabelsFactory() = default;
    ~LabelsFactory();
    LabelsFactory(const LabelsFactory&) = delete;
    LabelsFactory& operator=(const LabelsFactory&) = delete;

    // Creates the components of TextLabel, CoworkingResLabel, ListLabel and ParamsLabel, in this
    // order, in the engine GetEngine() gives. A component that does not load is left out (with a
    // warning, once per process for each kind). Does nothing while components exist.
    void init();
    // A new label of that kind, in the engine's root context; null when the kind has no
    // component, or when its root object is no DadodLabel.
    DadodLabel* createLabel(LabelType type);
    // Detaches the label from its parent item and destroys it at once.
    void releaseLabel(LabelType type, DadodLabel* label);
    // Destroys the components.
    void release();

    bool hasComponent(LabelType type) const;

private:
    QPointer<QQmlEngine> m_engine;
    std::array<QQmlComponent*, kLabelTypeCount> m_components{};
};

// The one factory of the process.
extern LabelsFactory factory;

} // namespace Vesk::Orvel::Engine
