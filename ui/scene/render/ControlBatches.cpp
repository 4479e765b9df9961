/*
 * Merges neighbouring control surfaces that share draw state into runs, so that a run needs one
 * fill and one contour command. The constructor tags each control vertex with its surface's slot
 * inside a block of kSlots, and the colours live in tables indexed by slot. Each update rewrites
 * the colours and lists what is visible; the runs and their index buffer are rebuilt when that
 * list differs from the previous one. A colour change that leaves visibility alone thus costs no
 * merge.
 */
#include "ui/scene/render/ControlBatches.h"

#include <QOpenGLExtraFunctions>

#include "ui/scene/render/DadodProgram.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGModel.h"

namespace Vesk::Orvel::Engine::SG {

namespace {

// Draw state of an entry. Entries must agree on all of these bits to share a run; Alone marks a
// whole control that is kept out of merging.
enum EntryFlag : quint32 {
    Fill = 0x01,
    Contour = 0x02,
    Lit = 0x04,
    DepthWrites = 0x08,
    Alone = 0x10,
};

bool moved(const Control& c)
{
    return c.offset.x() != 0.0f || c.offset.y() != 0.0f || c.offset.z() != 0.0f || c.rotationAngle != 0.0f;
}

} // namespace

ControlBatches::ControlBatches(const Model& model)
    : m_firstVertex(model.firstControlVertex)
{
    // Guards the unsigned subtraction against wrapping. Without control vertices the setup stops
    // before m_ready is set, and update does nothing.
    const unsigned count = model.vertexCount > m_firstVertex ? model.vertexCount - m_firstVertex : 0;
    if (count == 0 || !model.array)
        return;
    std::vector<float> vertexSlots(count, 0.0f);
    for (const Control& c : model.controls) {
        for (const Surface& s : c.surfaces) {
            if (s.slot < 0 || s.firstVertex < m_firstVertex)
                continue;
            // The slot within its block: if kSlots were 64, slot 70 would become 6, in block 1.
            const float slot = float(s.slot % kSlots);
            for (quint32 v = s.firstVertex - m_firstVertex; v < s.firstVertex - m_firstVertex + s.vertexCount && v < count; ++v)
                vertexSlots[v] = slot;
        }
    }
    m_array.create();
    m_slots.create();
    m_indices.create();
    m_indices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_array.bind();
    es3->glBindBuffer(GL_ARRAY_BUFFER, model.array->vertexBuffer());
    // The attributes start at the first control vertex of the model's own buffer, which is shared,
    // not copied. Vertex 0 here is that vertex, so merge subtracts m_firstVertex from each index.
    const size_t base = size_t(m_firstVertex) * sizeof(Vertex);
    es3->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
    es3->glEnableVertexAttribArray(0);
    es3->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               reinterpret_cast<const void*>(base + offsetof(Vertex, normal)));
    es3->glEnableVertexAttribArray(1);
    m_slots.bind();
    m_slots.allocate(vertexSlots.data(), int(vertexSlots.size() * sizeof(float)));
    es3->glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    es3->glEnableVertexAttribArray(2);
    // Bound while the object is, so that the object records it.
    m_indices.bind();
    m_array.release();
    m_slots.release();
    m_ready = true;
}

ControlBatches::~ControlBatches() = default;

// Lists the visible surfaces of one pass in control order, then in renderInds order, and stores
// their current colours on the way.
void ControlBatches::collect(const Model& model, int pass, qint64 t, std::vector<Entry>& entries)
{
    entries.clear();
    for (qint32 k = 0; k < qint32(model.controls.size()); ++k) {
        const Control& c = model.controls[size_t(k)];
        if (!c.toRender() || c.controlType != pass)
            continue;
        if (moved(c)) {
            // A moved control is listed whole, with no surface number, and becomes a run of its
            // own at its place in the order.
            entries.push_back(Entry{k, -1, Alone, 0.0f});
            continue;
        }
        for (qint32 n : c.renderInds) {
            if (n < 0 || size_t(n) >= c.surfaces.size())
                continue;
            const Surface& s = c.surfaces[size_t(n)];
            Entry e{k, n, 0, 0.0f};
            const QColor fill = s.fillAt(t);
            const QColor edge = s.edgeAt(t);
            // What draws nothing neither shows nor breaks a run.
            if (fill.alpha() != 0 && s.fillCmd.count != 0) {
                e.flags |= quint32(Fill) | (s.useLight ? quint32(Lit) : 0u) | (s.writeToDepth ? quint32(DepthWrites) : 0u);
            }
            if (s.contourCmd.count != 0 && edge.alpha() != 0) {
                e.flags |= Contour;
                // Set just for a visible contour, so the width of an undrawn one does not split a
                // run.
                e.lineWidth = s.lineWidth * s.edgeThickness;
            }
            if (e.flags == 0 || s.slot < 0)
                continue;
            entries.push_back(e);
            // Slots are numbered consecutively over the controls' surfaces, which keeps them below
            // the table size set in update.
            const size_t slot = size_t(s.slot);
            m_fills[slot] = shaderColour(fill);
            m_contours[slot] = shaderColour(edge);
        }
    }
}

void ControlBatches::update(const Model& model, qint64 t)
{
    if (!m_ready)
        return;
    size_t surfaces = 0;
    for (const Control& c : model.controls)
        surfaces += c.surfaces.size();
    // Rounded up to whole blocks so that the last one is complete: with kSlots at 64, 130 surfaces
    // would give 192 entries.
    const size_t table = (surfaces + kSlots - 1) / kSlots * kSlots;
    if (m_fills.size() != table) {
        m_fills.assign(table, QVector4D());
        m_contours.assign(table, QVector4D());
    }
    collect(model, 0, t, m_scratch[0]);
    collect(model, 1, t, m_scratch[1]);
    // The colours are already refreshed here; equal entries mean that the runs and indices still
    // hold.
    if (m_scratch[0] == m_entries[0] && m_scratch[1] == m_entries[1])
        return;
    // Swapping keeps the storage of both lists for the next update.
    std::swap(m_scratch[0], m_entries[0]);
    std::swap(m_scratch[1], m_entries[1]);
    merge(model);
}

void ControlBatches::merge(const Model& model)
{
    m_merged.clear();
    // Copies a command's index range, rebased to the first control vertex: with m_firstVertex 100,
    // index 130 becomes 30.
    const auto append = [&](const es3DrawCmd& cmd) {
        for (quint32 i = cmd.first; i < cmd.first + cmd.count && i < model.indexList.size(); ++i)
            m_merged.push_back(model.indexList[i] - m_firstVertex);
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Run>& runs = m_runs[pass];
        runs.clear();
        const std::vector<Entry>& entries = m_entries[pass];
        size_t k = 0;
        while (k < entries.size()) {
            const Entry& first = entries[k];
            Run run;
            if (first.flags & Alone) {
                run.single = first.control;
                runs.push_back(run);
                ++k;
                continue;
            }
            const auto slotOf = [&](const Entry& e) {
                return model.controls[size_t(e.control)].surfaces[size_t(e.surface)].slot;
            };
            run.block = quint32(slotOf(first) / kSlots);
            run.fill = first.flags & Fill;
            run.contour = first.flags & Contour;
            run.useLight = first.flags & Lit;
            run.writeToDepth = first.flags & DepthWrites;
            run.lineWidth = first.lineWidth;
            size_t end = k + 1;
            // Joins adjacent entries only, which preserves the draw order. A new block also ends
            // the run, since its slot numbers start over: with kSlots at 64, slots 62 and 63 could
            // share a run, but 64 begins another.
            while (end < entries.size() && entries[end].flags == first.flags && entries[end].lineWidth == first.lineWidth
                   && quint32(slotOf(entries[end]) / kSlots) == run.block)
                ++end;
            const auto surfaceOf = [&](size_t at) -> const Surface& {
                return model.controls[size_t(entries[at].control)].surfaces[size_t(entries[at].surface)];
            };
            // All fills of the run are written before its contours, so each kind is one contiguous
            // range. Fills of 6 and 3 indices starting at 0 give first 0 and count 9; the contours
            // then begin at 9.
            if (run.fill) {
                const quint32 start = quint32(m_merged.size());
                for (size_t at = k; at < end; ++at)
                    append(surfaceOf(at).fillCmd);
                run.fillCmd.set(4, start, quint32(m_merged.size()) - start);
            }
            if (run.contour) {
                const quint32 start = quint32(m_merged.size());
                for (size_t at = k; at < end; ++at)
                    append(surfaceOf(at).contourCmd);
                run.contourCmd.set(1, start, quint32(m_merged.size()) - start);
            }
            runs.push_back(run);
            k = end;
        }
    }
    if (m_merged.empty())
        return;
    // The array object is bound first so that the index buffer binding lands in it and not in
    // whichever object was current.
    m_array.bind();
    m_indices.bind();
    m_indices.allocate(m_merged.data(), int(m_merged.size() * sizeof(unsigned)));
    m_array.release();
}

// Start of a block's colours in the table, for example entry 128 for block 2 if kSlots were 64.
// The pointer holds until an update resizes the tables.
const QVector4D* ControlBatches::colours(quint32 block, bool contour) const
{
    const std::vector<QVector4D>& list = contour ? m_contours : m_fills;
    return list.data() + size_t(block) * kSlots;
}

void ControlBatches::bind()
{
    m_array.bind();
}

void ControlBatches::release()
{
    m_array.release();
}

} // namespace Vesk::Orvel::Engine::SG
