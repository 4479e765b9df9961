#pragma once

#include <QString>
#include <QVector>

class QJsonValue;

namespace Vesk::Orvel::Zir {

class Linker;
class Root;

// The id of the first custom type whose equipment list holds the equipment, -1 when none.
int getCustomType(int equipmentId, const Root& root, const Linker& linker);

// Replaces text by the custom value that applies to (equipmentId, unit), when its type is the
// JSON type of value: Bool picks "whenIsTrue" or "whenIsFalse", Object the "displayField"
// member; otherwise text stays.
void overrideValue(int equipmentId, const QString& unit, const QJsonValue& value, QString& text,
                   const Root& root, const Linker& linker);

// The name of the enginery's first placed location, and the ids of all its placed locations.
void fillEngLocationName(int engineryId, QString& name, QVector<int>& locationIds,
                         const Root& root, const Linker& linker);

// The name of a location ("Id:%1" when unknown or unnamed); its id is appended.
void fillSubgLocationName(int locationId, QString& name, QVector<int>& ids,
                          const Root& root, const Linker& linker);

} // namespace Vesk::Orvel::Zir
