/*
 * Drives the loading bar and the message bar of one load and turns their signals into answers.
 * showProgressbar opens or closes the bars; the bars report back through string-based connections
 * to the private slots. Closing the message ends the waiting event loop, while password and cancel
 * signals go to the UI session. The bar pointers are the state: they are cleared when a bar
 * reports closed, and only then does the context become idle.
 */
#include "ui/shell/engine/LoadingContext.h"

#include "app/ErrorBoundary.h"
#include "app/IEngineHost.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QEventLoop>
#include <QStringList>
#include <QVariant>

namespace Vesk::Orvel::Engine {

namespace {

const char kLoadingBar[] = "Classic/Common/Bars/ModalBars/Centered/LoadingModalBar";

// A bar whose QML lacks a signal the context listens to cannot report that step of the load;
// the load goes on, so this is said rather than ignored.
void connectOrSay(QObject* bar, const char* signal, QObject* receiver, const char* slot)
{
    // SIGNAL() puts one marker character before the signature, so signal + 1 logs "closed()"
    // without it.
    if (!QObject::connect(bar, signal, receiver, slot))
        qCWarning(lcShell, "a loading bar cannot report %s", signal + 1);
}

} // namespace

LoadingContext::LoadingContext(System::IEngineHost* host)
    : QObject(host->object())
    , m_host(host)
{
}

LoadingContext::~LoadingContext()
{
    // Bars the context still holds belong to it: nobody else would ever delete them.
    if (m_message)
        m_message->disconnect(this);
    // Disconnected first, so that nothing a bar emits while it is deleted reaches a context that
    // is half destroyed.
    if (m_loading)
        m_loading->disconnect(this);
    delete m_message.data();
    delete m_loading.data();
}

void LoadingContext::showProgressbar(Logic::LoadAction::Enum action, const QString& text, QEventLoop* loop)
{
    if (action == Logic::LoadAction::Show) {
        openLoadingBar();
        return;
    }
    const bool atOnce = action == Logic::LoadAction::QuickHide;
    // With a loading bar open, a hide with empty text only closes that bar, while a hide with a
    // text opens the message and then closes it. Without a loading bar the message opens in either
    // case.
    if (!m_loading || !text.isEmpty()) {
        openMessageBar(text, loop);
        if (m_loading)
            hideLoadingBar(atOnce);
        return;
    }
    hideLoadingBar(atOnce);
}

void LoadingContext::openLoadingBar()
{
    // A repeated Show reuses the bar that is still held, so its signals are connected only once.
    if (!m_loading) {
        RootUIControl* root = getRootUI();
        ModalBar* bar = root ? root->createBar(QLatin1String(kLoadingBar)) : nullptr;
        if (!bar) {
            qCWarning(lcShell, "the loading bar cannot be shown");
            return;
        }
        m_loading = bar;
        connectOrSay(bar, SIGNAL(closed()), this, SLOT(loadCtrlClosed()));
        connectOrSay(bar, SIGNAL(passwordSelected(int, QString)), this, SLOT(passwordSelected(int, QString)));
        connectOrSay(bar, SIGNAL(cancelPassword()), this, SLOT(cancelPassword()));
        connectOrSay(bar, SIGNAL(cancelLoading()), this, SLOT(cancelLoading()));
    }
    m_loading->open();
}

void LoadingContext::openMessageBar(const QString& text, QEventLoop* loop)
{
    // One outcome at a time: a message still shown gives way to the newer one.
    if (m_message)
        dropMessage();
    RootUIControl* root = getRootUI();
    ModalBar* bar = root ? root->createBar(QLatin1String(kMessageBar), {{QStringLiteral("message"), text}}) : nullptr;
    if (!bar) {
        qCWarning(lcShell, "the message of a load cannot be shown");
        return;
    }
    m_message = bar;
    connectOrSay(bar, SIGNAL(closed()), this, SLOT(messageClosed()));
    connectOrSay(bar, SIGNAL(beforeClose()), this, SLOT(closeMsgDialog()));
    connectOrSay(bar, SIGNAL(done(QVariant)), this, SLOT(closeMsgDialog2()));
    bar->open();
    m_loop = loop;
}

void LoadingContext::hideLoadingBar(bool atOnce)
{
    if (!m_loading)
        return;
    // Hiding it first takes the bar off the screen at once. close() is still needed, since the
    // closed signal is what releases the bar in loadCtrlClosed.
    if (atOnce)
        m_loading->setVisible(false);
    m_loading->close();
}

void LoadingContext::dropMessage()
{
    if (!m_message)
        return;
    // Must come before close(): a beforeClose would otherwise run closeMsgDialog and end the loop.
    detachMsgDialog();
    m_loop = nullptr;
    m_message->setVisible(false);
    m_message->close();
}

void LoadingContext::checkPassword(const QStringList& users)
{
    if (m_loading)
        QMetaObject::invokeMethod(m_loading, "showAuth", Q_ARG(QVariant, QVariant(users)));
}

void LoadingContext::passwordError()
{
    if (m_loading)
        m_loading->setProperty("wrongPass", true);
}

void LoadingContext::setCanInterrupt(bool on)
{
    if (m_loading)
        m_loading->setProperty("canInterrupt", on);
}

void LoadingContext::detachMsgDialog()
{
    if (!m_message)
        return;
    // Only the two connections that end the loop are cut. closed() stays connected, so
    // messageClosed still clears the pointer.
    disconnect(m_message, SIGNAL(beforeClose()), this, SLOT(closeMsgDialog()));
    disconnect(m_message, SIGNAL(done(QVariant)), this, SLOT(closeMsgDialog2()));
}

Logic::LNavoUISession* LoadingContext::session() const
{
    // When the host has no session under "logic", the result is null and the bar's answer is
    // dropped with a warning.
    auto* found = qobject_cast<Logic::LNavoUISession*>(m_host->contextObject(QStringLiteral("logic")));
    if (!found)
        qCWarning(lcShell, "a loading bar answered, and no UI session takes the answer");
    return found;
}

void LoadingContext::messageClosed()
{
    if (m_message)
        disconnect(m_message, SIGNAL(closed()), this, SLOT(messageClosed()));
    m_message = nullptr;
}

void LoadingContext::loadCtrlClosed()
{
    if (!m_loading)
        return;
    m_loading->disconnect(this);
    // This slot runs inside the bar's own signal, so deleting the bar directly would destroy the
    // sender while it is still emitting.
    m_loading->deleteLater();
    m_loading = nullptr;
}

// Neither signal connected here carries a code, so the default applies and the loop returns 1.
void LoadingContext::closeMsgDialog(int code)
{
    detachMsgDialog();
    if (QEventLoop* loop = m_loop.data()) {
        // Forgotten before the exit, so one message ends its loop at most once.
        m_loop = nullptr;
        loop->exit(code);
    }
}

void LoadingContext::closeMsgDialog2(int code)
{
    // The confirm path: the loop is ended and beforeClose detached first, so the close() below
    // does not come back through closeMsgDialog.
    closeMsgDialog(code);
    if (m_message)
        m_message->close();
}

void LoadingContext::passwordSelected(int index, const QString& password)
{
    runGuarded(QStringLiteral("the loading bar's passwordSelected"), [&] {
        if (Logic::LNavoUISession* s = session())
            s->checkPassword(index, password);
    });
}

void LoadingContext::cancelPassword()
{
    runGuarded(QStringLiteral("the loading bar's cancelPassword"), [&] {
        if (Logic::LNavoUISession* s = session())
            s->cancelPassword();
    });
}

void LoadingContext::cancelLoading()
{
    runGuarded(QStringLiteral("the loading bar's cancelLoading"), [&] {
        if (Logic::LNavoUISession* s = session())
            s->cancelLoading();
    });
}

} // namespace Vesk::Orvel::Engine
