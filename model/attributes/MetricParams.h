/*
 * Describes one metric of an indicator: how it is named, coloured and labelled, and which options
 * were given. Values whose absence matters are boxed in a shared pointer and paired with a has_
 * method; the others are plain members.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class MetricParams : public JsonItem, public JsonObject<MetricParams>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<QString>>& get_title() const { return m_title; }
    bool has_title() const { return m_title.constData() != nullptr; }
    const QColor& get_color() const { return m_color; }
    const QString& get_name() const { return m_name; }
    const QSharedDataPointer<QValueShell<quint32>>& get_index() const { return m_index; }
    bool has_index() const { return m_index.constData() != nullptr; }
    const QString& get_units() const { return m_units; }
    const QString& get_template() const { return m_template; }
    const QSharedDataPointer<QValueShell<bool>>& get_loggable() const { return m_loggable; }
    bool has_loggable() const { return m_loggable.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_trendable() const { return m_trendable; }
    bool has_trendable() const { return m_trendable.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_labelable() const { return m_labelable; }
    bool has_labelable() const { return m_labelable.constData() != nullptr; }

private:
    // Null means no title was given, which differs from a title that is an empty string.
    QSharedDataPointer<QValueShell<QString>> m_title;
    // A default QColor is invalid, so isValid() tells whether a colour has been set.
    QColor m_color;
    QString m_name;
    QSharedDataPointer<QValueShell<quint32>> m_index;
    QString m_units;
    QString m_template;
    // Three states: null for not given, or a box holding true or false. Check has_loggable()
    // first, since a box holding false is still present.
    QSharedDataPointer<QValueShell<bool>> m_loggable;
    QSharedDataPointer<QValueShell<bool>> m_trendable;
    QSharedDataPointer<QValueShell<bool>> m_labelable;
};

} // namespace Vesk::Orvel::Zir
