#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>
#include <QVector4D>

#include <vector>

#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine::SG {

struct Model;
struct Surface;

// The device surfaces of one model copy drawn a few calls at a time. Consecutive drawn surfaces
// whose drawing state is the same (light, depth writes, contour width, whether fill and contour
// show; the colours may differ) form a run: one call draws all their triangles, then one all
// their contours, each vertex taking its colour from the shader's batch table by its surface's
// slot. A run holds at most kSlots surfaces, so a model with more is split into more runs, never
// cut. A control that is moved or turned is drawn alone, where it stands in the order.
//
// The runs and their merged index ranges are made again only when the drawn surfaces or their
// states change; the colours are taken from the copies at every frame. Render thread, context
// current.
class ControlBatches
{
public:
    // The shader's batch table holds as many colours ("dadod.vp").
    static constexpr int kSlots = 128;

    struct Run
    {
        // A control drawn alone: its index in the model copy's controls; -1 for a batch.
        qint32 single = -1;
        // Which kSlots surfaces the batch's slots belong to.
        quint32 block = 0;
        bool fill = false;
        bool contour = false;
        bool useLight = true;
        bool writeToDepth = true;
        float lineWidth = 0.0f;
        es3DrawCmd fillCmd;
        es3DrawCmd contourCmd;
    };

    explicit ControlBatches(const Model& model);
    ~ControlBatches();
    ControlBatches(const ControlBatches&) = delete;
    ControlBatches& operator=(const ControlBatches&) = delete;

    // Brings the runs of both passes and the colours up to the copies as they stand, moving
    // colours taken at blink time t.
    void update(const Model& model, qint64 t);
    const std::vector<Run>& runs(int pass) const { return m_runs[pass == 1 ? 1 : 0]; }
    // The fill or contour colours of a block's slots.
    const QVector4D* colours(quint32 block, bool contour) const;
    // The merged ranges index this object's vertex layout: bind it for a run, the model's own
    // for a control drawn alone.
    void bind();
    void release();

private:
    struct Entry
    {
        qint32 control = -1;
        qint32 surface = -1;
        quint32 flags = 0;
        float lineWidth = 0.0f;
        bool operator==(const Entry& o) const
        {
            return control == o.control && surface == o.surface && flags == o.flags && lineWidth == o.lineWidth;
        }
    };

    void collect(const Model& model, int pass, qint64 t, std::vector<Entry>& entries);
    void merge(const Model& model);

    QOpenGLVertexArrayObject m_array;
    QOpenGLBuffer m_slots{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indices{QOpenGLBuffer::IndexBuffer};
    bool m_ready = false;
    unsigned m_firstVertex = 0;
    std::vector<Entry> m_entries[2];
    std::vector<Entry> m_scratch[2];
    std::vector<Run> m_runs[2];
    std::vector<QVector4D> m_fills;
    std::vector<QVector4D> m_contours;
    std::vector<unsigned> m_merged;
};

} // namespace Vesk::Orvel::Engine::SG
