#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of the DALI provider pages: the row that says how the provider is reached on its bus
// (a group, the broadcast or one short address) before the provider's own rows, and the way in
// for the identity assistants the pages make. Not a QML element itself.
class DaliPvdCtrl : public ProviderCtrl
{
public:
    using ProviderCtrl::ProviderCtrl;

    // What an assistant adds to the page: the row, then the list's change signal.
    void showAssistantRow(const char* key, const QVariant& value);

protected:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
