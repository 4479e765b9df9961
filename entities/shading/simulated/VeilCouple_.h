#pragma once

#include "entities/shading/ShadingLayouts.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/simulated/shading/JILbkMotionEngine.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The one-motor shade of demo mode in the item protocol (curtains and shutters): a command
// starts, reverses or stops the travel motor, and every start, turn, step and stop goes back as
// a state item 15 ms ahead. The units hold the last command and level; only the motor moves the
// shade. Built only through its two kinds, which give the functions their class ids.
class VeilCouple_ : public EngineryCplTemplate<Zir::Attributes, void>,
                    public Rozodu::JILbkMotionEngine,
                    public EngineFacility
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkMotionEngine Vesk::Orvel::Logic::Entities::EngineFacility)
public:
    // The motor goes first, so no step lands on a half-destroyed twin; the readers after it.
    ~VeilCouple_() override;

    int addRef() override;
    int release() override;
    void setActive(bool on, bool flag, const QUuid& key) override;
    // What the motor is doing and where it stands, so that a session started after a run sees
    // the shade where it is; the units keep the commanded values.
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    Rozodu::MotionShadingCommand::Enum motion() const override { return m_motionUnit.value; }
    unsigned short positionLevel() const override { return m_levelUnit.value; }

    const LoopbackEngine* motor() const { return m_motion; }

protected:
    VeilCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                Synchronizer::INavoManager* manager);
    // The kind's class ids, the writer and the owner of both units, then the first reference.
    void finishAs(const ShadingLayout::Travel& travel);

private Q_SLOTS:
    void onMotionStateChanged(QUuid key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                              Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onMotionValueChanged(QUuid key, int from, int to);

private:
    void __motion(const QUuid& key);
    void __positionLevel(const QUuid& key);
    QVector<Rozodu::LbkFUnitBase*> units();

    Rozodu::LbkEnumFUnit<Rozodu::MotionShadingCommand::Enum> m_motionUnit;
    Rozodu::LbkFUnit<unsigned short> m_levelUnit;
};

// A curtain twin: the veil on the curtain's functions.
class CurtainCouple_ : public VeilCouple_
{
public:
    CurtainCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                   Synchronizer::INavoManager* manager);
};

// A shutter twin: the veil on the shutter's functions.
class ShutterCouple_ : public VeilCouple_
{
public:
    ShutterCouple_(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                   Synchronizer::INavoManager* manager);
};

} // namespace Vesk::Orvel::Logic::Entities
