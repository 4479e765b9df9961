/*
 * Holds an optional title and a color.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class ValueParams : public JsonItem, public JsonObject<ValueParams>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<QString>>& get_title() const { return m_title; }
    // Tells a missing title from one that is present but empty.
    bool has_title() const { return m_title.constData() != nullptr; }
    const QColor& get_color() const { return m_color; }

private:
    QSharedDataPointer<QValueShell<QString>> m_title;
    // A default-constructed QColor is invalid, so isValid() tells whether a color was set.
    QColor m_color;
};

} // namespace Vesk::Orvel::Zir
