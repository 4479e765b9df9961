/*
 * Simulates a thermoregulator with an on/off state and five dimensions kept in m_dims, the target
 * in kelvin and the other four as bit indices. With items, the units mirror these values in wire
 * form, as hundredths of a kelvin and as flags. Commands arrive by unit feedback or by
 * processVariableLow, depending on the protocol, and both routes meet in setActive and setDim,
 * which store and answer. The command handlers then emit stateChanged themselves, so a direct call
 * of setActive or setDim does not.
 */
#include "entities/climate/simulated/ThermoregulatorCouple.h"

#include "app/json/JsonReaders.h"
#include "app/values/Conversions.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/simulated/ClimateTwin.h"
#include "model/attributes/ThermoControlDesc.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Row = ClimateLayout::Thermoregulator;

// Louver is the fall-through result, so a number outside the enum would also get the louver row;
// setDim filters with knownDim before it asks.
const ClimateLayout::Dimension& rowOf(ThermoDims::Enum dim)
{
    switch (dim) {
    case ThermoDims::Target:
        return Row::target;
    case ThermoDims::Preset:
        return Row::preset;
    case ThermoDims::Mode:
        return Row::mode;
    case ThermoDims::FanSpeedMode:
        return Row::fanSpeed;
    case ThermoDims::LouverMode:
        break;
    }
    return Row::louver;
}

// Tests the enum number alone, not what the device offers, which is the job of allowed. It relies
// on Target being the lowest enumerator and LouverMode the highest.
bool knownDim(int dim)
{
    return dim >= ThermoDims::Target && dim <= ThermoDims::LouverMode;
}

// The flag of a bit index when it names one of E's enumerators; Unknown otherwise, so that an
// answer never carries a number without a name (a bit index of -1 stands for "none").
template<typename E>
E flagOf(int power)
{
    // This must precede the conversion to unsigned, where -1 would turn into a huge bit index.
    if (power < 0)
        return E(0);
    const E flag = E(flagByPower(unsigned(power)));
    // The flag is converted back as a check: bit index 1 gives flag 2, which is kept only if
    // getPower returns 1 for it.
    return ThermoControlValues::getPower(flag) == power ? flag : E(0);
}

// The unit's flag for a bit index, as at construction: Auto stands in for "none", and for a
// bit index that names no enumerator, so that the unit never holds a flag without a name.
template<typename E>
E unitFlagOf(int power)
{
    const E flag = flagOf<E>(power);
    // E(2) is the flag of bit index 1, the same index the constructor proposes for these
    // dimensions.
    return flag != E(0) ? flag : E(2);
}

// The set of flags a dimension may take on this device (0 without a description).
unsigned int allowed(const Zir::ThermoControlDesc* desc, ThermoDims::Enum dim)
{
    if (!desc)
        return 0;
    switch (dim) {
    case ThermoDims::Preset:
        return unsigned(desc->get_presets());
    case ThermoDims::Mode:
        return unsigned(desc->get_modes());
    case ThermoDims::FanSpeedMode:
        return unsigned(desc->get_fanSpeedModes());
    case ThermoDims::LouverMode:
        return unsigned(desc->get_louverModes());
    case ThermoDims::Target:
        break;
    }
    // The target has no set of flags, so 1 merely means present; callers compare the result with 0
    // and nothing else.
    return desc->has_target() ? 1u : 0u;
}

const ThermoDims::Enum kAllDims[] = {ThermoDims::Target, ThermoDims::Preset, ThermoDims::Mode,
                                     ThermoDims::FanSpeedMode, ThermoDims::LouverMode};

} // namespace

ThermoregulatorCouple::ThermoregulatorCouple(const Zir::Enginery* record,
                                             QVector<QSharedPointer<ProviderShell>>& providers,
                                             Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    // A record without attributes validates against nothing: no target and empty sets.
    m_values = ThermoControlValues(attributes());
    // This is a pointer and not a copy, so what setDim later writes to m_dims is seen through
    // m_data too.
    m_data = &m_dims;

    m_onUnit.value = false;
    m_targetUnit.value = 0;

    // The start values are only proposals that calcDim settles against the description: 25 °C
    // converted to kelvin here, and bit index 1 for each of the four flag dimensions below.
    m_dims[ThermoDims::Target] = m_values.calcDim(ThermoDims::Target, QVariant(CtoK(25)));
    for (ThermoDims::Enum dim : {ThermoDims::Preset, ThermoDims::Mode, ThermoDims::FanSpeedMode, ThermoDims::LouverMode})
        m_dims[dim] = m_values.calcDim(dim, QVariant(int(1)));

    const QVector<Rozodu::LbkFUnitBase*> units{&m_onUnit,    &m_targetUnit,   &m_presetUnit,
                                               &m_modeUnit,  &m_fanSpeedUnit, &m_louverUnit};
    for (Rozodu::LbkFUnitBase* unit : units)
        ClimateTwin::adopt(*unit, this);
    // Without items the units are neither set up nor connected, as commands come in through
    // processVariableLow. On both paths the reference is taken last, once the values and
    // connections are in place.
    if (!ClimateTwin::speaksItems()) {
        referenceFromBirth();
        return;
    }
    // The units are filled from the stored state before setUp links them to the writer, so none is
    // linked while it still holds a placeholder.
    m_onUnit.value = isActive();
    for (ThermoDims::Enum dim : kAllDims)
        followDim(dim);
    // Matched to units by position, so a change in the order of one list must be made in the other
    // as well.
    const Rozodu::ClassId::Enum classes[] = {Row::on.cls,      Row::target.cls,   Row::preset.cls,
                                             Row::mode.cls,    Row::fanSpeed.cls, Row::louver.cls};
    for (int i = 0; i < units.size(); ++i)
        ClimateTwin::setUp(*units.at(i), classes[i], manager);
    // Whatever the action: each handler answers from its unit's value at that moment.
    using Unit = Rozodu::LbkFUnitBase;
    using Action = Rozodu::Action::Enum;
    connect(&m_onUnit, &Unit::feedback, this, [this](Action, const QUuid& key) { __on(key); });
    connect(&m_targetUnit, &Unit::feedback, this,
            [this](Action, const QUuid& key) { __targetTemp(key, m_targetUnit.value); });
    connect(&m_presetUnit, &Unit::feedback, this, [this](Action, const QUuid& key) { __preset(key, m_presetUnit.value); });
    connect(&m_modeUnit, &Unit::feedback, this, [this](Action, const QUuid& key) { __mode(key, m_modeUnit.value); });
    connect(&m_fanSpeedUnit, &Unit::feedback, this,
            [this](Action, const QUuid& key) { __fsMode(key, m_fanSpeedUnit.value); });
    connect(&m_louverUnit, &Unit::feedback, this, [this](Action, const QUuid& key) { __lvMode(key, m_louverUnit.value); });
    referenceFromBirth();
}

ThermoregulatorCouple::~ThermoregulatorCouple()
{
    // Names all six units and not just those from subscribedUnits, so the list does not depend on
    // the description.
    ClimateTwin::dropReaders(*this, {&m_onUnit, &m_targetUnit, &m_presetUnit, &m_modeUnit, &m_fanSpeedUnit, &m_louverUnit});
}

QVector<Rozodu::LbkFUnitBase*> ThermoregulatorCouple::subscribedUnits()
{
    QVector<Rozodu::LbkFUnitBase*> units{&m_onUnit};
    const Zir::ThermoControlDesc* desc = m_values.desc();
    // Indexed by the enum value itself, so the order must follow ThermoDims from Target at 0 to
    // LouverMode at 4.
    Rozodu::LbkFUnitBase* byDim[] = {&m_targetUnit, &m_presetUnit, &m_modeUnit, &m_fanSpeedUnit, &m_louverUnit};
    for (ThermoDims::Enum dim : kAllDims)
        if (allowed(desc, dim) != 0)
            units << byDim[dim];
    return units;
}

// Filters the dimensions just as subscribedUnits does, so both protocols listen for the same
// functions. On/off takes two indices and a dimension one: a device with only a target and modes
// gives four commands here, but three units there.
QVector<int> ThermoregulatorCouple::subscribedCommands() const
{
    QVector<int> commands{Row::on.legacyIndex(true), Row::on.legacyIndex(false)};
    const Zir::ThermoControlDesc* desc = m_values.desc();
    for (ThermoDims::Enum dim : kAllDims)
        if (allowed(desc, dim) != 0)
            commands << rowOf(dim).command;
    return commands;
}

int ThermoregulatorCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Both lists are derived anew on each call, so the last release takes back what was subscribed
    // here as long as the description stays the same.
    if (count == 1)
        ClimateTwin::subscribe(*this, subscribedUnits(), subscribedCommands(), true);
    return count;
}

int ThermoregulatorCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        ClimateTwin::subscribe(*this, subscribedUnits(), subscribedCommands(), false);
    return count;
}

void ThermoregulatorCouple::setActive(bool active, bool, const QUuid& key)
{
    // A repeated state is not answered, whereas setDim answers a repeated value whenever reply is
    // set.
    if (active == isActive())
        return;
    storeActive(active);
    if (ClimateTwin::speaksItems()) {
        // Read back through isActive, so the unit and the answer tell what was stored and not what
        // was asked for.
        m_onUnit.value = isActive();
        replySyn(Row::on.cls, key, 40, Rozodu::createAtom(isActive()), false);
        return;
    }
    sendBool(Row::on.state, isActive());
}

// Copies one dimension from m_dims into its unit in wire form. The copy loses the difference
// between none and Auto: -1 leaves the unit at E(2), so whoever needs to know that a dimension is
// missing must look in m_dims.
void ThermoregulatorCouple::followDim(ThermoDims::Enum dim)
{
    const QVariant value = m_dims.value(dim);
    switch (dim) {
    case ThermoDims::Target:
        m_targetUnit.value = ClimateTwin::wireTemperature(value.toDouble());
        break;
    case ThermoDims::Preset:
        m_presetUnit.value = unitFlagOf<Zir::Preset::Enum>(value.toInt());
        break;
    case ThermoDims::Mode:
        m_modeUnit.value = unitFlagOf<Zir::Mode::Enum>(value.toInt());
        break;
    case ThermoDims::FanSpeedMode:
        m_fanSpeedUnit.value = unitFlagOf<Zir::FanSpeedMode::Enum>(value.toInt());
        break;
    case ThermoDims::LouverMode:
        m_louverUnit.value = unitFlagOf<Zir::LouverMode::Enum>(value.toInt());
        break;
    }
}

// The value is in kelvin for Target and a bit index for the others, whichever protocol is in use.
// It is stored first, then answered and announced as reply and notify ask, independently of each
// other. No comparison with the old value is made.
void ThermoregulatorCouple::setDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key, bool reply,
                                   bool notify)
{
    // A dimension this device does not have is neither kept nor answered nor announced.
    if (!knownDim(dim))
        return;
    m_dims[dim] = value;
    const bool items = ClimateTwin::speaksItems();
    // The unit follows, so that a later get or a new session's start state tells the pushed
    // value rather than the last one commanded to the unit itself.
    if (items)
        followDim(dim);

    if (reply) {
        const ClimateLayout::Dimension& row = rowOf(dim);
        if (!items) {
            // This protocol carries the bit index itself, so -1 goes out as -1; the item branch
            // turns the index into a flag.
            sendInt(row.state, dim == ThermoDims::Target ? int(ClimateTwin::wireTemperature(value.toDouble()))
                                                         : value.toInt());
        } else {
            // knownDim has already limited dim to the five cases below, so data is always set by
            // the time it is sent.
            Rozodu::SynDataBase* data = nullptr;
            const int power = value.toInt();
            switch (dim) {
            case ThermoDims::Target:
                data = Rozodu::createAtom(ClimateTwin::wireTemperature(value.toDouble()));
                break;
            case ThermoDims::Preset:
                // Built from the index and not from the unit: for -1 the answer carries flag 0,
                // while the unit holds E(2).
                data = Rozodu::createEnum(flagOf<Zir::Preset::Enum>(power), QString());
                break;
            case ThermoDims::Mode:
                data = Rozodu::createEnum(flagOf<Zir::Mode::Enum>(power), QString());
                break;
            case ThermoDims::FanSpeedMode:
                data = Rozodu::createEnum(flagOf<Zir::FanSpeedMode::Enum>(power), QString());
                break;
            case ThermoDims::LouverMode:
                data = Rozodu::createEnum(flagOf<Zir::LouverMode::Enum>(power), QString());
                break;
            }
            replySyn(row.cls, key, 40, data, false);
        }
    }

    if (notify) {
        // The announcement uses the stored form, not the wire form: kelvin for Target and a bit
        // index otherwise, as in {"type":"Mode","value":1}.
        QJsonObject change;
        change.insert(QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<ThermoDims::Enum>().valueToKey(dim)));
        change.insert(QStringLiteral("value"), dim == ThermoDims::Target ? QJsonValue(value.toDouble())
                                                                          : QJsonValue(value.toInt()));
        Q_EMIT dimChanged(this, QJsonDocument(change).toJson(QJsonDocument::Compact), key);
    }
}

void ThermoregulatorCouple::__on(const QUuid& key)
{
    // The unit already holds the commanded value here. If it equals the stored state, setActive
    // returns without an answer, but stateChanged below is still emitted with the key.
    setActive(m_onUnit.value, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void ThermoregulatorCouple::__targetTemp(const QUuid& key, unsigned short value)
{
    // The wire's hundredths become kelvin again, so 29515 is stored as 295.15. notify is false
    // because stateChanged follows and dimChanged would tell the same change a second time.
    setDim(ThermoDims::Target, QVariant(DtoF(value)), key, true, false);
    Q_EMIT stateChanged(this, key.toByteArray());
}

// Like the three handlers after it, this turns the unit's flag into the bit index that m_dims
// keeps, so flag 4 is stored as 2; setDim then derives the answer from that index.
void ThermoregulatorCouple::__preset(const QUuid& key, Zir::Preset::Enum flag)
{
    setDim(ThermoDims::Preset, QVariant(ThermoControlValues::getPower(flag)), key, true, false);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void ThermoregulatorCouple::__mode(const QUuid& key, Zir::Mode::Enum flag)
{
    setDim(ThermoDims::Mode, QVariant(ThermoControlValues::getPower(flag)), key, true, false);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void ThermoregulatorCouple::__fsMode(const QUuid& key, Zir::FanSpeedMode::Enum flag)
{
    setDim(ThermoDims::FanSpeedMode, QVariant(ThermoControlValues::getPower(flag)), key, true, false);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void ThermoregulatorCouple::__lvMode(const QUuid& key, Zir::LouverMode::Enum flag)
{
    setDim(ThermoDims::LouverMode, QVariant(ThermoControlValues::getPower(flag)), key, true, false);
    Q_EMIT stateChanged(this, key.toByteArray());
}

void ThermoregulatorCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                               const QDateTime&, bool)
{
    // An invalid variable is dropped whole: no state changes and no signal is emitted.
    if (!valid)
        return;
    if (index == unsigned(Row::on.legacyIndex(true)) || index == unsigned(Row::on.legacyIndex(false))) {
        // Two indices share one function, and the one that arrived decides between on and off.
        setActive(index == unsigned(Row::on.legacyIndex(true)), false, QUuid());
        Q_EMIT stateChanged(this, QByteArray());
        return;
    }
    for (ThermoDims::Enum dim : kAllDims) {
        if (index != unsigned(rowOf(dim).command))
            continue;
        int number = 0;
        // If no integer can be read, the dimension keeps its value and no answer is sent, yet
        // stateChanged is still emitted.
        if (ClimateTwin::readInt(value, number)) {
            // Dividing by 100.0 keeps the fraction, so 29515 becomes 295.15 K; the other
            // dimensions already arrive as bit indices.
            const QVariant travelling = dim == ThermoDims::Target ? QVariant(double(number) / 100.0) : QVariant(number);
            setDim(dim, travelling, QUuid(), true, false);
        }
        Q_EMIT stateChanged(this, QByteArray());
        return;
    }
}

QVector<Rozodu::SynItem*> ThermoregulatorCouple::initialRozodu()
{
    if (!ClimateTwin::speaksItems())
        return {};
    using Rozodu::Detail::newItem;
    const Rozodu::Action::Enum state = Rozodu::Action::state;
    // All six items are built whatever the device offers, with on/off at position 0 and the
    // dimensions after it in enum order. The loop below finds them by 1 + dim, so LouverMode must
    // stay at position 5.
    QVector<Rozodu::SynItem*> items{
        newItem(state, makeAddress(Row::on.cls, false), Rozodu::createAtom(m_onUnit.value)),
        newItem(state, makeAddress(Row::target.cls, false), Rozodu::createAtom(m_targetUnit.value)),
        newItem(state, makeAddress(Row::preset.cls, false), Rozodu::createEnum(m_presetUnit.value, QString())),
        newItem(state, makeAddress(Row::mode.cls, false), Rozodu::createEnum(m_modeUnit.value, QString())),
        newItem(state, makeAddress(Row::fanSpeed.cls, false), Rozodu::createEnum(m_fanSpeedUnit.value, QString())),
        newItem(state, makeAddress(Row::louver.cls, false), Rozodu::createEnum(m_louverUnit.value, QString())),
    };
    // A dimension the device lacks is told as such.
    for (ThermoDims::Enum dim : kAllDims) {
        // Taken from m_dims because the unit shows Auto where the dimension is missing.
        const QVariant value = m_dims.value(dim);
        // The limits differ because 0 is a valid bit index, while a target of 0 K counts as no
        // target.
        const bool none = dim == ThermoDims::Target ? value.toDouble() <= 0.0 : value.toInt() < 0;
        if (none)
            items.at(1 + int(dim))->setFlags(Rozodu::ActionMode::inconsistent);
    }
    return items;
}

QVector<Synchronizer::Variable> ThermoregulatorCouple::initialVariables()
{
    if (ClimateTwin::speaksItems())
        return {};
    const int id = devId();
    QVector<Synchronizer::Variable> vars{ClimateTwin::boolVariable(id, Row::on.state, isActive())};
    for (ThermoDims::Enum dim : kAllDims) {
        const QVariant value = m_dims.value(dim);
        // No flag marks a missing dimension here, so the number has to show it: a bit index of -1
        // is passed on unchanged, and a target of 0 K goes out as 0.
        vars << ClimateTwin::intVariable(id, rowOf(dim).state,
                                         dim == ThermoDims::Target ? int(ClimateTwin::wireTemperature(value.toDouble()))
                                                                   : value.toInt());
    }
    return vars;
}

} // namespace Vesk::Orvel::Logic::Entities
