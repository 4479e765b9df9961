#pragma once

#include "ui/inspector/base/EntityCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The project's page: what the loaded project's header says of the project and the tool that
// built it, read-only. It holds no entity.
class ProjectCtrl : public EntityCtrl
{
    Q_OBJECT
public:
    using EntityCtrl::EntityCtrl;

protected:
    void componentComplete() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
