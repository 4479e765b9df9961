#pragma once

#include "app/channels/IStoredChannelProp.h"

namespace Vesk::Orvel {

// The channel of a group value: also shows whether the members of the group disagree.
class IStoredChannelPropInc : public IStoredChannelProp
{
    Q_OBJECT
    Q_PROPERTY(bool isInconsistent READ isInconsistent NOTIFY updated)
public:
    explicit IStoredChannelPropInc(IStoredValueWeak* value, QObject* parent = nullptr);
    ~IStoredChannelPropInc() override;

    // As of the last refresh.
    bool isInconsistent() const { return m_inconsistent; }

protected:
    bool refreshView() override;

private:
    bool m_inconsistent = false;
};

} // namespace Vesk::Orvel
