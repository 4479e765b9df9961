#pragma once

#include "app/settings/CoreEnums.h"
#include "entities/core/session/LoadVocabulary.h"
#include "entities/core/session/NavoUISession.h"
#include "entities/core/project/Project.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "sync/loader/IInitializable.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include <QByteArray>
#include <QEventLoop>
#include <QJsonObject>
#include <QMap>
#include <QMetaObject>
#include <QPair>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class Scan;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Auth {
class SenderUserData;
} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel::Logic {

namespace Entities {
class OVLEntities;
} // namespace Entities

class AuthData;
class IAlertController;
class ILoadController;

// The one QML-facing session of the client: it turns the current project source into a
// running project (start parameters, the wait for the archive, the parse, the project-user pad,
// the registry build, the project root), follows the shown project (hash reloads, deep links and
// the way back, permission changes) and pauses, resumes and stops it.
//
// A load is one Load object, made by dispatch() and dropped when its outcome has been shown; it
// waits in nested event loops on the GUI thread, so calls arrive while it waits. The start wait
// and the message waits run the session's start loop, the parse, the pad and the build its inner
// loop. The start wait's codes: 0 loaded, -1 cancelled, -2 paused (the load restarts on resume)
// or stopped, 1 archive unreadable, 2 no project user authorised, 3 server refused the password,
// 4 and above other failures.
//
// Where a load waits (enterWait() and leaveWait() are the only writers; a move not drawn here is
// logged and refused):
//
//     None --> Message                 a cloud code that names no stage, before any start
//     None --> Start --> None --> Message --> None      the outcome's dialog, if it has one
//              |   ^
//              v   |  an archive the start wait takes, one after the other:
//            Parse, Pad, Build
//
// A reload that an archive of the shown project's own connection brings while no load runs is a
// Load of its own with no start wait: None --> Parse, Pad, Build, each back to None.
//
// What may arrive during a wait, and what it does:
// - start and restart (a source change, a hash change, a deep link, the way back): refused with
//   "invalid project dicpatching" while a dispatched load runs; the running load goes on.
// - cancelLoading: breaks the load with -1; with no load it says "cancel while idling".
// - pause(true): closes the message dialog and breaks the load with -2, which restarts on the
//   resume; during the build it marks the load to pause the project once it is shown.
// - pause(false): takes back the build's pause; otherwise resumes the session and restarts a
//   load a pause broke, once.
// - stop: breaks the load with -2 and marks the session stopped: the load unwinds showing
//   nothing, nothing restarts and no jump goes on.
// - a break (of cancel, pause or stop) never cuts the build, which always finishes. Any other
//   wait it ends: it cancels the protocol session, whose reports until the next start are
//   dropped, then ends the innermost wait with its code: the parse or the pad, else the start
//   wait (kept as its outcome when the start has not begun waiting), else the message's dialog.
// - an archive or a failure report of the protocol session: taken by the start wait only; a
//   failure is the start's outcome, an archive runs the parse, the pad and the build inside it.
//   During any other wait of a load it is ignored with a warning. With no load it belongs to the
//   shown project's connection: a failure drops the shown project, an archive reloads it.
// - checkPassword and cancelPassword: only the pad takes them.
// - the application quitting ends every running loop at once: a start wait ended so (it has no
//   outcome) ends as a stop's break does; the parse, the pad and the build end as failed.
//
// A shown project leaves (an unload or another source, a hash reload, a deep link or the way
// back, a failure or a new archive of its connection, a stop) in one order: the consumers are
// told (projectChanged with a null project) while the project, its registry and its root records
// still exist, and only then is it released. They are told on the session's thread, the GUI
// thread, each directly: a consumer on another thread hears it queued, after the release, and
// must not reach into the outgoing project. What a consumer asks for while it is told waits for
// the release: a start or a restart takes the place of the load that was to follow (a stop drops
// it), a stop runs once the release is done, an archive answer is ignored.
class LNavoUISession : public NavoUISession<Synchronizer::LNavoSession>,
                       public Synchronizer::IInitializable,
                       public IZirConfiguratorAccess
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Logic::ProjectStatus::Enum projectStatus READ projectStatus WRITE setProjectStatus NOTIFY projectStatusChanged)
    Q_PROPERTY(bool canReturn READ canReturn NOTIFY canReturnChanged)
    Q_PROPERTY(QJsonObject projectInfo READ projectInfo NOTIFY projectInfoChanged)
    Q_PROPERTY(Vesk::Orvel::Logic::ZirConfigurator* zirCfg READ zirCfg FINAL CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Logic::AuthData* authData READ authData FINAL CONSTANT)

public:
    using ProjectPtr = QSharedPointer<Entities::Project>;

    LNavoUISession(QObject* parent, ILoadController* loadController, IAlertController* events,
                   IAlertController* alarms);
    ~LNavoUISession() override;

    // QML names: "LNavoUISession" and "ProjectStatus", both uncreatable.
    static void registerTypes();

    void start(QmlGlobal* global) override;
    void pause(bool paused) override;
    void stop() override;

    // A cloud code from a deep link of the desktop becomes the current source.
    void loadCloudExternal(const QString& code);

    // 1 loaded, 0 nothing to load, -1 failed.
    int startInternal(const QJsonObject& json, bool updateSources);
    int restartInternal(const QJsonObject& json, bool updateSources);

    // Runs on the registry job's loader thread.
    void init(QThread* owner) override;

    ProjectStatus::Enum projectStatus() const { return m_projectStatus; }
    void setProjectStatus(ProjectStatus::Enum status);
    bool canReturn() const { return !m_history.empty(); }
    QJsonObject projectInfo() const { return m_projectInfo; }
    ZirConfigurator* zirCfg() const { return m_zirCfg; }
    AuthData* authData() const { return m_authData; }

    Q_INVOKABLE int getUserId() const { return m_userId; }
    Q_INVOKABLE int getProjectId() const { return m_projectId; }

    const ProjectPtr& project() const { return m_project; }
    const QSharedPointer<Entities::OVLEntities>& entities() const { return m_entities; }
    const QString& userLogin() const { return m_userLogin; }
    // The shown project's root records and their index; null without a project.
    const Zir::Root* root() const { return m_root.data(); }
    const Zir::Linker* linker() const { return m_linker.data(); }
    bool isDispatching() const { return m_load && m_load->isDispatched(); }
    bool isBreakPending() const { return m_breakPending; }
    // The storage base addresses of the three cloud stages (settings, empty unless configured).
    static QString cloudStorage(int stage);

    QVector<ZirBinding::ManagerEntry> zirManagers() const override;
    const Rozodu::Scan* zirScan() const override;

Q_SIGNALS:
    void gotoProject(const QUrl& url, int startLocation, int returnLocation);
    void gotoPrevious();
    void projectStatusChanged(Vesk::Orvel::Logic::ProjectStatus::Enum status);
    void canReturnChanged();
    void projectInfoChanged();
    void projectChanged(const QSharedPointer<Vesk::Orvel::Logic::Entities::Project>& project, int startLocationId = -1);
    void projectConstraintsChanged(bool granted);

public Q_SLOTS:
    void cancelLoading();
    void checkPassword(int idx, const QString& pwd);
    void cancelPassword();

private Q_SLOTS:
    void cvpLoaded(const QByteArray& data, bool ok);
    void onClientNameChanged();
    void updateUserID(bool signedIn);
    void updateSessionSender(bool = false);
    void onProjectSettingsChanged();
    void updateProjectConstraints(bool granted);

protected:
    void onReady(bool) override {}

private:
    // Where a load waits; a break ends the innermost one.
    enum class Wait { None, Start, Message, Parse, Pad, Build };

    // One load: its loading context, where it waits, how its start and its inner waits ended.
    class Load
    {
    public:
        // dispatched: started by dispatch(); else the reload of the shown project's connection.
        // The loops are the session's: the load controller keeps the one a dialog ends.
        Load(const QUuid& id, bool dispatched, QEventLoop& startLoop, QEventLoop& innerLoop);

        const QUuid& id() const { return m_id; }
        bool isDispatched() const { return m_dispatched; }
        Wait wait() const { return m_wait; }
        // The only writers of the wait point; a move the diagram does not draw is logged and
        // refused (false).
        bool enterWait(Wait point);
        void leaveWait();

        // The start wait: begun by beginStart(), ended by endStart() once, with its outcome.
        void beginStart();
        // Ends the start wait with code, or keeps code when the wait has not begun; nothing once
        // the start has ended.
        void endStart(int code);
        // Runs the start wait unless its outcome is known; false when something other than
        // endStart() ended it (the application quitting).
        bool waitForStart();
        bool isAwaitingStart() const { return m_awaitingStart; }
        int startOutcome() const { return m_startOutcome; }

        // The start loop runs the start and the message waits, the inner loop the parse, the pad
        // and the build.
        QEventLoop& startLoop() { return m_startLoop; }
        QEventLoop& innerLoop() { return m_innerLoop; }
        // Ends the inner wait with a break's code.
        void breakInner(int code);
        void clearInnerBreak() { m_innerBroken = false; }
        bool isInnerBroken() const { return m_innerBroken; }
        int breakCode() const { return m_breakCode; }

        // A pause during the registry build, which always finishes: it pauses the project it shows.
        bool pauseWhenShown = false;
        // The application quitting ended the start wait: nothing restarts the load.
        bool quitting = false;
        // The failure the protocol session reported, as its report gave it.
        int failCode = 0;
        QString failDetails;

    private:
        QUuid m_id;
        bool m_dispatched;
        Wait m_wait = Wait::None;
        Wait m_outer = Wait::None;
        bool m_awaitingStart = false;
        bool m_startOutcomeKnown = false;
        int m_startOutcome = 0;
        bool m_innerBroken = false;
        int m_breakCode = 0;
        QEventLoop& m_startLoop;
        QEventLoop& m_innerLoop;
    };

    // How dispatch() ended: 1 shown, 0 nothing to load, -1 not shown; and whether a pause the
    // build let through is to pause the shown project.
    struct Dispatched
    {
        int result = 0;
        bool pauseWhenShown = false;
    };

    // The start parameters of one source, as the protocol session reads them.
    struct StartParameters
    {
        QByteArray bytes;
        QString password;
        ProjectSrc::Enum kind = ProjectSrc::Demo;
        bool failed = false;
    };

    Dispatched dispatch(const QJsonObject& json, bool updateSources);
    // The four steps of a dispatched load.
    StartParameters startParameters(Load& load, Synchronizer::ProjectType::Enum type, const QJsonObject& info);
    int waitForStart(Load& load, Synchronizer::ProjectType::Enum type, StartParameters& parameters);
    bool showOutcome(Load& load, int code);
    void rememberSource(Synchronizer::ProjectType::Enum type, bool isAuth, const QJsonObject& json,
                        const QJsonObject& info);
    QJsonObject projectInfoTar(bool& isAuth, const QJsonObject& json) const;
    QUrl prepareCloudUrl(Load& load, const QString& code, bool& failed);
    static QUrl prepareBrokerUrl(const QString& host, int port, const QString& user, bool ssl);
    // Waits for a message dialog the load controller ends; the wait's code.
    int waitForMessage(Load& load, LoadingMessage message);
    // Ends the current load's wait for the session start with code (see Load::endStart).
    void endLoad(int code);
    int processArchive(Load& load, const QByteArray& data);
    // Breaks the current load's innermost wait with code.
    void breakDispatch(int code);
    bool buildEntities(Load& load);

    int tryShowAuthorizePad(Load& load);
    void stopAuthorization(int id, const QString& login);
    static QString cryptographicHash(const QString& text, int type);

    void setEnvironment();
    void unsetEnvironment();
    void subscribe();
    void unsubscribe();
    void updateActualLocations();
    void installRights();
    void installNoRights();
    void applyRights(QMap<int, Auth::AccessRights::Enum>&& locations, Synchronizer::INavoManager::AbsRights&& engineries,
                     Synchronizer::INavoManager::PairRights&& equipment);
    void releaseRights(bool toEntities);
    // True when the shown project takes its rights from the signed-in user's permissions.
    bool usesCloudRights() const;
    void disconnectHandlers();
    void onHashChanged();
    void onGotoProject(const QUrl& url, int startLocation, int returnLocation);
    void onGotoPrevious();
    void stopInternal();
    // Pauses the protocol session under the shown project, once.
    void pauseShown();
    // Tells the consumers that the shown project goes, then releases it: the project's registry
    // and topics, the protocol session when stopSession, then the environment. True when a
    // consumer asked for a stop meanwhile, which the caller runs.
    bool leaveProject(bool stopSession);
    // A start or restart asked for while the shown project is being let go: kept for the caller
    // of leaveProject(), which loads it in place of what it was to load.
    int askWhileLeaving(const QJsonObject& json, bool updateSources);
    void releaseProject();
    bool isBroker() const;
    // The broker connection's manager, null for every other source.
    QSharedPointer<Synchronizer::MQTTManagerObject> brokerManager();
    void setProjectInfo(const QJsonObject& info);

    QMetaObject::Connection m_hashConnection;
    QMetaObject::Connection m_gotoConnection;
    QMetaObject::Connection m_previousConnection;
    QMetaObject::Connection m_settingsConnection;
    ProjectStatus::Enum m_projectStatus = ProjectStatus::Empty;
    // The load that runs now, if any; a load kept on the stack of its dispatch() or reload.
    Load* m_load = nullptr;
    // The loading context of the latest load: what the shell shows about the shown project, and
    // an idle pause or cancel, address it.
    QUuid m_lastLoadId;
    // A pause broke a load: the resume starts it again.
    bool m_breakPending = false;
    // The loops every load waits in. They outlive the loads: the load controller ends a message
    // dialog's wait through the loop it was given, also after a break or a quit ended that wait.
    QEventLoop m_startLoop;
    QEventLoop m_innerLoop;
    bool m_environmentSet = false;
    ILoadController* m_loadCtl;
    IAlertController* m_eventsCtl;
    IAlertController* m_alarmsCtl;
    QJsonObject m_projectInfo{{QStringLiteral("type"), QStringLiteral("empty")}};
    int m_userId = -1;
    QString m_userLogin;
    int m_projectId = -1;
    int m_startLocationId = -1;
    ProjectPtr m_project;
    QSharedPointer<Entities::OVLEntities> m_entities;
    std::vector<QPair<QJsonObject, int>> m_history;
    ZirConfigurator* m_zirCfg;
    AuthData* m_authData;
    QSharedPointer<Auth::SenderUserData> m_clientSender;
    QSharedDataPointer<Zir::Root> m_root;
    QSharedPointer<Zir::Linker> m_linker;
    QSharedPointer<Rozodu::Scan> m_scan;

    // A break cancelled the protocol session: what it reports until the next start belongs to a
    // load that break ended, the current one or one gone.
    bool m_sessionCancelled = false;
    // Set by stop() until the next start: a load it broke unwinds showing nothing.
    bool m_stopped = false;
    // The shown project is being let go (told, then released), and what was asked for meanwhile.
    bool m_leaving = false;
    bool m_stopAsked = false;
    std::optional<QPair<QJsonObject, bool>> m_askedLoad;
    // Whether the dispatched source is a cloud project of the signed-in user.
    bool m_cloudSource = false;
};

} // namespace Vesk::Orvel::Logic

Q_DECLARE_METATYPE(QSharedPointer<Vesk::Orvel::Logic::Entities::Project>)
