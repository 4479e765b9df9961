#pragma once

#include "entities/core/session/ILoadController.h"

#include <QMap>
#include <QPointer>
#include <QUuid>

namespace Vesk::Orvel::System {
class IEngineHost;
}

namespace Vesk::Orvel::Engine {

class LoadingContext;
class ModalBar;

// How the engine host shows project loads to the user: one loading context per load id, holding
// that load's loading bar and outcome message; the texts come from the current language pack.
// It also publishes the kind of the shown source for QML and saves the chosen source once a load
// has succeeded. GUI thread only.
class LoadController : public Logic::ILoadController
{
public:
    // host: the engine host, parent of the contexts, whose "logic" answers the loading bars,
    // whose "Global" saves the sources and whose root context gets "isDemoSrc", "isMQTTSrc" and
    // "isSopraSrc". The host may still be under construction; it is only used later.
    explicit LoadController(System::IEngineHost* host);
    ~LoadController();
    LoadController(const LoadController&) = delete;
    LoadController& operator=(const LoadController&) = delete;

    // The language key of a message code; empty for 0 and for a code that names none.
    static const char* messageKey(Logic::LoadingMessage message);

    void showProgressbar(const QUuid& id, Logic::LoadAction::Enum action, Logic::LoadingMessage message,
                         QEventLoop* loop) override;
    void requestAuthorization(const QUuid& id, const QStringList& logins) override;
    void closeAuthorization(const QUuid& id) override;
    void passwordError(const QUuid& id) override;
    void loadingFinished(bool ok) override;
    void closeMessageDlg(const QUuid& id) override;
    void setCanInterrupt(const QUuid& id, bool on) override;
    void setProjectSource(ProjectSrc::Enum source) override;
    void clearEmptyContexts() override;
    void sopraErrorPassword() override;

    // The context of a load id; null when there is none.
    LoadingContext* context(const QUuid& id) const;

private:
    System::IEngineHost* m_host;
    QMap<QUuid, LoadingContext*> m_contexts;
    // The refused server password's message when the servers page is not offered.
    QPointer<ModalBar> m_passwordMessage;
};

} // namespace Vesk::Orvel::Engine
