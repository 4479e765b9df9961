#pragma once

// Simulated twins for the demo series tests: a device that owns a demo resource and weighs into a
// subsystem by a given power, and a lighting or climate subsystem over such devices. The family
// libraries bring the real twins; these stand in with fixed records.

#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "history/demo/ILbkMember.h"
#include "history/demo/SubgLbkResource.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"

#include <memory>

namespace DemoSeriesTest {

namespace E = Vesk::Orvel::Logic::Entities;
namespace S = Vesk::Orvel::Synchronizer;
namespace Z = Vesk::Orvel::Zir;

std::unique_ptr<Z::Enginery> enginery(int id, const QString& type);
std::unique_ptr<Z::Duvovodaz> duvovodaz(int id, int location, const QString& type);

class MemberTwin : public E::EngineryCouple, public E::ILbkMember
{
    Q_OBJECT
public:
    MemberTwin(const Z::Enginery* record, S::INavoManager* manager, unsigned int power);
    ~MemberTwin() override;
    bool isActive() const override { return false; }
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<S::Variable> initialVariables() override { return {}; }
    E::EngLbkResource* getLoopbackResource() const override { return resource; }
    unsigned int powerValue() const override { return m_power; }

    // Owned: deleted with the twin, before its QObject part goes.
    E::EngLbkResource* resource = nullptr;

private:
    unsigned int m_power;
};

class SubsystemTwin : public E::DuvovodazCouple
{
    Q_OBJECT
public:
    SubsystemTwin(const Z::Duvovodaz* record, Members& members, S::INavoManager* manager);
    ~SubsystemTwin() override;
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override;
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<S::Variable> initialVariables() override { return {}; }

    E::SubgLbkResource* resource = nullptr;
};

} // namespace DemoSeriesTest
