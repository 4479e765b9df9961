#pragma once

#include <QQuickWindow>

class QKeyEvent;

namespace Vesk::Orvel::Engine {

// The main window ("OrvelWindow" in QML). It draws black behind the scene, carries the project's
// name in its title and reports the screen's safe-area margins to the interface. Keys that belong
// to the whole client are taken here before any QML item sees them: Escape goes back and never
// reaches an item, F11 switches full screen, Space is held as a modifier for the scene, and the
// copy shortcut saves the arrangement. Every pointer and key input counts as user activity, which
// keeps the demonstration mode from starting while someone works. The interface's grid ("ui" of the
// window's document) follows the window's size from the moment it is set: a document's sizes are
// set before its bindings are first evaluated, so its first layout is already on its window's
// grid, not on the grid's fallback to be laid out again.
class OrvelWindow : public QQuickWindow
{
    Q_OBJECT
    Q_PROPERTY(int leftMargin READ leftMargin NOTIFY leftMarginChanged)
    Q_PROPERTY(int rightMargin READ rightMargin NOTIFY rightMarginChanged)

public:
    explicit OrvelWindow(QWindow* parent = nullptr);

    int leftMargin() const { return m_leftMargin; }
    int rightMargin() const { return m_rightMargin; }

public slots:
    // "<name> - BELVO", or "BELVO" alone without a name.
    void updateTitle(const QString& projectName);

signals:
    void backPressed();
    void leftMarginChanged();
    void rightMarginChanged();
    void saveArrangement();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void initUpdateMargins();
    void updateMargins();
    void fitGrid();

private:
    int m_leftMargin = 0;
    int m_rightMargin = 0;
};

} // namespace Vesk::Orvel::Engine
