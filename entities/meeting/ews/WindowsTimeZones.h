#pragma once

#include <QByteArray>
#include <QLocale>
#include <QMap>
#include <QTimeZone>

namespace EWS {

// The server names zones by their Windows names; a mail manager's configuration names one by its
// Windows index. The table is filled before main and only read afterwards, from any thread.
extern const QMap<quint16, QByteArray> tzMap;

// The index of "no time zone" in a request: not in the table, like every unlisted index.
constexpr quint16 NoTimeZone = 65535;

// The Windows name of the index; a null text for an index not in the table.
QByteArray getWindowsTimeZoneIdByWindowsIndex(quint16 index);
// The zone Qt's own mapping gives for the index's name (in the country, when given). No other
// mapping is tried: a name Qt does not know, or an index not in the table, gives an invalid zone.
QTimeZone getQTimeZoneByWindowsIndex(quint16 index);
QTimeZone getQTimeZoneByWindowsIndex(quint16 index, QLocale::Country country);

} // namespace EWS
