#pragma once

#include "entities/climate/IThermoControlFacility.h"
#include "entities/climate/ThermoControlData.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "model/attributes/ThermoregulatorAttributes.h"
#include "packets/interfaces/simulated/climate/JILbkClimaticThermoControl.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QByteArray>
#include <QUuid>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

// The thermoregulator of demo mode: on or off, a target temperature and four enumerated
// settings. It answers the live device's commands as the real one does and takes the values a
// simulated climate subsystem pushes to it through setDim, announcing each push by dimChanged.
// A record without attributes counts as a device with no target and no settings.
class ThermoregulatorCouple : public EngineryCplTemplate<Zir::ThermoregulatorAttributes, void>,
                              public IThermoControlFacility,
                              public Rozodu::JILbkOn,
                              public Rozodu::JILbkClimaticThermoControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IThermoControlFacility)

public:
    ThermoregulatorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                          Synchronizer::INavoManager* manager);
    ~ThermoregulatorCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    void setActive(bool active, bool force, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool on() const override { return m_onUnit.value; }
    unsigned short targetTemp() const override { return m_targetUnit.value; }
    Zir::Preset::Enum preset() const override { return m_presetUnit.value; }
    Zir::Mode::Enum mode() const override { return m_modeUnit.value; }
    Zir::FanSpeedMode::Enum fsMode() const override { return m_fanSpeedUnit.value; }
    Zir::LouverMode::Enum lvMode() const override { return m_louverUnit.value; }

    // value in its travelling form (kelvin as double, bit index as int), stored unchecked; the
    // current values are read through the facility's m_data.
    void setDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key, bool reply, bool notify) override;

Q_SIGNALS:
    // change: compact JSON {"type": dimension key, "value": travelling form}.
    void dimChanged(const QObject* sender, QByteArray change, QUuid key);

private:
    void __on(const QUuid& key);
    void __targetTemp(const QUuid& key, unsigned short value);
    void __preset(const QUuid& key, Zir::Preset::Enum flag);
    void __mode(const QUuid& key, Zir::Mode::Enum flag);
    void __fsMode(const QUuid& key, Zir::FanSpeedMode::Enum flag);
    void __lvMode(const QUuid& key, Zir::LouverMode::Enum flag);

    // Brings the unit of dim to the map's value, as at construction.
    void followDim(ThermoDims::Enum dim);
    // What the device has: the on function always, each other one when the project gives it.
    QVector<Rozodu::LbkFUnitBase*> subscribedUnits();
    QVector<int> subscribedCommands() const;

    ThermoControlData m_dims;
    Rozodu::LbkFUnit<bool> m_onUnit;
    Rozodu::LbkFUnit<unsigned short> m_targetUnit;
    Rozodu::LbkEnumFUnit<Zir::Preset::Enum> m_presetUnit;
    Rozodu::LbkEnumFUnit<Zir::Mode::Enum> m_modeUnit;
    Rozodu::LbkEnumFUnit<Zir::FanSpeedMode::Enum> m_fanSpeedUnit;
    Rozodu::LbkEnumFUnit<Zir::LouverMode::Enum> m_louverUnit;
};

} // namespace Vesk::Orvel::Logic::Entities
