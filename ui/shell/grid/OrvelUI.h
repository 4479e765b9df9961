#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>

#include <functional>

namespace Vesk::Orvel::System {
class CoreOptions;
}

namespace Vesk::Orvel::Engine {

// The square grid every size, position and font of the QML interface is written in ("ui" in
// QML): a cell is c pixels wide, neighbouring cells are i apart, and the grid is centred in the
// window. The option uiHeight sets how many cells the shorter side holds, so one setting scales
// the whole interface.
class OrvelUI : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float c READ c NOTIFY changed)
    Q_PROPERTY(float i READ i NOTIFY changed)
    Q_PROPERTY(quint32 xCells READ xCells NOTIFY changed)
    Q_PROPERTY(quint32 yCells READ yCells NOTIFY changed)
    Q_PROPERTY(float xStart READ xStart NOTIFY changed)
    Q_PROPERTY(float yStart READ yStart NOTIFY changed)
    Q_PROPERTY(float fsb READ fsb NOTIFY changed)
    Q_PROPERTY(float fsm READ fsm NOTIFY changed)
    Q_PROPERTY(float fsn READ fsn NOTIFY changed)
    Q_PROPERTY(float fss READ fss NOTIFY changed)
    Q_PROPERTY(float fst READ fst NOTIFY changed)

public:
    // Where the current window size comes from: the engine host hands in its root window's size.
    using WindowSizeSource = std::function<QSize()>;

    // Reads uiHeight from the application's client settings and follows its changes.
    explicit OrvelUI(QObject* parent = nullptr);
    ~OrvelUI() override;

    // Without a source (or with an empty one) the grid is fitted to 100 x 100.
    void setWindowSizeSource(WindowSizeSource source);

    float c() const { return m_c; }
    float i() const { return m_i; }
    float xStart() const { return m_xStart; }
    float yStart() const { return m_yStart; }
    float fsb() const { return m_c; }
    float fsm() const { return 0.75f * m_c; }
    float fsn() const { return 0.5f * m_c; }
    float fss() const { return m_c / 3.0f; }
    float fst() const { return 0.25f * m_c; }

    // Fits the grid to a window of w x h; changed() only when the grid is not what it was.
    Q_INVOKABLE void calculate(int w, int h);

    // The length of n cells with the gaps between them; below one cell a fraction of c.
    Q_INVOKABLE float size(float nCells) const;
    // Both sides cut to whole pixels, for item sizes that must not blur.
    Q_INVOKABLE QSizeF size(int w, int h) const;
    Q_INVOKABLE QSizeF size(const QSize& cells) const;
    Q_INVOKABLE float offset(int nCells) const;
    Q_INVOKABLE float xOffset(int nCells) const;
    Q_INVOKABLE float yOffset(int nCells) const;
    // The grid never scales the interface by the screen's pixel ratio; images are drawn at it.
    static constexpr unsigned kDevicePixelRatio = 1;
    Q_INVOKABLE unsigned dpr() const { return kDevicePixelRatio; }

public slots:
    void settingsChanged();
    quint32 xCells() const { return m_xCells; }
    quint32 yCells() const { return m_yCells; }

signals:
    void changed();

private:
    unsigned rows() const;

    QPointer<System::CoreOptions> m_options;
    WindowSizeSource m_windowSize;
    float m_c = 0;
    float m_i = 0;
    quint32 m_xCells = 0;
    quint32 m_yCells = 0;
    float m_xStart = 0;
    float m_yStart = 0;
};

// The engine host's grid ("ui"), made once with the first host and never deleted: the render
// thread and the main document's teardown may still read it. Null before.
extern OrvelUI* ui;

} // namespace Vesk::Orvel::Engine
