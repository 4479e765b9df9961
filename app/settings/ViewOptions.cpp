/*
 * Opens the view settings as an INI file in the user's configuration directory and applies file
 * protection around its use.
 */
#include "app/settings/ViewOptions.h"

#include "app/settings/CoreOptions.h"

#include <QStandardPaths>

namespace Vesk::Orvel::System {

QString ViewOptions::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/views.conf");
}

// The comma expression runs protectFile before QSettings receives the path.
ViewOptions::ViewOptions(QObject* parent)
    : QObject(parent)
    , m_settings((CoreOptions::protectFile(settingsPath()), settingsPath()), QSettings::IniFormat)
{
}

void ViewOptions::sync()
{
    m_settings.sync();
    CoreOptions::protectFile(m_settings.fileName());
}

} // namespace Vesk::Orvel::System
