/*
 * Moves a DALI record's settings between a JSON object and its shared boxes and lists, with fill()
 * and save() using the same keys. A box whose key is missing keeps what it held, and an unset box
 * writes no key, so an absent value stays absent through a round trip. A null or missing list adds
 * nothing, and an empty list writes nothing.
 */
#include "packets/dali/DaliDesc.h"

namespace Vesk::Orvel::Rozodu {

using namespace DaliFields;

void DaliDesc::fill(const QJsonObject& object)
{
    readBytes(object, "types", m_types);
    readOpt(object, "physicalMinLevelRaw", m_phMinLevelRaw);
    readOpt(object, "minLevelRaw", m_minLevelRaw);
    readOpt(object, "maxLevelRaw", m_maxLevelRaw);
    readOpt(object, "powerOnLevelRaw", m_powerOnLevelRaw);
    readOpt(object, "systemFailureLevelRaw", m_sysFailLevelRaw);
    readEnum(object, "fadeTime", m_fadeTime);
    readEnum(object, "fadeRate", m_fadeRate);
    readEnum(object, "dimmingCurve", m_dimmingCurve);
    readPairs(object, "sceneLevelsRaw", m_sceneLevelsRaw);
    readPairs(object, "groups", m_groups);
    readGroup(object, "targetGroup", m_targetGroup);
    // The text comes without the leading "d" of the enumeration key, so "X" is looked up as "dX";
    // save() has to cut the same one character.
    readEnum(object, "delay", m_delay, "d");
    readOpt(object, "sensitivity", m_sensitivity);
    readOpt(object, "targetLevelRaw", m_tarLevelRaw);
    readOpt(object, "targetLevel", m_tarLevel);
    readEnum(object, "mode", m_mode);
    readEnum(object, "tuningSpeed", m_tuningSpeed, "ts");
    readOpt(object, "targetLuminosity", m_tarLuminosity);
}

QJsonObject DaliDesc::save() const
{
    QJsonObject o;
    saveBytes(o, "types", m_types);
    saveOpt(o, "physicalMinLevelRaw", m_phMinLevelRaw);
    saveOpt(o, "minLevelRaw", m_minLevelRaw);
    saveOpt(o, "maxLevelRaw", m_maxLevelRaw);
    saveOpt(o, "powerOnLevelRaw", m_powerOnLevelRaw);
    saveOpt(o, "systemFailureLevelRaw", m_sysFailLevelRaw);
    saveEnum(o, "fadeTime", m_fadeTime);
    saveEnum(o, "fadeRate", m_fadeRate);
    saveEnum(o, "dimmingCurve", m_dimmingCurve);
    savePairs(o, "sceneLevelsRaw", m_sceneLevelsRaw);
    savePairs(o, "groups", m_groups);
    saveGroup(o, "targetGroup", m_targetGroup);
    saveEnum(o, "delay", m_delay, 1);
    saveOpt(o, "sensitivity", m_sensitivity);
    saveOpt(o, "targetLevelRaw", m_tarLevelRaw);
    saveOpt(o, "targetLevel", m_tarLevel);
    saveEnum(o, "mode", m_mode);
    // Takes off the two characters "ts" that fill() puts in front; another count would write a
    // text that fill() looks up under the wrong key.
    saveEnum(o, "tuningSpeed", m_tuningSpeed, 2);
    saveOpt(o, "targetLuminosity", m_tarLuminosity);
    return o;
}

} // namespace Vesk::Orvel::Rozodu
