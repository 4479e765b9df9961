#pragma once

#include "app/settings/CoreEnums.h"
#include "entities/core/session/LoadVocabulary.h"

class QEventLoop;
class QUuid;
class QStringList;

namespace Vesk::Orvel::Logic {

// How the UI session shows a load: progress bars and message dialogs per loading context,
// the project-user password pad, and the kind of the shown source. The shell implements it;
// the session never owns it, so it is not deleted through this interface.
class ILoadController
{
public:
    // Show opens the context's progress bar; Hide and QuickHide close it (QuickHide hides it at
    // once). With a message code 1..7 they also open its dialog, which, when a loop is given, ends
    // that loop with the dialog's result. Code 0 opens no dialog while the progress bar exists;
    // without one it opens an empty dialog, so the end of the load is still seen.
    virtual void showProgressbar(const QUuid& id, LoadAction::Enum action, LoadingMessage message,
                                 QEventLoop* loop) = 0;
    virtual void requestAuthorization(const QUuid& id, const QStringList& logins) = 0;
    virtual void closeAuthorization(const QUuid& id) = 0;
    virtual void passwordError(const QUuid& id) = 0;
    virtual void loadingFinished(bool ok) = 0;
    virtual void closeMessageDlg(const QUuid& id) = 0;
    virtual void setCanInterrupt(const QUuid& id, bool on) = 0;
    virtual void setProjectSource(ProjectSrc::Enum source) = 0;
    virtual void clearEmptyContexts() = 0;
    virtual void sopraErrorPassword() = 0;

protected:
    ~ILoadController() = default;
};

} // namespace Vesk::Orvel::Logic
