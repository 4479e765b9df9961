#include "entities/generic/live/ButtonObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "packets/items/ItemBuilders.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using ButtonRow = GenericLayout::Button;

} // namespace

ButtonObject::ButtonObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, ButtonRow::kind)
{
    m_on = function<Rozodu::OVLFUnit<bool, 1>>(*this, ButtonRow::on);
    addValidity(ButtonRow::on, false);
    m_on->assignSetter([this](const QVariant& input) { command(input); });
    QObject::connect(
        m_on, &IStoredChannel::permanent, m_on,
        [this](bool, const QDateTime&) {
            setValid(ButtonRow::on, m_on->storedValue()->isValid());
            DeviceCommands::announce(*this);
        },
        Qt::DirectConnection);
    finishConstruction();
}

ButtonObject::~ButtonObject() = default;

ButtonParams ButtonObject::onParams() const
{
    return ButtonParams(attributes()->get_on().constData());
}

ButtonParams ButtonObject::offParams() const
{
    return ButtonParams(attributes()->get_off().constData());
}

void ButtonObject::command(const QVariant& input)
{
    // Bools, numbers and texts go through the families' one flag gate, so a text other than
    // true, false, 1 or 0 is refused as it is for every other switch. Of the other types, one
    // with no bool form at all is no command (a list, an object); one whose conversion fails (a
    // JSON value that holds a text) is refused rather than sent as off.
    bool on = false;
    DeviceCommands::Parsed parsed = DeviceCommands::flagOf(input, on);
    if (parsed == DeviceCommands::Parsed::WrongShape) {
        if (!input.canConvert<bool>())
            return;
        QVariant converted(input);
        if (converted.convert(QMetaType::Bool)) {
            on = converted.toBool();
            parsed = DeviceCommands::Parsed::Ok;
        } else {
            parsed = DeviceCommands::Parsed::Refused;
        }
    }
    if (!DeviceCommands::accepted(*this, absAccessRights(), {parsed}, input))
        return;
    sendBundle({Rozodu::prepareAtom(on, makeAddress(ButtonRow::on, true))});
}

} // namespace Vesk::Orvel::Logic::Entities
