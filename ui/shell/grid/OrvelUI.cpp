#include "ui/shell/grid/OrvelUI.h"

#include "app/settings/CoreOptions.h"

#include <cmath>
#include <limits>

namespace Vesk::Orvel::Engine {

OrvelUI* ui = nullptr;

namespace {

// The size the grid is fitted to while no window is known.
constexpr int kFallbackSide = 100;
// The option's own default, for a grid built where no client settings exist.
constexpr unsigned kDefaultRows = 18;

// A window with a zero or negative side gives a quotient that is no count (NaN, infinite or
// negative); such a window has no cells rather than an undefined conversion.
quint32 cellCount(float quotient)
{
    const float cells = std::floor(quotient);
    if (!(cells >= 0.0f) || cells > float(std::numeric_limits<quint32>::max()))
        return 0;
    return quint32(cells);
}

float centredStart(int side, quint32 cells, float c, float i)
{
    const float n = float(cells);
    return (float(side) - (n * c + (n - 1.0f) * i)) / 2.0f;
}

} // namespace

OrvelUI::OrvelUI(QObject* parent)
    : QObject(parent)
    , m_options(GetCoreOptions())
{
    if (m_options)
        connect(m_options, &System::CoreOptions::uiHeightChanged, this, &OrvelUI::settingsChanged);
    calculate(kFallbackSide, kFallbackSide);
}

OrvelUI::~OrvelUI() = default;

void OrvelUI::setWindowSizeSource(WindowSizeSource source)
{
    m_windowSize = std::move(source);
}

unsigned OrvelUI::rows() const
{
    return m_options ? m_options->uiHeight() : kDefaultRows;
}

void OrvelUI::calculate(int w, int h)
{
    // The shorter side (the width of a square window) holds the configured number of cells.
    const bool landscape = h < w;
    const unsigned counted = rows();
    const float pitch = float(landscape ? h : w) / float(counted);
    const float c = 0.9f * pitch;
    const float i = 0.1f * pitch;
    const quint32 fitted = cellCount((float(landscape ? w : h) + i) / (c + i));
    const quint32 xCells = landscape ? fitted : counted;
    const quint32 yCells = landscape ? counted : fitted;
    const float xStart = centredStart(w, xCells, c, i);
    const float yStart = centredStart(h, yCells, c, i);
    // Every size of the interface is bound to the grid: a change that changes nothing would lay
    // the whole interface out again, and draw each of its icons anew.
    if (c == m_c && i == m_i && xCells == m_xCells && yCells == m_yCells && xStart == m_xStart && yStart == m_yStart)
        return;
    m_c = c;
    m_i = i;
    m_xCells = xCells;
    m_yCells = yCells;
    m_xStart = xStart;
    m_yStart = yStart;
    emit changed();
}

void OrvelUI::settingsChanged()
{
    const QSize window = m_windowSize ? m_windowSize() : QSize(kFallbackSide, kFallbackSide);
    calculate(window.width(), window.height());
}

float OrvelUI::size(float nCells) const
{
    if (nCells >= 1.0f)
        return nCells * (m_c + m_i) - m_i;
    return nCells * m_c;
}

QSizeF OrvelUI::size(int w, int h) const
{
    return QSizeF(std::trunc(size(float(w))), std::trunc(size(float(h))));
}

QSizeF OrvelUI::size(const QSize& cells) const
{
    return QSizeF(size(float(cells.width())), size(float(cells.height())));
}

float OrvelUI::offset(int nCells) const
{
    return float(nCells) * (m_c + m_i);
}

float OrvelUI::xOffset(int nCells) const
{
    return offset(nCells) + m_xStart;
}

float OrvelUI::yOffset(int nCells) const
{
    return offset(nCells) + m_yStart;
}

} // namespace Vesk::Orvel::Engine
