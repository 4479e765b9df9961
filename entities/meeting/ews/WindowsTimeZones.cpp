/*
 * Translates a numeric Windows zone index into the zone's Windows name, and through that name into
 * a Qt time zone. All three functions start from the one constant table, and the two that return a
 * zone then ask Qt for the matching IANA id. The table is filled during static initialisation, so
 * static initialisers in other source files cannot count on it being ready.
 */
#include "entities/meeting/ews/WindowsTimeZones.h"

namespace EWS {

// The Windows zone indexes with their names, as the server spells them (dots and long forms
// included: Qt's mapping knows some of them under other names only).
const QMap<quint16, QByteArray> tzMap = {
    {0, "Dateline Standard Time"},
    {1, "Samoa Standard Time"},
    {2, "Hawaiian Standard Time"},
    {3, "Alaskan Standard Time"},
    {4, "Pacific Standard Time"},
    {10, "Mountain Standard Time"},
    {13, "Mexico Standard Time 2"},
    {15, "U.S. Mountain Standard Time"},
    {20, "Central Standard Time"},
    {25, "Canada Central Standard Time"},
    {30, "Mexico Standard Time"},
    {33, "Central America Standard Time"},
    {35, "Eastern Standard Time"},
    {40, "U.S. Eastern Standard Time"},
    {45, "S.A. Pacific Standard Time"},
    {50, "Atlantic Standard Time"},
    {55, "S.A. Western Standard Time"},
    {56, "Pacific S.A. Standard Time"},
    {60, "Newfoundland and Labrador Standard Time"},
    {65, "E. South America Standard Time"},
    {70, "S.A. Eastern Standard Time"},
    {73, "Greenland Standard Time"},
    {75, "Mid-Atlantic Standard Time"},
    {80, "Azores Standard Time"},
    {83, "Cape Verde Standard Time"},
    {85, "GMT Standard Time"},
    {90, "Greenwich Standard Time"},
    {95, "Central Europe Standard Time"},
    {100, "Central European Standard Time"},
    {105, "Romance Standard Time"},
    {110, "W. Europe Standard Time"},
    {113, "W. Central Africa Standard Time"},
    {115, "E. Europe Standard Time"},
    {120, "Egypt Standard Time"},
    {125, "FLE Standard Time"},
    {130, "GTB Standard Time"},
    {135, "Israel Standard Time"},
    {140, "South Africa Standard Time"},
    {145, "Russian Standard Time"},
    {150, "Arab Standard Time"},
    {155, "E. Africa Standard Time"},
    {158, "Arabic Standard Time"},
    {160, "Iran Standard Time"},
    {165, "Arabian Standard Time"},
    {170, "Caucasus Standard Time"},
    {175, "Transitional Islamic State of Afghanistan Standard Time"},
    {180, "Ekaterinburg Standard Time"},
    {185, "West Asia Standard Time"},
    {190, "India Standard Time"},
    {193, "Nepal Standard Time"},
    {195, "Central Asia Standard Time"},
    {200, "Sri Lanka Standard Time"},
    {201, "N. Central Asia Standard Time"},
    {203, "Myanmar Standard Time"},
    {205, "S.E. Asia Standard Time"},
    {207, "North Asia Standard Time"},
    {210, "China Standard Time"},
    {215, "Singapore Standard Time"},
    {220, "Taipei Standard Time"},
    {225, "W. Australia Standard Time"},
    {227, "North Asia East Standard Time"},
    {230, "Korea Standard Time"},
    {235, "Tokyo Standard Time"},
    {240, "Yakutsk Standard Time"},
    {245, "A.U.S. Central Standard Time"},
    {250, "Cen. Australia Standard Time"},
    {255, "A.U.S. Eastern Standard Time"},
    {260, "E. Australia Standard Time"},
    {265, "Tasmania Standard Time"},
    {270, "Vladivostok Standard Time"},
    {275, "West Pacific Standard Time"},
    {280, "Central Pacific Standard Time"},
    {285, "Fiji Islands Standard Time"},
    {290, "New Zealand Standard Time"},
    {300, "Tonga Standard Time"},
};

// An unlisted index gives an empty name, which callers can test for. The numbers have gaps (5 to 9
// are absent), and 0 is a listed zone, so 0 cannot stand for "none".
QByteArray getWindowsTimeZoneIdByWindowsIndex(quint16 index)
{
    return tzMap.value(index);
}

// Index 110 gives "W. Europe Standard Time", which Qt maps to "Europe/Berlin". An invalid zone
// comes back for an unlisted index and also for a listed name that Qt has no IANA id for, so
// callers should check isValid().
QTimeZone getQTimeZoneByWindowsIndex(quint16 index)
{
    const auto it = tzMap.constFind(index);
    if (it == tzMap.constEnd())
        return QTimeZone();
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(it.value());
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

// The country picks among the IANA zones that share a Windows name: index 110 with Italy gives
// "Europe/Rome". Where Qt lists no zone of that name for the country the result is invalid; there
// is no fall-back to the overload without a country.
QTimeZone getQTimeZoneByWindowsIndex(quint16 index, QLocale::Country country)
{
    const auto it = tzMap.constFind(index);
    if (it == tzMap.constEnd())
        return QTimeZone();
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(it.value(), country);
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

} // namespace EWS
