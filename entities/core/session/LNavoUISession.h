#pragma once

#include "entities/core/session/LoadVocabulary.h"
#include "entities/core/session/NavoUISession.h"
#include "entities/core/project/Project.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "sync/IInitializable.h"
#include "sync/LNavoSession.h"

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
// A load waits in nested event loops on the GUI thread: m_loadLoop around the session start,
// m_innerLoop inside it around the pad and the two loader jobs. Their exit codes: 0 loaded, -1
// cancelled, -2 paused (the load restarts on resume), 1 archive unreadable, 2 no project user
// authorised, 3 server refused the password, 4 and above other failures.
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
    bool isDispatching() const { return m_dispatching; }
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

    int dispatch(const QJsonObject& json, bool updateSources);
    QJsonObject projectInfoTar(bool& isAuth, const QJsonObject& json) const;
    QUrl prepareCloudUrl(const QString& code, bool& failed);
    static QUrl prepareBrokerUrl(const QString& host, int port, const QString& user, bool ssl);
    // Waits for a message dialog the load controller ends; the wait's code.
    int waitForMessage(LoadingMessage message);
    // Ends the wait for the session start with code, or keeps it when that wait has not begun.
    void endLoad(int code);
    int processArchive(const QByteArray& data);
    void breakDispatch(int code);
    void buildEntities();

    int tryShowAuthorizePad();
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
    bool m_dispatching = false;
    bool m_breakPending = false;
    QUuid m_loadingId;
    int m_failCode = 0;
    QString m_failDetails;
    QEventLoop m_loadLoop;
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

    // The wait a break ends and how the last one was ended.
    Wait m_wait = Wait::None;
    bool m_awaitingStart = false;
    bool m_startOutcomeKnown = false;
    int m_startOutcome = 0;
    bool m_innerBroken = false;
    int m_innerBreakCode = 0;
    // A pause during the registry build, which always finishes: it pauses the project it shows.
    bool m_pauseWhenShown = false;
    // A break cancelled the protocol session: what it still reports belongs to the broken load.
    bool m_sessionCancelled = false;
    // Set by stop() until the next start: a load it broke unwinds showing nothing.
    bool m_stopped = false;
    // Whether the dispatched source is a cloud project of the signed-in user.
    bool m_cloudSource = false;
};

} // namespace Vesk::Orvel::Logic

Q_DECLARE_METATYPE(QSharedPointer<Vesk::Orvel::Logic::Entities::Project>)
