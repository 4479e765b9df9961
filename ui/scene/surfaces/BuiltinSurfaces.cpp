#include "ui/scene/surfaces/BuiltinSurfaces.h"

#include <cmath>
#include <vector>

namespace Vesk::Orvel::Engine {

namespace {

// A convex outline in the x-z plane, counter-clockwise seen from -y, extruded between y0 and y1.
struct Prism
{
    std::vector<float> outline; // x, z pairs
    float y0;
    float y1;
};

struct Mesh
{
    std::vector<float> vertices; // x, y, z, nx, ny, nz
    std::vector<unsigned short> indices;
};

void addVertex(Mesh& mesh, float x, float y, float z, float nx, float ny, float nz)
{
    mesh.vertices.insert(mesh.vertices.end(), {x, y, z, nx, ny, nz});
}

unsigned short nextIndex(const Mesh& mesh)
{
    return static_cast<unsigned short>(mesh.vertices.size() / 6);
}

// Flat shading: every face has vertices of its own carrying the face normal.
void extrude(Mesh& mesh, const Prism& prism)
{
    const size_t n = prism.outline.size() / 2;
    auto x = [&](size_t i) { return prism.outline[2 * (i % n)]; };
    auto z = [&](size_t i) { return prism.outline[2 * (i % n) + 1]; };

    // The front cap faces -y, so its fan turns the outline's way; the back cap the other way.
    const unsigned short front = nextIndex(mesh);
    for (size_t i = 0; i < n; ++i)
        addVertex(mesh, x(i), prism.y0, z(i), 0, -1, 0);
    const unsigned short back = nextIndex(mesh);
    for (size_t i = 0; i < n; ++i)
        addVertex(mesh, x(i), prism.y1, z(i), 0, 1, 0);
    for (size_t i = 1; i + 1 < n; ++i) {
        mesh.indices.insert(mesh.indices.end(), {front, static_cast<unsigned short>(front + i),
                                                 static_cast<unsigned short>(front + i + 1)});
        mesh.indices.insert(mesh.indices.end(), {back, static_cast<unsigned short>(back + i + 1),
                                                 static_cast<unsigned short>(back + i)});
    }
    for (size_t i = 0; i < n; ++i) {
        const float dx = x(i + 1) - x(i), dz = z(i + 1) - z(i);
        const float length = std::sqrt(dx * dx + dz * dz);
        const float nx = dz / length, nz = -dx / length;
        const unsigned short s = nextIndex(mesh);
        addVertex(mesh, x(i), prism.y0, z(i), nx, 0, nz);
        addVertex(mesh, x(i + 1), prism.y0, z(i + 1), nx, 0, nz);
        addVertex(mesh, x(i + 1), prism.y1, z(i + 1), nx, 0, nz);
        addVertex(mesh, x(i), prism.y1, z(i), nx, 0, nz);
        mesh.indices.insert(mesh.indices.end(), {s, static_cast<unsigned short>(s + 2), static_cast<unsigned short>(s + 1)});
        mesh.indices.insert(mesh.indices.end(), {s, static_cast<unsigned short>(s + 3), static_cast<unsigned short>(s + 2)});
    }
}

// An arc of a circle as outline points, from angle `from` to `to` (degrees, counter-clockwise
// from +x in the x-z plane), both ends included.
std::vector<float> arc(float cx, float cz, float r, float from, float to, int steps)
{
    std::vector<float> points;
    const double pi = 3.14159265358979323846;
    for (int k = 0; k <= steps; ++k) {
        const double a = (from + (to - from) * k / steps) * pi / 180.0;
        points.push_back(float(cx + r * std::cos(a)));
        points.push_back(float(cz + r * std::sin(a)));
    }
    return points;
}

Mesh build(const std::vector<Prism>& parts)
{
    Mesh mesh;
    for (const Prism& part : parts)
        extrude(mesh, part);
    return mesh;
}

// A round head over a trunk with sloping shoulders.
Mesh person()
{
    std::vector<float> head = arc(0.3f, 96.4f, 12.5f, 0.0f, 345.0f, 23);
    return build({{{-10.0f, 11.8f, 10.6f, 11.8f, 17.4f, 60.0f, 14.0f, 78.0f, 0.3f, 82.0f, -13.4f, 78.0f, -16.8f, 60.0f},
                   -1.3f, 2.2f},
                  {head, -1.3f, 2.2f}});
}

// A bowl with three tongues rising from it; the tongues sit a little inside the bowl's depth so
// that no two caps share a plane.
Mesh flame()
{
    return build({{{-20.0f, 13.1f, 22.0f, 13.1f, 37.7f, 35.0f, 33.0f, 55.0f, -31.0f, 55.0f, -36.2f, 35.0f}, -1.4f, 1.9f},
                  {{-30.0f, 50.0f, -8.0f, 50.0f, -14.0f, 80.0f, -26.0f, 88.0f}, -1.2f, 1.7f},
                  {{-12.0f, 52.0f, 14.0f, 52.0f, 12.0f, 80.0f, 1.0f, 108.2f, -10.0f, 80.0f}, -1.1f, 1.6f},
                  {{10.0f, 50.0f, 32.0f, 50.0f, 30.0f, 90.0f, 16.0f, 82.0f}, -1.2f, 1.7f}});
}

// A round bottom drawn up to a point: the tip and the arc between the two tangent points.
Mesh drop()
{
    const float r = 31.7f, cz = 46.5f, tip = 110.5f;
    const float half = float(std::acos(r / (tip - cz)) * 180.0 / 3.14159265358979323846);
    std::vector<float> outline{0.0f, tip};
    const std::vector<float> bottom = arc(0.0f, cz, r, 90.0f + half, 450.0f - half, 24);
    outline.insert(outline.end(), bottom.begin(), bottom.end());
    return build({{outline, -2.0f, 1.3f}});
}

const Mesh mesh_0 = person();
const Mesh mesh_1 = flame();
const Mesh mesh_2 = drop();

// The raw arrays the surfaces are made from.
const float* const v_0 = mesh_0.vertices.data();
const unsigned short* const i_0 = mesh_0.indices.data();
const float* const v_1 = mesh_1.vertices.data();
const unsigned short* const i_1 = mesh_1.indices.data();
const float* const v_2 = mesh_2.vertices.data();
const unsigned short* const i_2 = mesh_2.indices.data();

DadodSurface surface(const float* vertices, const unsigned short* indices, const Mesh& mesh)
{
    return DadodSurface(vertices, indices, int(mesh.vertices.size()), int(mesh.indices.size()));
}

} // namespace

const QVector<DadodSurface> ss{surface(v_0, i_0, mesh_0), surface(v_1, i_1, mesh_1), surface(v_2, i_2, mesh_2)};

} // namespace Vesk::Orvel::Engine
