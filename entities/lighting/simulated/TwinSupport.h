#pragma once

#include "entities/lighting/LightLayouts.h"
#include "packets/classid/ClassId.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/variables/Variable.h"

#include <QSharedPointer>

#include <QPair>
#include <QVector>

class QColor;
class QJsonValue;
class QObject;

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
class Value;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;
class HistoryCouple;

// The plumbing the lighting twins share, apart from the templates so that their headers stay
// light.
namespace Twin {

// Whether the twins answer with items (else with legacy variables); read at every call, as the
// option changes only while no project runs.
bool speaksItems();

// Gives a unit its answer settings, its writer and its owner.
void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Rozodu::LbkFUnitBase::Feedback mode,
           qint64 ackDelayMs, Synchronizer::INavoManager* writer, QObject* owner);

// Registers (on) or removes what the twin receives: the units' readers in item mode, the
// legacy command variables otherwise.
void subscribe(EquipmentShell& twin, const QVector<Rozodu::LbkFUnitBase*>& units, const QVector<int>& commands,
               bool on);

// One record {"value": value} in the demo journal; nothing without a journal.
void record(const QSharedPointer<HistoryCouple>& history, int deviceId, Rozodu::ClassId::Enum cls,
            const QJsonValue& value);

// A valid legacy state variable of the device, stamped now.
Synchronizer::Variable variable(int deviceId, int index, const Synchronizer::Value& value);
Synchronizer::Variable boolVariable(int deviceId, int index, bool on);
Synchronizer::Variable intVariable(int deviceId, int index, int number);
Synchronizer::Value intValue(int number);
// The legacy colour structure: red, green and blue in whole percent, then white when given.
Synchronizer::Value colourValue(const QColor& colour, const int* white);

// The state a legacy switch command asks for by its index alone, whatever it carries: onIndex
// is on, the next index off. False for any other index.
bool switchedBy(unsigned int index, int onIndex, bool& on);
// The same over a light's own switch and its group's.
bool switchedBy(unsigned int index, const LightLayout::OnOff& row, bool& on);

// A legacy command value read with its type's getter; false, with the warning the devices
// give, when it holds another type.
bool readInt(const Synchronizer::Value& value, int& out);
bool readBool(const Synchronizer::Value& value, bool& out);
// A colour structure of three members (RGB form), or of four with white; a structure of
// another size is warned the same way.
bool readColour(const Synchronizer::Value& value, QColor& out);
bool readColourAndWhite(const Synchronizer::Value& value, QPair<QColor, int>& out);

} // namespace Twin

} // namespace Vesk::Orvel::Logic::Entities
