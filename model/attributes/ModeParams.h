/*
 * Describes one mode by name and colour, with an optional title and index that have their own has_
 * methods.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class ModeParams : public JsonItem, public JsonObject<ModeParams>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<QString>>& get_title() const { return m_title; }
    bool has_title() const { return m_title.constData() != nullptr; }
    const QColor& get_color() const { return m_color; }
    const QString& get_name() const { return m_name; }
    const QSharedDataPointer<QValueShell<quint32>>& get_index() const { return m_index; }
    bool has_index() const { return m_index.constData() != nullptr; }

private:
    QSharedDataPointer<QValueShell<QString>> m_title;
    QColor m_color;
    QString m_name;
    // Null when no index was given, so an index of 0 is still a real one: has_index() is true for
    // it.
    QSharedDataPointer<QValueShell<quint32>> m_index;
};

} // namespace Vesk::Orvel::Zir
