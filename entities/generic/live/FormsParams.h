#pragma once

#include "entities/generic/live/NamedParams.h"

#include <QMetaType>

namespace Vesk::Orvel::Zir {
class FormParams;
}

namespace Vesk::Orvel::Logic::Entities {

// One form of a generic editor as the user interface reads it; the flags are false where the
// project gives none.
class FormsParams : public NamedParams
{
    Q_GADGET
    Q_PROPERTY(bool loggable READ loggable)
    Q_PROPERTY(bool confirmable READ confirmable)

public:
    FormsParams() = default;
    explicit FormsParams(const Zir::FormParams& record);

    bool loggable() const { return m_loggable; }
    bool confirmable() const { return m_confirmable; }

private:
    bool m_loggable = false;
    bool m_confirmable = false;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::FormsParams)
