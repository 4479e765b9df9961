#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace Vesk::Orvel {

// The project-source object of the QML shell as the UI session sees it: the current source
// description, the sign-in source and the recent lists that remember a loaded project's caption.
// The shell implements it; the session never owns it.
class QmlGlobal : public QObject
{
    Q_OBJECT
public:
    explicit QmlGlobal(QObject* parent = nullptr);
    ~QmlGlobal() override;

    // A copy of the current source description: "type" and that type's fields.
    virtual QJsonObject loadProjectData() const = 0;
    // Makes the code the current source and announces the change (projectSettingsChanged).
    virtual void setProjectCloud(const QString& code) = 0;
    // After a sign-in project loaded: remember its description and its sign-in server. Neither
    // changes the current source nor announces one, so the loaded project is not loaded again.
    virtual void setAuthParams(const QJsonObject& params) = 0;
    virtual void setCurrentAuthUrl(const QString& url) = 0;
    // The caption of a loaded project, written into its entry of the matching recent list.
    virtual void setCloudName(const QString& caption, const QString& code) = 0;
    virtual void setCurrentFileProject(const QString& caption, const QString& path) = 0;
    virtual void setCurrentIotProject(const QString& caption, const QString& host, int port) = 0;
    virtual void setServerName(const QString& caption, const QString& ip, int port) = 0;
    // Objects with "ip" and "port"; currentServer() is the index of the current one.
    virtual QJsonArray serversRecent() const = 0;
    virtual int currentServer() const = 0;

Q_SIGNALS:
    void projectSettingsChanged();
};

} // namespace Vesk::Orvel
