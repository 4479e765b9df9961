#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLThermoSensor.h"
#include "packets/units/live/OVLFUnit.h"

#include <QPointer>

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class ChartAssistantStorage;

// A room temperature sensor: the measured temperature in hundredths of a kelvin, read-only, and
// its chart. It never commands the device; its only requests are those of its chart assistant.
// QML receives it as an object (no element of its own) and converts the raw value itself.
// Subscribed from birth to its last release.
class TmpSensorObject : public EngineryObjTemplate<Zir::Attributes, void>,
                        public Rozodu::JIOVLThermoSensor,
                        public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLThermoSensor Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* temperature READ temperature CONSTANT FINAL)

public:
    TmpSensorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~TmpSensorObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    Rozodu::OVLFUnit<unsigned short, 1>* temperature() override { return &m_temperature; }

    // The temperature chart of the owner, kept under the empty key: reused while the same owner
    // asks, else made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

private:
    Rozodu::OVLFUnit<unsigned short, 1> m_temperature;
    QPointer<ChartAssistantStorage> m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities
