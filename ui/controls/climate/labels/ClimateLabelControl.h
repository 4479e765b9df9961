#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

// The balloon of a temperature sensor: its temperature, or where it sits on its field bus, for
// all sensors by the climate filter setting. Shown while the climate bar is full page. GUI
// thread only.
class ClimateLabelControl : public DadodTextLabelControl
{
    Q_OBJECT
public:
    ClimateLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~ClimateLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;

    void fillTemperature();
    void fillAddress();

private:
    void disconnectAll();

    QMetaObject::Connection m_temperature;
    QMetaObject::Connection m_filter;
};

} // namespace Vesk::Orvel::Engine
