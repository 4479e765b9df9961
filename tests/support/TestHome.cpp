#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace BelvoTest {

TestHome::TestHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/belvo-test-XXXXXX"))
    , m_oldHome(qgetenv("HOME"))
{
    const QString base = m_dir.path();
    const auto point = [&](const char* var, const QString& sub) {
        const QString dir = base + sub;
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    };
    point("HOME", QString());
    point("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    point("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    point("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    point("XDG_RUNTIME_DIR", QStringLiteral("/runtime"));
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStandardPaths::setTestModeEnabled(true);
    // Port 1 on loopback: refused at once and never bound by a test, so a project that builds
    // the web-services mail manager for the demo account asks no resolver for the demo host.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    QDir().mkpath(config);
    {
        QSettings settings(config + QStringLiteral("/belvo.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Demo/EwsUrl"), QStringLiteral("https://127.0.0.1:1/EWS/Exchange.asmx"));
    }
    QFile::setPermissions(config + QStringLiteral("/belvo.conf"), QFile::ReadOwner | QFile::WriteOwner);
}

TestHome::~TestHome()
{
    qputenv("HOME", m_oldHome);
}

TestHome& testHome()
{
    static TestHome home;
    return home;
}

} // namespace BelvoTest
