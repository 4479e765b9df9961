#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// One named value of a tag-addressed function; a list of them reaches QML as the stored value.
class NamedValue
{
    Q_GADGET
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QJsonValue value READ value)
    Q_PROPERTY(bool invalid READ invalid)
    Q_PROPERTY(QDateTime timestamp READ timestamp)

public:
    // Every tag, the empty one included, is a key.
    static bool toKey(const QString& text, QString* key);

    void fill(const QString& name, const QJsonValue& value, bool invalid, const QDateTime& timestamp);

    const QString& name() const { return m_name; }
    const QJsonValue& value() const { return m_value; }
    bool invalid() const { return m_invalid; }
    const QDateTime& timestamp() const { return m_timestamp; }

    bool operator==(const NamedValue& other) const;
    bool operator!=(const NamedValue& other) const { return !(*this == other); }

private:
    QString m_name;
    QJsonValue m_value;
    bool m_invalid = false;
    QDateTime m_timestamp;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::NamedValue)
