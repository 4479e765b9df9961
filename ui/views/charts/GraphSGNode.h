#pragma once

#include <QColor>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGNode>

namespace Vesk::Orvel::Engine::Charts {

// The shaded area under a graph: the fill colour, fading from full strength at the top of the
// chart to nothing at its bottom.
class GraphSGMaterial : public QSGMaterial
{
public:
    GraphSGMaterial();

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader() const override;
    int compare(const QSGMaterial* other) const override;

    QColor color;
    float gridHeight = 0;
};

class GraphSGMaterialShader : public QSGMaterialShader
{
public:
    const char* vertexShader() const override;
    const char* fragmentShader() const override;
    char const* const* attributeNames() const override;
    void initialize() override;
    void updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;

private:
    int m_matrix = -1;
    int m_opacity = -1;
    int m_color = -1;
    int m_gridHeight = -1;
};

// One graph in the scene graph: its area, then its line over it.
class GraphSGNode : public QSGNode
{
public:
    GraphSGNode();
    ~GraphSGNode() override;

    QSGGeometry* fillGeomerty() { return m_fill.geometry(); }
    QSGGeometry* borderGeomerty() { return m_border.geometry(); }
    void setFillColor(const QColor& colour);
    void setBorderColor(const QColor& colour);
    void setGridHeight(float height);
    void markGeometryDirty();

    const GraphSGMaterial& fillMaterial() const { return m_fillMaterial; }
    const QSGFlatColorMaterial& borderMaterial() const { return m_borderMaterial; }

private:
    QSGGeometryNode m_fill;
    QSGGeometryNode m_border;
    GraphSGMaterial m_fillMaterial;
    QSGFlatColorMaterial m_borderMaterial;
};

} // namespace Vesk::Orvel::Engine::Charts
