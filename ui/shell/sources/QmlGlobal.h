#pragma once

#include "entities/core/session/QmlGlobal.h"

namespace Vesk::Orvel::Engine {

// "Global": the project source the UI session loads. For now it reads the stored source from the
// client settings, an embedded project, a project file or an application server of the recent
// list, or takes a cloud code that a deep link brought; every other stored kind loads nothing
// and says so. The recent lists are not written back yet.
class QmlGlobal : public Vesk::Orvel::QmlGlobal
{
    Q_OBJECT
public:
    explicit QmlGlobal(QObject* parent = nullptr);
    ~QmlGlobal() override;

    QJsonObject loadProjectData() const override;
    void setProjectCloud(const QString& code) override;
    void setAuthParams(const QJsonObject& params) override;
    void setCurrentAuthUrl(const QString& url) override;
    void setCloudName(const QString& caption, const QString& code) override;
    void setCurrentFileProject(const QString& caption, const QString& path) override;
    void setCurrentIotProject(const QString& caption, const QString& host, int port) override;
    void setServerName(const QString& caption, const QString& ip, int port) override;
    QJsonArray serversRecent() const override;
    int currentServer() const override;

    // A modal bar that keeps the screen awake takes and gives back the lock; the screen has
    // no lock to take yet.
    // The chosen source becomes the stored one; not written yet.
    Q_INVOKABLE void saveSettings() {}

    Q_INVOKABLE void fwLock() {}
    Q_INVOKABLE void sdfwLock() {}

private:
    QString m_cloudCode;
};

// The engine host's project-source settings, null while there is no engine host.
extern QmlGlobal* gQmlGlobal;

} // namespace Vesk::Orvel::Engine
