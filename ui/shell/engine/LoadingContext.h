#pragma once

#include "entities/core/session/LoadVocabulary.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QEventLoop;
class QStringList;

namespace Vesk::Orvel::Logic {
class LNavoUISession;
}

namespace Vesk::Orvel::System {
class IEngineHost;
}

namespace Vesk::Orvel::Engine {

class ModalBar;
class RootUIControl;

// The bar of a load's outcome, also the one of the load controller's own messages.
inline constexpr char kMessageBar[] = "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar";

// What one project load shows: its loading bar (progress and the project-user pad) and the
// message bar of its outcome, with the UI session's event loop that waits for the message to be
// confirmed. The load controller makes one per load id; GUI thread only.
//
//     no bars --Show--> loading bar open
//     loading bar open --Hide/QuickHide, no text--> loading bar closing --closed--> no bars
//     loading bar open --Hide/QuickHide with text--> loading bar closing, message bar open
//     message bar open --OK or any other close--> the loop ends with 1 --closed--> no bars
//
// A Hide without a loading bar opens the message bar even with an empty text, so the user still
// sees that the load is over.
class LoadingContext : public QObject
{
    Q_OBJECT
public:
    // A child of the engine host. The UI session ("logic") and the root UI are looked up at each
    // use: the host makes its session after its load controller, and the root UI comes and goes
    // with the main document.
    explicit LoadingContext(System::IEngineHost* host);
    ~LoadingContext() override;

    void showProgressbar(Logic::LoadAction::Enum action, const QString& text, QEventLoop* loop);
    void checkPassword(const QStringList& users);
    void passwordError();
    void setCanInterrupt(bool on);
    // The message bar no longer ends the loop, whatever the user does with it.
    void detachMsgDialog();

    ModalBar* messageBar() const { return m_message; }
    ModalBar* loadingBar() const { return m_loading; }
    bool isIdle() const { return !m_message && !m_loading; }
    // Takes the message bar away at once (no fade), without ending the loop; the loop is
    // forgotten, since the UI session ends its own wait in that case.
    void dropMessage();

private slots:
    void messageClosed();
    void loadCtrlClosed();
    void closeMsgDialog(int code = 1);
    void closeMsgDialog2(int code = 1);
    void passwordSelected(int index, const QString& password);
    void cancelPassword();
    void cancelLoading();

private:
    void openLoadingBar();
    void openMessageBar(const QString& text, QEventLoop* loop);
    void hideLoadingBar(bool atOnce);
    Logic::LNavoUISession* session() const;

    System::IEngineHost* m_host;
    QPointer<QEventLoop> m_loop;
    QPointer<ModalBar> m_message;
    QPointer<ModalBar> m_loading;
};

} // namespace Vesk::Orvel::Engine
