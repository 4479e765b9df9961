#pragma once

#include "packets/items/Action.h"
#include "packets/items/ActionMode.h"
#include "packets/items/BundleItem.h"
#include "packets/holders/SynDataBase.h"

#include <QFlags>

namespace Vesk::Orvel::Rozodu {

// A command or a state report: action, qualifier flags and a value holder.
class SynItem : public XBundleItem<SynItem>
{
public:
    using Flags = QFlags<ActionMode::Enum>;

    SynItem(const QUuid* key, const QDateTime& timestamp);
    SynItem(const QUuid* key, long long ms);
    // An item being read from text (no key, no time stamp, action -1).
    SynItem();
    SynItem(const SynItem& other) = default;
    ~SynItem() override;

    ItemType::Enum type() const override { return ItemType::SYN; }

    // A text without "action" leaves the action -1 and reads neither flags nor data; data is
    // read only for a known action and an item with an address.
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    Action::Enum action() const { return m_action; }
    void setAction(Action::Enum action) { m_action = action; }
    Flags flags() const { return m_flags; }
    void setFlags(Flags flags) { m_flags = flags; }

    const SynDataBase* get_data() const { return m_data.constData(); }
    SynDataBase* get_data() { return m_data.data(); }
    // Takes over a new holder (reference count 0); null removes the data.
    void set_data(SynDataBase* data);
    // The holder's object, or an empty object when the item has no data.
    QJsonObject getRawData() const;
    // Shares the holder into `holder` and detaches it there; false when the item has no data.
    bool getSynDataBase(QSharedDataPointer<SynDataBase>& holder) const;

    // Empty holders by action for the class of the item's address; null when the class carries
    // no value under that action.
    SynDataBase* makeDataList();
    SynDataBase* makeDataGet();
    SynDataBase* makeDataSet();
    SynDataBase* makeDataReset();
    SynDataBase* makeDataState();
    SynDataBase* makeDataRun();
    SynDataBase* makeDataFound();
    SynDataBase* makeDataProgress();

private:
    // The holder the class of the address gets under `action`; the address is detached first.
    SynDataBase* makeHolderFor(Action::Enum action);

    Action::Enum m_action = Action::Enum(-1);
    Flags m_flags;
    QSharedDataPointer<SynDataBase> m_data;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::SynItem)
