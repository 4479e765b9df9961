#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/ILbkMember.h"
#include "model/attributes/Attributes.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The room temperature sensor of demo mode. Its resource walks the temperature in half-degree
// steps, reports it once a second, keeps it in the demo series and answers the live sensor's
// charts from there; the climate subsystem follows the values through the same resource. The
// sensor takes no device command and is always active. It has no meta-object of its own, so
// callers reach it with dynamic_cast.
class TmpSensorCouple : public EngineryCplTemplate<Zir::Attributes, void>, public ILbkMember
{
public:
    TmpSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    Synchronizer::INavoManager* manager);
    // Deletes the resource while the twin is whole, closing its reply gate.
    ~TmpSensorCouple() override;

    int addRef() override;
    int release() override;
    // Chart requests on legacy index 1; everything else is ignored.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    // The sensor cannot be switched.
    void setActive(bool, bool, const QUuid&) override {}
    void startAutofilling() override;
    // Nothing at a session start: the first autofilled value is the first the sensor reports.
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }

    TmpSensorLbkResource* getLoopbackResource() const override { return m_resource; }
    // A sensor weighs one in its subsystem's average.
    unsigned int powerValue() const override { return 1; }

    void __chart(const QUuid& key, const QJsonObject& request);

    const Rozodu::LbkDataSetFUnit& chartUnit() const { return m_chartUnit; }

private:
    void subscribe(bool on);

    Rozodu::LbkDataSetFUnit m_chartUnit;
    TmpSensorLbkResource* m_resource = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
