#pragma once

#include <QMetaObject>

// label() converts its guarded pointer, which needs the complete item type.
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"

namespace Vesk::Orvel::Logic::Entities {
class CoworkingResObject;
}

namespace Vesk::Orvel::Engine {

// The balloon of a meeting room: the room's day view, which the label's own component draws from
// the entity; this control hands the entity over while the room is valid and hides the view while
// it is not. Shown while the coworking bar is full page. GUI thread only.
class CoworkingLabelControl : public DadodLabelControl
{
    Q_OBJECT
public:
    CoworkingLabelControl(DadodLabelsArea* area, DadodControl* control);
    ~CoworkingLabelControl() override;

    Logic::Entities::CoworkingResObject* cwObject() const;

public Q_SLOTS:
    void qmlItemChanged() override;
    bool calcVisible() override;
    void updateContent() override;

private:
    void disconnectAll();

    QMetaObject::Connection m_events;
    QMetaObject::Connection m_valid;
};

} // namespace Vesk::Orvel::Engine
