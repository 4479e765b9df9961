/*
 * A scenario record with a name, a colour and two separate numbers, index and number.
 */
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class Scenario : public JsonItem, public JsonObject<Scenario>
{
public:
    void fill(const QJsonObject& object) override;

    quint32 get_index() const { return m_index; }
    quint32 get_number() const { return m_number; }
    const QString& get_name() const { return m_name; }
    const QColor& get_color() const { return m_color; }

private:
    // Not boxed, unlike the index in ModeParams, so a zero may also mean that nothing was read.
    quint32 m_index = 0;
    quint32 m_number = 0;
    QString m_name;
    QColor m_color;
};

} // namespace Vesk::Orvel::Zir
