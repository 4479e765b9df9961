#pragma once

#include <QMetaObject>

#include <array>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

// The balloon of a ventilation unit: its state, failure and input voltage. Shown while the air
// bar is visible and full page, the unit is the selected one (or none is) and it is not full
// screen, where its members' balloons take its place. GUI thread only.
class VentilationUnitLabelControl : public DadodListLabelControl
{
    Q_OBJECT
public:
    VentilationUnitLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~VentilationUnitLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;

private:
    void disconnectAll();

    std::array<QMetaObject::Connection, 3> m_channels;
};

} // namespace Vesk::Orvel::Engine
