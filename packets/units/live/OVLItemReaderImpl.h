#pragma once

#include "packets/items/ActionMode.h"
#include "packets/items/JIItemReader.h"

#include <QFlags>

class QDateTime;
class QString;
class QUuid;

namespace Vesk::Orvel {
class IStoredChannel;
class IStoredValueBase;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Auth {
class Sender;
} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel::Rozodu {

class SynDataBase;

// The reading side of a live function unit: turns acknowledgements and state items into the
// state of the unit's channel. The value part of a state item is the family's business.
class OVLItemReaderImpl : public JIItemReader
{
public:
    // Both belong to the unit that is this reader; they outlive it.
    OVLItemReaderImpl(IStoredValueBase* value, IStoredChannel* channel);

    void generalReset() override;
    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;
    ~OVLItemReaderImpl() override;

    virtual void ExecuteProcess(const SynDataBase* data, const QString& tag, const QUuid& key,
                                const QDateTime& timestamp, const Auth::Sender* sender,
                                const QFlags<ActionMode::Enum>& flags) = 0;

protected:
    // The holder as the family's type; any other type is logged and closes the command like
    // a state without data, so nothing is ever read through the wrong type.
    template<typename H>
    const H* holderAs(const SynDataBase* data, const QUuid& key, const QDateTime& timestamp)
    {
        if (const auto* holder = dynamic_cast<const H*>(data))
            return holder;
        refuseHolder(key, timestamp);
        return nullptr;
    }
    void refuseHolder(const QUuid& key, const QDateTime& timestamp);

    // The channel's sender: the stamped record, or an empty object without a sender.
    void takeSender(const Auth::Sender* sender, const QDateTime& timestamp);
    // The sender entry of one tag: the stamped record, or no entry without a sender.
    void takeSender(const QString& tag, const Auth::Sender* sender, const QDateTime& timestamp);

    IStoredValueBase* const m_value;
    IStoredChannel* const m_channel;

private:
    void closeWithoutData(const QUuid& key, const QDateTime& timestamp);
};

} // namespace Vesk::Orvel::Rozodu
