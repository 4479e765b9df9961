#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The first-generation veil drive of demo mode (curtains and shutters): one travel drive,
// commanded by the legacy open, close and stop variables whatever they carry, and reported on
// the legacy state variables as it starts, steps and stops. Subscribed from birth; the
// mechanics group's twin drives it through EngineFacility.
class VeilCouple : public EngineryCplTemplate<Zir::Attributes, void>, public EngineFacility
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::EngineFacility)
public:
    VeilCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
               Synchronizer::INavoManager* manager);
    // The drive goes first, so no step lands on a twin whose bases are going.
    ~VeilCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // Only the drive moves this twin.
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override;

    const LoopbackEngine* motionEngine() const { return m_motion; }

private Q_SLOTS:
    void onMotionStateChanged(const QUuid& key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                              Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onMotionValueChanged(const QUuid& key, int from, int to);
};

} // namespace Vesk::Orvel::Logic::Entities
