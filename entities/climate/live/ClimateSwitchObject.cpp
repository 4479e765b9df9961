/*
 * Runs a device that has one on/off channel, speaking either the item protocol or the legacy
 * variable protocol. The first reference subscribes the channel in the form in use at that moment,
 * and the last release takes the subscription back. Answers from the device land in the channel,
 * whose signal updates the device's validity and announces the change. A write to the channel goes
 * the other way, through the access check and out as a command.
 */
#include "entities/climate/live/ClimateSwitchObject.h"

#include "entities/climate/ClimateLog.h"
#include "entities/core/registry/DeviceCommands.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/Value.h"

#include <QDebug>

namespace Vesk::Orvel::Logic::Entities {

ClimateSwitchObject::ClimateSwitchObject(const Zir::Enginery* record, const Providers& providers,
                                         Synchronizer::INavoManager* manager, const ClimateLayout::OnOff& row,
                                         const QString& wrongTypeText)
    : EngineryObjTemplate(record, providers, manager)
    , m_row(row)
    , m_wrongTypeText(wrongTypeText)
{
    addValidity(m_row.state, false);
    m_on.setParent(this);
    m_on.assignSetter([this](const QVariant& input) { command(input); });
    QObject::connect(
        &m_on, &IStoredChannel::permanent, &m_on,
        [this](bool, const QDateTime&) {
            setValid(m_row.state, m_on.storedValue()->isValid());
            DeviceCommands::announce(*this);
        },
        Qt::DirectConnection);
    // Comes last because it starts the subscription, which needs the row, the validity entry and
    // the signal handler in place.
    referenceFromBirth();
}

ClimateSwitchObject::~ClimateSwitchObject() = default;

int ClimateSwitchObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Later references share the first one's subscription, so nothing is registered twice.
    if (count == 1) {
        if (DeviceCommands::itemMode())
            listen(int(m_row.cls), &m_on);
        else
            listenVariable(m_row.state);
    }
    return count;
}

// Whatever the protocol is by now, everything this device holds is taken back: each call
// removes only a registration that is still held.
int ClimateSwitchObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0) {
        shutdown(int(m_row.cls));
        shutdownVariable(m_row.state);
    }
    return count;
}

void ClimateSwitchObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                             const QDateTime& timestamp, bool)
{
    if (index != unsigned(m_row.state))
        return;
    try {
        DeviceCommands::storeLegacy(m_on, value.GetBool(), valid, timestamp);
    } catch (const Synchronizer::Value::TypeError& fault) {
        // The channel keeps its previous value here, yet the announcement below still goes out.
        qCWarning(lcClimate).noquote() << m_wrongTypeText << fault.actual;
    }
    DeviceCommands::announce(*this);
}

void ClimateSwitchObject::command(const QVariant& input)
{
    bool on = false;
    // Building the argument list also fills on, so it is set before either send below reads it.
    if (!DeviceCommands::accepted(*this, absAccessRights(), {DeviceCommands::flagOf(input, on)}, input))
        return;
    // In legacy form the wish lies in the choice of index: true is sent for off as well as for on.
    if (DeviceCommands::itemMode())
        sendBundle({Rozodu::prepareAtom(on, makeAddress(m_row.cls, true))});
    else
        sendBool(m_row.legacyIndex(on), true);
}

} // namespace Vesk::Orvel::Logic::Entities
