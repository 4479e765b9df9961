#pragma once
// The shell's side of the UI session as tests play it: a load controller that records every
// call and closes each dialog it opens, a project-source object, and alert bars.
#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUuid>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "entities/core/alerts/IAlertController.h"
#include "entities/core/session/ILoadController.h"
#include "entities/core/session/QmlGlobal.h"
#include "support/HttpStandIn.h"
#include "support/TrustedCa.h"

namespace Vesk::Orvel::Logic {
class LNavoUISession;
}

namespace UiSessionTest {

class RecordingLoadController : public Vesk::Orvel::Logic::ILoadController
{
public:
    // One text per call, for example "showProgressbar Hide 4 loop" or "setCanInterrupt 1".
    QStringList calls;
    // The loading context of each call that names one.
    QList<QUuid> ids;
    // What a closed message dialog answers.
    int dialogResult = 0;
    // Run (queued) when the pad opens, and when a progress bar is shown.
    std::function<void()> onAuthorization;
    std::function<void()> onShow;

    void showProgressbar(const QUuid& id, Vesk::Orvel::Logic::LoadAction::Enum action,
                         Vesk::Orvel::Logic::LoadingMessage message, QEventLoop* loop) override;
    void requestAuthorization(const QUuid& id, const QStringList& logins) override;
    void closeAuthorization(const QUuid& id) override;
    void passwordError(const QUuid& id) override;
    void loadingFinished(bool ok) override;
    void closeMessageDlg(const QUuid& id) override;
    void setCanInterrupt(const QUuid& id, bool on) override;
    void setProjectSource(Vesk::Orvel::ProjectSrc::Enum source) override;
    void clearEmptyContexts() override;
    void sopraErrorPassword() override;

    // The calls without the ones every load makes the same way.
    QStringList without(const QStringList& prefixes) const;
    void clear()
    {
        calls.clear();
        ids.clear();
    }
};

class TestGlobal : public Vesk::Orvel::QmlGlobal
{
public:
    QJsonObject source;
    QStringList writes;
    QJsonArray servers;
    int current = 0;

    QJsonObject loadProjectData() const override { return source; }
    void setProjectCloud(const QString& code) override;
    void setAuthParams(const QJsonObject& params) override;
    void setCurrentAuthUrl(const QString& url) override;
    void setCloudName(const QString& caption, const QString& code) override;
    void setCurrentFileProject(const QString& caption, const QString& path) override;
    void setCurrentIotProject(const QString& caption, const QString& host, int port) override;
    void setServerName(const QString& caption, const QString& ip, int port) override;
    QJsonArray serversRecent() const override { return servers; }
    int currentServer() const override { return current; }
};

// Keeps the key messages shown now, by key with their text key and event date, and every key
// added and deleted in order, for the families whose alerts reach the bars.
class TestAlerts : public Vesk::Orvel::Logic::IAlertController
{
public:
    int cleared = 0;
    QMap<QString, QString> shown;
    QMap<QString, QDateTime> since;
    QStringList added;
    QStringList deleted;
    void addRawMessage(Vesk::Orvel::Logic::Entities::IAlertNode*, const QString&, bool, const QString&,
                       const QDateTime&, const QDateTime&) override
    {
    }
    void addKeyMessage(Vesk::Orvel::Logic::Entities::IAlertNode*, const QString& key, bool, const QString& text,
                       const QDateTime&, const QDateTime& eventDate) override
    {
        added.append(key);
        shown.insert(key, text);
        since.insert(key, eventDate);
    }
    void acceptMessage(Vesk::Orvel::Logic::Entities::IAlertNode*, const QString&) override {}
    void deleteMessage(Vesk::Orvel::Logic::Entities::IAlertNode*, const QString& key) override
    {
        deleted.append(key);
        shown.remove(key);
        since.remove(key);
    }
    void clearMessages() override
    {
        ++cleared;
        shown.clear();
        since.clear();
    }
};

// A hardware record as the archive writes it: id, a key made of the tier (1 server, 2 manager,
// 4 provider) and the id, type and name, then the members of `more`.
QJsonObject hardwareRecord(int id, int tier, const char* type, const char* name, const QJsonObject& more = {});

// A project archive: the header's project record, the locations and users as the archive
// writes them, the record lists given by member name ("servers", "engineries", ...), and every
// other record member empty.
QByteArray projectArchive(const QJsonObject& project, const QJsonArray& locations, const QJsonArray& users,
                          const QMap<QString, QJsonArray>& records = {});

// The combined sensors' project 1106: a Sopra server 1 with a gateway line 2 (a dimmer 21, a
// relay 22, the light and presence sensors 23 and 24 on channels 1-4), a controller line 3 (a
// dimmer 31 and the light sensor 32 on devices 1 and 2, the presence sensor 33 in group 3) and a
// street-light manager 4 with one dimmer 41.
QByteArray sensorArchive();

// The session under test with its doubles, made on first use and stopped by reset().
// Points the cloud source's storage address at a stand-in on this port.
void useStorage(quint16 port);

// The cloud source's project storage: a TLS stand-in whose authority the default configuration
// trusts while it lives.
class CloudStorage : public BelvoTest::HttpStandIn
{
public:
    CloudStorage();
    // Serves TLS and points the storage address at it.
    bool start();

private:
    BelvoTest::TrustedCa m_trust;
};

class Fixture
{
public:
    Fixture();
    ~Fixture();

    Vesk::Orvel::Logic::LNavoUISession& session();
    // Writes the archive to a file of the fixture's directory and returns its source description.
    QJsonObject fileSource(const QByteArray& archive);
    void startOn(const QJsonObject& source);
    // Runs the event loop until the session shows a project of that id and no load runs, or the
    // time is up.
    bool waitForProject(int projectId, int msecs = 15000);
    // Stops and drops the session and gives every double a clean state.
    void reset();

    RecordingLoadController ctl;
    TestAlerts events;
    TestAlerts alarms;
    std::unique_ptr<TestGlobal> global;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Vesk::Orvel::Logic::LNavoUISession> m_session;
};

} // namespace UiSessionTest
