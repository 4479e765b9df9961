/*
 * Declares a simulated light whose whole state is one flag, reachable as an item, as a group level
 * or as a legacy variable. The reference count governs its subscriptions, and the two units hold
 * the item values that on and groupLevel report.
 */
#pragma once

#include "entities/lighting/simulated/GLightingCouple.h"
#include "history/demo/EngLbkResource.h"
#include "model/attributes/BasicLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkGroupLevel.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The switched light of demo mode: one on flag, which is also its scene value. It starts on
// and records every item command in the demo journal.
class SwitchingLightCouple : public GLightingCouple<Zir::BasicLightAttributes, void>,
                             public Rozodu::JILbkOn,
                             public Rozodu::JILbkGroupLevel
{
    Q_OBJECT
public:
    SwitchingLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~SwitchingLightCouple() override;

    // The first reference subscribes the light's commands and the last release ends that, so calls
    // to the two must be balanced.
    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // force has no effect here: asking for the state the light already has does nothing.
    void setActive(bool active, bool force, const QUuid& key) override;
    // Whatever the mask: the on state.
    void response(unsigned int mask, const QUuid& key) override;
    QVariant rand() const override;

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool on() const override { return m_onUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }

    GLightingLbkResource* getLoopbackResource() const override;

private:
    // Applies the value that the switch unit, or the group unit when group is true, holds at that
    // moment; the key goes on into the reply.
    void __on(const QUuid& key, bool group);

    Rozodu::LbkFUnit<bool> m_onUnit;
    // This class reads it but does not write it back, so switching the light by its own switch
    // leaves the group level as it was.
    Rozodu::LbkFUnit<unsigned char> m_groupUnit;
    QSharedPointer<HistoryCouple> m_history;
    // Owned here; getLoopbackResource lends out the raw pointer, which is good only while the
    // light lives.
    std::unique_ptr<GLightingLbkResource> m_chart;
};

} // namespace Vesk::Orvel::Logic::Entities
