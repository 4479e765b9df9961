#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Engine {

// Base of the status-bar icon controls a location shows; the location that takes one becomes
// its parent. The status bar calls the slots by name, so a subclass that declares a slot of the
// same name is the one reached. attach() and detach() are where a subclass takes up and lets go
// of its entity; the base has none.
class StatusControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(QString logo READ logo CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)

public:
    explicit StatusControl(QObject* parent = nullptr);
    ~StatusControl() override;

    bool active() const { return m_active; }
    void setActive(bool value);
    bool highlight() const { return m_highlight; }
    void setHighlight(bool value);

public slots:
    void clicked();
    void holdandpressed();
    void closed();
    void pressed(int x, int y);
    void moved(int x, int y);
    void released(int x, int y);
    QString logo() const { return m_logo; }
    // The icon and the caption are fixed once the bar shows the control: no signal.
    void setLogo(QString cLogo);
    QString label() const { return m_label; }
    void setLabel(QString cLabel);
    virtual void attach();
    virtual void detach();

signals:
    void activeChanged();
    void highlightChanged();

private:
    bool m_active = false;
    bool m_highlight = false;
    QString m_logo;
    QString m_label;
};

} // namespace Vesk::Orvel::Engine
