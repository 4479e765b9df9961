#pragma once

#include <QByteArray>
#include <QObject>

// The base of everything that holds a device value a command can change: the stored channels
// and the simulated function units. changed(false) when a sent command has become pending,
// changed(true) when the value is final again (confirmed, reverted, reset, or the command was
// refused, in which case error() follows with the refusal's text).
class QMutable : public QObject
{
    Q_OBJECT
public:
    explicit QMutable(QObject* parent = nullptr);
    ~QMutable() override;

Q_SIGNALS:
    void changed(bool synced);
    void error(const QByteArray& text);
};
