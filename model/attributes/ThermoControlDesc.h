/*
 * Groups the climate capabilities in a base that attribute classes can inherit next to
 * XAttributes. It is filled through fillDesc() and read through const getters.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/ClimateEnums.h"
#include "model/attributes/ThermoTarget.h"

// A forward declaration is enough because fillDesc() takes the object by reference.
class QJsonObject;

namespace Vesk::Orvel::Zir {

// What a thermoregulator offers: its target range and the preset, mode, fan and louver sets.
class ThermoControlDesc
{
public:
    // Not virtual and separate from fill(), so a deriving class has to call it explicitly.
    void fillDesc(const QJsonObject& object);

    const QSharedDataPointer<ThermoTarget>& get_target() const { return m_target; }
    // The target is null by default; check this before dereferencing get_target().
    bool has_target() const { return m_target.constData() != nullptr; }
    Preset::Flags get_presets() const { return m_presets; }
    Mode::Flags get_modes() const { return m_modes; }
    FanSpeedMode::Flags get_fanSpeedModes() const { return m_fanSpeedModes; }
    LouverMode::Flags get_louverModes() const { return m_louverModes; }

protected:
    QSharedDataPointer<ThermoTarget> m_target;
    Preset::Flags m_presets;
    Mode::Flags m_modes;
    FanSpeedMode::Flags m_fanSpeedModes;
    LouverMode::Flags m_louverModes;
};

} // namespace Vesk::Orvel::Zir
