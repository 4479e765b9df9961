/*
 * Gives the DALI provider pages their common steps: switching and showing discovery, resetting
 * bound views, adding the binding's info row and collecting edited cells. A discovery switch
 * leaves through sendDiscovery, and showDiscovery later puts the unit's stored value on the page
 * and can end the wait. changedBits and changedLevels share one template that compares each cell's
 * current value with its edited one.
 */
#include "ui/inspector/dali/DaliPvdCtrl.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QAbstractItemModel>

#include <type_traits>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

// The cells are read from the list the view keeps them in (roles "cur" and "val"), as its
// info(index) reads them: a call into the script per cell would cost a save several times what
// building its items does.
template<typename T>
QList<Rozodu::IdxVal<T>> changedCells(const Engine::StoredChannelView* view, int wanted)
{
    QList<Rozodu::IdxVal<T>> changed;
    if (!view || !view->changed())
        return changed;
    const QAbstractItemModel* cells = nullptr;
    int curRole = -1;
    int valRole = -1;
    for (const QAbstractItemModel* model : view->findChildren<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QHash<int, QByteArray> roles = model->roleNames();
        // A role that is missing gives -1. Only a model with both roles is taken, so other models
        // among the view's children are passed over.
        curRole = roles.key("cur", -1);
        valRole = roles.key("val", -1);
        if (curRole >= 0 && valRole >= 0) {
            cells = model;
            break;
        }
    }
    if (!cells) {
        qCWarning(lcInspector).noquote() << "the view" << view->objectName() << "keeps no cells; none of its edits is sent";
        return changed;
    }
    // Held to the shorter of the two: 20 rows with 16 wanted gives indexes 0 to 15, and a model of
    // 8 rows is not read past its end.
    const int count = qMin(cells->rowCount(), wanted);
    for (int index = 0; index < count; ++index) {
        const QModelIndex at = cells->index(index, 0);
        const QVariant cur = cells->data(at, curRole);
        const QVariant val = cells->data(at, valRole);
        Rozodu::IdxVal<T> entry;
        // The row number is sent as the index in one byte, so a count above 256 would wrap round
        // to low indexes.
        entry.index = static_cast<unsigned char>(index);
        if constexpr (std::is_same_v<T, bool>) {
            entry.value = val.toBool();
            if (cur.toBool() == entry.value)
                continue;
        } else {
            if (cur.toInt() == val.toInt())
                continue;
            // Limited to a byte before the cast, which would otherwise wrap: 300 goes out as 255,
            // not 44, and -5 as 0.
            entry.value = static_cast<T>(qBound(0, val.toInt(), 255));
        }
        changed.append(entry);
    }
    return changed;
}


} // namespace

Rozodu::ClassId::Enum DaliPvdCtrl::idOf(const Rozodu::JIItemReader* unit)
{
    return Rozodu::ClassId::Enum(unit->clsId());
}

int DaliPvdCtrl::providerType() const
{
    // -1 stands for no provider.
    return provider() ? int(provider()->record()->get_type()) : -1;
}

void DaliPvdCtrl::sendDiscovery(Rozodu::JIOVLDiscovery* aspect, bool on)
{
    QVector<Rozodu::SynItem*> items;
    // The provider is used unchecked, so callers must have one.
    _prepareSimpleBool(on, items, provider()->makeAddress(idOf(aspect->discovery()), true));
    sendItems(provider(), items);
}

void DaliPvdCtrl::showDiscovery(Rozodu::JIOVLDiscovery* aspect, bool synced)
{
    const auto* unit = aspect->discovery();
    setProperty("discoveryIsValid", unit->stored().isValid());
    // Until the value is synced the page is told to ask, and "discovery" keeps what it last
    // showed.
    setProperty("askDiscovery", !synced);
    if (synced)
        setProperty("discovery", unit->stored().value());
    // A switch of the indication alone edits no view, so nothing else would end the wait its
    // send began.
    if (synced && isActionPending() && !changed())
        setIsActionPending(false);
}

void DaliPvdCtrl::resetViews(const QPointer<Engine::StoredChannelView>* views, int count)
{
    for (int n = 0; n < count; ++n)
        if (views[n])
            views[n]->reset();
}

QList<Rozodu::IdxVal<bool>> DaliPvdCtrl::changedBits(const Engine::StoredChannelView* view, int count)
{
    return changedCells<bool>(view, count);
}

QList<Rozodu::IdxVal<unsigned char>> DaliPvdCtrl::changedLevels(const Engine::StoredChannelView* view, int count)
{
    return changedCells<unsigned char>(view, count);
}

void DaliPvdCtrl::showAssistantRow(const char* key, const QVariant& value)
{
    // The row is added before the signal, so that listeners find it when they read the info again.
    addInfo(key, value);
    emit infoChanged();
}

void DaliPvdCtrl::updateEntityInfo()
{
    if (const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider())) {
        const Rozodu::BusBinder binder = device->binder();
        // The binding decides what address() means: a group number, a device address, or nothing
        // for a broadcast, whose row has no value.
        switch (binder.binding()) {
        case Zir::BusBinding::Group:
            addInfo("barInspectorDaliGroup", int(binder.address()));
            break;
        case Zir::BusBinding::Broadcast:
            addInfo("barInspectorDaliBroadcast", QString());
            break;
        case Zir::BusBinding::Device:
            addInfo("barInspectorDaliAddress", int(binder.address()));
            break;
        default:
            break;
        }
    }
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
