#pragma once

#include "entities/lighting/simulated/GLightingCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkEmerLigting.h"
#include "packets/interfaces/simulated/lighting/JILbkGroupLevel.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkNValFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The emergency lighting unit of demo mode: a lamp, a charge level and a mode. Its function and
// duration tests run for a fixed time and always pass.
class EmergencyUnitCouple : public GLightingCouple<Zir::Attributes, void>,
                            public Rozodu::JILbkOn,
                            public Rozodu::JILbkGroupLevel,
                            public Rozodu::JILbkEmerLigting
{
    Q_OBJECT
public:
    // How long a simulated test takes.
    static constexpr int kTestSeconds = 10;

    EmergencyUnitCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                        Synchronizer::INavoManager* manager, const QSharedPointer<HistoryCouple>& history);
    ~EmergencyUnitCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    void setActive(bool active, bool force, const QUuid& key) override;
    // The lamp, whatever the mask.
    void response(unsigned int mask, const QUuid& key) override;
    QVariant rand() const override { return QVariant(true); }
    // Starts one test of `seconds` (a stop changes nothing): the mode shows the test until its
    // own timer reports the passed record and the mode returns to Normal.
    void updateMode(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool start);

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool on() const override { return m_lampUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }
    unsigned short chargeLevel() const override { return m_chargeUnit.value; }
    Rozodu::EmergencyMode::Enum mode() const override { return m_modeUnit.value; }
    bool functionTest() const override { return m_functionUnit.value; }
    bool durationTest() const override { return m_durationUnit.value; }
    // The simulated state, apart from the units, which only item mode keeps up.
    int charge() const { return m_charge; }
    Rozodu::EmergencyMode::Enum currentMode() const { return m_mode; }

private:
    void subscribe(bool on);
    void __on(const QUuid& key, bool group);
    void __test(const QUuid& key, bool duration);
    void setMode(Rozodu::EmergencyMode::Enum mode, const QUuid& key, bool items);
    void testPassed(const QUuid& key, int seconds, Rozodu::EmergencyMode::Enum test, bool items);

    Rozodu::LbkFUnit<bool> m_lampUnit;
    Rozodu::LbkFUnit<unsigned char> m_groupUnit;
    Rozodu::LbkNValFUnit<unsigned short> m_chargeUnit;
    Rozodu::LbkEnumFUnit<Rozodu::EmergencyMode::Enum> m_modeUnit;
    Rozodu::LbkFUnit<bool> m_functionUnit;
    Rozodu::LbkFUnit<bool> m_durationUnit;
    QSharedPointer<HistoryCouple> m_history;
    int m_charge = 0;
    Rozodu::EmergencyMode::Enum m_mode = Rozodu::EmergencyMode::Normal;
};

} // namespace Vesk::Orvel::Logic::Entities
