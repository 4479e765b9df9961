/*
 * Simulates a room temperature sensor by joining a chart unit to a loopback resource that does the
 * actual work. Chart requests arrive either through the unit's feedback signal or as a legacy
 * variable, and both paths end in __chart, which hands the request to the resource. Subscriptions
 * follow the reference count, while the resource lives from construction to destruction.
 */
#include "entities/climate/simulated/TmpSensorCouple.h"

#include "app/json/JsonReaders.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/ClimateLog.h"
#include "entities/climate/simulated/ClimateTwin.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using SensorRow = ClimateLayout::TemperatureSensor;

// The walk ticks once a second.
constexpr int kSensorTickMs = 1000;

} // namespace

TmpSensorCouple::TmpSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    // setActive does nothing here, so the state stored now is the one that stays.
    storeActive(true);
    // The live sensor asks for its chart with a run item whatever the protocol, so the chart
    // unit reads in both; the resource answers on the protocol's own channel.
    m_chartUnit.setClsId(SensorRow::chartClass);
    m_chartUnit.setParent(this);

    // Each entry pairs a request id with an answer id. CurrentEntry has -1 for the request, as the
    // temperature is reported without being asked for.
    const bool items = ClimateTwin::speaksItems();
    LoopbackEntries entries;
    if (items) {
        entries.insert(ChartEntry, qMakePair(int(SensorRow::chartClass), int(SensorRow::chartClass)));
        entries.insert(CurrentEntry, qMakePair(-1, int(SensorRow::temperatureClass)));
    } else {
        entries.insert(ChartEntry, qMakePair(SensorRow::chartRequest, SensorRow::chartAnswer));
        entries.insert(CurrentEntry, qMakePair(-1, SensorRow::temperatureState));
    }
    m_resource = new TmpSensorLbkResource(this, entries, items, true);
    connect(&m_chartUnit, &Rozodu::LbkDataSetFUnit::feedback, this,
            [this](const QUuid& key, const QJsonObject& request) { __chart(key, request); });
    referenceFromBirth();
}

TmpSensorCouple::~TmpSensorCouple()
{
    // The unit is a member: its registration goes before it does.
    if (Synchronizer::INavoManager* manager = navoManager()) {
        // The lock covers only the unregistering and is released before the resource is deleted.
        QMutexLocker lock(&manager->variableManager().mutex());
        shutdown(&m_chartUnit);
    }
    delete m_resource;
    m_resource = nullptr;
}

void TmpSensorCouple::subscribe(bool on)
{
    // The unit is registered under both protocols, the request variable only under the legacy one.
    on ? listen(&m_chartUnit) : shutdown(&m_chartUnit);
    if (!ClimateTwin::speaksItems())
        on ? listenVariable(SensorRow::chartRequest) : shutdownVariable(SensorRow::chartRequest);
}

int TmpSensorCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Only the step from 0 to 1 subscribes; a second reference changes nothing.
    if (count == 1)
        subscribe(true);
    return count;
}

int TmpSensorCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        subscribe(false);
    return count;
}

void TmpSensorCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                         const QDateTime&, bool)
{
    if (!valid || index != unsigned(SensorRow::chartRequest))
        return;
    QString text;
    try {
        text = value.GetString();
    } catch (const Synchronizer::Value::TypeError& error) {
        // A value that isn't text is logged, announced with an empty change and dropped.
        qCWarning(lcClimate, "Wrong value type: %d", int(error.actual));
        Q_EMIT stateChanged(this, QByteArray());
        return;
    }
    // The variable path carries no key, so a null one is passed.
    __chart(QUuid(), getJSON(text));
}

void TmpSensorCouple::startAutofilling()
{
    if (m_resource)
        m_resource->startAutofilling(kSensorTickMs);
}

void TmpSensorCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

} // namespace Vesk::Orvel::Logic::Entities
