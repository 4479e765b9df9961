#pragma once

#include <QMatrix4x4>
#include <QRectF>
#include <QVector2D>

#include <vector>

#include "ui/scene/render/DevNetProgram.h"
#include "ui/scene/render/SGDadodFrame3D.h"

namespace Vesk::Orvel::Engine {

// What the developer grid is built from: the option devMode and the screen grid's cells, read
// on the GUI side while it is blocked.
struct DevGridInput
{
    bool devMode = false;
    float c = 0.0f;
    float i = 0.0f;
    float xStart = 0.0f;
    float yStart = 0.0f;
    quint32 xCells = 0;
    quint32 yCells = 0;
    float dpr = 1.0f;

    bool operator==(const DevGridInput& o) const
    {
        return devMode == o.devMode && c == o.c && i == o.i && xStart == o.xStart && yStart == o.yStart
               && xCells == o.xCells && yCells == o.yCells && dpr == o.dpr;
    }
    bool operator!=(const DevGridInput& o) const { return !(*this == o); }
};

// The grid marks in frame pixels, at that pixel ratio: per cell, column by column, eight
// segments a quarter of the side long at its corners, two points each.
std::vector<QVector2D> buildDevGrid(const DevGridInput& grid, float ratio);
// The four sides of the view rectangle as a line list, in frame pixels.
std::vector<QVector2D> viewRectLines(const QRectF& view, float ratio);

// The renderer the paint node owns: the 3D frame drawn into the bound frame buffer and, in
// developer mode, the screen grid's cell corners and the scene's view rectangle over it.
class SGDadodFrame2D : public SGDadodFrame3D
{
    Q_OBJECT
public:
    SGDadodFrame2D();
    ~SGDadodFrame2D() override;

    void draw() override;
    void drawDevData();
    // Rebuilds the grid when the input or the frame buffer's size differs from what it was
    // built with: the synchronisation hands it over, so it follows the grid's and the frame's
    // size changes without reading GUI objects here.
    void syncGrid(const DevGridInput& input);

    DevNetProgram devNetProgram;
    std::vector<QVector2D> gridLines;
    std::vector<QVector2D> viewLines;
    QMatrix4x4 mvp;
    QRectF virtualView;

public slots:
    // Builds the grid again from the last input.
    void devModeChanged();

private:
    DevGridInput m_grid;
    QSize m_gridFrame;
};

} // namespace Vesk::Orvel::Engine
