#include "ui/shell/engine/LoadController.h"

#include <QEventLoop>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QUuid>

namespace Vesk::Orvel::Engine {

LoadController::LoadController(QQmlEngine* host)
    : m_host(host)
{
}

LoadController::~LoadController() = default;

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
    return "";
}

void LoadController::showProgressbar(const QUuid& id, Logic::LoadAction::Enum action, Logic::LoadingMessage message,
                                     QEventLoop* loop)
{
    const char* key = messageKey(message);
    qInfo("load %s: %s%s%s", qUtf8Printable(id.toString()),
          action == Logic::LoadAction::Show ? "shown" : action == Logic::LoadAction::Hide ? "hidden" : "hidden at once",
          *key ? ", message " : "", key);
    if (!loop)
        return;
    // The session starts waiting after this call returns; an exit before its exec() would be
    // lost, so the answer comes from the loop itself once it runs.
    QPointer<QEventLoop> waiting(loop);
    QTimer::singleShot(0, loop, [waiting] {
        if (waiting)
            waiting->exit(1);
    });
}

void LoadController::requestAuthorization(const QUuid& id, const QStringList& logins)
{
    qWarning("load %s asks %d project users for a password, and no pad can ask them yet",
             qUtf8Printable(id.toString()), logins.size());
}

void LoadController::closeAuthorization(const QUuid&) {}

void LoadController::passwordError(const QUuid&) {}

void LoadController::loadingFinished(bool ok)
{
    qInfo("project load %s", ok ? "finished" : "failed");
}

void LoadController::closeMessageDlg(const QUuid&) {}

void LoadController::setCanInterrupt(const QUuid&, bool) {}

void LoadController::setProjectSource(ProjectSrc::Enum source)
{
    QQmlContext* root = m_host->rootContext();
    root->setContextProperty(QStringLiteral("isDemoSrc"), source == ProjectSrc::Demo);
    root->setContextProperty(QStringLiteral("isMQTTSrc"), source == ProjectSrc::MQTT);
    root->setContextProperty(QStringLiteral("isSopraSrc"), source == ProjectSrc::Sopra);
}

void LoadController::clearEmptyContexts() {}

void LoadController::sopraErrorPassword()
{
    qWarning("the server refused the password");
}

} // namespace Vesk::Orvel::Engine
