#pragma once

#include "app/channels/IStoredChannel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

namespace Vesk::Orvel::Engine {

// The base of the small value editors: `current` is what the device or setting has, `value` what
// the user is editing, `changed` whether they differ. Bound to a stored channel, the view reloads
// `current` whenever the channel reports a final value and disables itself while the value is
// invalid or a command is still pending; with `ignoreChannel` it works on a QML-bound `current`.
// The channel is not owned: it is held by a guarded pointer, so one destroyed while bound reads as
// unbound.
class StoredChannelView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(bool isSyn READ isSyn NOTIFY isSynChanged)
    Q_PROPERTY(bool changed READ changed WRITE setChanged NOTIFY changedChanged)
    Q_PROPERTY(bool ignoreChannel READ ignoreChannel WRITE setIgnoreChannel NOTIFY ignoreChannelChanged)
    Q_PROPERTY(QVariant current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit StoredChannelView(QQuickItem* parent = nullptr);
    ~StoredChannelView() override;

    bool valid() const { return m_valid; }
    bool isSyn() const { return m_isSyn; }
    bool changed() const { return m_changed; }
    bool ignoreChannel() const { return m_ignoreChannel; }
    QVariant current() const { return m_current; }
    QVariant value() const { return m_value; }
    IStoredChannel* channel() const { return m_channel; }

    void setValid(bool valid);
    void setIsSyn(bool isSyn);
    void setChanged(bool changed);
    void setIgnoreChannel(bool ignore);
    void setCurrent(const QVariant& current);
    void setValue(const QVariant& value);

    Q_INVOKABLE void setChannel(Vesk::Orvel::IStoredChannel* channel);
    // Discards the edit and reloads from the bound channel, as a final change report would.
    void reset();
    void checkEnabled();

public Q_SLOTS:
    void setValueFromJson(const QJsonObject& value);
    void setValueFromJsonArray(const QJsonArray& value);

Q_SIGNALS:
    void validChanged();
    void isSynChanged();
    void changedChanged();
    void ignoreChannelChanged();
    void currentChanged();
    void valueChanged();

private Q_SLOTS:
    void onChannelChanged(bool syn);

private:
    void reload(bool syn);

    bool m_valid = false;
    bool m_isSyn = false;
    bool m_changed = false;
    bool m_ignoreChannel = false;
    QVariant m_current;
    QVariant m_value;
    QPointer<IStoredChannel> m_channel;
};

} // namespace Vesk::Orvel::Engine
