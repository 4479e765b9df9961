#pragma once

#include "app/channels/IStoredChannel.h"
#include "app/values/StoreType.h"

#include <QVariant>

#include <functional>

namespace Vesk::Orvel {

// The channel QML reads: a copy of the stored value and state, refreshed by internalUpdate().
// A write of `value` goes to the setter the owner installed (which sends the command); the
// shown value changes only when the device reports back.
class IStoredChannelProp : public IStoredChannel
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY updated)
    Q_PROPERTY(Vesk::Orvel::StoreType::Enum state READ state NOTIFY updated)
    Q_PROPERTY(QJsonObject sender READ senderObject NOTIFY senderChanged)
public:
    using Setter = std::function<void(const QVariant&)>;

    explicit IStoredChannelProp(IStoredValueWeak* value, QObject* parent = nullptr);
    ~IStoredChannelProp() override;

    // Takes the stored value and state without a signal; the owner calls it once it is built.
    void init() override;
    // Takes them again and signals updated() when something shown changed (or always, with
    // duplicate updates on).
    void internalUpdate() override;

    // The copy, whatever the state: a channel that never received a value shows its type's zero.
    QVariant value() const { return m_value; }
    StoreType::Enum state() const { return m_state; }

    // Hands the value to the setter; a script value (a QJSValue) as the variant it stands for.
    void setValue(const QVariant& value);
    void assignSetter(Setter setter);

    bool duplicateUpdates() const { return m_duplicateUpdates; }
    void setDuplicateUpdates(bool on) { m_duplicateUpdates = on; }

Q_SIGNALS:
    void updated();

protected:
    // Copies what is shown from the stored value; true when any of it changed.
    virtual bool refreshView();

private:
    QVariant m_value;
    StoreType::Enum m_state = StoreType::IsEmpty;
    Setter m_setter;
    bool m_duplicateUpdates = false;
};

} // namespace Vesk::Orvel
