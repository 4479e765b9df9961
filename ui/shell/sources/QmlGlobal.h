#pragma once

#include "entities/core/session/QmlGlobal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QClipboard;

namespace Vesk::Orvel::System {
class CoreOptions;
}

namespace Vesk::Orvel::Engine {

// "Global": where the next project comes from. The preferences pages choose a source through
// the setProject... slots; the UI session reads the description (loadProjectData()) at start and
// on every projectSettingsChanged, and writes a loaded project's caption back into the recent
// lists. Choosing never writes the settings: the chosen source becomes the stored one only
// through saveSettings() after a load succeeded, so a source that fails to load leaves the
// stored one as it was. The recent lists are the client settings' own, changed at once.
// The system clipboard is watched for a cloud project code (clipBoardCloudKey).
class QmlGlobal : public Vesk::Orvel::QmlGlobal
{
    Q_OBJECT
    Q_PROPERTY(QString projectType READ projectType NOTIFY projectSettingsChanged)
    Q_PROPERTY(QJsonArray cloudRecent READ cloudRecent NOTIFY cloudRecentChanged)
    Q_PROPERTY(QJsonArray serversRecent READ serversRecent NOTIFY serversRecentChanged)
    Q_PROPERTY(QJsonArray filesRecent READ filesRecent NOTIFY filesRecentChanged)
    Q_PROPERTY(QJsonArray iotRecent READ iotRecent NOTIFY iotRecentChanged)
    Q_PROPERTY(QJsonArray authRecent READ authRecent NOTIFY authRecentChanged)
    Q_PROPERTY(QString currentAuthUrl READ currentAuthUrl NOTIFY currentAuthUrlChanged)
    Q_PROPERTY(QString currentCloudKey READ currentCloudKey WRITE setCurrentCloudKey NOTIFY currentCloudKeyChanged)
    Q_PROPERTY(int currentServer READ currentServer WRITE setCurrentServer NOTIFY currentServerChanged)
    Q_PROPERTY(int currentFileProject READ currentFileProject NOTIFY currentFileProjectChanged)
    Q_PROPERTY(int currentIotProject READ currentIotProject NOTIFY currentIotProjectChanged)
    Q_PROPERTY(QString clipBoardCloudKey READ clipBoardCloudKey WRITE setClipBoardKey NOTIFY clipBoardCloudKeyChanged)
    Q_PROPERTY(QJsonObject authParams READ authParams WRITE setAuthParams NOTIFY authParamsChanged)

public:
    explicit QmlGlobal(QObject* parent = nullptr);
    ~QmlGlobal() override;

    // The engine host's one instance, null while there is no engine host.
    static QmlGlobal* instance();
    static void setInstance(QmlGlobal* global);

    QString projectType() const { return m_projectType; }
    QJsonArray cloudRecent() const;
    QJsonArray serversRecent() const override;
    QJsonArray filesRecent() const;
    QJsonArray iotRecent() const;
    QJsonArray authRecent() const;
    QString currentAuthUrl() const;
    QString currentCloudKey() const;
    int currentServer() const override;
    int currentFileProject() const;
    int currentIotProject() const;
    QString clipBoardCloudKey() const { return m_clipBoardCloudKey; }
    QJsonObject authParams() const;

    Q_INVOKABLE QJsonObject loadProjectData() const override;
    Q_INVOKABLE QString projectEmbedded() const { return m_embeddedPath; }
    Q_INVOKABLE QString projectFile() const { return m_projectFile; }
    Q_INVOKABLE QString projectCloud() const { return m_cloudCode; }
    Q_INVOKABLE QString authUrl() const { return m_authUrl; }
    Q_INVOKABLE QString projectBrokerHost() const { return m_brokerHost; }
    Q_INVOKABLE unsigned projectBrokerPort() const { return m_brokerPort; }
    Q_INVOKABLE QString projectBrokerUserName() const { return m_brokerUser; }
    Q_INVOKABLE QString projectBrokerPassword() const { return m_brokerPassword; }
    Q_INVOKABLE bool projectBrokerSSL() const { return m_brokerSsl; }

    // The program's file chooser for an existing project file; the path, or "" when cancelled.
    Q_INVOKABLE QString selectProjectFilePath();
    Q_INVOKABLE bool fileExists(const QString& path) const;

    Q_INVOKABLE void loadAuthProject(const QString& url, const QJsonObject& data);

    // The recent lists: each changes the client settings (stored at once), then announces.
    Q_INVOKABLE void addCloudProject(const QString& key);
    Q_INVOKABLE void changeCloudProject(const QString& oldKey, const QString& newKey);
    Q_INVOKABLE void delCloudProject(const QString& key);
    Q_INVOKABLE void addServerProject(const QString& host, int port, const QString& pass, const QString& name,
                                      bool checkPass);
    Q_INVOKABLE void delServerProject(const QString& host, int port);
    Q_INVOKABLE void changeServerProject(const QString& host, int port, const QString& newHost, int newPort,
                                         const QString& newPass, bool checkPass);
    Q_INVOKABLE void addFileProject(const QString& path);
    Q_INVOKABLE void changeFileProject(int idx, const QString& path);
    Q_INVOKABLE void delFileProject(int idx);
    Q_INVOKABLE void addIotProject(const QString& host, int port, int webport, const QString& user,
                                   const QString& pass, bool useSSL);
    Q_INVOKABLE void changeIotProject(int idx, const QString& host, int port, int webport, const QString& user,
                                      const QString& pass, bool useSSL);
    Q_INVOKABLE void delIotProject(int idx);
    Q_INVOKABLE void addAuthUrl(const QString& url);
    Q_INVOKABLE void delAuthUrl(int idx);
    Q_INVOKABLE void setAuthName(const QString& name, const QString& url);

    // Write-back after a load: they change the recent lists and the sign-in source, never the
    // current source, so nothing here makes the session load again.
    void setServerName(const QString& caption, const QString& ip, int port) override;
    void setCloudName(const QString& caption, const QString& code) override;
    void setCurrentFileProject(const QString& caption, const QString& path) override;
    void setCurrentIotProject(const QString& caption, const QString& host, int port) override;
    void setCurrentAuthUrl(const QString& url) override;
    void setAuthParams(const QJsonObject& params) override;
    void setCurrentServer(int idx);
    void setCurrentCloudKey(const QString& key);

    // Stores the current source as the one to start with.
    Q_INVOKABLE void saveSettings();

public slots:
    void unsetProject();
    void setProjectEmbedded(const QString& path);
    void setProjectFile(const QString& path);
    void setProjectCloud(const QString& code) override;
    void setProjectBroker(int idx);
    void setProjectServer(const QString& ip, int selectedPort, const QString& selectedPass, bool checkPass);

    // A modal bar that keeps the screen awake takes and gives back the lock; a desktop screen
    // has no lock to take.
    void fwLock() {}
    void sdfwLock() {}

    // Puts the text on the system clipboard; the key itself follows from the clipboard.
    void setClipBoardKey(const QString& text);

signals:
    // projectSettingsChanged comes first, from the session's side of the interface.
    void filesRecentChanged();
    void currentFileProjectChanged();
    void cloudRecentChanged();
    void currentCloudKeyChanged();
    void iotRecentChanged();
    void currentIotProjectChanged();
    void serversRecentChanged();
    void currentServerChanged();
    void clipBoardCloudKeyChanged();
    void authRecentChanged();
    void currentAuthUrlChanged();
    void authParamsChanged();

private slots:
    void clipBoardChanged();

private:
    void choose(const QString& type, const QJsonObject& data);
    // Runs op on the client settings, then emits the signals in the order given.
    template <typename Op, typename... Announcements>
    void change(Op op, Announcements... announce);
    void setClipBoardCode(const QString& code);

    QString m_projectType;
    QString m_embeddedPath;
    QString m_projectFile;
    QString m_cloudCode;
    QString m_brokerHost;
    unsigned m_brokerPort = 0;
    QString m_brokerUser;
    QString m_brokerPassword;
    bool m_brokerSsl = false;
    QString m_authUrl;
    QString m_clipBoardCloudKey;
    QClipboard* m_clipboard = nullptr;
    QJsonObject m_projectData;
    QDir m_fileDialogDir;
};

} // namespace Vesk::Orvel::Engine
