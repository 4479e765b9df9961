#pragma once

#include "entities/core/base/StatusControl.h"

#include <QPointer>

namespace Vesk::Orvel::Logic::Entities {
class PortalObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The status-bar icon of a portal: a tap does what a tap on the portal's control in the scene
// does, through that control; while the scene shows no control of the portal it does nothing.
// The caption is the portal's title at construction. Never active.
class PortalStatusControl : public StatusControl
{
    Q_OBJECT
public:
    explicit PortalStatusControl(Logic::Entities::PortalObject* portal, QObject* parent = nullptr);
    ~PortalStatusControl() override;

public slots:
    // Declared again so that the bar's call by name reaches this one and not the base's.
    void clicked();

private:
    QPointer<Logic::Entities::PortalObject> m_portal;
};

} // namespace Vesk::Orvel::Engine::Controls
