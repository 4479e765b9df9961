/*
 * Copies DALI data between typed interfaces and the JSON records. The fill overloads read a JILbk
 * object into a record, and the save overloads write a record to a JIOVL object. Each overload
 * touches just its own share of the fields, so a full record takes several calls. Filling boxes
 * the optional values, which marks even a zero as held; saving skips optional values that are not
 * held but always passes lists on. A fill or save overload does nothing if either pointer is null.
 */
#include "packets/dali/DaliCopyHelpers.h"

#include "packets/dali/Dali2Desc.h"
#include "packets/dali/Dali2Instance.h"
#include "packets/dali/DaliDesc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PushButton.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiLight.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiPresence.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliLighting.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "packets/dali/KestraDaliInfo.h"
#include "packets/dali/VintraInfo.h"

namespace Vesk::Orvel::Rozodu {

namespace {

// The new box has no owner until a shared pointer takes it, so hand it straight to a field or
// setter. Its type follows the argument, which must match the field.
template<typename T>
QValueShell<T>* box(const T& value)
{
    return new QValueShell<T>(value);
}

// Calls the writer with the record's value when the record holds one.
template<typename T, typename Writer>
void writeIfHeld(const DaliFields::Opt<T>& field, Writer write)
{
    // For an unset field the writer is not called, so the target keeps its present value instead
    // of getting a zero.
    if (field)
        write(field->value());
}

// Null entries are skipped and the order is kept, so a list of three with one null gives two
// pairs.
template<typename T>
QVector<IdxVal<T>> pairsOf(const DaliFields::Pairs<T>& list)
{
    QVector<IdxVal<T>> pairs;
    pairs.reserve(list.size());
    for (const auto& entry : list) {
        if (entry)
            pairs.append(entry->pair());
    }
    return pairs;
}

// Skipping nulls moves later bytes forward: 5, null, 9 becomes 5, 9. The result must not be
// matched to the list by position.
QVector<unsigned char> bytesOf(const DaliFields::Bytes& list)
{
    QVector<unsigned char> bytes;
    bytes.reserve(list.size());
    for (const auto& entry : list) {
        if (entry)
            bytes.append(entry->value());
    }
    return bytes;
}

} // namespace

// Appends without clearing, so a target of two and a source of three end up as five. Pass an empty
// list to get an exact copy. Each value gets its own box, and a null target is ignored.
template<typename T>
void fillValueVector(QVector<QSharedDataPointer<QValueShell<T>>>* target, const QVector<T>& source)
{
    if (!target)
        return;
    target->reserve(target->size() + source.size());
    for (const T& value : source)
        target->append(QSharedDataPointer<QValueShell<T>>(box(value)));
}

// The template body is visible only in this .cpp, so other units can link just to the types
// instantiated here. Another element type needs its own line.
template void fillValueVector<unsigned char>(QVector<QSharedDataPointer<QValueShell<unsigned char>>>*,
                                             const QVector<unsigned char>&);

// Sets the target group alone; the light and presence values of the same device come from the next
// two overloads.
void fill(const JILbkDaliCombiSens* twin, DaliDesc* desc)
{
    if (!twin || !desc)
        return;
    desc->targetGroup() = box(twin->tarGroup());
}

// A luminosity of 0 is boxed like any other value, so a later save writes that 0 instead of
// skipping it.
void fill(const JILbkDaliCombiLight* twin, DaliDesc* desc)
{
    if (!twin || !desc)
        return;
    desc->set_mode(box(twin->mode()));
    desc->set_tuningSpeed(box(twin->tuningSpeed()));
    desc->set_tarLuminosity(box(twin->tarLuminosity()));
}

void fill(const JILbkDaliCombiPresence* twin, DaliDesc* desc)
{
    if (!twin || !desc)
        return;
    // The raw and the converted level are copied side by side with no calculation between them, so
    // they agree only as far as the source does.
    desc->set_delay(box(twin->delay()));
    desc->set_sensitivity(box(twin->sensitivity()));
    desc->set_tarLevelRaw(box(twin->tarLevelRaw()));
    desc->set_tarLevel(box(twin->tarLevel()));
}

void fill(const JILbkDaliLighting* twin, DaliDesc* desc)
{
    if (!twin || !desc)
        return;
    desc->set_phMinLevelRaw(box(twin->phMinLevelRaw()));
    desc->set_minLevelRaw(box(twin->minLevelRaw()));
    desc->set_maxLevelRaw(box(twin->maxLevelRaw()));
    desc->set_powerOnLevelRaw(box(twin->powerOnLevelRaw()));
    desc->set_sysFailLevelRaw(box(twin->sysFailLevelRaw()));
    // Scenes and groups are lists of index and value pairs, filled in place through a pointer to
    // the record's own list.
    fillIdxValObjects(&desc->sceneLevelsRaw(), twin->sceneLevelsRaw());
    fillIdxValObjects(&desc->groups(), twin->groups());
    desc->set_fadeTime(box(twin->fadeTime()));
    desc->set_fadeRate(box(twin->fadeRate()));
    desc->set_dimmingCurve(box(twin->dimmingCurve()));
}

// The types are appended, so the record should start with none: two calls with a source of 6 leave
// 6, 6.
void fill(const JILbkDaliTypeInfo* twin, DaliDesc* desc)
{
    if (!twin || !desc)
        return;
    fillValueVector(&desc->types(), twin->types());
}

// The address is a plain number in this record, with no unset state. A BusBinder without an
// address yields 255, which is copied like a real one.
void fill(const JILbkDaliDevice* twin, VintraInfo* info)
{
    if (!twin || !info)
        return;
    info->set_address(twin->binder().address());
}

// Here the address is boxed, so the record can tell an address that was never filled from one that
// was.
void fill(const JILbkDaliDevice* twin, KestraDaliInfo* info)
{
    if (!twin || !info)
        return;
    info->set_address(box(twin->binder().address()));
}

// Adds the version only; the address comes from the JILbkDaliDevice overload, and the two calls
// may run in either order.
void fill(const JILbkVintraInfo* twin, VintraInfo* info)
{
    if (!twin || !info)
        return;
    info->set_version(twin->version());
}

void fill(const JILbkKestraDaliInfo* twin, KestraDaliInfo* info)
{
    if (!twin || !info)
        return;
    // These six are assigned as the source returns them, without a box, and replace what the
    // record held. The address is not among them and stays as the device overload left it.
    info->gtin() = twin->gtin();
    info->gtinOem() = twin->gtinOem();
    info->serial() = twin->serial();
    info->serialOem() = twin->serialOem();
    info->firmwareVersion() = twin->firmwareVersion();
    info->hardwareVersion() = twin->hardwareVersion();
}

void fill(const JILbkDali2Desc* twin, Dali2Desc* desc)
{
    if (!twin || !desc)
        return;
    desc->set_operationMode(box(twin->operationMode()));
    fillIdxValObjects(&desc->groups(), twin->groups());
    // The count is a plain number without an unset state, unlike the boxed mode above.
    desc->set_instancesNumber(twin->instancesNumber());
}

// Fills what the sensor kinds have in common. The type, filter and times come from one of the
// three sensor overloads below, and the index is set by none of them, so the caller has to supply
// it.
void fill(const JILbkDali2Instance* twin, Dali2Instance* instance)
{
    if (!twin || !instance)
        return;
    instance->group0() = box(twin->group0());
    instance->group1() = box(twin->group1());
    instance->group2() = box(twin->group2());
    instance->set_resolution(box(twin->resolution()));
    instance->set_enabled(box(twin->enabled()));
    instance->set_eventScheme(box(twin->eventScheme()));
    instance->set_eventPriority(box(twin->eventPriority()));
    instance->set_instanceIndex(box(twin->instanceIndex()));
    instance->set_instanceType(box(twin->instanceType()));
    // Appends as well, so filling the same instance twice doubles its feature list.
    fillValueVector(&instance->featureTypes(), twin->featureTypes());
}

void fill(const JILbkDali2LightSensor* twin, Dali2Instance* instance)
{
    if (!twin || !instance)
        return;
    // The explicit template argument is needed: without it the box would be made for the Kind
    // enumeration and not for the unsigned char that the field holds.
    instance->set_type(box<unsigned char>(Dali2Instance::LightSensor));
    // The type above and this filter belong together, because Dali2Instance::save picks the filter
    // by type. With another type the light filter would be missing from the JSON.
    instance->lsEventFilter() = box(twin->eventFilterLS());
    instance->set_deadTime(box(twin->deadTime()));
    instance->set_reportTime(box(twin->reportTime()));
    instance->set_hysteresis(box(twin->hysteresis()));
    instance->set_hysteresisMin(box(twin->hysteresisMin()));
}

// Dead time and report time use the same record fields as the light sensor, so filling one
// instance from both kinds leaves the values of the later call. The hysteresis fields are not
// touched here.
void fill(const JILbkDali2PresenceSensor* twin, Dali2Instance* instance)
{
    if (!twin || !instance)
        return;
    instance->set_type(box<unsigned char>(Dali2Instance::PresenceSensor));
    instance->psEventFilter() = box(twin->eventFilterPS());
    instance->set_deadTime(box(twin->deadTime()));
    instance->set_holdTime(box(twin->holdTime()));
    instance->set_reportTime(box(twin->reportTime()));
}

// Sets the type to 1 and the button times. Dead, hold and report time are left alone, so values
// from an earlier fill with another kind would remain and still be written to JSON.
void fill(const JILbkDali2PushButton* twin, Dali2Instance* instance)
{
    if (!twin || !instance)
        return;
    instance->set_type(box<unsigned char>(Dali2Instance::PushButton));
    instance->btnEventFilter() = box(twin->eventFilterBtn());
    instance->set_shortTime(box(twin->shortTime()));
    instance->set_shortTimeMin(box(twin->shortTimeMin()));
    instance->set_doubleTime(box(twin->doubleTime()));
    instance->set_doubleTimeMin(box(twin->doubleTimeMin()));
    instance->set_repeatTime(box(twin->repeatTime()));
    instance->set_stuckTime(box(twin->stuckTime()));
}

// Writes the group only if the record holds one, so a record read from partial JSON changes just
// what it names.
void save(const DaliDesc* desc, JIOVLDaliCombiSens* entity)
{
    if (!desc || !entity)
        return;
    writeIfHeld(desc->get_targetGroup(), [&](unsigned char v) { entity->set_tarGroup(v); });
}

void save(const DaliDesc* desc, JIOVLDaliCombiLight* entity)
{
    if (!desc || !entity)
        return;
    // The lambdas capture the entity pointer by reference, which works because writeIfHeld calls
    // them before it returns and does not store them.
    writeIfHeld(desc->get_mode(), [&](CLMode::Enum v) { entity->set_mode(v); });
    writeIfHeld(desc->get_tuningSpeed(), [&](CLTuningSpeed::Enum v) { entity->set_tuningSpeed(v); });
    writeIfHeld(desc->get_tarLuminosity(), [&](unsigned short v) { entity->set_tarLuminosity(v); });
}

void save(const DaliDesc* desc, JIOVLDaliCombiPresence* entity)
{
    if (!desc || !entity)
        return;
    writeIfHeld(desc->get_sensitivity(), [&](unsigned char v) { entity->set_sensitivity(v); });
    writeIfHeld(desc->get_delay(), [&](CPDelay::Enum v) { entity->set_delay(v); });
    // Both forms of the level are written independently. A record holding just one of them sets
    // just that one, and nothing here derives the other.
    writeIfHeld(desc->get_tarLevelRaw(), [&](unsigned char v) { entity->set_tarLevelRaw(v); });
    writeIfHeld(desc->get_tarLevel(), [&](double v) { entity->set_tarLevel(v); });
}

void save(const DaliDesc* desc, JIOVLDaliLighting* entity)
{
    if (!desc || !entity)
        return;
    writeIfHeld(desc->get_phMinLevelRaw(), [&](unsigned char v) { entity->set_phMinLevelRaw(v); });
    writeIfHeld(desc->get_minLevelRaw(), [&](unsigned char v) { entity->set_minLevelRaw(v); });
    writeIfHeld(desc->get_maxLevelRaw(), [&](unsigned char v) { entity->set_maxLevelRaw(v); });
    writeIfHeld(desc->get_powerOnLevelRaw(), [&](unsigned char v) { entity->set_powerOnLevelRaw(v); });
    writeIfHeld(desc->get_sysFailLevelRaw(), [&](unsigned char v) { entity->set_sysFailLevelRaw(v); });
    // Lists have no unset state, so both setters are called even for empty lists. A record that
    // holds only a fade time still passes empty scenes and groups to the entity, while its unset
    // levels are left out.
    entity->set_sceneLevelsRaw(pairsOf(desc->get_sceneLevelsRaw()));
    entity->set_groups(pairsOf(desc->get_groups()));
    writeIfHeld(desc->get_fadeTime(), [&](FadeTime::Enum v) { entity->set_fadeTime(v); });
    writeIfHeld(desc->get_fadeRate(), [&](FadeRate::Enum v) { entity->set_fadeRate(v); });
    writeIfHeld(desc->get_dimmingCurve(), [&](DMCurve::Enum v) { entity->set_dimmingCurve(v); });
}

void save(const DaliDesc* desc, JIOVLDaliTypeInfo* entity)
{
    if (!desc || !entity)
        return;
    // An empty list is passed on too, so a record without types hands over an empty vector.
    entity->set_types(bytesOf(desc->get_types()));
}

// The record's address is not written back; only the version goes to the entity.
void save(const VintraInfo* info, JIOVLVintraInfo* entity)
{
    if (!info || !entity)
        return;
    entity->set_version(info->get_version());
}

void save(const KestraDaliInfo* info, JIOVLKestraDaliInfo* entity)
{
    if (!info || !entity)
        return;
    // There is no check for held values here: the six go to the setters as the record has them.
    // The boxed address stays behind, as with VintraInfo.
    entity->set_gtin(info->get_gtin());
    entity->set_gtinOem(info->get_gtinOem());
    entity->set_serial(info->get_serial());
    entity->set_serialOem(info->get_serialOem());
    entity->set_firmwareVersion(info->get_firmwareVersion());
    entity->set_hardwareVersion(info->get_hardwareVersion());
}

void save(const Dali2Desc* desc, JIOVLDali2Desc* entity)
{
    if (!desc || !entity)
        return;
    writeIfHeld(desc->get_operationMode(), [&](unsigned char v) { entity->set_operationMode(v); });
    entity->set_groups(pairsOf(desc->get_groups()));
    // Written without a check, so a record that was never filled passes its initial 0.
    entity->set_instancesNumber(desc->get_instancesNumber());
}

// Writes the common part only. Neither index nor type is passed on, so the caller must already
// have the right entity for this instance.
void save(const Dali2Instance* instance, JIOVLDali2Instance* entity)
{
    if (!instance || !entity)
        return;
    writeIfHeld(instance->get_group0(), [&](unsigned char v) { entity->set_group0(v); });
    writeIfHeld(instance->get_group1(), [&](unsigned char v) { entity->set_group1(v); });
    writeIfHeld(instance->get_group2(), [&](unsigned char v) { entity->set_group2(v); });
    writeIfHeld(instance->get_resolution(), [&](unsigned char v) { entity->set_resolution(v); });
    writeIfHeld(instance->get_enabled(), [&](bool v) { entity->set_enabled(v); });
    writeIfHeld(instance->get_eventScheme(), [&](EventScheme::Enum v) { entity->set_eventScheme(v); });
    writeIfHeld(instance->get_eventPriority(), [&](unsigned char v) { entity->set_eventPriority(v); });
    writeIfHeld(instance->get_instanceIndex(), [&](unsigned char v) { entity->set_instanceIndex(v); });
    writeIfHeld(instance->get_instanceType(), [&](unsigned char v) { entity->set_instanceType(v); });
    // Null entries are dropped on the way, and the call is made even if nothing remains.
    entity->set_featureTypes(bytesOf(instance->get_featureTypes()));
}

// The instance type is not checked, so the caller must choose the overload that fits it. For a
// push button instance the light filter is normally unset and skipped, but a dead time it holds
// would still be written.
void save(const Dali2Instance* instance, JIOVLDali2LightSensor* entity)
{
    if (!instance || !entity)
        return;
    writeIfHeld(instance->get_lsEventFilter(), [&](QFlags<LSEventFilter::Enum> v) { entity->set_eventFilterLS(v); });
    writeIfHeld(instance->get_deadTime(), [&](unsigned char v) { entity->set_deadTime(v); });
    writeIfHeld(instance->get_reportTime(), [&](unsigned char v) { entity->set_reportTime(v); });
    writeIfHeld(instance->get_hysteresis(), [&](unsigned char v) { entity->set_hysteresis(v); });
    writeIfHeld(instance->get_hysteresisMin(), [&](unsigned char v) { entity->set_hysteresisMin(v); });
}

// Reads the presence filter and the three times that the matching fill sets, so a value taken from
// the twin reaches the entity unchanged.
void save(const Dali2Instance* instance, JIOVLDali2PresenceSensor* entity)
{
    if (!instance || !entity)
        return;
    writeIfHeld(instance->get_psEventFilter(), [&](QFlags<PSEventFilter::Enum> v) { entity->set_eventFilterPS(v); });
    writeIfHeld(instance->get_deadTime(), [&](unsigned char v) { entity->set_deadTime(v); });
    writeIfHeld(instance->get_holdTime(), [&](unsigned char v) { entity->set_holdTime(v); });
    writeIfHeld(instance->get_reportTime(), [&](unsigned char v) { entity->set_reportTime(v); });
}

// Covers the six button times from the matching fill. Each is tested separately, so an instance
// holding only a short time changes that one value and leaves the other five on the entity.
void save(const Dali2Instance* instance, JIOVLDali2PushButton* entity)
{
    if (!instance || !entity)
        return;
    writeIfHeld(instance->get_btnEventFilter(), [&](QFlags<BtnEventFilter::Enum> v) { entity->set_eventFilterBtn(v); });
    writeIfHeld(instance->get_shortTime(), [&](unsigned char v) { entity->set_shortTime(v); });
    writeIfHeld(instance->get_shortTimeMin(), [&](unsigned char v) { entity->set_shortTimeMin(v); });
    writeIfHeld(instance->get_doubleTime(), [&](unsigned char v) { entity->set_doubleTime(v); });
    writeIfHeld(instance->get_doubleTimeMin(), [&](unsigned char v) { entity->set_doubleTimeMin(v); });
    writeIfHeld(instance->get_repeatTime(), [&](unsigned char v) { entity->set_repeatTime(v); });
    writeIfHeld(instance->get_stuckTime(), [&](unsigned char v) { entity->set_stuckTime(v); });
}

} // namespace Vesk::Orvel::Rozodu
