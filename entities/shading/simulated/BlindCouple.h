#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The first-generation blind of demo mode: a travel drive and a slat drive, each commanded by
// its own legacy open (minus), close (plus) and stop variables whatever they carry, and reported
// on its own legacy state variables as it starts, steps and stops. Subscribed from birth; the
// mechanics group's twin drives it through EngineFacility2.
class BlindCouple : public EngineryCplTemplate<Zir::Attributes, void>, public EngineFacility2
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::EngineFacility2)
public:
    BlindCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                Synchronizer::INavoManager* manager);
    // The drives go first, so no step lands on a twin whose bases are going.
    ~BlindCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // Only the drives move this twin.
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override;

    const LoopbackEngine* motionEngine() const { return m_motion; }
    const LoopbackEngine* rotationEngine() const { return m_rotation; }

private Q_SLOTS:
    void onMotionStateChanged(const QUuid& key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                              Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onMotionValueChanged(const QUuid& key, int from, int to);
    void onRotationStateChanged(const QUuid& key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                                Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onRotationValueChanged(const QUuid& key, int from, int to);

private:
    static QVector<int> commands();
};

} // namespace Vesk::Orvel::Logic::Entities
