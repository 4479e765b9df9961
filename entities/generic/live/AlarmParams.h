#pragma once

#include "entities/generic/live/NamedParams.h"

#include <QMetaType>

namespace Vesk::Orvel::Zir {
class AlarmParams;
}

namespace Vesk::Orvel::Logic::Entities {

// One alarm of a generic indicator as the user interface reads it: whether it is labelled and
// must be confirmed (false where the project says nothing) and its level (0 without one).
class AlarmParams : public NamedParams
{
    Q_GADGET
    Q_PROPERTY(bool labelable READ labelable)
    Q_PROPERTY(bool confirmable READ confirmable)
    Q_PROPERTY(uint level READ level)

public:
    AlarmParams() = default;
    explicit AlarmParams(const Zir::AlarmParams& record);

    bool labelable() const { return m_labelable; }
    bool confirmable() const { return m_confirmable; }
    uint level() const { return m_level; }

private:
    bool m_labelable = false;
    bool m_confirmable = false;
    uint m_level = 0;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::AlarmParams)
