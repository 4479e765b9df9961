/*
 * Routes each call about a project load to the loading context of its id. Only showProgressbar
 * creates a context; the other calls for an unknown id do nothing, and clearEmptyContexts frees
 * those whose bars are gone. Message codes become language keys and then text before a context
 * sees them. A refused server password is handled outside the contexts, by a message bar of the
 * controller's own or by the preferences.
 */
#include "ui/shell/engine/LoadController.h"

#include "app/IEngineHost.h"
#include "app/settings/CoreOptions.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/engine/LoadingContext.h"
#include "ui/shell/engine/ObjectTree.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QEventLoop>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

namespace Vesk::Orvel::Engine {

namespace {

QString langText(const char* key)
{
    // No key gives an empty text, which LoadingContext reads as "no outcome to tell" while a
    // loading bar is open.
    if (!*key)
        return QString();
    const MessageController* messages = MessageController::m_current;
    // Without a message controller the key itself is shown, so the user still gets some text.
    return messages ? messages->langString(key) : QString::fromLatin1(key);
}

} // namespace

LoadController::LoadController(System::IEngineHost* host)
    : m_host(host)
{
}

LoadController::~LoadController()
{
    delete m_passwordMessage.data();
    // Deleting a child QObject also takes it off its parent's list, so the host does not delete
    // these contexts again.
    qDeleteAll(m_contexts);
}

const char* LoadController::messageKey(Logic::LoadingMessage message)
{
    switch (message) {
    case Logic::CloudCodeError:
        return "applicationErrorCloudCode";
    case Logic::LoadingCancelled:
        return "applicationMessageLoadingCancelled";
    case Logic::ProjectLoaded:
        return "applicationMessageProjectLoaded";
    case Logic::ProjectFileVersion:
        return "applicationErrorProjectFileVersion";
    case Logic::ClientAccessDenied:
        return "applicationErrorClientAccessDenied";
    case Logic::ServerPassword:
        return "applicationErrorServerPassword";
    case Logic::ProjectFailed:
        return "applicationErrorProjectFailed";
    case Logic::NoMessage:
        break;
    }
    // Reached for NoMessage and for a value outside the enum. It is an empty string and not null
    // because langText reads its first character.
    return "";
}

LoadingContext* LoadController::context(const QUuid& id) const
{
    return m_contexts.value(id, nullptr);
}

void LoadController::showProgressbar(const QUuid& id, Logic::LoadAction::Enum action, Logic::LoadingMessage message,
                                     QEventLoop* loop)
{
    LoadingContext* ctx = context(id);
    // A hide for an unknown id also gets a context, since its outcome message needs one to live
    // in.
    if (!ctx) {
        ctx = new LoadingContext(m_host);
        m_contexts.insert(id, ctx);
    }
    ctx->showProgressbar(action, langText(messageKey(message)), loop);
}

void LoadController::requestAuthorization(const QUuid& id, const QStringList& logins)
{
    if (LoadingContext* ctx = context(id))
        ctx->checkPassword(logins);
}

void LoadController::closeAuthorization(const QUuid& id)
{
    LoadingContext* ctx = context(id);
    if (ctx && ctx->loadingBar())
        QMetaObject::invokeMethod(ctx->loadingBar(), "hideAuth");
}

void LoadController::passwordError(const QUuid& id)
{
    if (LoadingContext* ctx = context(id))
        ctx->passwordError();
}

void LoadController::loadingFinished(bool ok)
{
    // The one line an operator (and the start-up test) reads to know how a load ended.
    qCInfo(lcShell, "project load %s", ok ? "finished" : "failed");
    // A failed load leaves the saved settings as they were.
    if (!ok)
        return;
    if (auto* global = qobject_cast<QmlGlobal*>(m_host->contextObject(QStringLiteral("Global"))))
        global->saveSettings();
    else
        qCWarning(lcShell, "a project was loaded, and no project-source settings keep its source");
}

void LoadController::closeMessageDlg(const QUuid& id)
{
    if (LoadingContext* ctx = context(id))
        ctx->dropMessage();
}

void LoadController::setCanInterrupt(const QUuid& id, bool on)
{
    if (LoadingContext* ctx = context(id))
        ctx->setCanInterrupt(on);
}

void LoadController::setProjectSource(ProjectSrc::Enum source)
{
    // All three flags are written on each change, so going from Demo to MQTT also turns isDemoSrc
    // off; a source that is none of the three leaves them all false.
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), source == ProjectSrc::Demo);
    m_host->setContextProperty(QStringLiteral("isMQTTSrc"), source == ProjectSrc::MQTT);
    m_host->setContextProperty(QStringLiteral("isSopraSrc"), source == ProjectSrc::Sopra);
}

void LoadController::clearEmptyContexts()
{
    for (auto it = m_contexts.begin(); it != m_contexts.end();) {
        // A context whose loading bar is still closing is not idle yet; it stays until a later
        // call finds both its bars gone.
        if (it.value()->isIdle()) {
            delete it.value();
            // erase() returns the entry after the removed one, so the iterator moves on only in
            // the other branch.
            it = m_contexts.erase(it);
        } else {
            ++it;
        }
    }
}

void LoadController::sopraErrorPassword()
{
    RootUIControl* root = getRootUI();
    if (!root) {
        qCWarning(lcShell, "the server refused the password, and there is no window to say so");
        return;
    }
    // The servers page, which would ask for the password again, is only offered in the older
    // interface; otherwise the user is told, and the password is changed where the source is chosen.
    const System::CoreOptions* options = GetCoreOptions();
    // Missing options count as the newer interface, so the user gets the plain message.
    if (!options || options->interfaceV5()) {
        // A second refusal replaces the message of the first, so they do not pile up. The pointer
        // is a QPointer and is null if that bar has been deleted meanwhile.
        if (m_passwordMessage) {
            m_passwordMessage->setVisible(false);
            m_passwordMessage->close();
        }
        m_passwordMessage = root->createBar(QLatin1String(kMessageBar),
                                            {{QStringLiteral("message"), langText(messageKey(Logic::ServerPassword))}});
        if (m_passwordMessage)
            m_passwordMessage->open();
        return;
    }
    ModalBar* preferences = root->createPreferencesBar(QStringLiteral("ProjectTab"));
    if (!preferences) {
        qCWarning(lcShell, "the server refused the password, and the preferences cannot ask for another");
        return;
    }
    preferences->open();
    // The page is found by its object name, through QObject children and visual child items alike,
    // and the search ends at the first match.
    for (QObject* object : objectTree(preferences)) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item && item->objectName() == QLatin1String("SopraServerPage")) {
            QMetaObject::invokeMethod(item, "passError");
            return;
        }
    }
    qCWarning(lcShell, "the preferences have no server page to ask for the password again");
}

} // namespace Vesk::Orvel::Engine
