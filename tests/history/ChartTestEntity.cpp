/*
 * Builds chart assistants for the tests, either for the entity itself or for a metric under a tag.
 * Both routes go through the storage's update(), which is handed an IChartAssistantMgr, and both
 * managers' createAssistant() ends in build(), where the path picks the data source. Final
 * temperature values flow the other way, from the live unit into the storage. The storage sits
 * behind a QPointer, so the entity can outlive it.
 */
#include "ChartTestEntity.h"

#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"

namespace BelvoTest {

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

class ChartTestEntity::MetricManager : public IChartAssistantMgr
{
public:
    MetricManager(ChartTestEntity* entity, const QString& tag) : m_entity(entity), m_tag(tag) {}
    ChartAssistant* assistant(QObject* owner) override { return m_entity->metric(owner, m_tag); }
    ChartAssistant* createAssistant(QObject* owner) override { return m_entity->build(owner, m_tag); }

private:
    ChartTestEntity* m_entity;
    QString m_tag;
};

ChartTestEntity::ChartTestEntity(int id, Synchronizer::INavoManager* manager, int commandVariable)
    : EquipmentShell(id, QUuid::createUuid(), QStringLiteral("Sensor %1").arg(id), manager),
      m_commandVariable(commandVariable),
      m_storage(new ChartAssistantStorage(this))
{
    m_storage->setClsId(Rozodu::ClassId::TemperatureSensor_Chart);
    listen(m_storage.data());
    m_temperature.setClsId(Rozodu::ClassId::TemperatureSensor_Temperature);
    listen(&m_temperature);
    QObject::connect(&m_temperature, &IStoredChannel::permanent, this, [this](bool final, const QDateTime&) {
        // Values that are not final never reach the chart, and none do once dropStorage() has run,
        // because the QPointer is null from then on.
        if (!final || !m_storage)
            return;
        const StoredValue<unsigned short>& value = m_temperature.stored();
        m_storage->updateCurrent(value.variant(), value.isValid(), value.timestamp(), value.isEmpty(), QString());
    });
}

ChartTestEntity::~ChartTestEntity()
{
    shutdown(&m_temperature);
    // Does nothing if a test has already dropped the storage.
    dropStorage();
}

void ChartTestEntity::dropStorage()
{
    if (!m_storage)
        return;
    shutdown(m_storage.data());
    delete m_storage.data();
}

ChartAssistant* ChartTestEntity::assistant(QObject* owner)
{
    return m_storage->update(owner, this, QString());
}

ChartAssistant* ChartTestEntity::createAssistant(QObject* owner)
{
    return build(owner, QString());
}

ChartAssistant* ChartTestEntity::metric(QObject* owner, const QString& tag)
{
    // The adapter lives on the stack for this call, and build() gives a new assistant the entity
    // as its manager, not the adapter.
    MetricManager manager(this, tag);
    return m_storage->update(owner, &manager, tag);
}

ChartAssistant* ChartTestEntity::build(QObject* owner, const QString& path)
{
    const auto cls = Rozodu::ClassId::Enum(m_storage->clsId());
    ChartAssistant* made = nullptr;
    // The check is for null, not empty: an empty but non-null path ends in the plain DoubleDS
    // below. Only this branch passes the command variable on; the tagged ones use -1.
    if (path.isNull()) {
        made = new ChartAssistantTmpl<TemprDS>(owner, this, m_commandVariable, cls, path);
        made->setChartDS(new TemprDS(made, {ChartDSrcReader::DOUBLE, 1, QStringLiteral("°C")}));
    } else if (path == QLatin1String("power")) {
        made = new ChartAssistantTmpl<PowerDS>(owner, this, -1, cls, path);
        made->setChartDS(new PowerDS(made, {ChartDSrcReader::DOUBLE, 1, QStringLiteral("Wt")}, PowerDS::fnsPower,
                                     &m_installedPower));
    } else {
        made = new ChartAssistantTmpl<DoubleDS>(owner, this, -1, cls, path);
        made->setChartDS(new DoubleDS(made, {ChartDSrcReader::DOUBLE, 2, QString()}));
    }
    made->setRawDBDS(new RawDBDataSource(made));
    // The session passed is null when the manager is missing or is not a PendingSession.
    made->init(dynamic_cast<Synchronizer::PendingSession*>(navoManager()));
    ++m_made;
    return made;
}

} // namespace BelvoTest
