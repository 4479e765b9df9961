#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/shading/JILbkMotionEngine.h"
#include "packets/interfaces/simulated/shading/JILbkRotationEngine.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The blind of demo mode in the item protocol: a travel motor and a slat motor that run apart.
// Commands start, reverse or stop them, and every start, turn, step and stop goes back as a
// state item 15 ms ahead. The units hold the last commands, level and angle; only the motors
// move the blind.
class BlindCouple_ : public EngineryCplTemplate<Zir::Attributes, void>,
                     public Rozodu::JILbkMotionEngine,
                     public Rozodu::JILbkRotationEngine,
                     public EngineFacility2
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkMotionEngine Vesk::Orvel::Rozodu::JILbkRotationEngine
                     Vesk::Orvel::Logic::Entities::EngineFacility2)
public:
    BlindCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                 Synchronizer::INavoManager* manager);
    // The motors go first, so no step lands on a half-destroyed twin; the readers after them.
    ~BlindCouple_() override;

    int addRef() override;
    int release() override;
    void setActive(bool on, bool flag, const QUuid& key) override;
    // What the motors are doing and where they stand, so that a session started after a run
    // sees the blind where it is; the units keep the commanded values.
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    Rozodu::MotionShadingCommand::Enum motion() const override { return m_motionUnit.value; }
    unsigned short positionLevel() const override { return m_levelUnit.value; }
    Rozodu::RotationShadingCommand::Enum rotation() const override { return m_rotationUnit.value; }
    short positionAngle() const override { return m_angleUnit.value; }

    const LoopbackEngine* motor() const { return m_motion; }
    const LoopbackEngine* slatMotor() const { return m_rotation; }

private Q_SLOTS:
    void onMotionStateChanged(QUuid key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                              Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onMotionValueChanged(QUuid key, int from, int to);
    void onRotationStateChanged(QUuid key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                                Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onRotationValueChanged(QUuid key, int from, int to);

private:
    void __motion(const QUuid& key);
    void __positionLevel(const QUuid& key);
    void __rotation(const QUuid& key);
    void __positionAngle(const QUuid& key);
    QVector<Rozodu::LbkFUnitBase*> units();

    Rozodu::LbkEnumFUnit<Rozodu::MotionShadingCommand::Enum> m_motionUnit;
    Rozodu::LbkFUnit<unsigned short> m_levelUnit;
    Rozodu::LbkEnumFUnit<Rozodu::RotationShadingCommand::Enum> m_rotationUnit;
    Rozodu::LbkFUnit<short> m_angleUnit;
};

} // namespace Vesk::Orvel::Logic::Entities
