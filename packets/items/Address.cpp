/*
 * Converts an address between its fields and JSON and builds its path one shared element at a
 * time. Reading takes a path whenever one is present, but writing includes it only when withPath
 * is set.
 */
#include "packets/items/Address.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Rozodu {

Address::~Address() = default;

void Address::appendPath(int id)
{
    m_path.append(QSharedDataPointer<QValueShell<int>>(new QValueShell<int>(id)));
}

void Address::fill(const QJsonObject& object)
{
    m_id = getField<int>(object, "id", true);
    m_cls = getField<int>(object, "class", true);
    const auto tag = object.constFind(QLatin1String("tag"));
    if (tag != object.constEnd()) {
        const QString text = getValue<QString>(*tag);
        // A tag that is not a string becomes the null string, meaning no tag, while an empty
        // string stays a tag.
        m_tag = tag->isString() ? text : QString();
    }
    const auto path = object.constFind(QLatin1String("path"));
    if (path != object.constEnd() && !path->isNull()) {
        // Elements are added behind those already held: a path of 5 filled with [2, 1] becomes 5,
        // 2, 1.
        for (const QJsonValue& element : getValue<QJsonArray>(*path))
            appendPath(getValue<int>(element));
    }
}

QJsonObject Address::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), m_id);
    o.insert(QStringLiteral("class"), m_cls);
    if (!m_tag.isNull())
        o.insert(QStringLiteral("tag"), m_tag);
    if (m_withPath)
        saveJsonValues(m_path, o, "path", m_path.size());
    return o;
}

} // namespace Vesk::Orvel::Rozodu
