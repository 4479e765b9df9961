/*
 * Runs the live device that holds named JSON forms and sends the user's changes to them. A write
 * first stores the form's name as the target, then sets the forms channel, whose setter leads to
 * command(). That method checks the value, the name and the access rights before one tagged item
 * goes out. The target outlives the write, so a later write straight to the channel goes to the
 * same form.
 */
#include "entities/generic/live/EditorObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/generic/GenericLog.h"
#include "packets/items/ItemBuilders.h"

#include <QDebug>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using EditorRow = GenericLayout::Editor;

} // namespace

EditorObject::EditorObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, EditorRow::kind)
{
    m_forms = function<FormsUnit>(*this, EditorRow::forms);
    // command() checks the target against these same tags, so a form missing here can't be written
    // either.
    m_forms->setTags(attributes()->formTags());
    // A keyed channel is valid until an item says otherwise.
    addValidity(EditorRow::forms, true);
    m_forms->assignSetter([this](const QVariant& input) { command(input); });
    DeviceCommands::watch(*this, *m_forms, EditorRow::forms);
    // Must stay last: it takes the first reference, which registers the functions listed so far.
    finishConstruction();
}

EditorObject::~EditorObject() = default;

void EditorObject::setTarget(const QString& target)
{
    m_target = target;
}

void EditorObject::write(const QString& name, const QJsonValue& value)
{
    // The name has to be stored first, because command() reads m_target and not an argument.
    setTarget(name);
    m_forms->setValue(QVariant::fromValue(value));
}

std::vector<FormsParams> EditorObject::formsParams() const
{
    return paramsOf<FormsParams>(attributes()->get_forms());
}

void EditorObject::command(const QVariant& input)
{
    QJsonValue value;
    const DeviceCommands::Parsed parsed = DeviceCommands::jsonOf(input, value);
    // A value of the wrong shape or a missing target ends here silently. With forms "a" and "b", a
    // target "c" passes this test and is stopped by the next one, with a warning.
    if (parsed == DeviceCommands::Parsed::WrongShape || m_target.isEmpty())
        return;
    // The answer to a form the project does not list would be dropped and its key stay pending.
    if (!m_forms->tags().contains(m_target)) {
        qCWarning(lcGeneric).noquote() << QStringLiteral("command to %1 (%2) not sent: no form named").arg(name()).arg(devId())
                                       << m_target;
        return;
    }
    // A Refused parse has not returned above; it is handed on here together with the rights and
    // the raw input.
    if (!DeviceCommands::accepted(*this, absAccessRights(), {parsed}, input))
        return;
    sendBundle({Rozodu::prepareAtom(value, makeAddress(EditorRow::forms, m_target, true))});
}

} // namespace Vesk::Orvel::Logic::Entities
