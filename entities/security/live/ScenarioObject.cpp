#include "entities/security/live/ScenarioObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/security/ScenarioLayout.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/Value.h"

namespace Vesk::Orvel::Logic::Entities {

ScenarioObject::ScenarioObject(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    m_on.setClsId(ScenarioLayout::onClass);
    addValidity(ScenarioLayout::state, false);
    m_on.setParent(this);
    m_on.assignSetter([this](const QVariant& input) { command(input); });
    DeviceCommands::watch(*this, m_on, ScenarioLayout::state);
    referenceFromBirth();
}

ScenarioObject::~ScenarioObject() = default;

int ScenarioObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    if (count == 1) {
        if (DeviceCommands::itemMode())
            listen(&m_on);
        else
            listenVariable(ScenarioLayout::state);
    }
    return count;
}

// Whatever the protocol is by now, both are taken back: each call removes only what is held.
int ScenarioObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0) {
        shutdown(&m_on);
        shutdownVariable(ScenarioLayout::state);
    }
    return count;
}

void ScenarioObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                        const QDateTime& timestamp, bool)
{
    if (index != unsigned(ScenarioLayout::state))
        return;
    try {
        DeviceCommands::storeLegacy(m_on, value.GetBool(), valid, timestamp);
    } catch (const Synchronizer::Value::TypeError& fault) {
        DeviceCommands::reportWrongType(QtWarningMsg, fault.actual);
    }
    DeviceCommands::announce(*this);
}

QString ScenarioObject::text() const
{
    return attributes() ? attributes()->get_title() : QString();
}

unsigned int ScenarioObject::iconId() const
{
    return attributes() ? attributes()->get_icon() : 0u;
}

void ScenarioObject::switchState()
{
    m_on.setValue(QVariant(!getState()));
}

// A value of another shape is ignored; one that does not convert, or a user who may not edit the
// scenario, sends nothing and is logged. Nothing is shown until the answer comes back.
void ScenarioObject::command(const QVariant& input)
{
    bool on = false;
    if (!DeviceCommands::accepted(*this, absAccessRights(), {DeviceCommands::flagOf(input, on)}, input))
        return;
    if (DeviceCommands::itemMode())
        sendBundle({Rozodu::prepareAtom(on, makeAddress(ScenarioLayout::onClass, true))});
    else
        sendBool(ScenarioLayout::commandIndex(on), true);
}

} // namespace Vesk::Orvel::Logic::Entities
