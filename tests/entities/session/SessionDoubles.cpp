/*
 * Plays the shell's side of a UI session and builds the project archives it loads. The load
 * controller and the settings object write down calls as texts for tests to compare, and where a
 * user would answer, the answer is queued on the event loop. Fixture ties these together: a test
 * calls startOn(), polls with waitForProject() and ends with reset(), which leaves fresh doubles
 * for the next session.
 */
#include "SessionDoubles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QMetaEnum>
#include <QSettings>
#include <QTimer>

#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "support/TestCa.h"
#include "support/ZipArchive.h"

using namespace Vesk::Orvel;

namespace UiSessionTest {

namespace {

// Runs the job once control is back in an event loop, a nested one included. The timer keeps its
// own copy, so changing the callback member afterwards does not alter a queued job.
void later(const std::function<void()>& job)
{
    if (job)
        QTimer::singleShot(0, job);
}

} // namespace

void RecordingLoadController::showProgressbar(const QUuid& id, Logic::LoadAction::Enum action,
                                              Logic::LoadingMessage message, QEventLoop* loop)
{
    calls << QStringLiteral("showProgressbar %1 %2%3")
                 .arg(QLatin1String(QMetaEnum::fromType<Logic::LoadAction::Enum>().valueToKey(action)))
                 .arg(int(message))
                 .arg(loop ? QStringLiteral(" loop") : QString());
    ids << id;
    if (loop && message != Logic::NoMessage) {
        // The dialog closes once the load waits for it, as a user would close it.
        const int result = dialogResult;
        // exit() has no effect on a loop that is not running yet, so it must wait in the queue.
        // The loop is held as a bare pointer and has to live until the timer fires.
        QTimer::singleShot(0, [loop, result] { loop->exit(result); });
    }
    if (action == Logic::LoadAction::Show)
        later(onShow);
}

void RecordingLoadController::requestAuthorization(const QUuid& id, const QStringList& logins)
{
    calls << QStringLiteral("requestAuthorization ") + logins.join(QLatin1Char(','));
    ids << id;
    later(onAuthorization);
}

void RecordingLoadController::closeAuthorization(const QUuid& id)
{
    calls << QStringLiteral("closeAuthorization");
    ids << id;
}

void RecordingLoadController::passwordError(const QUuid& id)
{
    calls << QStringLiteral("passwordError");
    ids << id;
}

// Names no context and adds nothing to ids, so calls and ids do not line up by index.
void RecordingLoadController::loadingFinished(bool ok)
{
    calls << QStringLiteral("loadingFinished %1").arg(int(ok));
}

void RecordingLoadController::closeMessageDlg(const QUuid& id)
{
    calls << QStringLiteral("closeMessageDlg");
    ids << id;
}

void RecordingLoadController::setCanInterrupt(const QUuid& id, bool on)
{
    calls << QStringLiteral("setCanInterrupt %1").arg(int(on));
    ids << id;
}

void RecordingLoadController::setProjectSource(ProjectSrc::Enum source)
{
    calls << QStringLiteral("setProjectSource %1").arg(int(source));
}

void RecordingLoadController::clearEmptyContexts()
{
    calls << QStringLiteral("clearEmptyContexts");
}

void RecordingLoadController::sopraErrorPassword()
{
    calls << QStringLiteral("sopraErrorPassword");
}

// Keeps the order and leaves calls itself untouched. The prefix "setCanInterrupt" drops both its
// forms, "setCanInterrupt 1" only that one, and an empty prefix would drop every call.
QStringList RecordingLoadController::without(const QStringList& prefixes) const
{
    QStringList kept;
    for (const QString& call : calls) {
        bool drop = false;
        for (const QString& prefix : prefixes)
            drop = drop || call.startsWith(prefix);
        if (!drop)
            kept << call;
    }
    return kept;
}

void TestGlobal::setProjectCloud(const QString& code)
{
    writes << QStringLiteral("setProjectCloud ") + code;
    // Set before the signal, so a directly connected slot that calls loadProjectData() gets the
    // new project.
    source = QJsonObject{{"type", "cloud"}, {"path", code}};
    emit projectSettingsChanged();
}

void TestGlobal::setAuthParams(const QJsonObject& params)
{
    writes << QStringLiteral("setAuthParams ") + params.value("type").toString();
}

void TestGlobal::setCurrentAuthUrl(const QString& url)
{
    writes << QStringLiteral("setCurrentAuthUrl ") + url;
}

void TestGlobal::setCloudName(const QString& caption, const QString& code)
{
    writes << QStringLiteral("setCloudName %1 %2").arg(caption, code);
}

void TestGlobal::setCurrentFileProject(const QString& caption, const QString& path)
{
    writes << QStringLiteral("setCurrentFileProject %1 %2").arg(caption, path);
}

void TestGlobal::setCurrentIotProject(const QString& caption, const QString& host, int port)
{
    writes << QStringLiteral("setCurrentIotProject %1 %2 %3").arg(caption, host).arg(port);
}

void TestGlobal::setServerName(const QString& caption, const QString& ip, int port)
{
    writes << QStringLiteral("setServerName %1 %2 %3").arg(caption, ip).arg(port);
}

// Tier and id are zero-padded into the key, so tier 4 with id 21 gives
// {00000004-0000-4000-8000-000000000021}, and the same id in another tier gets another key. A
// member of more replaces the argument of the same name.
QJsonObject hardwareRecord(int id, int tier, const char* type, const char* name, const QJsonObject& more)
{
    QJsonObject o{{"id", id},
                  {"key", QStringLiteral("{%1-0000-4000-8000-%2}").arg(tier, 8, 10, QLatin1Char('0')).arg(id, 12, 10, QLatin1Char('0'))},
                  {"type", QLatin1String(type)},
                  {"name", QLatin1String(name)}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QByteArray projectArchive(const QJsonObject& project, const QJsonArray& locations, const QJsonArray& users,
                          const QMap<QString, QJsonArray>& records)
{
    auto member = [](const QString& name, const QJsonValue& value) {
        return QJsonDocument(QJsonObject{{name, value}}).toJson(QJsonDocument::Compact);
    };
    QMap<QString, QByteArray> members{{"header.json", member("header", QJsonObject{{"project", project}})},
                                      {"locations.json", member("locations", locations)},
                                      {"users.json", member("users", users)}};
    // A list absent from records comes back as an empty array and still gets its file. A key
    // outside these eight names is not looked up, so a misspelt list ends up empty.
    for (const char* name : {"servers", "managers", "providers", "engineries", "subgineries", "models", "customTypes",
                             "customValues"})
        members.insert(QLatin1String(name) + QStringLiteral(".json"),
                       member(QLatin1String(name), records.value(QLatin1String(name))));
    return BelvoTest::zipArchive(members);
}

QByteArray sensorArchive()
{
    const auto record = hardwareRecord;
    // The type doubles as the name, and managerID ties the provider to its line: ids 21 to 24 go
    // to manager 2, 31 to 33 to manager 3, 41 to manager 4.
    const auto provider = [&](int id, int manager, const char* type, const QJsonObject& attributes) {
        return record(id, 4, type, type, {{"managerID", manager}, {"attributes", attributes}});
    };
    const QJsonArray servers{record(1, 1, "Sopra", "Server",
                                    {{"attributes", QJsonObject{{"ip", "127.0.0.1"}, {"port", 8090}, {"serial", "S-1"},
                                                                {"tickRate", 100}, {"failureOffset", 5}}}})};
    const auto manager = [&](int id, const char* type, const char* name, const QJsonObject& attributes) {
        return record(id, 2, type, name, {{"serverID", 1}, {"attributes", attributes}});
    };
    const QJsonArray managers{
        manager(2, "Vintra", "Gateway line", {{"ip", "127.0.0.1"}, {"port", 502}, {"slave", 1}, {"pollRate", 1000}}),
        manager(3, "KestraDali", "Controller line",
                {{"class", 1}, {"module", 1}, {"channel", 1}, {"interface", 1}, {"pollRate", 1000}}),
        manager(4, "Ubro", "Street lights",
                {{"ssl", false}, {"upLink", "up"}, {"downLink", "down"}, {"latitude", 57.6}, {"longitude", 39.9},
                 {"altitude", 120}, {"broadcast", "all"}, {"login", "demo"}, {"password", "demo"}})};
    const QJsonArray providers{
        provider(21, 2, "VintraDimmer", {{"channel", 1}}),
        provider(22, 2, "VintraRelay", {{"channel", 2}}),
        provider(23, 2, "VintraCombiLight", {{"channel", 3}}),
        provider(24, 2, "VintraCombiPresence", {{"channel", 4}}),
        provider(31, 3, "KestraDaliDimmer", {{"binding", "Device"}, {"device", 1}}),
        provider(32, 3, "KestraDaliCombiLight", {{"binding", "Device"}, {"device", 2}}),
        provider(33, 3, "KestraDaliCombiPresence", {{"binding", "Group"}, {"group", 3}}),
        provider(41, 4, "UbroDimmer", {{"devEui", "0011223344556677"}})};
    return UiSessionTest::projectArchive(QJsonObject{{"id", 1106}, {"name", "sensors"}, {"title", "Sensors"}},
                                         {QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}}, {},
                                         {{"servers", servers}, {"managers", managers}, {"providers", providers}});
}

void useStorage(quint16 port)
{
    // The destructor writes the change to the file, so the address is stored when this function
    // returns.
    QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue("Cloud/StorageUrl", QStringLiteral("https://127.0.0.1:%1/storage/").arg(port));
}

// Trusts the same shared authority that start() passes to useTls(); with another one, clients
// would reject the certificate.
CloudStorage::CloudStorage()
    : m_trust(BelvoTest::TestCa::shared())
{
}

bool CloudStorage::start()
{
    if (!useTls(BelvoTest::TestCa::shared()))
        return false;
    useStorage(port());
    return true;
}

Fixture::Fixture()
    : global(std::make_unique<TestGlobal>())
{
}

// Defined here because the header only declares LNavoUISession and unique_ptr needs the full type
// to delete it. m_session is the last member, so it is destroyed first, before the doubles it
// points to.
Fixture::~Fixture() = default;

Logic::LNavoUISession& Fixture::session()
{
    if (!m_session)
        m_session = std::make_unique<Logic::LNavoUISession>(nullptr, &ctl, &events, &alarms);
    return *m_session;
}

// Each call writes the same p.cvp, so a second archive replaces the first and earlier descriptions
// then lead to the new content. A short write ends the program.
QJsonObject Fixture::fileSource(const QByteArray& archive)
{
    const QString path = m_dir.filePath(QStringLiteral("p.cvp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the fixture archive");
    return QJsonObject{{"type", "file"}, {"path", path}};
}

void Fixture::startOn(const QJsonObject& source)
{
    global->source = source;
    session().start(global.get());
}

// The id check keeps a wait for a second project from ending while the first is still active.
// Events run in slices of about 20 ms between checks. With msecs 0 the loop is skipped and the
// result is false even for a project already shown.
bool Fixture::waitForProject(int projectId, int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs) {
        if (session().projectStatus() == Logic::ProjectStatus::Active && session().getProjectId() == projectId
            && !session().isDispatching())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

// The session goes first because it holds pointers to the doubles; what it records while stopping
// is wiped with them. The directory stays, so a source from fileSource() can be started again.
void Fixture::reset()
{
    if (m_session)
        m_session->stop();
    m_session.reset();
    ctl = RecordingLoadController();
    events = TestAlerts();
    alarms = TestAlerts();
    global = std::make_unique<TestGlobal>();
}

} // namespace UiSessionTest
