#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

namespace Vesk::Orvel::Zir {
class Scenario;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// One scenario of a dynamic light as QML reads it, copied from the project's scenario record.
// index is what travels on the wire (8 bits wide there); number and name are for display.
class DynamicLightScenario
{
    Q_GADGET
    Q_PROPERTY(uint index READ index WRITE setIndex)
    Q_PROPERTY(uint number READ number WRITE setNumber)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    DynamicLightScenario() = default;
    explicit DynamicLightScenario(const Zir::Scenario& record);

    quint32 index() const { return m_index; }
    quint32 number() const { return m_number; }
    const QString& name() const { return m_name; }
    const QColor& color() const { return m_color; }
    void setIndex(quint32 index);
    void setNumber(quint32 number);
    void setName(const QString& name);
    void setColor(const QColor& color);

    bool operator==(const DynamicLightScenario& other) const;
    bool operator!=(const DynamicLightScenario& other) const { return !(*this == other); }

private:
    quint32 m_index = 0;
    quint32 m_number = 0;
    QString m_name;
    QColor m_color;
};

using DynamicLightScenarios = QList<DynamicLightScenario>;

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::DynamicLightScenario)
Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::DynamicLightScenarios)
