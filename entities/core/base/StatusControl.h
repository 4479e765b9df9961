#pragma once

#include <QObject>

namespace Vesk::Orvel::Engine {

// Base of the status-bar icon controls a location shows; the location that takes one becomes
// its parent.
class StatusControl : public QObject
{
    Q_OBJECT
public:
    explicit StatusControl(QObject* parent = nullptr);
    ~StatusControl() override;
};

} // namespace Vesk::Orvel::Engine
