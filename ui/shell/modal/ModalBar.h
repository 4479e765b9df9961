#pragma once

#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// The base of every dialog-like page: a full-window item that a QML subclass gives two animation
// properties, "openAnimation" and "closeAnimation". The class starts them; the animations end
// with opened() and closed(), so the owner reacts when the fade is over, not when it begins.
class ModalBar : public QQuickItem
{
    Q_OBJECT

public:
    explicit ModalBar(QQuickItem* parent = nullptr);
    ~ModalBar() override;

signals:
    void beforeClose();
    void opened();
    void closed();
    // Hides QObject::destroyed on purpose: owners learn that the bar is going while it can still
    // be read, before the deletion that the base class signal would report. Connect to
    // &ModalBar::destroyed.
    void destroyed();

public slots:
    void open();
    void close();
    void destroyBar();

private:
    void startAnimation(const char* property);

    bool m_destroying = false;
};

} // namespace Vesk::Orvel::Engine
