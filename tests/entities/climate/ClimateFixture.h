#pragma once

// Climate entities as the live registry builds them, on the recording session manager: each
// device kind from its record type, and a climate subsystem over such devices. The protocol
// modes, records, deliveries and the reading of what was sent are those every live device
// shares, from the lighting tests' fixture.

#include "entities/lighting/LightFixture.h"

#include "entities/core/shells/DuvovodazShell.h"
#include "model/Duvovodaz.h"

#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class ClimateObject;
}

namespace ClimateTest {

namespace O = Vesk::Orvel;

// The live climate class of the record's type, built as the registry builds it; null for
// another type.
std::unique_ptr<O::Logic::Entities::EngineryObject> build(LightTest::Record& rec,
                                                          O::Synchronizer::INavoManager* manager);
// Built on a loader thread and moved to the calling thread, as the live registry does.
std::unique_ptr<O::Logic::Entities::EngineryObject> buildOnLoaderThread(LightTest::Record& rec,
                                                                        O::Synchronizer::INavoManager* manager);
// The device with the editor right installed unless told not to.
LightTest::Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor = true);

// The climate attributes of a subsystem whose "thermoregulator" description is the given one;
// without it, a subsystem that names no thermoregulator description.
QJsonObject climateAttributes(const QJsonObject& thermoregulator = QJsonObject());
// A thermoregulator description: a target of min..max kelvin (none when max is 0) and the four
// sets as key names.
QJsonObject thermoDesc(double min, double max, double step, const QStringList& presets, const QStringList& modes,
                       const QStringList& fanSpeeds, const QStringList& louvers);

// A climate subsystem of location 3 over members (record type, id), built as the registry
// builds it, its own editor right installed unless told not to; not attached.
struct Subsystem
{
    O::Zir::Duvovodaz record;
    O::Logic::Entities::DuvovodazShell::Members members;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::unique_ptr<O::Logic::Entities::ClimateObject> object;
    O::Logic::Entities::ClimateObject* operator->() const { return object.get(); }
};
std::unique_ptr<Subsystem> subsystem(int id, const QJsonValue& attributes,
                                     const QVector<QPair<QString, int>>& members,
                                     O::Synchronizer::INavoManager* manager, bool editor = true);

} // namespace ClimateTest
