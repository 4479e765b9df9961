#include "app/channels/IStoredChannelProp.h"

#include <QJSValue>

namespace Vesk::Orvel {

IStoredChannelProp::IStoredChannelProp(IStoredValueWeak* value, QObject* parent)
    : IStoredChannel(value, parent)
{
}

IStoredChannelProp::~IStoredChannelProp() = default;

void IStoredChannelProp::init()
{
    refreshView();
}

void IStoredChannelProp::internalUpdate()
{
    if (refreshView() || m_duplicateUpdates)
        Q_EMIT updated();
}

bool IStoredChannelProp::refreshView()
{
    const QVariant value = storedValue()->variant();
    const StoreType::Enum state = storedValue()->state();
    // Types compared too: Qt 5 finds 0 equal to false or to an empty text.
    const bool changed = state != m_state || value.userType() != m_value.userType() || value != m_value;
    m_value = value;
    m_state = state;
    return changed;
}

void IStoredChannelProp::setValue(const QVariant& value)
{
    if (!m_setter)
        return;
    // A script write hands its value over as the script held it: an array or an object arrives
    // as a QJSValue, which no setter could read as a list.
    if (value.userType() == qMetaTypeId<QJSValue>())
        m_setter(value.value<QJSValue>().toVariant());
    else
        m_setter(value);
}

void IStoredChannelProp::assignSetter(Setter setter)
{
    m_setter = std::move(setter);
}

} // namespace Vesk::Orvel
