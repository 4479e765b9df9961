/*
 * Turns the items of a bus function into three stored channels. ProcessSynItem() picks the channel
 * by action, and report() stores the value or marks it invalid, then settles the item's key.
 * ProcessAckItem() finds out what an acknowledgement refers to through m_pending, so a sender must
 * record key and action before the item goes out. Both run their work inside runGuarded().
 */
#include "packets/units/live/OVLBusFUnit.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonEnum.h"
#include "packets/PacketsLog.h"
#include "packets/items/AckItem.h"
#include "packets/holders/AtomData.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/items/SynItem.h"

#include <QDebug>

namespace Vesk::Orvel::Rozodu {

namespace {

void unexpected(Action::Enum action)
{
    qCCritical(lcPackets) << "unexpected: " << enumToStr(action);
}

// A report is always final: valid, consistent, its key settled. Without a holder of the
// report's type the report only turns invalid.
template<typename T, typename H, typename Copy>
void report(StoredChannel<T>& channel, const SynDataBase* data, const QUuid& key, const QDateTime& t, int cls,
            Copy copy)
{
    // Missing data goes quietly to the invalid ending below, while a holder of another type is
    // logged first.
    if (data) {
        if (const auto* holder = dynamic_cast<const H*>(data)) {
            channel.value().setFlags(t, true, false);
            channel.value().setValue(copy(*holder));
            // The key is settled after the value is stored, so code that reacts to it finds the
            // result in place.
            channel.unsetActionPending(key, t);
            return;
        }
        qCWarning(lcPackets, "holder of another type for class id %d", cls);
    }
    // The key is settled here too; otherwise a request whose report had no usable value would stay
    // pending.
    channel.value().invalidate();
    channel.unsetActionPending(key, t);
}

} // namespace

OVLBusFUnit::OVLBusFUnit() = default;

OVLBusFUnit::~OVLBusFUnit() = default;

// The three channels share one time stamp. Since m_pending is kept, an acknowledgement that
// arrives after the reset still finds its action.
void OVLBusFUnit::generalReset()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_progress.resetToDefault(now);
    m_found.resetToDefault(now);
    m_response.resetToDefault(now);
}

void OVLBusFUnit::ProcessSynItem(const SynItem* item)
{
    runGuarded(QStringLiteral("bus report"), [&] {
        const QUuid key = item->keyValue();
        const QDateTime& t = item->timestamp();
        const SynDataBase* data = item->get_data();
        switch (item->action()) {
        case Action::found:
            report<BusFoundEvent, BusFoundEventData>(m_found, data, key, t, clsId(), [](const BusFoundEventData& h) {
                return BusFoundEvent{int(h.get_total()), h.get_scope(), h.get_value()};
            });
            break;
        case Action::progress:
            report<double, AtomData<double>>(m_progress, data, key, t, clsId(),
                                             [](const AtomData<double>& h) { return h.value(); });
            break;
        case Action::state:
            report<BusGetResponce, BusGetResponceData>(m_response, data, key, t, clsId(),
                                                       [](const BusGetResponceData& h) {
                                                           return BusGetResponce{h.get_object()};
                                                       });
            break;
        // An action without a channel is logged and changes no stored value.
        default:
            unexpected(item->action());
        }
    });
}

void OVLBusFUnit::ProcessAckItem(const AckItem* item)
{
    runGuarded(QStringLiteral("bus acknowledgement"), [&] {
        const QUuid key = item->keyValue();
        // take() also removes the entry, so a recorded request is matched once.
        const Action::Enum action = m_pending.take(key);
        switch (action) {
        case Action::get:
            if (const AckErrorBase* error = item->get_error()) {
                const QByteArray text = error->prepare();
                m_response.setActionPending(key, item->timestamp(), text);
                qCWarning(lcPackets, "%s", text.constData());
            } else {
                // Empty text stands for an acknowledgement without error. The answer itself comes
                // as a state item, which report() stores.
                m_response.setActionPending(key, item->timestamp(), QByteArray());
            }
            break;
        case Action::run:
            // A run's outcome arrives as progress and found items.
            break;
        default:
            unexpected(action);
        }
    });
}

} // namespace Vesk::Orvel::Rozodu
