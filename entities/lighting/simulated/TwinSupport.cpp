/*
 * Holds the common steps of the lighting twins: preparing item units, writing commands to the demo
 * journal, and translating legacy switch and colour values. The functions keep no state of their
 * own; results come back through reference parameters, with a bool that says whether they were
 * filled.
 */
#include "entities/lighting/simulated/TwinSupport.h"

#include "app/values/Conversions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/IHistoryLbkResource.h"
#include "entities/core/shells/EquipmentShell.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities::Twin {

void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Rozodu::LbkFUnitBase::Feedback mode,
           qint64 ackDelayMs, Synchronizer::INavoManager* writer, QObject* owner)
{
    unit.setFeedback(mode);
    // A negative delay means the unit keeps the one it has.
    if (ackDelayMs >= 0)
        unit.setAckDelay(ackDelayMs);
    unit.setClsId(cls);
    unit.link(writer);
    // A unit that is a member of its owner is destroyed before the owner's QObject base and then
    // leaves the child list, so it is not deleted twice.
    unit.setParent(owner);
}

void record(const QSharedPointer<HistoryCouple>& history, int deviceId, Rozodu::ClassId::Enum cls,
            const QJsonValue& value)
{
    if (!history)
        return;
    if (IHistoryLbkResource* journal = history->getLoopbackResource())
        journal->insertCommand(deviceId, cls, QJsonObject{{QStringLiteral("value"), value}});
}

Synchronizer::Value colourValue(const QColor& colour, const int* white)
{
    const QColor rgb = colour.toRgb();
    QVector<Synchronizer::Value> members{intValue(colorToVar(rgb.redF())), intValue(colorToVar(rgb.greenF())),
                                         intValue(colorToVar(rgb.blueF()))};
    // White is a pointer so that a white of 0 is still sent as a fourth member, while null leaves
    // three.
    if (white)
        members << intValue(*white);
    Synchronizer::Value value;
    value.SetStruct(members);
    return value;
}

bool switchedBy(unsigned int index, int onIndex, bool& on)
{
    if (index != unsigned(onIndex) && index != unsigned(onIndex + 1))
        return false;
    // With onIndex 4, index 4 gives on and 5 gives off; for any other index the function has
    // returned and left the flag untouched.
    on = index == unsigned(onIndex);
    return true;
}

bool switchedBy(unsigned int index, const LightLayout::OnOff& row, bool& on)
{
    // The light's own switch sits at a fixed index for all layouts; the row supplies only the
    // group's pair, tried when the first does not match.
    return switchedBy(index, LightLayout::kSwitchOn, on) || switchedBy(index, row.legacyGroup, on);
}

namespace {

template<typename T, typename Getter>
bool read(const Synchronizer::Value& value, T& out, Getter get)
{
    try {
        // When the getter throws, the assignment does not happen, so the caller's value stays as
        // it was.
        out = get(value);
        return true;
    } catch (const Synchronizer::Value::TypeError& error) {
        warnWrongType(int(error.actual));
        return false;
    }
}

} // namespace

bool readColour(const Synchronizer::Value& value, QColor& out)
{
    return read(value, out, [](const Synchronizer::Value& v) { return v.getColor(true); });
}

bool readColourAndWhite(const Synchronizer::Value& value, QPair<QColor, int>& out)
{
    return read(value, out, [](const Synchronizer::Value& v) { return v.getColorW(); });
}

} // namespace Vesk::Orvel::Logic::Entities::Twin
