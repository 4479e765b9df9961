#pragma once

#include "ui/shell/controls/FadingControl.h"

class QPoint;

namespace Vesk::Orvel::Engine {

// The value under a lever popup: on, off, or not known yet (the handle rests in the middle).
// The QML lever moves the handle and emits setIsOn() when the finger takes it to a position.
class LeverCtrlBase : public FadingControl
{
    Q_OBJECT
    Q_PROPERTY(Value value READ value WRITE setValue NOTIFY valueChanged)

public:
    enum Value { On = 0, Off = 1, Undef = 2 };
    Q_ENUM(Value)

    explicit LeverCtrlBase(QQuickItem* parent = nullptr);

    Value value() const { return m_value; }
    void setValue(Value value);

    // Places the popup at the finger through the QML function open(pt).
    void open(const QPoint& pt);

signals:
    void valueChanged();
    void setIsOn(bool isOn);

private:
    Value m_value = Undef;
};

// The lever of the QML file at path (a name as the root UI's createItem takes it), created
// with the initial value; null when the file does not load or makes no lever.
LeverCtrlBase* createLever(const char* path, LeverCtrlBase::Value value);

} // namespace Vesk::Orvel::Engine
