#pragma once

#include <QMetaObject>

#include <array>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Engine {

// An indicator's balloon: a row per described metric value, and a click that opens the metrics'
// graphs. Refilled on the title's and the metrics' changes, on the control's state and full
// screen changes (its 'S' surface gives the default colour) and when labelable is ignored or
// not. GUI thread only.
class IndicatorLabelControl : public DadodParamsLabelControl
{
    Q_OBJECT
public:
    IndicatorLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~IndicatorLabelControl() override;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;
    void labelClicked();

private:
    void disconnectAll();

    std::array<QMetaObject::Connection, 6> m_connections;
};

} // namespace Vesk::Orvel::Engine
