#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

namespace Vesk::Orvel::Zir {
class ValueParams;
}

namespace Vesk::Orvel::Logic::Entities {

// What a generic button shows in one of its states, as QML reads it: the project's text and
// colour for that state (an empty text and an invalid colour where the project gives none).
class ButtonParams
{
    Q_GADGET
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QColor color READ color)

public:
    ButtonParams() = default;
    // Null: the project describes no such state.
    explicit ButtonParams(const Zir::ValueParams* record);

    const QString& title() const { return m_title; }
    const QColor& color() const { return m_color; }

private:
    QString m_title;
    QColor m_color;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::ButtonParams)
