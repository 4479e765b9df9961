#pragma once

#include "entities/core/session/ILoadController.h"

class QQmlEngine;

namespace Vesk::Orvel::Engine {

// How the engine host shows a project load to the user, until the loading bars exist: each step
// goes to the log, a message the session waits on is answered at once with 1 (as if confirmed),
// and the kind of the shown source is published for QML. No load ever waits on a person here.
class LoadController : public Logic::ILoadController
{
public:
    // host: the engine whose root context gets "isDemoSrc", "isMQTTSrc" and "isSopraSrc".
    explicit LoadController(QQmlEngine* host);
    ~LoadController();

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

private:
    QQmlEngine* m_host;
};

} // namespace Vesk::Orvel::Engine
