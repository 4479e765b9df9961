#include "ui/shell/sources/QmlGlobal.h"

#include "app/settings/CoreOptions.h"

namespace Vesk::Orvel::Engine {

QmlGlobal* gQmlGlobal = nullptr;

namespace {

const QString kType = QStringLiteral("type");
const QString kPath = QStringLiteral("path");

QJsonObject emptySource()
{
    return QJsonObject{{kType, QStringLiteral("empty")}};
}

} // namespace

QmlGlobal::QmlGlobal(QObject* parent)
    : Vesk::Orvel::QmlGlobal(parent)
{
}

QmlGlobal::~QmlGlobal()
{
    if (gQmlGlobal == this)
        gQmlGlobal = nullptr;
}

QJsonObject QmlGlobal::loadProjectData() const
{
    if (!m_cloudCode.isEmpty())
        return QJsonObject{{kType, QStringLiteral("cloud")}, {kPath, m_cloudCode}};
    const System::CoreOptions* options = GetCoreOptions();
    if (!options) {
        qWarning("no client settings: no project source");
        return emptySource();
    }
    const QString type = options->ProjectType();
    if (type == QLatin1String("embedded"))
        return QJsonObject{{kType, type}, {kPath, options->EmbeddedProject()}};
    if (type == QLatin1String("file"))
        return QJsonObject{{kType, type}, {kPath, options->ProjectFile()}};
    if (type == QLatin1String("server")) {
        const QJsonArray servers = options->serversRecent();
        const int current = options->currentServer();
        if (current >= 0 && current < servers.size()) {
            const QJsonObject entry = servers.at(current).toObject();
            QJsonObject source{{kType, type}};
            for (const char* key : {"ip", "port", "pass", "checkPass"})
                if (entry.contains(QLatin1String(key)))
                    source.insert(QLatin1String(key), entry.value(QLatin1String(key)));
            return source;
        }
        qWarning("the stored server source names no server of the recent list: nothing to load");
        return emptySource();
    }
    qWarning("the stored project source \"%s\" cannot be loaded yet: nothing to load", qUtf8Printable(type));
    return emptySource();
}

void QmlGlobal::setProjectCloud(const QString& code)
{
    m_cloudCode = code;
    emit projectSettingsChanged();
}

void QmlGlobal::setAuthParams(const QJsonObject&) {}

void QmlGlobal::setCurrentAuthUrl(const QString&) {}

void QmlGlobal::setCloudName(const QString&, const QString&) {}

void QmlGlobal::setCurrentFileProject(const QString&, const QString&) {}

void QmlGlobal::setCurrentIotProject(const QString&, const QString&, int) {}

void QmlGlobal::setServerName(const QString&, const QString&, int) {}

QJsonArray QmlGlobal::serversRecent() const
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->serversRecent() : QJsonArray();
}

int QmlGlobal::currentServer() const
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->currentServer() : -1;
}

} // namespace Vesk::Orvel::Engine
