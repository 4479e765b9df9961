#include "packets/units/simulated/LbkFUnitBase.h"

#include "app/ErrorBoundary.h"
#include "app/json/JsonEnum.h"
#include "packets/PacketsLog.h"
#include "packets/items/AckItem.h"
#include "packets/items/JIPacketWriter.h"
#include "packets/items/SynItem.h"

#include <QDebug>

#include <memory>

namespace Vesk::Orvel::Rozodu {

namespace {

void refuse(Action::Enum action)
{
    qCCritical(lcPackets) << "invalid Action: " << enumToStr(action);
}

// An answer goes to the function the command named, without the command's path.
Address* answerAddress(const Address* from, int id, int cls, const QString& tag)
{
    auto* address = new Address;
    address->setId(from ? from->id() : id);
    address->setCls(from ? from->cls() : cls);
    address->setTag(from ? from->tag() : tag);
    return address;
}

} // namespace

LbkFUnitBase::LbkFUnitBase(QObject* parent)
    : QMutable(parent)
{
}

LbkFUnitBase::~LbkFUnitBase() = default;

void LbkFUnitBase::insertMulticast(const JAddress& address)
{
    if (!m_multicast.contains(address))
        m_multicast.append(address);
}

void LbkFUnitBase::removeMulticast(const JAddress& address)
{
    m_multicast.removeOne(address);
}

void LbkFUnitBase::ProcessAckItem(const AckItem*)
{
}

void LbkFUnitBase::ProcessSynItem(const SynItem* item)
{
    runGuarded(QStringLiteral("simulated command"), [&] { answer(item); });
}

void LbkFUnitBase::answer(const SynItem* item)
{
    if (!m_writer)
        return;
    const Action::Enum action = item->action();
    if (m_refused.contains(action)) {
        refuse(action);
        return;
    }
    switch (action) {
    case Action::set:
        // A set the unit cannot read keeps the value but is still answered, so the client's
        // command closes with what the device really holds.
        if (setData(item))
            Q_EMIT changed(true);
        else
            qCWarning(lcPackets, "set without a holder of its type for class id %d", clsId());
        break;
    case Action::reset:
        resetData();
        Q_EMIT changed(true);
        break;
    case Action::get:
    case Action::run:
        break;
    default:
        refuse(action);
        return;
    }
    SynDataBase* data = (action != Action::run && m_feedback == AckAndState) ? buildGetData() : nullptr;
    send(item, action, data);
}

void LbkFUnitBase::send(const SynItem* item, Action::Enum action, SynDataBase* data)
{
    std::unique_ptr<SynDataBase> holder(data);
    const QUuid key = item->keyValue();
    if (m_feedback == FeedbackOnly) {
        Q_EMIT feedback(action, key);
        return;
    }
    const Address* from = item->get_address();

    auto* ack = new AckItem(&key, m_ackDelay);
    ack->set_address(answerAddress(from, 0, clsId(), QString()));
    m_writer->sendRozoduAckPacket({ack});

    if (m_feedback == AckAndFeedback) {
        Q_EMIT feedback(action, key);
        return;
    }

    auto* state = new SynItem(&key, m_synDelay);
    state->setAction(Action::state);
    state->set_data(holder.release());
    if (m_multicast.isEmpty()) {
        state->set_address(answerAddress(from, 0, clsId(), QString()));
        m_writer->sendRozoduSynPacket({state});
        return;
    }
    // Every copy shares the one holder; only the address differs.
    std::unique_ptr<SynItem> prototype(state);
    for (const JAddress& to : m_multicast) {
        auto* copy = new SynItem(*prototype);
        copy->set_address(answerAddress(nullptr, to.id, to.cls, to.tag));
        m_writer->sendRozoduSynPacket({copy});
    }
}

} // namespace Vesk::Orvel::Rozodu
