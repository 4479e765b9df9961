/*
 * Draws the 3D frame into the offscreen buffer and, in developer mode, lays grid marks and the
 * view rectangle over it. syncGrid() stores the input and has devModeChanged() rebuild the lines
 * and the matrix, which draw() then uses as they are. The view rectangle is worked out at each
 * such draw from virtualView.
 */
#include "ui/scene/render/SGDadodFrame2D.h"

#include "ui/scene/render/SGModel.h"

namespace Vesk::Orvel::Engine {

std::vector<QVector2D> buildDevGrid(const DevGridInput& grid, float r)
{
    std::vector<QVector2D> lines;
    const float A = grid.c * r;
    // The step from one cell to the next is side plus gap: c = 100, i = 20 and r = 2 give A = 200,
    // P = 240 and marks of q = 50.
    const float P = grid.i * r + A;
    const float q = A / 4.0f;
    // Sixteen points per cell, for eight segments.
    lines.reserve(size_t(grid.xCells) * grid.yCells * 16);
    for (quint32 k = 0; k < grid.xCells; ++k) {
        const float x = grid.xStart * r + float(k) * P;
        for (quint32 j = 0; j < grid.yCells; ++j) {
            const float y = grid.yStart * r + float(j) * P;
            const QVector2D corners[16] = {
                {x, y + q}, {x, y},
                {x, y}, {x + q, y},
                {x + 3 * q, y}, {x + A, y},
                {x + A, y}, {x + A, y + q},
                {x, y + 3 * q}, {x, y + A},
                {x, y + A}, {x + q, y + A},
                {x + 3 * q, y + A}, {x + A, y + A},
                {x + A, y + A}, {x + A, y + 3 * q},
            };
            lines.insert(lines.end(), std::begin(corners), std::end(corners));
        }
    }
    return lines;
}

std::vector<QVector2D> viewRectLines(const QRectF& view, float r)
{
    const float X = r * float(view.x());
    const float Y = r * float(view.y());
    const float X2 = X + r * float(view.width());
    const float Y2 = Y + r * float(view.height());
    return {{X, Y}, {X2, Y}, {X2, Y}, {X2, Y2}, {X2, Y2}, {X, Y2}, {X, Y2}, {X, Y}};
}

SGDadodFrame2D::SGDadodFrame2D()
    : viewLines(8)
{
    devNetProgram.Init();
}

SGDadodFrame2D::~SGDadodFrame2D() = default;

void SGDadodFrame2D::draw()
{
    frameBuffer.bind();
    SGDadodFrame3D::draw();
    // The overlay has to come before release(), which resolves the picture and binds the default
    // framebuffer.
    if (m_grid.devMode)
        drawDevData();
    frameBuffer.release();
}

void SGDadodFrame2D::drawDevData()
{
    devNetProgram.bind(mvp, int(frameBuffer.width()), int(frameBuffer.height()));
    devNetProgram.drawLines(QColor(0, 0, 255, 128), gridLines);
    viewLines = viewRectLines(virtualView, m_grid.dpr);
    devNetProgram.drawLines(Qt::red, viewLines);
    devNetProgram.release();
}

void SGDadodFrame2D::syncGrid(const DevGridInput& input)
{
    // The frame buffer must have its new size before this call, or the grid is built for the old
    // one.
    const QSize frame(int(frameBuffer.width()), int(frameBuffer.height()));
    if (input == m_grid && frame == m_gridFrame)
        return;
    m_grid = input;
    devModeChanged();
}

void SGDadodFrame2D::devModeChanged()
{
    gridLines.clear();
    mvp.setToIdentity();
    // Recorded with developer mode off too, or every later syncGrid() would see a different size.
    m_gridFrame = QSize(int(frameBuffer.width()), int(frameBuffer.height()));
    if (!m_grid.devMode)
        return;
    // Applied after the projection, this flips y: 0 goes to -1 and then to 1, the frame's height
    // to -1.
    mvp.scale(1.0f, -1.0f, 1.0f);
    mvp.ortho(0.0f, float(frameBuffer.width()), 0.0f, float(frameBuffer.height()), -1.0f, 1.0f);
    gridLines = buildDevGrid(m_grid, m_grid.dpr);
}

} // namespace Vesk::Orvel::Engine
