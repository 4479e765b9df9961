#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace BelvoTest {

struct CapturedMessage
{
    QtMsgType type;
    QString text;
};

// Records every Qt message (level and exact text) while it lives, on any thread, and
// restores the previous handler afterwards. Messages are still printed so failures stay readable.
class MessageCapture
{
public:
    explicit MessageCapture(bool echo = true);
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QList<CapturedMessage> messages() const;
    QStringList texts() const;
    QStringList texts(QtMsgType type) const;
    int count(QtMsgType type, const QString& text) const;
    bool contains(const QString& needle) const;   // a substring of any message
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    mutable QMutex m_mutex;
    QList<CapturedMessage> m_messages;
    bool m_echo;
    QtMessageHandler m_previous = nullptr;
    MessageCapture* m_outer = nullptr;
};

const char* msgTypeName(QtMsgType type);

} // namespace BelvoTest
