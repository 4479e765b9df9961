/*
 * Hooks Qt's message handler and copies each message into every live capture. Captures form a
 * chain through m_outer with the innermost in g_active, so they must be destroyed in reverse order
 * of creation. One global lock guards the chain and the handler swap, while each capture's own
 * mutex guards its list.
 */
#include "support/MessageCapture.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <cstdio>

namespace BelvoTest {

namespace {
// Recursive: the echoing handler may itself log.
QRecursiveMutex g_activeMutex;
MessageCapture* g_active = nullptr;
}

const char* msgTypeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

MessageCapture::MessageCapture(bool echo)
    : m_echo(echo)
{
    // Held over both changes, so that a message from another thread never meets a half-linked
    // chain.
    QMutexLocker lock(&g_activeMutex);
    m_outer = g_active;
    g_active = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    QMutexLocker lock(&g_activeMutex);
    qInstallMessageHandler(m_previous);
    g_active = m_outer;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QMutexLocker lock(&g_activeMutex);
    MessageCapture* self = g_active;
    if (!self)
        return;
    // Nested captures all record the message; only the outermost one's previous handler prints it.
    MessageCapture* outermost = self;
    for (MessageCapture* c = self; c; c = c->m_outer) {
        // Readers such as messages() take only this mutex, not the global one.
        QMutexLocker own(&c->m_mutex);
        c->m_messages.append({type, text});
        outermost = c;
    }
    // The innermost capture's echo flag alone decides about printing. A nested capture's
    // m_previous is this handler itself, and calling it would recurse without end, hence the
    // outermost one.
    if (self->m_echo) {
        if (outermost->m_previous)
            outermost->m_previous(type, context, text);
        else
            std::fprintf(stderr, "[%s] %s\n", msgTypeName(type), qPrintable(text));
    }
}

QList<CapturedMessage> MessageCapture::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QStringList MessageCapture::texts() const
{
    QStringList out;
    // Walks a copy taken under the lock, so messages logged meanwhile are not seen.
    for (const CapturedMessage& m : messages())
        out << m.text;
    return out;
}

QStringList MessageCapture::texts(QtMsgType type) const
{
    QStringList out;
    for (const CapturedMessage& m : messages())
        if (m.type == type)
            out << m.text;
    return out;
}

// Counts exact matches of level and whole text, unlike contains().
int MessageCapture::count(QtMsgType type, const QString& text) const
{
    int n = 0;
    for (const CapturedMessage& m : messages())
        if (m.type == type && m.text == text)
            ++n;
    return n;
}

bool MessageCapture::contains(const QString& needle) const
{
    for (const CapturedMessage& m : messages())
        if (m.text.contains(needle))
            return true;
    return false;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

} // namespace BelvoTest
