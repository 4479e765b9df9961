/*
 * Holds the rules for showing equipment values: a rule carries the (equipment, unit) pairs it
 * covers, a value type and three optional texts. The fields have no setters; they are written
 * through fill and handed out read-only by the getters.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/AttributeEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// An (equipment, unit) pair a custom value applies to.
class CustomValueToken : public JsonItem, public JsonObject<CustomValueToken>
{
public:
    void fill(const QJsonObject& object) override;

    int get_id() const { return m_id; }
    const QString& get_unit() const { return m_unit; }

private:
    int m_id = 0;
    QString m_unit;
};

// How values of some equipment are shown instead of their raw text.
class CustomValue : public JsonItem, public JsonObject<CustomValue>
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<CustomValueToken>>& get_tokens() const { return m_tokens; }
    CustomValueType::Enum get_type() const { return m_type; }
    const QSharedDataPointer<QValueShell<QString>>& get_whenIsTrue() const { return m_whenIsTrue; }
    const QSharedDataPointer<QValueShell<QString>>& get_whenIsFalse() const { return m_whenIsFalse; }
    const QSharedDataPointer<QValueShell<QString>>& get_displayField() const { return m_displayField; }

private:
    QVector<QSharedDataPointer<CustomValueToken>> m_tokens;
    // The enumeration also admits -1, so a switch on the type needs a branch for values that have
    // no enumerator.
    CustomValueType::Enum m_type = CustomValueType::Null;
    // Null until a text is set, which differs from a box holding an empty text; test the pointer
    // before reading its value.
    QSharedDataPointer<QValueShell<QString>> m_whenIsTrue;
    QSharedDataPointer<QValueShell<QString>> m_whenIsFalse;
    QSharedDataPointer<QValueShell<QString>> m_displayField;
};

} // namespace Vesk::Orvel::Zir
