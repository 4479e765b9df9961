#pragma once

#include "entities/core/base/IEntity.h"

#include <memory>

class QJsonObject;

namespace Vesk::Orvel::Rozodu {
class LbkDataSetFUnit;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {

class IHistoryLbkResource;

// The journal of demo mode inside the gateway: the simulated devices record their commands
// into its resource, and it answers the journal requests of the client from there. Subscribed
// from birth.
class HistoryCouple : public IEntity
{
    Q_OBJECT
public:
    HistoryCouple(int id, const QString& name, Synchronizer::INavoManager* manager);
    ~HistoryCouple() override;

    int addRef() override;
    int release() override;
    int entityType() const override;

    // Answers one journal request; without a simulated journal it stays unanswered.
    void __journal(const QUuid& key, const QJsonObject& request);
    // Null while the journal layer has registered no simulated journal.
    IHistoryLbkResource* getLoopbackResource() const { return m_resource.get(); }

private:
    Rozodu::LbkDataSetFUnit* m_reader;
    std::unique_ptr<IHistoryLbkResource> m_resource;
};

} // namespace Vesk::Orvel::Logic::Entities
