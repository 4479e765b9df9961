#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>

namespace Vesk::Orvel::Engine::Charts {

// Where the cursor of a chart stands and what it reads there. The view keeps one for itself and
// each graph one of its own.
class Selection
{
    Q_GADGET
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double val MEMBER val)
    Q_PROPERTY(QDateTime dt MEMBER dt)
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(bool active MEMBER active)
public:
    // Fraction 0..1 of the width.
    double x = 1.0;
    // The value's height in item pixels.
    double y = 0;
    double val = 0;
    QDateTime dt;
    // A value exists under the cursor.
    bool valid = false;
    bool active = false;
};

} // namespace Vesk::Orvel::Engine::Charts

Q_DECLARE_METATYPE(Vesk::Orvel::Engine::Charts::Selection)
