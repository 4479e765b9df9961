/*
 * Holds the members of one control group and writes them as a JSON record, leaving out keys that
 * have no value. The type is kept but not written.
 */
#include "ui/shell/composer/ComposeControlGroup.h"

#include <QJsonArray>

namespace Vesk::Orvel::Engine {

ComposeControlGroup::ComposeControlGroup(Zir::EngineryType::Enum type, std::optional<unsigned> index)
    : m_type(type), m_index(index)
{
}

ComposeControlGroup::~ComposeControlGroup() = default;

QJsonObject ComposeControlGroup::save() const
{
    QJsonObject o;
    // The cast is needed because QJsonValue has no unsigned constructor.
    if (m_index)
        o.insert(QLatin1String("index"), qint64(*m_index));
    if (m_general)
        o.insert(QLatin1String("general"), *m_general);
    if (!m_singles.isEmpty()) {
        QJsonArray singles;
        for (int id : m_singles)
            singles.append(id);
        o.insert(QLatin1String("singles"), singles);
    }
    return o;
}

} // namespace Vesk::Orvel::Engine
