/*
 * Takes one project at a time from a JSON source description to a shown project, and away again. A
 * load runs on nested event loops: dispatch blocks in the start loop, the queued cvpLoaded arrives
 * there, processArchive runs parse, password pad and build in the inner loop, and the resulting
 * code ends the start wait. Code 0 means shown, negative codes are breaks and positive ones
 * failures. m_load points to the running load, and m_environmentSet tells whether a project is
 * shown. While leaveProject runs, requests for a load or a stop are only noted and are carried out
 * afterwards.
 */
#include "entities/core/session/LNavoUISession.h"

#include "app/json/JsonText.h"
#include "app/ErrorBoundary.h"
#include "app/QmlTypes.h"
#include "app/settings/CoreOptions.h"
#include "app/json/JsonEnum.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/base/IEntity.h"
#include "entities/core/session/ILoadController.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/QmlGlobal.h"
#include "entities/core/registry/ZirManagerEntries.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/Sender.h"
#include "model/User.h"
#include "model/auth/Linker.h"
#include "model/auth/ProjectInfo.h"
#include "model/auth/Root.h"
#include "model/auth/UserInfo.h"
#include "packets/dali/ScanResult.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/Initializer.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/session/SessionError.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

#include <climits>
#include <exception>
#include <utility>

namespace Vesk::Orvel::Logic {

using Synchronizer::LNavoSession;
using Synchronizer::ProjectType;
using Synchronizer::SessionError;

namespace {

const QString kType = QStringLiteral("type");

QJsonObject emptyInfo()
{
    return QJsonObject{{kType, QStringLiteral("empty")}};
}

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

// The settings keys of the three storage stages' base addresses; no address is built in, so each
// is empty until configured.
const char* const kStorageKeys[] = {"Cloud/StorageUrl", "Cloud/BetaStorageUrl", "Cloud/AlphaStorageUrl"};

// Builds a new User sender at every call. The result goes straight to session().setAuthSender, and
// nothing here keeps a pointer to it.
Auth::Sender* userSender(int id, const QString& displayName)
{
    auto* data = new Auth::SenderUserData;
    data->setId(id);
    data->setDisplayName(displayName);
    auto* sender = new Auth::Sender;
    sender->setType(Auth::SenderType::User);
    sender->set_data(data);
    return sender;
}

// What a failed session control call says: a session error's reason, else what the boundary
// read from it. Called inside the boundary's handler, where the exception is still the current one.
QString sessionFailure(const QString& boundaryText)
{
    // Rethrowing the exception in flight recovers its type, which the boundary's text no longer
    // carries. Outside a handler there would be no exception to rethrow.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const SessionError& error) {
        return error.reason();
    } catch (...) {
    }
    return boundaryText;
}

// A session control call whose refusal is logged and passed over.
template<class F>
void sessionCall(const char* what, F&& call)
{
    // A failure ends in this debug line, so callers go on to their next step whether or not the
    // session accepted the call.
    runGuarded(std::forward<F>(call),
               [what](const QString& text) { qCDebug(lcEntitiesCore).noquote() << "UISession" << what << sessionFailure(text); });
}

} // namespace

// The events and alarms controllers may be null, and unsetEnvironment tests for that. The load
// controller is used without a test, so it has to be given and has to outlive the session.
LNavoUISession::LNavoUISession(QObject* parent, ILoadController* loadController, IAlertController* events,
                               IAlertController* alarms)
    : NavoUISession<LNavoSession>(parent)
    , m_loadCtl(loadController)
    , m_eventsCtl(events)
    , m_alarmsCtl(alarms)
    , m_zirCfg(new ZirConfigurator(this))
    , m_authData(new AuthData(this))
{
    // Signals that carry these types can be delivered through queued connections only once the
    // types are known to the meta-type system.
    qRegisterMetaType<ProjectPtr>();
    qRegisterMetaType<ProjectStatus::Enum>();
    m_zirCfg->setAccess(this);
    // Publishes this session's configurator through the static pointer. The destructor clears the
    // pointer only if it still names this configurator, so that one published later by another
    // session stays in place.
    ZirConfigurator::m_current = m_zirCfg;
    // Queued, so an answer is handled from an event loop and not inside the session call that
    // produced it. The price is that an answer can arrive after its load was broken, which
    // m_sessionCancelled catches.
    connect(&session(), &LNavoSession::cvpLoaded, this, &LNavoUISession::cvpLoaded, Qt::QueuedConnection);
    // Slots run in the order of connection. m_userId is settled first, so that after a sign-out
    // updateSessionSender does not fall back to the id of the user who left.
    connect(m_authData, &AuthData::userInfoChanged, this, &LNavoUISession::updateUserID);
    connect(m_authData, &AuthData::userInfoChanged, this, &LNavoUISession::updateSessionSender);
    connect(m_authData, &AuthData::permissionsChanged, this, &LNavoUISession::updateProjectConstraints);
    // The signal connected below reports later changes only, so the name already configured is
    // read once by hand.
    onClientNameChanged();
    if (System::CoreOptions* options = GetCoreOptions())
        connect(options, &System::CoreOptions::clientNameChanged, this, &LNavoUISession::onClientNameChanged);
}

LNavoUISession::~LNavoUISession()
{
    disconnectHandlers();
    // The project lets go of the registry's entities while both objects still exist. Then the
    // project goes before the registry whose entities it was assigned.
    if (m_project)
        m_project->relieveEntities();
    m_project.reset();
    m_entities.reset();
    if (ZirConfigurator::m_current == m_zirCfg)
        ZirConfigurator::m_current = nullptr;
    // The configurator is a child object and is deleted later, by the QObject base. Its pointer
    // back to this session is cleared now so that it cannot reach a half-destroyed one.
    m_zirCfg->setAccess(nullptr);
}

void LNavoUISession::registerTypes()
{
    // The initialiser of a function-local static runs once, so repeated calls register nothing
    // twice.
    static const bool once = [] {
        QmlTypes::uncreatable<LNavoUISession>("LNavoUISession");
        QmlTypes::enumeration<ProjectStatus>("ProjectStatus");
        return true;
    }();
    Q_UNUSED(once)
}

// Gives the base address for stages 0 to 2, and an empty string for any other stage or an unset
// key. The settings file is opened at each call, so a changed address counts from the next load
// on.
QString LNavoUISession::cloudStorage(int stage)
{
    if (stage < 0 || stage > 2)
        return QString();
    const QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
    return settings.value(QLatin1String(kStorageKeys[stage])).toString();
}

// Signals real changes only. A failing load sets Empty in processArchive and again in dispatch,
// and listeners hear of it once. The member is updated before the signal, so a handler that reads
// it sees the new status.
void LNavoUISession::setProjectStatus(ProjectStatus::Enum status)
{
    if (status == m_projectStatus)
        return;
    m_projectStatus = status;
    emit projectStatusChanged(status);
}

// Signals even when the description is the same as before. The stored value is also what
// onGotoProject puts on the history as the way back.
void LNavoUISession::setProjectInfo(const QJsonObject& info)
{
    m_projectInfo = info;
    emit projectInfoChanged();
}

// Asks the session rather than the stored description. unsubscribe depends on the answer, which is
// why leaveProject releases the project before it stops the session.
bool LNavoUISession::isBroker() const
{
    return session().projectType() == ProjectType::broker;
}

// ---- start ----

void LNavoUISession::start(QmlGlobal* global)
{
    qCInfo(lcEntitiesCore).noquote() << now() << "UISession start";
    if (!global)
        return;
    // Left set by an earlier stop, this flag would make processArchive drop every project it
    // builds.
    m_stopped = false;
    NavoUISession<LNavoSession>::start(global);
    // A second start without a stop between would otherwise leave two connections, and one
    // settings change would restart the load twice.
    QObject::disconnect(m_settingsConnection);
    m_settingsConnection = connect(global, &QmlGlobal::projectSettingsChanged, this,
                                   &LNavoUISession::onProjectSettingsChanged, Qt::QueuedConnection);
    startInternal(global->loadProjectData(), true);
}

// Starts no load itself. It only passes the code to the global object, and without one the code is
// dropped.
void LNavoUISession::loadCloudExternal(const QString& code)
{
    if (QmlGlobal* source = global())
        source->setProjectCloud(code);
}

// Returns a positive number when the project is shown and a negative one when a load failed. It
// returns 0 when the call was refused during another dispatch or put off while a project goes. The
// history loops go further back only on a negative result, so a postponed request does not count
// as a failure.
int LNavoUISession::startInternal(const QJsonObject& json, bool updateSources)
{
    qCDebug(lcEntitiesCore).noquote() << "UISession startInternal";
    if (isDispatching()) {
        qCCritical(lcEntitiesCore).noquote() << "invalid project dicpatching";
        return 0;
    }
    if (m_leaving)
        return askWhileLeaving(json, updateSources);
    const Dispatched outcome = dispatch(json, updateSources);
    const int result = outcome.result;
    if (result > 0) {
        m_loadCtl->loadingFinished(true);
        subscribe();
    } else if (result < 0 && m_history.empty()) {
        // Reached only with an empty history. While entries remain, the caller goes back to an
        // earlier project, so this failure is not yet the final outcome.
        m_loadCtl->loadingFinished(false);
    }
    // A pause that arrived during the build could not break it. It is carried out here, once the
    // project has been reported as loaded and its topics are subscribed.
    if (outcome.pauseWhenShown && result > 0)
        pauseShown();
    return result;
}

// Leaves the shown project, stops its session and loads the given source. The result is that of
// startInternal, or 0 when the request was refused, postponed or overtaken by a stop.
int LNavoUISession::restartInternal(const QJsonObject& json, bool updateSources)
{
    qCDebug(lcEntitiesCore).noquote() << "UISession restartInternal";
    // A reload that a running load's nested loops let through must not stop that load.
    if (isDispatching()) {
        qCCritical(lcEntitiesCore).noquote() << "invalid project dicpatching";
        return 0;
    }
    if (m_leaving)
        return askWhileLeaving(json, updateSources);
    // The stop lifts a pause; the load asked for now keeps it and waits for the resume.
    const bool paused = session().isPaused();
    // True means that a consumer called stop while it heard of the release. That call was only
    // noted, so it is made now, in place of the new load.
    if (leaveProject(true)) {
        stop();
        return 0;
    }
    // A consumer that asked for another load while it heard of the release has the last word.
    const auto [target, update] = m_askedLoad.value_or(qMakePair(json, updateSources));
    // Cleared before the load starts, because cvpLoaded also looks at this request and would take
    // a leftover one for a new wish.
    m_askedLoad.reset();
    // With the session paused again, waitForStart ends the new load with -2, showOutcome sets
    // m_breakPending, and the resume then asks for the load once more.
    if (paused)
        sessionCall("restartInternal", [this] { session().pauseCvpSession(true); });
    return startInternal(target, update);
}

// Keeps one request, so a later one overwrites an earlier one. restartInternal and cvpLoaded take
// it up after leaveProject has returned, while stop drops it.
int LNavoUISession::askWhileLeaving(const QJsonObject& json, bool updateSources)
{
    qCDebug(lcEntitiesCore).noquote() << "UISession: load asked for while the project goes, after its release";
    m_askedLoad = qMakePair(json, updateSources);
    return 0;
}

// ---- the load ----

LNavoUISession::Load::Load(const QUuid& id, bool dispatched, QEventLoop& startLoop, QEventLoop& innerLoop)
    : m_id(id)
    , m_dispatched(dispatched)
    , m_startLoop(startLoop)
    , m_innerLoop(innerLoop)
{
}

// Grants a wait only where nesting is planned: Start or Message on an idle dispatched load, and
// Parse, Pad or Build inside Start. A reload in place has no start wait, so its inner waits begin
// from None. A granted wait has to be closed with leaveWait; a refused one changes nothing.
bool LNavoUISession::Load::enterWait(Wait point)
{
    bool planned = false;
    switch (point) {
    case Wait::Start:
    case Wait::Message:
        planned = m_dispatched && m_wait == Wait::None;
        break;
    case Wait::Parse:
    case Wait::Pad:
    case Wait::Build:
        // Inside the start wait that took the archive, or in a reload that has no start wait.
        planned = m_wait == (m_dispatched ? Wait::Start : Wait::None);
        break;
    case Wait::None:
        break;
    }
    if (!planned) {
        qCCritical(lcEntitiesCore).noquote() << "UISession: wait" << int(point) << "refused during wait" << int(m_wait);
        return false;
    }
    // One remembered level is enough, because inner waits do not nest in each other. A dispatched
    // load goes from None to Start, then to Parse with Start remembered; leaving Parse restores
    // Start, and leaving Start restores None.
    m_outer = m_wait;
    m_wait = point;
    return true;
}

void LNavoUISession::Load::leaveWait()
{
    m_wait = m_outer;
    m_outer = Wait::None;
}

// Arms the load for one outcome. It has to run before the session is started, since the start
// itself may already end the load.
void LNavoUISession::Load::beginStart()
{
    m_awaitingStart = true;
    m_startOutcomeKnown = false;
}

// The first outcome wins: once one is stored, later calls return at the test below until
// beginStart arms the load again.
void LNavoUISession::Load::endStart(int code)
{
    if (!m_awaitingStart)
        return;
    m_awaitingStart = false;
    m_startOutcomeKnown = true;
    m_startOutcome = code;
    // Exiting a loop that does not run yet has no effect on its later exec. In that case
    // waitForStart finds the stored outcome and does not enter the loop.
    if (m_startLoop.isRunning())
        m_startLoop.exit(code);
}

bool LNavoUISession::Load::waitForStart()
{
    // The start may already have ended the load: gateway starts let events run.
    if (!m_startOutcomeKnown)
        m_startLoop.exec();
    // From here on a late endStart is ignored, even if the loop ended without an outcome. The
    // return value tells the two endings apart.
    m_awaitingStart = false;
    return m_startOutcomeKnown;
}

// The mark lets the code behind the loop tell a break from the loop's own result. A pad result of
// -1, for instance, may be a cancelled password or a load cancelled by the user.
void LNavoUISession::Load::breakInner(int code)
{
    m_innerBroken = true;
    m_breakCode = code;
    m_innerLoop.exit(code);
}

// ---- dispatch ----

QJsonObject LNavoUISession::projectInfoTar(bool& isAuth, const QJsonObject& json) const
{
    // Turns an auth record into the same kind of cloud or broker description that a plain source
    // has, so the code after it needs no auth case. Other descriptions pass through unchanged, and
    // an auth record that cannot be used gives an empty object, which dispatch refuses.
    isAuth = json.value(kType).toString() == QLatin1String("auth");
    if (!isAuth)
        return json;
    if (!json.contains(QLatin1String("data")))
        return QJsonObject();
    Auth::ProjectInfo record;
    record.fill(json.value(QLatin1String("data")).toObject());
    const Auth::ConnectionParams* params = record.get_connectionParams();
    if (record.type == Auth::ProjectType::cloud) {
        // The cast gives null both for missing parameters and for parameters of another class than
        // the type promises. Either way the function falls through to the empty object.
        if (const auto* cloud = dynamic_cast<const Auth::CloudConnectionParams*>(params))
            return QJsonObject{{kType, QStringLiteral("cloud")}, {QStringLiteral("path"), cloud->code}};
    } else if (record.type == Auth::ProjectType::ferro) {
        if (const auto* ferro = dynamic_cast<const Auth::FerroConnectionParams*>(params)) {
            // A record without an ssl entry counts as an unencrypted connection.
            return QJsonObject{{kType, QStringLiteral("broker")},
                               {QStringLiteral("host"), ferro->host.toString()},
                               {QStringLiteral("port"), int(ferro->port)},
                               {QStringLiteral("webport"), int(ferro->webport)},
                               {QStringLiteral("user"), ferro->login},
                               {QStringLiteral("pass"), ferro->password},
                               {QStringLiteral("ssl"), ferro->get_ssl() ? ferro->get_ssl()->value() : false}};
        }
    }
    return QJsonObject();
}

// Picks the storage stage from the code's digit sum modulo 10, and accepts 0, 1 and 2. The code
// 000000000011 has sum 2 and uses the third key; 000000000019 has sum 10 and uses the first;
// 000000000012 has sum 3 and is refused, as is anything but twelve digits.
QUrl LNavoUISession::prepareCloudUrl(Load& load, const QString& code, bool& failed)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{12})$"));
    int stage = -1;
    if (pattern.match(code).hasMatch()) {
        int sum = 0;
        for (const QChar digit : code)
            sum += digit.digitValue();
        stage = sum % 10;
    }
    if (stage < 0 || stage > 2) {
        // Blocks until the dialog is closed. The user has then seen the reason, and dispatch can
        // skip the start without another message.
        waitForMessage(load, CloudCodeError);
        failed = true;
        return QUrl();
    }
    // The parts are joined as they are, so a configured base address has to bring its own trailing
    // separator.
    return QUrl(cloudStorage(stage) + code + QStringLiteral(".cvp"));
}

// Decoded mode takes host and user literally, so a percent sign in a user name is not read as an
// escape. The password stays out of the URL and travels beside it in StartParameters.
QUrl LNavoUISession::prepareBrokerUrl(const QString& host, int port, const QString& user, bool ssl)
{
    QUrl url;
    url.setScheme(ssl ? QStringLiteral("mqtts") : QStringLiteral("mqtt"));
    url.setHost(host, QUrl::DecodedMode);
    if (!user.isEmpty())
        url.setUserName(user, QUrl::DecodedMode);
    url.setPort(port);
    return url;
}

// Shows a message and waits until its dialog ends the start loop. It borrows that loop, so it
// works only while the load is in no other wait; otherwise enterWait refuses and the result is 0.
int LNavoUISession::waitForMessage(Load& load, LoadingMessage message)
{
    m_loadCtl->showProgressbar(load.id(), LoadAction::Hide, message, &load.startLoop());
    if (!load.enterWait(Wait::Message))
        return 0;
    const int code = load.startLoop().exec();
    load.leaveWait();
    // A pause that meets the open dialog breaks its loop with -2. The load is then owed to the
    // user again, and the resume starts it.
    if (code == -2)
        m_breakPending = true;
    return code;
}

// Runs one load from start to finish and returns only when its outcome has been shown. An
// attempted load gives 1 or -1. Descriptions that name nothing to load return early, before the
// status changes or a progress bar opens.
LNavoUISession::Dispatched LNavoUISession::dispatch(const QJsonObject& json, bool updateSources)
{
    if (isDispatching()) {
        qCCritical(lcEntitiesCore).noquote() << "invalid project dicpatching";
        return {};
    }
    bool isAuth = false;
    const QJsonObject info = projectInfoTar(isAuth, json);
    if (info.isEmpty()) {
        setProjectInfo(emptyInfo());
        return {};
    }
    const int typeValue = strToEnum<ProjectType>(info.value(kType).toString());
    // Types ordered below embedded have nothing to start. Their description is published as it
    // came.
    if (typeValue < ProjectType::embedded) {
        setProjectInfo(json);
        return {};
    }
    const auto type = ProjectType::Enum(typeValue);
    m_loadCtl->clearEmptyContexts();

    setProjectStatus(ProjectStatus::Pending);
    // The load lives in this stack frame, and m_load points to it only while the block below runs.
    // Its fresh id names a context of its own for the load controller, and m_lastLoadId keeps that
    // id for messages and reloads after the load has ended.
    Load load(QUuid::createUuid(), true, m_startLoop, m_innerLoop);
    m_lastLoadId = load.id();
    m_breakPending = false;
    bool ok = false;
    {
        // The load is the current one until its outcome has been shown.
        struct Current
        {
            // Puts the former pointer back however the block is left, an exception included. The
            // block closes before rememberSource and setProjectInfo, so their listeners no longer
            // find this load running.
            Load*& slot;
            Load* outer;
            ~Current() { slot = outer; }
        } current{m_load, std::exchange(m_load, &load)};
        // Cloud rights apply to an auth source too, even when its record leads to a broker.
        m_cloudSource = type == ProjectType::cloud || isAuth;
        m_loadCtl->showProgressbar(load.id(), LoadAction::Show, NoMessage, nullptr);

        StartParameters parameters = startParameters(load, type, info);
        // Failed parameters have already shown their message, so neither the start nor an outcome
        // follows.
        if (!parameters.failed)
            ok = showOutcome(load, waitForStart(load, type, parameters));
        // A load broken before its archive arrived has not left Pending yet.
        if (!ok)
            setProjectStatus(ProjectStatus::Empty);
    }

    if (ok && updateSources)
        rememberSource(type, isAuth, json, info);
    // For an auth source this is the derived cloud or broker description; the original record went
    // to rememberSource.
    setProjectInfo(ok ? info : emptyInfo());
    return {ok ? 1 : -1, load.pauseWhenShown};
}

// Packs what the session's start needs for the given type into bytes. The order of the fields and
// their explicit widths are what the reading side has to match, so neither can be changed here
// alone. Without options a connection gets one attempt and no proxy.
LNavoUISession::StartParameters LNavoUISession::startParameters(Load& load, ProjectType::Enum type,
                                                                const QJsonObject& info)
{
    const System::CoreOptions* options = GetCoreOptions();
    StartParameters parameters;
    QDataStream out(&parameters.bytes, QIODevice::WriteOnly);
    switch (type) {
    case ProjectType::embedded:
    case ProjectType::file:
        out << info.value(QLatin1String("path")).toString();
        break;
    case ProjectType::cloud:
        // For a bad code this sets the failed flag and writes an empty URL. The bytes then go
        // unused, since dispatch does not start the session.
        out << prepareCloudUrl(load, info.value(QLatin1String("path")).toString(), parameters.failed)
            << qint32(options ? options->cloudConnectionAttemps() : 1);
        break;
    case ProjectType::broker:
        out << prepareBrokerUrl(info.value(QLatin1String("host")).toString(),
                                info.value(QLatin1String("port")).toInt(),
                                info.value(QLatin1String("user")).toString(),
                                info.value(QLatin1String("ssl")).toBool(false))
            << qint32(options ? options->iotConnectionAttemps() : 1) << bool(options && options->useProxy());
        parameters.password = info.value(QLatin1String("pass")).toString();
        parameters.kind = ProjectSrc::MQTT;
        break;
    case ProjectType::server:
        out << QHostAddress(info.value(QLatin1String("ip")).toString())
            << qint16(info.value(QLatin1String("port")).toInt()) << bool(options && options->useProxy());
        parameters.password = info.value(QLatin1String("pass")).toString();
        parameters.kind = ProjectSrc::Sopra;
        break;
    case ProjectType::empty:
        break;
    }
    return parameters;
}

// Starts the session and blocks until endLoad delivers a code. Those that showOutcome knows are 0
// loaded, 1 file version, 2 access denied, 3 password refused, 4 and above failed, -1 cancelled
// and -2 broken by a pause, a stop or the application quitting.
int LNavoUISession::waitForStart(Load& load, ProjectType::Enum type, StartParameters& parameters)
{
    if (System::CoreOptions* writable = GetCoreOptions())
        writable->setProjectSrc(parameters.kind);
    // Only sources reached over a connection can be interrupted by the user. cvpLoaded withdraws
    // the permission once the archive has arrived.
    m_loadCtl->setCanInterrupt(load.id(), type == ProjectType::cloud || type == ProjectType::broker
                                              || type == ProjectType::server);
    m_loadCtl->setProjectSource(parameters.kind);

    load.beginStart();
    load.enterWait(Wait::Start);
    // Lifted just before the new start. If an earlier break left it set, cvpLoaded would throw
    // away this load's answer.
    m_sessionCancelled = false;
    if (session().isPaused()) {
        // Asked for while paused: the load waits for the resume, as one that a pause broke.
        endLoad(-2);
    } else {
        runGuarded([&] { session().startCvpSession(type, parameters.bytes, parameters.password); },
                   [&](const QString& text) {
                       // A start that throws ends like any other failed load: the reason is kept
                       // on the load, and code 4 leads to the general failure message.
                       load.failDetails = sessionFailure(text);
                       endLoad(4);
                   });
    }
    int code = 0;
    if (!load.waitForStart()) {
        // Only the application quitting ends every running loop at once: the load ends as a
        // stop's break ends it, and what its session still reports is dropped.
        m_sessionCancelled = true;
        sessionCall("breakDispatch", [this] { session().cancelCvpSession(); });
        load.quitting = true;
        code = -2;
    } else {
        code = load.startOutcome();
    }
    // The load has to be idle again before showOutcome runs, because waitForMessage is granted its
    // wait only from None.
    load.leaveWait();
    return code;
}

// Translates the code into what the user sees and returns true only for 0. The cases with a
// message block until its dialog is closed.
bool LNavoUISession::showOutcome(Load& load, int code)
{
    switch (code) {
    case 0:
        m_loadCtl->showProgressbar(load.id(), LoadAction::Hide, NoMessage, nullptr);
        return true;
    case -2:
        m_loadCtl->showProgressbar(load.id(), LoadAction::QuickHide, NoMessage, nullptr);
        // A stop's break, and the application quitting, have nothing to restart.
        m_breakPending = !m_stopped && !load.quitting;
        break;
    case -1:
        waitForMessage(load, LoadingCancelled);
        break;
    case 1:
        waitForMessage(load, ProjectFileVersion);
        break;
    case 2:
        waitForMessage(load, ClientAccessDenied);
        break;
    case 3:
        // A refused password has a prompt of its own, so the progress context is closed without a
        // message.
        m_loadCtl->showProgressbar(load.id(), LoadAction::Hide, NoMessage, nullptr);
        m_loadCtl->sopraErrorPassword();
        break;
    default:
        // Codes can come straight from a failure report, so every value from 4 upward is taken as
        // a general failure rather than one fixed number.
        if (code >= 4) {
            waitForMessage(load, ProjectFailed);
        } else {
            // A code no message belongs to: nothing is shown, so nothing is waited for.
            m_loadCtl->showProgressbar(load.id(), LoadAction::Hide, NoMessage, nullptr);
        }
        break;
    }
    return false;
}

// Called after a successful load, when m_root already holds the new project and can give its
// caption. An auth source is remembered by its original record and address, not by the description
// derived from it.
void LNavoUISession::rememberSource(ProjectType::Enum type, bool isAuth, const QJsonObject& json,
                                    const QJsonObject& info)
{
    QmlGlobal* source = global();
    if (!source)
        return;
    if (isAuth) {
        source->setAuthParams(json);
        source->setCurrentAuthUrl(json.value(QLatin1String("url")).toString());
        return;
    }
    const QString caption = m_root ? m_root->caption() : QString();
    switch (type) {
    case ProjectType::cloud:
        source->setCloudName(caption, info.value(QLatin1String("path")).toString());
        break;
    case ProjectType::file:
        source->setCurrentFileProject(caption, info.value(QLatin1String("path")).toString());
        break;
    case ProjectType::broker:
        source->setCurrentIotProject(caption, info.value(QLatin1String("host")).toString(),
                                     info.value(QLatin1String("port")).toInt());
        break;
    case ProjectType::server: {
        // The address comes from the selected entry of the recent servers and not from info. An
        // index outside the list gives an empty address and port 0.
        const QJsonObject entry = source->serversRecent().at(source->currentServer()).toObject();
        source->setServerName(caption, entry.value(QLatin1String("ip")).toString(),
                              entry.value(QLatin1String("port")).toInt());
        break;
    }
    // Embedded and empty sources leave no entry.
    default:
        break;
    }
}

// Without a running load there is nothing to end. That happens when the connection of a project
// already shown reports a failure.
void LNavoUISession::endLoad(int code)
{
    if (m_load)
        m_load->endStart(code);
}

// ---- archive ----

void LNavoUISession::cvpLoaded(const QByteArray& data, bool ok)
{
    // Takes the session's answer: for the load in its start wait, or, when no load runs, for the
    // project already shown. The tests come before any change, because a queued answer can be
    // delivered in the middle of other work.
    if (m_leaving) {
        // A consumer ran the event loop while it heard that the shown project goes: what the
        // outgoing connection sends now belongs to no project.
        qCWarning(lcEntitiesCore).noquote() << "UISession: archive answer ignored while the project goes";
        return;
    }
    if (m_sessionCancelled) {
        // Queued before the break, or the echo of its cancel: the break has ended that load.
        qCDebug(lcEntitiesCore).noquote() << "UISession: answer of a broken load ignored";
        return;
    }
    if (m_load && m_load->wait() != Wait::Start) {
        // Only the start wait takes an answer; a second one while an archive is being processed
        // would pull its state away, and one after the start has ended belongs to no load.
        qCWarning(lcEntitiesCore).noquote() << "UISession: archive answer ignored during a load";
        return;
    }
    // The session stays connected, since it is the one that has just answered. Only the old
    // project goes, and a stop asked for meanwhile is made in place of the load.
    if (leaveProject(false)) {
        stop();
        return;
    }
    if (m_askedLoad) {
        // Asked for by a consumer while it heard that the shown project goes: that load replaces
        // what this answer would have shown.
        const auto [target, update] = *std::exchange(m_askedLoad, std::nullopt);
        restartInternal(target, update);
        return;
    }
    // On failure the data is a JSON report with a code and details. If it cannot be parsed or has
    // no code, failCode stays 0 and the load ends with 4.
    if (!ok) {
        setProjectStatus(ProjectStatus::Empty);
        int failCode = 0;
        QString failDetails;
        const QJsonDocument document = parseJson(data);
        if (document.isObject()) {
            const QJsonObject report = document.object();
            if (report.contains(QLatin1String("code"))) {
                // Read as the 32-bit word it is on the wire: -1 (a cancelled gateway load) stays -1.
                failCode = int(quint32(qint64(report.value(QLatin1String("code")).toDouble())));
            } else {
                qCCritical(lcEntitiesCore).noquote() << "not exists";
            }
            failDetails = report.value(QLatin1String("details")).toString();
        }
        if (m_load) {
            m_load->failCode = failCode;
            m_load->failDetails = failDetails;
        }
        // A failure report never reads as a loaded project.
        endLoad(failCode == 0 ? 4 : failCode);
        // endLoad does not clear m_load; dispatch does that when it unwinds. A null pointer here
        // therefore still means that no load was waiting.
        if (!m_load && failCode == 3) {
            // The shown project's reconnection was refused its password: told as a load's
            // refusal is, so that the password can be asked for and a new load started.
            setProjectInfo(emptyInfo());
            m_loadCtl->sopraErrorPassword();
            m_loadCtl->loadingFinished(false);
        }
        return;
    }
    setProjectStatus(ProjectStatus::Loading);
    m_loadCtl->setCanInterrupt(m_lastLoadId, false);
    if (m_load) {
        // Parse, pad and build all run inside this call, nested in the start loop. Only then does
        // the code let dispatch continue.
        endLoad(processArchive(*m_load, data));
        return;
    }
    // No load runs: the shown project's connection brought a new archive, and it is loaded in
    // place, with no start wait and nothing that breaks it.
    Load reload(m_lastLoadId, false, m_startLoop, m_innerLoop);
    struct Current
    {
        Load*& slot;
        Load* outer;
        ~Current() { slot = outer; }
    } current{m_load, std::exchange(m_load, &reload)};
    // There is no start wait to end, so the returned code is not used. The status left behind,
    // Active or Empty, is the outcome.
    processArchive(reload, data);
}

// Makes a shown project out of the archive bytes and returns the code for the start wait: 0 shown,
// 1 unreadable, 2 user refused, 4 build failed, -2 stopped, or the code of a break. A failure
// after parsing takes back the root, linker and scan before it returns.
int LNavoUISession::processArchive(Load& load, const QByteArray& data)
{
    using Synchronizer::FirmwareParts;
    // A break recorded for an earlier inner wait of this load must not be taken for a break of
    // this parse.
    load.clearInnerBreak();
    bool broken = false;
    bool loaderFailed = false;
    QSharedDataPointer<Zir::Root> root;
    {
        Synchronizer::CvpDataLoader loader(&load.innerLoop(), data,
                                           FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                                           true);
        if (!load.enterWait(Wait::Parse))
            return 4;
        broken = loader.exec(500);
        load.leaveWait();
        loaderFailed = loader.failed();
        // The root is taken while the loader still exists; the loader is destroyed at the end of
        // this block, before the pad opens.
        if (!broken && !loaderFailed)
            root = loader.takeRoot();
    }
    // A break returns its own code, so a pause during the parse ends as -2 and not as a bad file.
    // Every other ending without a root is code 1.
    if (load.isInnerBroken() || broken || loaderFailed || !root) {
        setProjectStatus(ProjectStatus::Empty);
        return load.isInnerBroken() ? load.breakCode() : 1;
    }
    m_root = root;
    m_linker = QSharedPointer<Zir::Linker>::create(m_root);
    // Each project gets a fresh scan object. fillDaliMediators and zirScan later hand out this
    // same one.
    m_scan = QSharedPointer<Rozodu::Scan>::create();
    setProjectStatus(ProjectStatus::Loaded);

    // The pad comes after m_root is set, because both the list of logins and checkPassword read
    // the users from it.
    const int pad = tryShowAuthorizePad(load);
    // Only 1 lets the project through. A refused wait gives 0 and a cancelled pad -1, and both end
    // as code 2 unless a break supplied its own.
    if (pad < 1) {
        setProjectStatus(ProjectStatus::Empty);
        m_root = QSharedDataPointer<Zir::Root>();
        m_linker.reset();
        m_scan.reset();
        return load.isInnerBroken() ? load.breakCode() : 2;
    }

    // The build cannot be broken; a stop during it drops what it built.
    if (!buildEntities(load) || !m_entities || m_stopped) {
        setProjectStatus(ProjectStatus::Empty);
        m_entities.reset();
        m_root = QSharedDataPointer<Zir::Root>();
        m_linker.reset();
        m_scan.reset();
        // After a stop, -2 closes the progress bar without a dialog. A build that failed for
        // another reason gets the failure message.
        return m_stopped ? -2 : 4;
    }
    setEnvironment();
    return 0;
}

// True says only that the build wait was run. Whether a registry came out of it is told by
// m_entities, which processArchive tests as well.
bool LNavoUISession::buildEntities(Load& load)
{
    Synchronizer::Initializer job(&load.innerLoop(), this);
    if (!load.enterWait(Wait::Build))
        return false;
    job.exec(100);
    load.leaveWait();
    return true;
}

// Creates and fills the registry, then gives it to the owner thread. moveToThread can only push an
// object away from the thread it lives in, so the creating thread has to make that call.
// m_entities is set last, so a non-null pointer means a filled registry.
void LNavoUISession::init(QThread* owner)
{
    m_projectId = m_root->projectID();
    auto* registry = new Entities::OVLEntities(&session(), m_eventsCtl, m_alarmsCtl, m_projectId);
    registry->appendProject(m_root, m_linker);
    registry->moveToThread(owner);
    m_entities = QSharedPointer<Entities::OVLEntities>(registry);
}

// The user's own cancel: code -1 leads to the cancelled message, while the -2 of a pause or stop
// ends the load without one.
void LNavoUISession::cancelLoading()
{
    m_loadCtl->setCanInterrupt(m_lastLoadId, false);
    if (!isDispatching()) {
        qCCritical(lcEntitiesCore).noquote() << "cancel while idling";
        return;
    }
    breakDispatch(-1);
}

// Ends whichever wait is running and returns at once; the load itself unwinds later, when control
// is back in its loops.
void LNavoUISession::breakDispatch(int code)
{
    qCDebug(lcEntitiesCore).noquote() << "UISession breakDispatch";
    Load* load = m_load;
    // The registry build always finishes: a project without its registry cannot be shown, and
    // cutting the connection under a load that goes on would leave it without one.
    if (!load || load->wait() == Wait::Build)
        return;
    // Set before the cancel, so that an answer already queued, and the one the cancel itself may
    // cause, is dropped by cvpLoaded.
    m_sessionCancelled = true;
    sessionCall("breakDispatch", [this] { session().cancelCvpSession(); });
    // The inner loop runs inside the start loop and has to end first, since exiting the outer one
    // would leave control stuck in the inner. processArchive then carries the code on to endLoad.
    if (load->innerLoop().isRunning()) {
        load->breakInner(code);
    } else if (load->isAwaitingStart()) {
        load->endStart(code);
    } else if (load->startLoop().isRunning()) {
        // The start outcome is already known here, so the running loop belongs to a message
        // dialog, and the code becomes the result of waitForMessage.
        load->startLoop().exit(code);
    }
}

// ---- project users ----

int LNavoUISession::tryShowAuthorizePad(Load& load)
{
    // A signed-in cloud user passes without the pad, as does any user of a project that lists no
    // users. Otherwise the result comes from the pad: 1 when a password was accepted, below 1 when
    // the project must not be shown.
    if (!m_authData->userInfo().isEmpty())
        return 1;
    const auto& users = m_root->users();
    if (users.isEmpty())
        return 1;
    QStringList logins;
    for (const auto& user : users)
        logins << user->get_login();
    m_loadCtl->requestAuthorization(load.id(), logins);
    load.clearInnerBreak();
    if (!load.enterWait(Wait::Pad))
        return 0;
    const int result = load.innerLoop().exec();
    load.leaveWait();
    // After a break nobody has answered the pad, so it is still open. The other endings close it
    // in stopAuthorization.
    if (load.isInnerBroken())
        m_loadCtl->closeAuthorization(load.id());
    return result;
}

// The index refers to m_root->users(), the same order in which the logins were sent to the pad. A
// wrong password is reported and the wait goes on, so the user can try again.
void LNavoUISession::checkPassword(int idx, const QString& pwd)
{
    if (!m_load || m_load->wait() != Wait::Pad || !m_root)
        return;
    const auto& users = m_root->users();
    if (idx < 0 || idx >= users.size())
        return;
    const Zir::User& user = *users.at(idx);
    const int encoding = user.get_passwordEncoding();
    bool match = false;
    if (encoding == Zir::HashType::None) {
        match = pwd == user.get_password();
    } else if (!cryptographicHash(QString(), encoding).isEmpty()) {
        // The condition above hashes an empty text merely to learn whether the encoding is known,
        // since an unknown one gives an empty result. Both hashes are upper-cased because toHex
        // writes lower-case digits while the stored text may use either case.
        match = cryptographicHash(pwd, encoding).toUpper() == user.get_password().toUpper();
    }
    // Any other encoding key names no way to check a password, so nobody gets in with it.
    if (match)
        stopAuthorization(user.get_id(), user.get_login());
    else
        m_loadCtl->passwordError(m_load->id());
}

// The id -1 makes the pad return -1, which processArchive turns into code 2, so the user sees the
// access denied message.
void LNavoUISession::cancelPassword()
{
    if (!m_load || m_load->wait() != Wait::Pad)
        return;
    stopAuthorization(-1, QString());
}

// Both callers have checked that the load is in its pad wait, so m_load is set and its inner loop
// is the one to end.
void LNavoUISession::stopAuthorization(int id, const QString& login)
{
    m_loadCtl->closeAuthorization(m_load->id());
    m_userId = id;
    if (id > 0)
        m_userLogin = login;
    // The authorised user is who the next commands come from.
    updateSessionSender();
    // The loop returns 1 or -1 rather than the id, because processArchive reads any value below 1
    // as a refusal.
    m_load->innerLoop().exit(id == -1 ? -1 : 1);
}

// Returns the digest as lower-case hex, the text itself for None, and an empty string for an
// unknown type. The text is hashed as Latin-1 bytes, so stored hashes have to be made from the
// same encoding.
QString LNavoUISession::cryptographicHash(const QString& text, int type)
{
    static const QHash<int, QCryptographicHash::Algorithm> algorithms{
        {Zir::HashType::Md5, QCryptographicHash::Md5},       {Zir::HashType::Sha1, QCryptographicHash::Sha1},
        {Zir::HashType::Sha256, QCryptographicHash::Sha256}, {Zir::HashType::Sha384, QCryptographicHash::Sha384},
        {Zir::HashType::Sha512, QCryptographicHash::Sha512}};
    if (type == Zir::HashType::None)
        return text;
    const auto it = algorithms.constFind(type);
    if (it == algorithms.constEnd())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), it.value()).toHex());
}

// ---- sender ----

void LNavoUISession::updateUserID(bool signedIn)
{
    // Both the flag and the record are needed, because a sign-in may be reported without a record.
    // The value -1 stands for no user.
    const auto& user = m_authData->userRecord();
    m_userId = signedIn && user ? user->id : -1;
}

// The first identity found wins: the cloud user, then the named client, then the project's own
// user. With none of them the session gets a null sender. The argument only fits the signal and is
// not read.
void LNavoUISession::updateSessionSender(bool)
{
    Auth::Sender* sender = nullptr;
    if (const auto& user = m_authData->userRecord()) {
        sender = userSender(user->id, user->displayName);
    } else if (m_clientSender) {
        sender = userSender(m_clientSender->id(), m_clientSender->displayName());
    } else if (m_userId >= 0) {
        sender = userSender(m_userId, m_userLogin);
    }
    session().setAuthSender(sender);
}

// Replaces the sender that stands for this client, or removes it when the name is empty. With the
// login ops and the client name Panel the display name becomes ops/Panel; without a login it is
// just Panel.
void LNavoUISession::onClientNameChanged()
{
    const System::CoreOptions* options = GetCoreOptions();
    const QString name = options ? options->clientName() : QString();
    if (name.isEmpty()) {
        if (m_clientSender) {
            m_clientSender.reset();
            updateSessionSender();
        }
        return;
    }
    m_clientSender = QSharedPointer<Auth::SenderUserData>::create();
    m_clientSender->setId(m_userId);
    m_clientSender->setDisplayName(m_userLogin.isEmpty() ? name : QStringLiteral("%1/%2").arg(m_userLogin, name));
    updateSessionSender();
}

// ---- environment ----

void LNavoUISession::setEnvironment()
{
    // Turns the root, linker, scan and registry that processArchive has prepared into the shown
    // project. The flag goes up first, so that a later leaveProject knows there is something to
    // undo.
    m_environmentSet = true;
    const bool broker = isBroker();
    if (const auto manager = session().getMQTTManagerPtr())
        manager->setProjectID(m_projectId);
    m_project = ProjectPtr(new Entities::Project(nullptr, !broker, m_root));
    m_project->assignEntities(m_entities);
    updateActualLocations();
    // This reference is given back by the release in unsetEnvironment.
    if (const auto& history = m_entities->history())
        history->addRef();
    m_entities->fillSopraMediators(!broker);
    m_entities->fillDaliMediators(!broker, m_scan.data());
    m_entities->ewsStartFilling();

    // The rights are settled before Active and projectChanged are signalled, so the first thing a
    // consumer reads already follows them.
    if (usesCloudRights()) {
        if (!m_authData->permissions().isEmpty())
            installRights();
        else
            installNoRights();
    } else {
        releaseRights(false);
    }

    setProjectStatus(ProjectStatus::Active);
    // A start location counts only if this user may have it in this project; otherwise consumers
    // get -1. The member is reset afterwards, so it does not carry over to the next load.
    const int start = m_project->isUserLocation(m_startLocationId, m_linker) ? m_startLocationId : -1;
    emit projectChanged(m_project, start);
    m_startLocationId = -1;

    // These connections exist only while a project is shown. They are queued because their
    // handlers replace the project, which must not happen while the emitter is still on the stack.
    m_hashConnection = connect(&session(), &LNavoSession::cvpHashChanged, this,
                               [this](const QByteArray&) { onHashChanged(); }, Qt::QueuedConnection);
    m_gotoConnection = connect(this, &LNavoUISession::gotoProject, this, &LNavoUISession::onGotoProject,
                               Qt::QueuedConnection);
    m_previousConnection = connect(this, &LNavoUISession::gotoPrevious, this, &LNavoUISession::onGotoPrevious,
                                   Qt::QueuedConnection);
}

// Takes the shown project away, and with stopSession the connection too. It returns true when a
// consumer asked for a stop meanwhile; the caller then has to make that stop.
bool LNavoUISession::leaveProject(bool stopSession)
{
    // Until the release is done, whatever a consumer's handler asks for waits (see the header).
    m_leaving = true;
    struct Leaving
    {
        bool& flag;
        ~Leaving() { flag = false; }
    } leaving{m_leaving};
    if (m_environmentSet) {
        m_zirCfg->setLogged(false);
        setProjectStatus(ProjectStatus::Empty);
        disconnectHandlers();
        // Consumers hear of the null project while the old one still exists, so they can drop it
        // before its entities are released.
        emit projectChanged(ProjectPtr(), -1);
    }
    // Unsubscribing needs a session that is still connected and still of broker type, so it comes
    // before the stop. The objects themselves go last.
    releaseProject();
    if (stopSession)
        stopInternal();
    unsetEnvironment();
    return std::exchange(m_stopAsked, false);
}

// Undoes setEnvironment. The flag makes a call without a shown project do nothing, which is the
// case before the first load and after a failed one.
void LNavoUISession::unsetEnvironment()
{
    if (!m_environmentSet)
        return;
    if (m_eventsCtl)
        m_eventsCtl->clearMessages();
    if (m_alarmsCtl)
        m_alarmsCtl->clearMessages();
    if (m_entities) {
        m_entities->ewsStopFilling();
        if (const auto& history = m_entities->history())
            history->release();
    }
    m_projectId = -1;
    // A project's own user ends with the project. A signed-in cloud user stays, and keeps the same
    // sender for the next one.
    if (m_authData->userInfo().isEmpty()) {
        m_userId = -1;
        m_userLogin.clear();
        updateSessionSender();
    }
    m_project.reset();
    m_entities.reset();
    m_root = QSharedDataPointer<Zir::Root>();
    m_linker.reset();
    m_scan.reset();
    m_environmentSet = false;
}

void LNavoUISession::releaseProject()
{
    if (m_project) {
        m_project->relieveEntities();
        unsubscribe();
    }
}

// Gives an empty pointer for every source but a broker, which makes subscribe and unsubscribe do
// nothing there.
QSharedPointer<Synchronizer::MQTTManagerObject> LNavoUISession::brokerManager()
{
    if (!isBroker())
        return {};
    return session().getMQTTManagerPtr();
}

void LNavoUISession::subscribe()
{
    const auto manager = brokerManager();
    if (!manager)
        return;
    // Held over all the steps, so others that take this mutex see the topic either fully set up or
    // not at all. The settings object is registered before the packet goes out, so that the first
    // message already finds its receiver.
    QMutexLocker lock(&manager->mutex());
    const QString& webToken = System::SessionSettings::webTokenTopic();
    if (System::SessionSettings* settings = GetSessionSettings())
        manager->registerTopic(webToken, settings);
    manager->sendSubscribePacket({webToken});
    // Project 42, for example, is followed through Project/42/Hash.
    manager->sendSubscribePacket({QStringLiteral("Project/%1/Hash").arg(manager->projectID())});
}

void LNavoUISession::unsubscribe()
{
    const auto manager = brokerManager();
    if (!manager)
        return;
    QMutexLocker lock(&manager->mutex());
    const QString& webToken = System::SessionSettings::webTokenTopic();
    // The reverse of subscribe: the broker is told first, and the receiver is removed last.
    manager->sendUnsubscribePacket({webToken});
    manager->unregisterTopic(webToken);
}

// Works out the home location and the top of the user's location tree. It runs when a project is
// shown and again when permissions change, because both values depend on who is signed in.
void LNavoUISession::updateActualLocations()
{
    if (!m_project || !m_root)
        return;
    const bool hasUser = !m_authData->userInfo().isEmpty();
    const Auth::Header* header = nullptr;
    if (!m_authData->permissions().isEmpty() && m_authData->permissionTree())
        header = m_authData->permissionTree()->get_header();

    int home = -1;
    if (header && hasUser) {
        // The permissions' own home location goes first, and a negative one falls back to the
        // archive. A cloud user's id is not used to ask the archive; -1 is passed instead.
        home = header->homeLocationId;
        if (home < 0)
            home = m_root->homeLocationID(-1);
    } else if (!hasUser) {
        home = m_root->homeLocationID(m_userId);
    } else {
        home = m_root->homeLocationID(-1);
    }
    if (const System::CoreOptions* options = GetCoreOptions()) {
        // The location remembered in the options overrides the others, but only if this archive
        // still contains it, as the project may have changed since.
        const int remembered = options->projectUserLocationId(m_projectId, m_userId);
        if (remembered >= 0 && m_linker && m_linker->findLocationIndex(remembered) >= 0)
            home = remembered;
    }
    int userLocation = -1;
    if (hasUser)
        userLocation = header && header->rootLocationId >= 0 ? header->rootLocationId : m_root->userLocationID(-1);
    else
        userLocation = m_root->userLocationID(m_userId);
    m_project->setHomeLocationId(home);
    m_project->updateUserLocations(userLocation, m_root, m_linker);
}

// Both conditions are needed: a signed-in user who opens a local file keeps full rights, and so
// does a cloud project opened without signing in.
bool LNavoUISession::usesCloudRights() const
{
    return m_cloudSource && !m_authData->userInfo().isEmpty();
}

void LNavoUISession::installRights()
{
    const auto& tree = m_authData->permissionTree();
    const auto& index = m_authData->permissionIndex();
    // A missing tree or index counts as no permission at all, not as full rights.
    if (!tree || !index) {
        installNoRights();
        return;
    }
    applyRights(index->buildLocAccessRightsMap(tree, m_root), index->buildEngAccessRightsMap(tree, m_root, m_linker),
                index->buildEquAccessRightsMap(tree, m_root, m_linker));
}

void LNavoUISession::installNoRights()
{
    // Permissions that say nothing give nothing, and the user is told so.
    applyRights({}, {}, {});
    // No loop is given, so this dialog does not block. The call can come from setEnvironment,
    // while the load is still inside its start wait.
    m_loadCtl->showProgressbar(m_lastLoadId, LoadAction::Hide, ClientAccessDenied, nullptr);
}

// Installs each map before it invalidates the entities that depend on it, so that rights read
// afterwards come from the new map. Empty maps, as installNoRights passes them, go the same way.
void LNavoUISession::applyRights(QMap<int, Auth::AccessRights::Enum>&& locations,
                                 Synchronizer::INavoManager::AbsRights&& engineries,
                                 Synchronizer::INavoManager::PairRights&& equipment)
{
    m_project->initAR(std::move(locations));
    for (Entities::ILocation* location : m_project->userLocations())
        location->invalidateAccessRights(true);
    session().initAR(std::move(engineries));
    for (const auto& enginery : m_entities->engineries())
        enginery->invalidateAccessRights(true);
    session().initAR(std::move(equipment));
    for (const auto& duvovodaz : m_entities->subgineries()) {
        duvovodaz->invalidateAccessRights(true);
        // Members of an attached one are given its location id for their rights. releaseRights
        // takes that back with -1.
        if (duvovodaz->isAttached()) {
            for (const auto& member : duvovodaz->members())
                member->invalidateAccessRights(duvovodaz->getLocationId());
        }
    }
}

// Returns everything to full rights. After a sign-out attachedMembers is true, and the location
// ids that applyRights gave to attached members are withdrawn; for a newly shown project it is
// false, and every enginery is reset with -1 instead.
void LNavoUISession::releaseRights(bool attachedMembers)
{
    // The maps go first, so every right read afterwards is the full one.
    session().releaseAR();
    m_project->releaseAR();
    for (const auto& duvovodaz : m_entities->subgineries()) {
        duvovodaz->invalidateAccessRights(false);
        if (attachedMembers && duvovodaz->isAttached()) {
            for (const auto& member : duvovodaz->members())
                member->invalidateAccessRights(-1);
        }
    }
    for (const auto& enginery : m_entities->engineries()) {
        enginery->invalidateAccessRights(false);
        if (!attachedMembers)
            enginery->invalidateAccessRights(-1);
    }
    for (Entities::ILocation* location : m_project->userLocations())
        location->invalidateAccessRights(false);
}

void LNavoUISession::updateProjectConstraints(bool granted)
{
    // A change that arrives while nothing is shown needs no work here, since setEnvironment reads
    // the permissions when it shows the next project.
    if (!m_environmentSet || !m_cloudSource)
        return;
    if (!usesCloudRights()) {
        // Signed out: the project goes back to the full rights of every other source.
        releaseRights(true);
        emit projectConstraintsChanged(false);
        return;
    }
    // The user's locations are rebuilt first, because applyRights walks that list to refresh their
    // rights.
    updateActualLocations();
    if (granted)
        installRights();
    else
        installNoRights();
    emit projectConstraintsChanged(granted);
}

// ---- handlers ----

void LNavoUISession::disconnectHandlers()
{
    // Cutting a connection that was never made or is already gone does nothing, so this can be
    // called at any stage.
    QObject::disconnect(m_hashConnection);
    QObject::disconnect(m_gotoConnection);
    QObject::disconnect(m_previousConnection);
}

void LNavoUISession::onHashChanged()
{
    disconnectHandlers();
    // With entries in the history the shown project was reached through gotoProject, while
    // loadProjectData describes the configured source. Reloading from it would take the user to
    // another project.
    if (!m_history.empty())
        return;
    if (QmlGlobal* source = global())
        restartInternal(source->loadProjectData(), false);
}

// Turns a link into a source description and loads it, remembering the present project as the way
// back. A link that does not fit is ignored before anything has changed.
void LNavoUISession::onGotoProject(const QUrl& url, int startLocation, int returnLocation)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    const QUrlQuery query(url);
    QJsonObject target;
    if (scheme == QLatin1String("drin") || scheme == QLatin1String("belvo") || scheme == QLatin1String("fendo")
        || scheme == QLatin1String("marwen")) {
        if (url.host().toLower() != QLatin1String("loadproject") || !query.hasQueryItem(QStringLiteral("cloudCode")))
            return;
        target = QJsonObject{{kType, QStringLiteral("cloud")},
                             {QStringLiteral("path"), query.queryItemValue(QStringLiteral("cloudCode"), QUrl::FullyDecoded)}};
    } else if (scheme == QLatin1String("mqtt") || scheme == QLatin1String("mqtts")) {
        const QString host = url.host(QUrl::FullyDecoded);
        const QString user = url.userName(QUrl::FullyDecoded);
        const QString pass = url.password(QUrl::FullyDecoded);
        // The host has to be a literal IP address, since QHostAddress resolves no names. A URL
        // without a port reports -1 and is refused too.
        if (QHostAddress(host).isNull() || url.port() <= 0 || user.isEmpty() || pass.isEmpty())
            return;
        int webPort = 80;
        if (query.hasQueryItem(QStringLiteral("webPort"))) {
            // A given web port has to fit 16 bits: 70000 makes the conversion fail, and the whole
            // link is refused rather than opened with port 80.
            bool ok = false;
            webPort = query.queryItemValue(QStringLiteral("webPort")).toUShort(&ok);
            if (!ok)
                return;
        }
        target = QJsonObject{{kType, QStringLiteral("broker")},   {QStringLiteral("host"), host},
                             {QStringLiteral("port"), url.port()}, {QStringLiteral("webport"), webPort},
                             {QStringLiteral("user"), user},       {QStringLiteral("pass"), pass},
                             {QStringLiteral("ssl"), scheme == QLatin1String("mqtts")}};
    } else {
        return;
    }
    qCInfo(lcEntitiesCore).noquote() << "UISession gotoProject" << url.toString(QUrl::RemovePassword);

    m_startLocationId = startLocation;
    disconnectHandlers();
    // Saved before the load, because leaving the project and a failed dispatch both happen first,
    // and the latter replaces m_projectInfo with the empty description.
    m_history.emplace_back(m_projectInfo, returnLocation);
    // Tries the target, then walks back through the history until something loads. If A is shown
    // and B fails, A is popped and loaded again; if A fails as well, the history is empty, the
    // loop ends and startInternal has reported the failure.
    for (;;) {
        // After a pause the resume loads again; no other project loads meanwhile.
        if (restartInternal(target, false) >= 0 || m_history.empty() || m_breakPending || m_stopped)
            break;
        target = m_history.back().first;
        m_startLocationId = m_history.back().second;
        m_history.pop_back();
    }
    emit canReturnChanged();
}

// Goes back one project and skips entries that fail to load. Each entry is popped before its load,
// so a failure of the last one finds the history empty and is reported by startInternal.
void LNavoUISession::onGotoPrevious()
{
    disconnectHandlers();
    while (!m_history.empty()) {
        const auto entry = m_history.back();
        m_history.pop_back();
        m_startLocationId = entry.second;
        if (restartInternal(entry.first, false) >= 0 || m_breakPending || m_stopped)
            break;
    }
    emit canReturnChanged();
}

// A newly configured source replaces the whole trail, so the history is emptied first. With it
// empty, a failure of the new load is reported instead of being held back.
void LNavoUISession::onProjectSettingsChanged()
{
    if (!m_history.empty()) {
        m_history.clear();
        emit canReturnChanged();
    }
    if (QmlGlobal* source = global())
        restartInternal(source->loadProjectData(), true);
}

// ---- pause and stop ----

void LNavoUISession::pause(bool paused)
{
    qCInfo(lcEntitiesCore).noquote() << now() << "UISession" << (paused ? "pause" : "resume");
    if (paused) {
        m_loadCtl->closeMessageDlg(m_lastLoadId);
        if (isDispatching()) {
            // breakDispatch leaves a build alone, so the pause is noted here and carried out by
            // startInternal once the project is shown. In any other wait the flag stays false and
            // -2 breaks the load.
            m_load->pauseWhenShown = m_load->wait() == Wait::Build;
            breakDispatch(-2);
        } else {
            pauseShown();
        }
        return;
    }
    // A resume before the build finished takes its pause back.
    if (isDispatching() && std::exchange(m_load->pauseWhenShown, false))
        return;
    // After a load asked for while paused, the pause is held with no session; both end here.
    if (session().isPaused()) {
        sessionCall("resume", [this] { session().pauseCvpSession(false); });
        if (m_environmentSet)
            m_entities->ewsStartFilling();
    }
    if (m_breakPending) {
        // Once: a second resume must not start a second reload.
        m_breakPending = false;
        // Raising the settings signal leads to the queued onProjectSettingsChanged, so the load
        // starts from the event loop and not inside the resume.
        if (QmlGlobal* source = global())
            emit source->projectSettingsChanged();
    }
}

// Pauses a project that is on show. Without one, or when the session is paused already, there is
// nothing to do.
void LNavoUISession::pauseShown()
{
    if (!m_environmentSet || session().isPaused())
        return;
    sessionCall("pause", [this] { session().pauseCvpSession(true); });
    m_entities->ewsStopFilling();
}

void LNavoUISession::stopInternal()
{
    qCDebug(lcEntitiesCore).noquote() << "UISession stopInternal";
    // A paused session refuses to stop. Its device is closed, and a device that keeps its
    // project resumes without waiting, so the stop follows before anything can reconnect.
    if (session().isPaused())
        sessionCall("stopInternal", [this] { session().pauseCvpSession(false); });
    // A session of type empty has nothing to stop.
    if (session().projectType() != ProjectType::empty)
        sessionCall("stopInternal", [this] { session().stopCvpSession(); });
}

void LNavoUISession::stop()
{
    if (m_leaving) {
        // Asked for by a consumer that hears that the shown project goes: it runs once the
        // project has been released.
        m_stopAsked = true;
        return;
    }
    qCInfo(lcEntitiesCore).noquote() << now() << "UISession stop";
    // The window can close while a load waits in one of its nested loops: the waits end here
    // and the load unwinds after this returns, showing nothing.
    m_stopped = true;
    if (isDispatching())
        breakDispatch(-2);
    // A stop the consumers ask for now is this one.
    leaveProject(true);
    // Consumers may have asked for a load while they heard of the release. restartInternal would
    // run it, but after a stop nothing may load again until start is called.
    if (m_askedLoad) {
        qCDebug(lcEntitiesCore).noquote() << "UISession: load asked for while stopping dropped";
        m_askedLoad.reset();
    }
    // From here a settings change starts no load, until start connects the signal again.
    QObject::disconnect(m_settingsConnection);
    NavoUISession<LNavoSession>::stop();
}

// ---- configurator access ----

QVector<ZirBinding::ManagerEntry> LNavoUISession::zirManagers() const
{
    // Without a shown project the pointer is null and the list is empty.
    return ZirBinding::managerEntries(m_entities.data());
}

// The session keeps ownership of the scan. The pointer is null without a project and ends with the
// project, so callers should ask again rather than store it.
const Rozodu::Scan* LNavoUISession::zirScan() const
{
    return m_scan.data();
}

} // namespace Vesk::Orvel::Logic
