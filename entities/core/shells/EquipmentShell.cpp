/*
 * Connects an equipment to the variable manager and sends its values. Incoming variables reach
 * ProcessVariable(), which unpacks them for the virtual processVariableLow(). The ids this shell
 * registered are kept in m_variables, so that shutdownVariable() and the destructor remove only
 * its own registrations. The typed send methods build a Value and pass it through sendValue() and
 * sendVariables(), which drops it when there is no manager.
 */
#include "entities/core/shells/EquipmentShell.h"

#include "app/values/Conversions.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VarId.h"
#include "sync/variables/Variable.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

Value intValue(int v)
{
    Value value;
    value.SetInt(v);
    return value;
}

Value colourValue(const QColor& colour, const int* level)
{
    // Converted first, so a colour given in another model such as HSV still yields red, green and
    // blue.
    const QColor rgb = colour.toRgb();
    QVector<Value> channels{intValue(colorToVar(rgb.redF())), intValue(colorToVar(rgb.greenF())),
                            intValue(colorToVar(rgb.blueF()))};
    // The level goes in unconverted as a fourth channel: red with level 40 ends in 40, while
    // without a level the struct has three channels.
    if (level)
        channels.append(intValue(*level));
    Value value;
    value.SetStruct(channels);
    return value;
}

} // namespace

EquipmentShell::EquipmentShell(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager)
    : IEquipment(id, key, name, manager)
{
}

EquipmentShell::~EquipmentShell()
{
    if (m_variables.isEmpty() || !navoManager())
        return;
    Synchronizer::VariableManager& vm = navoManager()->variableManager();
    // The owner test and the removal run under one hold of the manager's mutex. An id that now
    // belongs to another processor is left alone.
    QMutexLocker lock(&vm.mutex());
    for (uint id : qAsConst(m_variables))
        if (vm.variableProcessor(id) == this)
            vm.unregisterVariable(id);
}

void EquipmentShell::ProcessVariable(const Variable& variable, bool isFirst)
{
    processVariableLow(Synchronizer::getVarIdx(variable.getId()),
                       (variable.getAttributes() & Synchronizer::VariableFlag::isValid) != 0, variable.getVal(),
                       variable.getTimeStamp(), isFirst);
}

// Ignores the value by default; a subclass that listens to variables overrides it.
void EquipmentShell::processVariableLow(unsigned int, bool, const Value&, const QDateTime&, bool)
{
}

void EquipmentShell::listenVariable(int index)
{
    if (!navoManager())
        return;
    Synchronizer::VariableManager& vm = navoManager()->variableManager();
    // Entity 3 with index 5 gives 3 * 256 + 5 = 773.
    const uint id = Synchronizer::buildVarId(uint(devId()), uint(index));
    vm.registerVariable(id, this);
    // The id is remembered only if the manager now names this shell as its processor; otherwise a
    // later shutdown would have nothing of ours to remove.
    if (vm.variableProcessor(id) == this)
        m_variables.insert(id);
}

void EquipmentShell::shutdownVariable(int index)
{
    const uint id = Synchronizer::buildVarId(uint(devId()), uint(index));
    // The order matters: without a manager the id stays in the set, and an id never registered
    // here ends the call. The set entry goes even if another processor has taken over the id.
    if (!navoManager() || !m_variables.remove(id))
        return;
    Synchronizer::VariableManager& vm = navoManager()->variableManager();
    if (vm.variableProcessor(id) == this)
        vm.unregisterVariable(id);
}

void EquipmentShell::sendVariables(const QVector<Variable>& variables, bool isRequest, bool isRawData)
{
    if (navoManager())
        navoManager()->sendVariablesPacket(variables, isRequest, isRawData);
}

void EquipmentShell::sendValue(int index, const Value& value, bool isRequest)
{
    // Only the validity flag: the time stamp stays off the wire.
    const Variable variable(Synchronizer::buildVarId(uint(devId()), uint(index)), value);
    sendVariables({variable}, isRequest, false);
}

void EquipmentShell::sendInt(int index, int value)
{
    sendValue(index, intValue(value), false);
}

void EquipmentShell::sendBool(int index, bool v)
{
    Value value;
    value.SetBool(v);
    sendValue(index, value, false);
}

void EquipmentShell::sendJsonObject(int index, const QJsonObject& object)
{
    Value value;
    // Compact form puts the whole object into one string value without added line breaks or
    // indentation.
    value.SetString(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    sendValue(index, value, true);
}

void EquipmentShell::sendColor(int index, const QColor& colour)
{
    sendValue(index, colourValue(colour, nullptr), false);
}

void EquipmentShell::sendColor(int index, const QColor& colour, int level)
{
    // The address of the parameter is used only during this call, and a level of 0 is still sent
    // because the test is for null.
    sendValue(index, colourValue(colour, &level), false);
}

} // namespace Vesk::Orvel::Logic::Entities
