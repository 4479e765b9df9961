#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The balloon of a light or presence sensor: its DALI address, name, groups, current value or
// hold time, chosen for all sensors by the sensor filter setting and read from the sensor's
// first provider, which holds one subscription reference while the balloon exists.
//
// Shown on the lighting bar's sensor pages (layers 0 and 1) while the bar is full page or the
// sensor's control is full screen. GUI thread only.
class SensorLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    SensorLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~SensorLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;
    // Rewires the row's source, old one first, and refills.
    void filterChanged();

    void fillAddress();
    void fillGroups();
    void fillState();
    void fillHoldTime();

private:
    void show(const QString& plain);

    QMetaObject::Connection m_source;
    QMetaObject::Connection m_filter;
};

} // namespace Vesk::Orvel::Engine::Controls
