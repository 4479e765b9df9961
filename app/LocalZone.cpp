/*
 * Points TZ at the system zone file unless TZ is already set or that file does not exist.
 */
#include "app/LocalZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace Vesk::Orvel::System {

void pinLocalZone()
{
    if (!qEnvironmentVariableIsEmpty("TZ"))
        return;
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    // Makes the C library take up the new TZ now.
    tzset();
}

} // namespace Vesk::Orvel::System
