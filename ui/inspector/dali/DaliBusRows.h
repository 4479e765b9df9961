#pragma once

#include <QJsonValue>
#include <QString>
#include <QVector>

#include <optional>

class QJsonObject;

namespace Vesk::Orvel::Rozodu {
class ScanResult;
}

namespace Vesk::Orvel::Logic::Entities {
class ManagerObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// What the bus progress bar shows of one device a run found.
struct FoundRow
{
    QJsonValue address;  // as the bus wrote it
    QString types;       // decimal, joined by "," without blanks
    QString gtin;
    bool isDali2 = false;
};

// The row of a found device object: a control gear's "types", else a DALI-2 device's instances'
// "type"s. An object with neither gives none, after the warning; nothing in it can throw.
std::optional<FoundRow> foundRow(const QJsonObject& device);

// A scanned address that a provider of the manager stands for.
struct BusLink
{
    int address = 0;
    int devId = -1;
    bool isDali2 = false;

    bool operator==(const BusLink& other) const
    {
        return address == other.address && devId == other.devId && isDali2 == other.isDali2;
    }
};

// The links of a bus state onto the manager's providers: the control gear rows in ascending
// address, then the DALI-2 rows likewise. A provider stands for an address only when bound to
// that one device (never a group or the broadcast) and of the types its list is matched
// against; of several, the last in the manager's order. Empty for a manager type that keeps no
// DALI scan, or a state whose data is of another kind.
QVector<BusLink> busLinks(const Entities::ManagerObject& manager, const Rozodu::ScanResult& state);

} // namespace Vesk::Orvel::Logic::HardwareControls
