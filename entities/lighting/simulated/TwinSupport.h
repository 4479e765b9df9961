#pragma once

#include "entities/core/tiers/TwinWire.h"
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

// The plumbing the lighting twins share beyond every family's, apart from the templates so that
// their headers stay light.
namespace Twin {

// Gives a unit its answer settings, its writer and its owner.
void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Rozodu::LbkFUnitBase::Feedback mode,
           qint64 ackDelayMs, Synchronizer::INavoManager* writer, QObject* owner);

// One record {"value": value} in the demo journal; nothing without a journal.
void record(const QSharedPointer<HistoryCouple>& history, int deviceId, Rozodu::ClassId::Enum cls,
            const QJsonValue& value);

// The legacy colour structure: red, green and blue in whole percent, then white when given.
Synchronizer::Value colourValue(const QColor& colour, const int* white);

// The state a legacy switch command asks for by its index alone, whatever it carries: onIndex
// is on, the next index off. False for any other index.
bool switchedBy(unsigned int index, int onIndex, bool& on);
// The same over a light's own switch and its group's.
bool switchedBy(unsigned int index, const LightLayout::OnOff& row, bool& on);

// A legacy colour value: a structure of three members (RGB form), or of four with white; false,
// with the warning the devices give, for another type or a structure of another size.
bool readColour(const Synchronizer::Value& value, QColor& out);
bool readColourAndWhite(const Synchronizer::Value& value, QPair<QColor, int>& out);

} // namespace Twin

} // namespace Vesk::Orvel::Logic::Entities
