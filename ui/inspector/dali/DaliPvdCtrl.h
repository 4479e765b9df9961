#pragma once

#include "packets/classid/ClassId.h"
#include "packets/holders/IdxVal.h"
#include "ui/inspector/base/ProviderCtrl.h"

#include <QList>
#include <QPointer>

namespace Vesk::Orvel::Engine {
class StoredChannelView;
}

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
class JIOVLDiscovery;
} // namespace Vesk::Orvel::Rozodu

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

    // The class id of the function the unit stands for.
    static Rozodu::ClassId::Enum idOf(const Rozodu::JIItemReader* unit);
    // The provider's project type; -1 without a provider.
    int providerType() const;

    // One set of the device's discovery indication, sent at once through the page's gate.
    void sendDiscovery(Rozodu::JIOVLDiscovery* aspect, bool on);
    // The page's "discoveryIsValid", "askDiscovery" and, once settled, "discovery" from the unit.
    void showDiscovery(Rozodu::JIOVLDiscovery* aspect, bool synced);
    // Each view that is bound back to its stored value, in the given order.
    static void resetViews(const QPointer<Engine::StoredChannelView>* views, int count);

    // The first `count` cells of a group or scene grid whose edited value differs from the
    // reported one, each as its index and edited value, in index order; a level beyond a byte is
    // clamped to it. Empty for a view that holds no edit.
    static QList<Rozodu::IdxVal<bool>> changedBits(const Engine::StoredChannelView* view, int count);
    static QList<Rozodu::IdxVal<unsigned char>> changedLevels(const Engine::StoredChannelView* view, int count);
};

} // namespace Vesk::Orvel::Logic::HardwareControls
