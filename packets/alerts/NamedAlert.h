#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// The last alert state of one member of a group alert, keyed by the member's tag.
class NamedAlert
{
    Q_GADGET
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QJsonObject object READ object FINAL)
    Q_PROPERTY(bool invalid READ invalid FINAL)
    Q_PROPERTY(QDateTime timestamp READ timestamp FINAL)

public:
    // Every tag is a key.
    static bool toKey(const QString& tag, QString* key);

    void fill(const QString& name, const QJsonObject& object, bool invalid, const QDateTime& timestamp);

    const QString& name() const { return m_name; }
    const QJsonObject& object() const { return m_object; }
    bool invalid() const { return m_invalid; }
    const QDateTime& timestamp() const { return m_timestamp; }

    bool operator==(const NamedAlert& other) const;
    bool operator!=(const NamedAlert& other) const { return !(*this == other); }

private:
    QString m_name;
    QJsonObject m_object;
    bool m_invalid = false;
    QDateTime m_timestamp;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::NamedAlert)
