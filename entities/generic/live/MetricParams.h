#pragma once

#include "entities/generic/live/NamedParams.h"

#include <QMetaType>

namespace Vesk::Orvel::Zir {
class MetricParams;
}

namespace Vesk::Orvel::Logic::Entities {

// One metric of a generic indicator as the user interface reads it: how its value is shown
// (units, the project's template) and whether it is logged, charted and labelled (false where
// the project says nothing).
class MetricParams : public NamedParams
{
    Q_GADGET
    Q_PROPERTY(QString units READ units)
    Q_PROPERTY(QString valueTemplate READ valueTemplate)
    Q_PROPERTY(bool loggable READ loggable)
    Q_PROPERTY(bool trendable READ trendable)
    Q_PROPERTY(bool labelable READ labelable)

public:
    MetricParams() = default;
    explicit MetricParams(const Zir::MetricParams& record);

    const QString& units() const { return m_units; }
    const QString& valueTemplate() const { return m_valueTemplate; }
    bool loggable() const { return m_loggable; }
    bool trendable() const { return m_trendable; }
    bool labelable() const { return m_labelable; }

private:
    QString m_units;
    QString m_valueTemplate;
    bool m_loggable = false;
    bool m_trendable = false;
    bool m_labelable = false;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::MetricParams)
