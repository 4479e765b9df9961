#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// A meeting-room or equipment mailbox: its alias, and the directory entries its mail manager has
// resolved it into, as they stand when the page opens (the page asks nothing itself). The entries
// go into the page's `resolvedNames`; their texts come from the directory, so the page shows them
// as plain text.
class EwsPvdCtrl : public ProviderCtrl
{
    Q_OBJECT
public:
    using ProviderCtrl::ProviderCtrl;

protected slots:
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
