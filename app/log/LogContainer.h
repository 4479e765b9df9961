#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace Vesk::Orvel {

// The critical and fatal records of this run, for the log bar ("logContainer").
class LogContainer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)

public:
    static constexpr int kMaxRecords = 1000;

    explicit LogContainer(QObject* parent = nullptr);

    // The one container the log handler fills; built during static initialisation.
    static LogContainer* global();

    // Any thread. Only critical and fatal messages are kept.
    void append(QtMsgType type, const QMessageLogContext& context, const QString& message);

    bool changed() const;
    int size() const;

    // A copy of the records as [{"type","context","message","dt"}]; clears `changed`.
    Q_INVOKABLE QJsonArray errors();
    // Both write the records as JSON to "LogErrors(<date-time>).json" in the download folder
    // and return the file's path ("" when it could not be written). No mail transport exists.
    Q_INVOKABLE QString save();
    Q_INVOKABLE QString sendMail();

    void clear();

signals:
    void changedChanged();

private:
    void setChanged(bool value);

    QJsonArray m_records;
    bool m_changed = false;
    bool m_capLogged = false;
};

} // namespace Vesk::Orvel
