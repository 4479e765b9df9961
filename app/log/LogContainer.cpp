/*
 * Keeps the critical and fatal messages of the run in memory as JSON records, hands out copies and
 * writes them to a file on request. The message handler in OrvelLog.cpp feeds append() on
 * whichever thread logged the message. Records and flags are guarded by the shared log mutex, but
 * `changed` is set and signalled only on the container's own thread, so a new record can be
 * visible before the flag turns true.
 */
#include "app/log/LogContainer.h"

#include "app/log/AppLog.h"
#include "app/log/OrvelLog.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QRecursiveMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace Vesk::Orvel {

LogContainer::LogContainer(QObject* parent)
    : QObject(parent)
{
}

LogContainer* LogContainer::global()
{
    // Never deleted, so messages logged while other statics are being destroyed still find a
    // container.
    static LogContainer* container = new LogContainer;
    return container;
}

namespace {
// Created during static initialisation, before any thread can log.
const LogContainer* const g_container = LogContainer::global();
} // namespace

void LogContainer::append(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    QString where = QString::fromUtf8(context.category ? context.category : "default");
    if (context.file)
        where += QStringLiteral(" %1:%2").arg(QString::fromUtf8(context.file)).arg(context.line);
    QJsonObject record{
        {QStringLiteral("type"), type == QtFatalMsg ? QStringLiteral("fatal") : QStringLiteral("critical")},
        {QStringLiteral("context"), where},
        {QStringLiteral("message"), message},
        {QStringLiteral("dt"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};

    bool dropped = false;
    {
        QMutexLocker lock(&logMutex());
        // With 1000 records held, the oldest goes before the new one is added, so the size stays
        // at 1000. m_capLogged limits the warning to the first drop until clear() resets it.
        if (m_records.size() >= kMaxRecords) {
            m_records.removeFirst();
            dropped = !m_capLogged;
            m_capLogged = true;
        }
        m_records.append(record);
    }
    if (dropped)
        qCWarning(lcApp, "log container holds %d records; the oldest are dropped", kMaxRecords);
    setChanged(true);
}

bool LogContainer::changed() const
{
    QMutexLocker lock(&logMutex());
    return m_changed;
}

int LogContainer::size() const
{
    QMutexLocker lock(&logMutex());
    return m_records.size();
}

QJsonArray LogContainer::errors()
{
    QJsonArray copy;
    {
        QMutexLocker lock(&logMutex());
        copy = m_records;
    }
    setChanged(false);
    return copy;
}

QString LogContainer::save()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    // Colons are not allowed in Windows file names: 10:20:30 becomes 10_20_30.
    stamp.replace(QLatin1Char(':'), QLatin1Char('_'));
    const QString path = QDir(dir).filePath(QStringLiteral("LogErrors(%1).json").arg(stamp));
    QDir().mkpath(dir);
    QSaveFile file(path);
    const QByteArray bytes = QJsonDocument(errors()).toJson();
    // QSaveFile puts the file in place only on commit(), so a failed write leaves no partial file
    // under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcApp) << "log records cannot be written to" << path;
        return QString();
    }
    return path;
}

QString LogContainer::sendMail()
{
    return save();
}

void LogContainer::clear()
{
    {
        QMutexLocker lock(&logMutex());
        m_records = QJsonArray();
        m_capLogged = false;
    }
    setChanged(false);
}

void LogContainer::setChanged(bool value)
{
    if (QThread::currentThread() != thread()) {
        // QML binds to `changed`: its signal is raised on the container's own thread.
        QMetaObject::invokeMethod(this, [this, value] { setChanged(value); }, Qt::QueuedConnection);
        return;
    }
    bool emitIt = false;
    {
        QMutexLocker lock(&logMutex());
        // Compared under the lock, so a second error in a row raises no second signal.
        emitIt = m_changed != value;
        m_changed = value;
    }
    if (emitIt)
        emit changedChanged();
}

} // namespace Vesk::Orvel
