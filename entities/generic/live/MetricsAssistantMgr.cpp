/*
 * Hands out chart assistants for one metric, identified by its tag. A view calls assistant(),
 * which leaves the lookup to the shared storage and passes this manager along as the maker.
 * createAssistant() then builds a numeric assistant bound to the storage's class id and the same
 * tag.
 */
#include "entities/generic/live/MetricsAssistantMgr.h"

#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// A metric's chart request never goes as a legacy variable: generic devices speak items only.
constexpr int kNoLegacyRequest = -1;

} // namespace

MetricsAssistantMgr::MetricsAssistantMgr(QObject* parent, EquipmentShell* equipment,
                                         Synchronizer::INavoManager* manager, ChartAssistantStorage* storage,
                                         const QString& tag)
    : QObject(parent)
    , m_equipment(equipment)
    , m_manager(manager)
    , m_storage(storage)
    , m_tag(tag)
{
}

MetricsAssistantMgr::~MetricsAssistantMgr() = default;

ChartAssistant* MetricsAssistantMgr::assistant(QObject* owner)
{
    return m_storage->update(owner, this, m_tag);
}

ChartAssistant* MetricsAssistantMgr::createAssistant(QObject* owner)
{
    // The cast gives null when the manager is not a PendingSession, and init() then receives that
    // null.
    auto* session = dynamic_cast<Synchronizer::PendingSession*>(m_manager);
    auto* made = new ChartAssistantTmpl<DoubleDS>(owner, m_equipment, kNoLegacyRequest,
                                                  Rozodu::ClassId::Enum(m_storage->clsId()), m_tag);
    // Both data sources are set before init() starts the assistant with the session.
    made->setChartDS(new DoubleDS(made, {ChartDSrcReader::DOUBLE, 2, QString()}));
    made->setRawDBDS(new RawDBDataSource(made));
    made->init(session);
    return made;
}

} // namespace Vesk::Orvel::Logic::Entities
