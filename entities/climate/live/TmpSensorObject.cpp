/*
 * Keeps one stored temperature, fed either by items or by legacy variables, and mirrors it into
 * the chart storage. Legacy values enter through processVariableLow, while items go straight to
 * the subscribed channel. The channel's permanent signal then refreshes the attribute's validity
 * and the chart's current point. The first reference makes the subscriptions and the last release
 * takes them back.
 */
#include "entities/climate/live/TmpSensorObject.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/ClimateLog.h"
#include "entities/climate/live/ClimateCharts.h"
#include "entities/core/registry/DeviceCommands.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "sync/variables/Value.h"

#include <QDebug>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using SensorRow = ClimateLayout::TemperatureSensor;

// Outside the item protocol the legacy variables carry the values; the readers are registered
// too, except in a demo without items, where nothing would ever deliver to them.
bool readsItems()
{
    if (DeviceCommands::itemMode())
        return true;
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->projectSrc() != ProjectSrc::Demo;
}

} // namespace

TmpSensorObject::TmpSensorObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
    , m_storage(new ChartAssistantStorage)
{
    // The attribute counts as invalid until a reading arrives.
    addValidity(SensorRow::temperatureState, false);
    m_temperature.setParent(this);
    m_storage->setParent(this);
    m_storage->setClsId(SensorRow::chartClass);
    // The connection is direct, so validity and chart are up to date, in the emitting thread, by
    // the time the emit returns.
    QObject::connect(
        &m_temperature, &IStoredChannel::permanent, &m_temperature,
        [this](bool, const QDateTime& time) {
            const StoredValue<unsigned short>& stored = m_temperature.stored();
            setValid(SensorRow::temperatureState, stored.isValid());
            if (m_storage)
                m_storage->updateCurrent(QVariant::fromValue(stored.value()), stored.isValid(), time,
                                         stored.isEmpty(), QString());
        },
        Qt::DirectConnection);
    // Comes last, so that channel, storage and handler are complete before anything is subscribed.
    referenceFromBirth();
}

TmpSensorObject::~TmpSensorObject() = default;

int TmpSensorObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Only the step from zero to one subscribes; further references share those registrations.
    if (count != 1)
        return count;
    if (!DeviceCommands::itemMode()) {
        listenVariable(SensorRow::temperatureState);
        listenVariable(SensorRow::chartAnswer);
    }
    // Outside the item protocol this can run in addition to the variables above, so both routes
    // may feed the same channel.
    if (readsItems()) {
        listen(int(SensorRow::temperatureClass), &m_temperature);
        if (m_storage)
            listen(m_storage.data());
    }
    return count;
}

// Everything still held is taken back whatever the protocol is by now: each call removes only a
// registration this sensor made.
int TmpSensorObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count != 0)
        return count;
    shutdown(int(SensorRow::temperatureClass));
    if (m_storage)
        shutdown(m_storage.data());
    shutdownVariable(SensorRow::temperatureState);
    shutdownVariable(SensorRow::chartAnswer);
    return count;
}

void TmpSensorObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                         const QDateTime& timestamp, bool)
{
    if (index == unsigned(SensorRow::temperatureState)) {
        try {
            // If the value cannot be read as a word, the exception comes before the store, so the
            // previous temperature stays. An invalid reading is still stored, together with its
            // validity flag.
            DeviceCommands::storeLegacy(m_temperature, DeviceCommands::readWord(value), valid, timestamp);
        } catch (const Synchronizer::Value::TypeError& fault) {
            qCWarning(lcClimate).noquote() << QStringLiteral("Wrong value type:") << fault.actual;
        }
        DeviceCommands::announce(*this);
        return;
    }
    // Unlike a temperature, an invalid chart answer is dropped.
    if (index == unsigned(SensorRow::chartAnswer) && valid)
        ClimateCharts::takeAnswer(m_storage.data(), value, timestamp);
}

ChartAssistant* TmpSensorObject::assistant(QObject* owner)
{
    // The storage is held by a guarded pointer that turns null if the object is deleted elsewhere;
    // the caller then gets no chart.
    return m_storage ? m_storage->update(owner, this, QString()) : nullptr;
}

ChartAssistant* TmpSensorObject::createAssistant(QObject* parent)
{
    return ClimateCharts::temperatureChart(parent, *this, SensorRow::chartRequest, SensorRow::chartClass);
}

} // namespace Vesk::Orvel::Logic::Entities
