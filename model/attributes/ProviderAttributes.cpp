/*
 * Fills the provider attribute classes from JSON, one fill() per class. Plain values go through
 * Read::field() into a member, shared groups go through the fillDesc() of an inherited part, and
 * nested objects go through Read::record() or Read::records(). All of them start from the same
 * object. Keys are paired with members by hand, and JSON key lookup is exact, so renaming a key
 * here changes which data is accepted.
 */
#include <QJsonObject>

#include "model/attributes/TeletaskDevAttributes.h"
#include "model/attributes/TeletaskObjAttributes.h"
#include "model/attributes/EibRWPvdAttributes.h"
#include "model/attributes/EibMotorAttributes.h"
#include "model/attributes/EibROPvdAttributes.h"
#include "model/attributes/EibThermoCtrlAbbAttributes.h"
#include "model/attributes/EibThermoCtrlIntAttributes.h"
#include "model/attributes/EibThermoCtrlHdlMiracAttributes.h"
#include "model/attributes/HdlOrTisChannelAttributes.h"
#include "model/attributes/HdlPanelAttributes.h"
#include "model/attributes/HdlOrTisSceneAttributes.h"
#include "model/attributes/HdlOrTisSequenceAttributes.h"
#include "model/attributes/HdlSensorAttributes.h"
#include "model/attributes/Rubezh08PvdAttributes.h"
#include "model/attributes/CoolmasterPvdAttributes.h"
#include "model/attributes/ZwayBaseAttributes.h"
#include "model/attributes/ZwayAlarmAttributes.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"
#include "model/attributes/DefaultDali2PvdAttributes.h"
#include "model/attributes/VintraPvdAttributes.h"
#include "model/attributes/MercuryPvdAttributes.h"
#include "model/attributes/UbroDimmerAttributes.h"
#include "model/attributes/UbroGroupAttributes.h"
#include "model/attributes/EwsMailboxAttributes.h"
#include "model/attributes/KnxControlPvdAttributes.h"
#include "model/attributes/KnxMotorAttributes.h"
#include "model/attributes/KnxBasePvdAttributes.h"
#include "model/attributes/AirbitPvdAttributes.h"
#include "model/attributes/AnimeoRemoteAttributes.h"
#include "model/attributes/ModbusGenericAttributes.h"
#include "model/attributes/KestraIOChannelAttributes.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void TeletaskDevAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "controller", m_controller, true);
    Read::field(object, "channel", m_channel, true);
}

void TeletaskObjAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "number", m_number, true);
}

void EibRWPvdAttributes::fill(const QJsonObject& object)
{
    // State and control have separate addresses, so the value is reported on one and changed
    // through the other.
    Read::field(object, "stateAddress", m_stateAddress, true);
    Read::field(object, "controlAddress", m_controlAddress, true);
}

void EibMotorAttributes::fill(const QJsonObject& object)
{
    // The position has a state and a control key, while stop has only a control key.
    Read::field(object, "positionState", m_positionState, true);
    Read::field(object, "positionControl", m_positionControl, true);
    Read::field(object, "stopControl", m_stopControl, true);
}

void EibROPvdAttributes::fill(const QJsonObject& object)
{
    // Only a state address is read, so this class carries nothing to write to.
    Read::field(object, "stateAddress", m_stateAddress, true);
}

void EibThermoCtrlAbbAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "power", m_power, true);
    Read::field(object, "mode", m_mode, true);
    Read::field(object, "preset", m_preset, true);
    // Three separate targets are kept: a general one, one for heating and one for cooling.
    Read::field(object, "temperatureTarget", m_temperatureTarget, true);
    Read::field(object, "temperatureTargetHeating", m_temperatureTargetHeating, true);
    Read::field(object, "temperatureTargetCooling", m_temperatureTargetCooling, true);
}

void EibThermoCtrlIntAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "power", m_power, true);
    Read::field(object, "mode", m_mode, true);
    Read::field(object, "fan", m_fan, true);
    Read::field(object, "vane", m_vane, true);
    // Only the target temperature is split into a get and a set key; power, mode, fan and vane
    // have one key each.
    Read::field(object, "targetGet", m_targetGet, true);
    Read::field(object, "targetSet", m_targetSet, true);
}

void EibThermoCtrlHdlMiracAttributes::fill(const QJsonObject& object)
{
    // Six functions, each with a read and a write key, make twelve calls. A swapped pair would
    // still compile when the two members have the same type, so keep the suffix of key and member
    // equal.
    Read::field(object, "powerRead", m_powerRead, true);
    Read::field(object, "powerWrite", m_powerWrite, true);
    Read::field(object, "modeRead", m_modeRead, true);
    Read::field(object, "modeWrite", m_modeWrite, true);
    Read::field(object, "targetRead", m_targetRead, true);
    Read::field(object, "targetWrite", m_targetWrite, true);
    Read::field(object, "fanRead", m_fanRead, true);
    Read::field(object, "fanWrite", m_fanWrite, true);
    Read::field(object, "vaneHorizontalRead", m_vaneHorizontalRead, true);
    Read::field(object, "vaneHorizontalWrite", m_vaneHorizontalWrite, true);
    Read::field(object, "vaneVerticalRead", m_vaneVerticalRead, true);
    Read::field(object, "vaneVerticalWrite", m_vaneVerticalWrite, true);
}

void HdlOrTisChannelAttributes::fill(const QJsonObject& object)
{
    // Subnet and device come first in each of these HDL classes; the keys after them select what
    // is addressed inside the device.
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
    Read::field(object, "channel", m_channel, true);
}

void HdlPanelAttributes::fill(const QJsonObject& object)
{
    // Stops at the device: a panel has no further key.
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
}

void HdlOrTisSceneAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
    // Area and scene are both needed to name a scene, as its number is read together with the
    // area.
    Read::field(object, "area", m_area, true);
    Read::field(object, "scene", m_scene, true);
}

void HdlOrTisSequenceAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
    Read::field(object, "area", m_area, true);
    // Same layout as the scene class, with a sequence in place of the scene.
    Read::field(object, "sequence", m_sequence, true);
}

void HdlSensorAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
    Read::field(object, "indicator", m_indicator, true);
}

void Rubezh08PvdAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
}

void CoolmasterPvdAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "uid", m_uid, true);
}

void ZwayBaseAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "node", m_node, true);
    Read::field(object, "instance", m_instance, true);
}

void ZwayAlarmAttributes::fill(const QJsonObject& object)
{
    // Node and instance are read here again rather than through ZwayBaseAttributes::fill(), so a
    // change to these keys has to be made in both methods.
    Read::field(object, "node", m_node, true);
    Read::field(object, "instance", m_instance, true);
    Read::field(object, "alarmType", m_alarmType, true);
}

void DefaultDaliPvdAttributes::fill(const QJsonObject& object)
{
    DaliBindDesc::fillDesc(object);
}

void DefaultDali2PvdAttributes::fill(const QJsonObject& object)
{
    DaliBindDesc::fillDesc(object);
    // This goes through box(), which takes no flag, while the Zway classes read a key of the same
    // name with field().
    Read::box(object, "instance", m_instance);
}

void VintraPvdAttributes::fill(const QJsonObject& object)
{
    // The whole content comes from the inherited channel part; the class reads no key of its own.
    Channel8Desc::fillDesc(object);
}

void MercuryPvdAttributes::fill(const QJsonObject& object)
{
    // The address goes into a quint32 and the two passwords into strings, so leading zeros in a
    // password given as text are kept.
    Read::field(object, "address", m_address, true);
    Read::field(object, "password1", m_password1, true);
    Read::field(object, "password2", m_password2, true);
}

void UbroDimmerAttributes::fill(const QJsonObject& object)
{
    Eui64Desc::fillDesc(object);
}

void UbroGroupAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "address", m_address, true);
}

void EwsMailboxAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "alias", m_alias, true);
}

void KnxControlPvdAttributes::fill(const QJsonObject& object)
{
    // Both bases declare fillDesc(), so each call must name its base. They write different
    // members, so their order does not matter.
    KnxStateDesc::fillDesc(object);
    KnxControlDesc::fillDesc(object);
}

void KnxMotorAttributes::fill(const QJsonObject& object)
{
    KnxStateDesc::fillDesc(object);
    KnxControlDesc::fillDesc(object);
    // The stop string belongs to this class alone, so it is read here and not in a shared part.
    Read::field(object, "stop", m_stop, true);
}

void KnxBasePvdAttributes::fill(const QJsonObject& object)
{
    KnxStateDesc::fillDesc(object);
}

void AirbitPvdAttributes::fill(const QJsonObject& object)
{
    Eui64Desc::fillDesc(object);
}

void AnimeoRemoteAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "oid", m_oid, true);
}

void ModbusGenericAttributes::fill(const QJsonObject& object)
{
    // The target is a quint8, which holds 0 to 255.
    Read::field(object, "device", m_device, true);
    Read::field(object, "engineryUnit", m_engineryUnit, true);
    // Reader and writer are separate records, each held by a shared pointer that starts out null.
    // The has_ methods test those pointers, so callers can tell which directions exist.
    Read::record(object, "reader", m_reader);
    Read::record(object, "writer", m_writer);
}

void KestraIOChannelAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "channel", m_channel, true);
    // Reads several units under one key, where record() above reads a single one. The elements are
    // KestraIOEngineryUnit records, which have a fill() of their own.
    Read::records(object, "engineryUnits", m_engineryUnits);
}

} // namespace Vesk::Orvel::Zir
