/*
 * Draws one graph as two child geometry nodes, a filled area with its own fading material and a
 * flat coloured line. The node owns the buffers but not their contents: a caller sizes and fills
 * them, then calls markGeometryDirty. Colours and the height travel separately through the
 * setters, which mark a material dirty only on a real change, and the shader receives them as
 * uniforms in updateState.
 */
#include "ui/views/charts/GraphSGNode.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

namespace Vesk::Orvel::Engine::Charts {

GraphSGMaterial::GraphSGMaterial()
{
    // Without this flag the renderer may treat the area as opaque and skip blending.
    setFlag(QSGMaterial::Blending, true);
}

QSGMaterialType* GraphSGMaterial::type() const
{
    // The address of this one static object identifies the material type, so all instances must
    // return the same one to share a shader.
    static QSGMaterialType kind;
    return &kind;
}

QSGMaterialShader* GraphSGMaterial::createShader() const
{
    return new GraphSGMaterialShader;
}

int GraphSGMaterial::compare(const QSGMaterial* other) const
{
    // The renderer compares only materials of the same type, which makes the cast valid. A result
    // of 0 lets two nodes be drawn with one state, so each field that updateState uploads has to
    // be compared here.
    const auto* that = static_cast<const GraphSGMaterial*>(other);
    if (color.rgba() != that->color.rgba())
        return color.rgba() < that->color.rgba() ? -1 : 1;
    if (gridHeight != that->gridHeight)
        return gridHeight < that->gridHeight ? -1 : 1;
    return 0;
}

const char* GraphSGMaterialShader::vertexShader() const
{
    // Item y grows downwards, so pY is the distance from the bottom edge.
    return "attribute highp vec4 vertex;          \n"
           "uniform highp mat4 matrix;            \n"
           "uniform lowp float gridHeight;        \n"
           "varying lowp float pY;        \n"
           "void main() {            pY = gridHeight-vertex.y;                 \n"
           "    gl_Position = matrix * vertex;    \n"
           "}";
}

const char* GraphSGMaterialShader::fragmentShader() const
{
    // The factor pY/gridHeight makes the fade: at height 200, a point at y = 50 has pY = 150 and
    // keeps 0.75 of the colour.
    return "uniform lowp float opacity;                                       \n"
           "uniform lowp vec4 color;                                          \n"
           "uniform lowp float gridHeight;                                    \n"
           "varying lowp float pY;        \n"
           "void main() {                                                     \n"
           "    gl_FragColor = color * color.a * opacity*pY/gridHeight; \n"
           "}";
}

char const* const* GraphSGMaterialShader::attributeNames() const
{
    // The position in this list is the attribute's index, matching the single attribute of the
    // Point2D layout; the null ends the list.
    static char const* const names[] = {"vertex", nullptr};
    return names;
}

void GraphSGMaterialShader::initialize()
{
    // The names must match the uniforms in the shader sources, or the location is -1 and the
    // values set later are ignored.
    m_matrix = program()->uniformLocation("matrix");
    m_opacity = program()->uniformLocation("opacity");
    m_color = program()->uniformLocation("color");
    m_gridHeight = program()->uniformLocation("gridHeight");
}

void GraphSGMaterialShader::updateState(const RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial)
{
    Q_UNUSED(oldMaterial)
    if (state.isMatrixDirty())
        program()->setUniformValue(m_matrix, state.combinedMatrix());
    if (state.isOpacityDirty())
        program()->setUniformValue(m_opacity, state.opacity());
    const auto* material = static_cast<const GraphSGMaterial*>(newMaterial);
    const QColor& c = material->color;
    // Uploaded on each call, as neither dirty flag above tells of a changed material.
    program()->setUniformValue(m_color, float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
    program()->setUniformValue(m_gridHeight, material->gridHeight);
}

GraphSGNode::GraphSGNode()
{
    // Starts without vertices, so nothing is drawn until the buffers are filled.
    auto* fill = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    fill->setDrawingMode(QSGGeometry::DrawTriangles);
    m_fill.setGeometry(fill);
    // The node deletes its heap-allocated geometry. The materials are members, so no such flag is
    // set for them.
    m_fill.setFlag(QSGNode::OwnsGeometry);
    m_fill.setMaterial(&m_fillMaterial);

    auto* border = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    // Each pair of vertices is a separate line, which lets a graph have gaps.
    border->setDrawingMode(QSGGeometry::DrawLines);
    border->setLineWidth(3);
    m_border.setGeometry(border);
    m_border.setFlag(QSGNode::OwnsGeometry);
    m_border.setMaterial(&m_borderMaterial);

    // Members, not owned by the parent: the node removes them before they go.
    m_fill.setFlag(QSGNode::OwnedByParent, false);
    m_border.setFlag(QSGNode::OwnedByParent, false);
    appendChildNode(&m_fill);
    appendChildNode(&m_border);
}

GraphSGNode::~GraphSGNode()
{
    removeAllChildNodes();
}

void GraphSGNode::setFillColor(const QColor& colour)
{
    if (m_fillMaterial.color == colour)
        return;
    m_fillMaterial.color = colour;
    m_fill.markDirty(QSGNode::DirtyMaterial);
}

void GraphSGNode::setBorderColor(const QColor& colour)
{
    if (m_borderMaterial.color() == colour)
        return;
    m_borderMaterial.setColor(colour);
    m_border.markDirty(QSGNode::DirtyMaterial);
}

void GraphSGNode::setGridHeight(float height)
{
    if (m_fillMaterial.gridHeight == height)
        return;
    m_fillMaterial.gridHeight = height;
    // The height is a uniform of the fill only, so the border stays untouched.
    m_fill.markDirty(QSGNode::DirtyMaterial);
}

void GraphSGNode::markGeometryDirty()
{
    m_fill.markDirty(QSGNode::DirtyGeometry);
    m_border.markDirty(QSGNode::DirtyGeometry);
}

} // namespace Vesk::Orvel::Engine::Charts
