/*
 * Holds the settings of one alarm, read from a JSON object by fill and handed out through const
 * getters. Optional values sit in shared pointers that stay null until set, so call the matching
 * has_ method before dereferencing one.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class AlarmParams : public JsonItem, public JsonObject<AlarmParams>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<QValueShell<QString>>& get_title() const { return m_title; }
    bool has_title() const { return m_title.constData() != nullptr; }
    const QColor& get_color() const { return m_color; }
    const QString& get_name() const { return m_name; }
    const QSharedDataPointer<QValueShell<quint32>>& get_index() const { return m_index; }
    // A stored 0 still gives true here, because the test is on the pointer and not on the number
    // inside it.
    bool has_index() const { return m_index.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_labelable() const { return m_labelable; }
    bool has_labelable() const { return m_labelable.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<quint32>>& get_level() const { return m_level; }
    bool has_level() const { return m_level.constData() != nullptr; }

private:
    QSharedDataPointer<QValueShell<QString>> m_title;
    // Has no has_ method; a default QColor is invalid, so isValid() stays false until a colour is
    // set.
    QColor m_color;
    QString m_name;
    QSharedDataPointer<QValueShell<quint32>> m_index;
    QSharedDataPointer<QValueShell<bool>> m_labelable;
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
    QSharedDataPointer<QValueShell<quint32>> m_level;
};

} // namespace Vesk::Orvel::Zir
