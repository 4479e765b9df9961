#pragma once

#include "packets/items/AckErrorBase.h"
#include "packets/items/BundleItem.h"

namespace Vesk::Orvel::Rozodu {

// Confirms a command (same key); an error refuses it.
class AckItem : public XBundleItem<AckItem>
{
public:
    AckItem(const QUuid* key, const QDateTime& timestamp);
    AckItem(const QUuid* key, long long ms);
    // An item being read from text (no key, no time stamp).
    AckItem();
    AckItem(const AckItem& other) = default;
    ~AckItem() override;

    ItemType::Enum type() const override { return ItemType::ACK; }

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    const AckErrorBase* get_error() const { return m_error.constData(); }
    AckErrorBase* get_error() { return m_error.data(); }
    // Takes over a new error (reference count 0); null accepts the command.
    void set_error(AckErrorBase* error);
    // The error's object, or an empty object when there is none.
    QJsonObject getRawError() const;
    // Shares the error into `error` and detaches it there; false when there is none.
    bool getAckErrorBase(QSharedDataPointer<AckErrorBase>& error) const;

private:
    QSharedDataPointer<AckErrorBase> m_error;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::AckItem)
