/*
 * Describes one form of an editor, with a title, colour and name plus three optional settings.
 * EditorAttributes keeps these records in a list and derives its form tags from them.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class FormParams : public JsonItem, public JsonObject<FormParams>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_title() const { return m_title; }
    // A default QColor is invalid, so isValid tells whether a colour has been set.
    const QColor& get_color() const { return m_color; }
    const QString& get_name() const { return m_name; }
    // Boxed so that index 0 differs from no index; check has_index before dereferencing.
    const QSharedDataPointer<QValueShell<quint32>>& get_index() const { return m_index; }
    bool has_index() const { return m_index.constData() != nullptr; }
    // Unset differs from false here, which leaves the default to the caller.
    const QSharedDataPointer<QValueShell<bool>>& get_loggable() const { return m_loggable; }
    bool has_loggable() const { return m_loggable.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_confirmable() const { return m_confirmable; }
    bool has_confirmable() const { return m_confirmable.constData() != nullptr; }

private:
    QString m_title;
    QColor m_color;
    QString m_name;
    QSharedDataPointer<QValueShell<quint32>> m_index;
    QSharedDataPointer<QValueShell<bool>> m_loggable;
    QSharedDataPointer<QValueShell<bool>> m_confirmable;
};

} // namespace Vesk::Orvel::Zir
