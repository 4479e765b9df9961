#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterMeterObject;
}

namespace Vesk::Orvel::Engine {

// The balloon of a cold, hot or waste water meter: its type, its project name and the consumed
// volume. Shown while the water bar is full page; the header is set each time the balloon comes,
// the row on every final change. GUI thread only.
class WaterLabelControl : public DadodListLabelControl
{
    Q_OBJECT
public:
    WaterLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~WaterLabelControl() override;

    Logic::Entities::WaterMeterObject* waterObj() const;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;

private:
    QMetaObject::Connection m_volume;
};

} // namespace Vesk::Orvel::Engine
