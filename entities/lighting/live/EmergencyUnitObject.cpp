#include "entities/lighting/live/EmergencyUnitObject.h"

#include <initializer_list>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Synchronizer::Value;
using EmergencyRow = LightLayout::EmergencyUnit;

// The members of a legacy test record: the time of the test and the result as its number, with
// the measured and the rated duration between them when long holds. A record shorter than
// that, or a member of another type, leaves the channel as it was (reported as type 0).
QTestInfo testRecord(const Value& value, bool longForm)
{
    const QVector<Value> members = value.GetStruct();
    const int size = longForm ? 4 : 2;
    if (members.size() < size)
        throw Value::TypeError{};
    try {
        const QDateTime time = members.at(0).GetDateTime();
        const int duration = longForm ? members.at(1).GetInt() : -1;
        const int rated = longForm ? members.at(2).GetInt() : -1;
        return QTestInfo(time, duration, rated, QTestResult::Enum(members.at(size - 1).GetInt()));
    } catch (const Value::TypeError&) {
        throw Value::TypeError{};
    }
}

QTestInfo functionTest(const Value& value)
{
    return testRecord(value, false);
}

QTestInfo durationTest(const Value& value)
{
    return testRecord(value, true);
}

Rozodu::EmergencyMode::Enum modeOf(const Value& value)
{
    return Rozodu::EmergencyMode::Enum(value.GetInt());
}

} // namespace

EmergencyUnitObject::EmergencyUnitObject(const Zir::Enginery* record, const Providers& providers,
                                         Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    tracked(m_mode, EmergencyRow::modeState);
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, EmergencyRow::onOff); });
    // The test commands carry the flag itself; their records keep the short window.
    commanded(
        m_lastFunctionTest,
        [this](const QVariant& input) {
            LightCommands::commandFlag(*this, input, EmergencyRow::functionTestClass,
                                       EmergencyRow::functionTestCommand, false);
        },
        false);
    commanded(
        m_lastDurationTest,
        [this](const QVariant& input) {
            LightCommands::commandFlag(*this, input, EmergencyRow::durationTestClass,
                                       EmergencyRow::durationTestCommand, false);
        },
        false);
    for (QObject* shown : std::initializer_list<QObject*>{&m_chargeLevel, &m_mode, &m_functionAutoTestOn,
                                                          &m_durationAutoTestOn})
        shown->setParent(this);
    announced(m_chargeLevel);
    function(m_on, EmergencyRow::onOff.single, EmergencyRow::onState, LightCommands::readBool);
    function(m_chargeLevel, EmergencyRow::chargeClass, EmergencyRow::chargeState, LightCommands::readWord);
    function(m_mode, EmergencyRow::modeClass, EmergencyRow::modeState, modeOf);
    function(m_functionAutoTestOn, EmergencyRow::functionAutoTestClass, EmergencyRow::functionAutoTestState,
             LightCommands::readBool);
    function(m_lastFunctionTest, EmergencyRow::functionRecordClass, EmergencyRow::functionRecordState, functionTest);
    function(m_durationAutoTestOn, EmergencyRow::durationAutoTestClass, EmergencyRow::durationAutoTestState,
             LightCommands::readBool);
    function(m_lastDurationTest, EmergencyRow::durationRecordClass, EmergencyRow::durationRecordState, durationTest);
    referenceFromBirth();
}

EmergencyUnitObject::~EmergencyUnitObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
