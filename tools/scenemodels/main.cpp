// scenemodels DESCRIPTION OUTPUT
//
// Reads a description of 3D models and writes the "models.json" member of a project archive.
// One statement a line; a line whose first non-blank character is '#' is a comment.
//
//   model ID                        starts a model
//   construction COLOR              starts a construction surface (COLOR as the record takes it:
//                                   "#rrggbb", or "#aarrggbb" for a translucent one)
//   navigation LOCATIONID           starts a navigation surface leading to that location
//   enginery DEVICEID SIGNATURE     starts a device surface with a one-character signature
//   subsurface                      starts a further subsurface of the current surface
//   box X0 Y0 Z0 X1 Y1 Z1 [edges]   a box between two corners, a face of its own per side
//   quad X Y Z X Y Z X Y Z X Y Z [edges]
//                                   a planar quad, corners in order
//   label DEVICEID X Y Z            the label anchor of a device on the current model
//
// "edges" adds the shape's outline to the subsurface's contour.
//
// Geometry is encoded as the scene reads it: Base64 of a vertex blob (u32 count, then six
// little-endian doubles per vertex: x, y, z, nx, ny, nz) and of an index blob (u32 count, then
// little-endian u16 indices relative to the subsurface; the triangle list, then the contour's
// segments). "fillCount" is the number of triangle indices, "edgesCount" that of contour
// indices, written only when there are any.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point
{
    double x, y, z;
};

struct Subsurface
{
    std::vector<double> vertices; // six per vertex
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> edges;
};

struct Surface
{
    enum Kind { Construction, Navigation, Enginery } kind;
    std::string color;
    long id = 0;
    char signature = 0;
    std::vector<Subsurface> subsurfaces;
};

struct Label
{
    long device;
    std::string x, y, z;
};

struct Model
{
    long id;
    std::vector<Surface> surfaces;
    std::vector<Label> labels;
};

[[noreturn]] void fail(int line, const std::string& text)
{
    std::cerr << "scenemodels: line " << line << ": " << text << "\n";
    std::exit(1);
}

double number(const std::string& token, int line)
{
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (token.empty() || *end != '\0' || !std::isfinite(value))
        fail(line, "not a number: " + token);
    return value;
}

long integer(const std::string& token, int line)
{
    char* end = nullptr;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (token.empty() || *end != '\0')
        fail(line, "not an integer: " + token);
    return value;
}

uint32_t addVertex(Subsurface& s, const Point& p, const Point& n, int line)
{
    const size_t index = s.vertices.size() / 6;
    if (index > 0xffff)
        fail(line, "more than 65536 vertices in one subsurface");
    s.vertices.insert(s.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    return uint32_t(index);
}

Point normalOf(const Point& a, const Point& b, const Point& c)
{
    const Point u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    Point n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0)
        n = {n.x / length, n.y / length, n.z / length};
    return n;
}

// Four corners in order, one normal; returns the index of the first corner.
uint32_t addQuad(Subsurface& s, const Point (&p)[4], int line)
{
    const Point n = normalOf(p[0], p[1], p[2]);
    const uint32_t first = addVertex(s, p[0], n, line);
    for (int k = 1; k < 4; ++k)
        addVertex(s, p[k], n, line);
    s.triangles.insert(s.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return first;
}

void addQuadEdges(Subsurface& s, uint32_t first)
{
    for (uint32_t k = 0; k < 4; ++k)
        s.edges.insert(s.edges.end(), {first + k, first + (k + 1) % 4});
}

void addBox(Subsurface& s, const Point& a, const Point& b, bool edges, int line)
{
    const double x0 = std::fmin(a.x, b.x), x1 = std::fmax(a.x, b.x);
    const double y0 = std::fmin(a.y, b.y), y1 = std::fmax(a.y, b.y);
    const double z0 = std::fmin(a.z, b.z), z1 = std::fmax(a.z, b.z);
    // Corners counter-clockwise seen from outside, so each normal points out.
    const Point faces[6][4] = {
        {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, // bottom
        {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, // top
        {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, // front (-y)
        {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, // back (+y)
        {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, // left (-x)
        {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, // right (+x)
    };
    uint32_t first[6];
    for (int f = 0; f < 6; ++f)
        first[f] = addQuad(s, faces[f], line);
    if (edges) {
        // The bottom and top rings and the four uprights, each drawn once.
        addQuadEdges(s, first[0]);
        addQuadEdges(s, first[1]);
        s.edges.insert(s.edges.end(), {first[2], first[2] + 3, first[2] + 1, first[2] + 2});
        s.edges.insert(s.edges.end(), {first[3], first[3] + 1, first[3] + 3, first[3] + 2});
    }
}

void putLE(std::string& out, uint64_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out.push_back(char((value >> (8 * k)) & 0xff));
}

std::string base64(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

std::string vertexText(const Subsurface& s)
{
    std::string blob;
    putLE(blob, s.vertices.size() / 6, 4);
    for (double d : s.vertices) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        putLE(blob, bits, 8);
    }
    return base64(blob);
}

std::string indexText(const Subsurface& s)
{
    std::string blob;
    putLE(blob, s.triangles.size() + s.edges.size(), 4);
    for (uint32_t i : s.triangles)
        putLE(blob, i, 2);
    for (uint32_t i : s.edges)
        putLE(blob, i, 2);
    return base64(blob);
}

std::vector<Model> parse(std::istream& in)
{
    std::vector<Model> models;
    std::string text;
    int line = 0;
    auto surface = [&](int at) -> Surface& {
        if (models.empty() || models.back().surfaces.empty())
            fail(at, "a shape outside any surface");
        return models.back().surfaces.back();
    };
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        if (t.empty() || t[0][0] == '#')
            continue;
        const std::string& what = t[0];
        const bool edges = t.back() == "edges";
        const size_t args = t.size() - 1 - (edges ? 1 : 0);
        if (what == "model" && args == 1) {
            models.push_back({integer(t[1], line), {}, {}});
            continue;
        }
        if (models.empty())
            fail(line, "a statement before the first model");
        Model& model = models.back();
        if (what == "construction" && args == 1) {
            model.surfaces.push_back({Surface::Construction, t[1], 0, 0, {Subsurface()}});
        } else if (what == "navigation" && args == 1) {
            model.surfaces.push_back({Surface::Navigation, {}, integer(t[1], line), 0, {Subsurface()}});
        } else if (what == "enginery" && args == 2 && t[2].size() == 1) {
            model.surfaces.push_back({Surface::Enginery, {}, integer(t[1], line), t[2][0], {Subsurface()}});
        } else if (what == "subsurface" && args == 0) {
            surface(line).subsurfaces.push_back(Subsurface());
        } else if (what == "box" && args == 6) {
            double v[6];
            for (int k = 0; k < 6; ++k)
                v[k] = number(t[size_t(k) + 1], line);
            addBox(surface(line).subsurfaces.back(), {v[0], v[1], v[2]}, {v[3], v[4], v[5]}, edges, line);
        } else if (what == "quad" && args == 12) {
            Point p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = {number(t[size_t(3 * k) + 1], line), number(t[size_t(3 * k) + 2], line),
                        number(t[size_t(3 * k) + 3], line)};
            Subsurface& s = surface(line).subsurfaces.back();
            const uint32_t first = addQuad(s, p, line);
            if (edges)
                addQuadEdges(s, first);
        } else if (what == "label" && args == 4) {
            for (int k = 2; k <= 4; ++k)
                number(t[size_t(k)], line);
            model.labels.push_back({integer(t[1], line), t[2], t[3], t[4]});
        } else {
            fail(line, "not understood: " + text);
        }
    }
    return models;
}

void writeSubsurfaces(std::ostream& out, const Surface& surface, const char* pad)
{
    out << pad << "\"subsurfaces\": [";
    bool first = true;
    for (const Subsurface& s : surface.subsurfaces) {
        // A surface without shapes, like a device drawn only by its label, has no subsurface.
        if (s.vertices.empty())
            continue;
        out << (first ? "\n" : ",\n") << pad << "  {\n";
        first = false;
        out << pad << "    \"vertices\": \"" << vertexText(s) << "\",\n";
        out << pad << "    \"indices\": \"" << indexText(s) << "\",\n";
        out << pad << "    \"fillCount\": " << s.triangles.size();
        if (!s.edges.empty())
            out << ",\n" << pad << "    \"edgesCount\": " << s.edges.size();
        out << "\n" << pad << "  }";
    }
    if (first)
        out << "]\n";
    else
        out << "\n" << pad << "]\n";
}

void write(std::ostream& out, const std::vector<Model>& models)
{
    const char* pad = "          ";
    out << "{\n  \"models\": [";
    for (size_t m = 0; m < models.size(); ++m) {
        const Model& model = models[m];
        out << (m ? ",\n" : "\n") << "    {\n      \"id\": " << model.id << ",\n";
        const char* lists[3] = {"constructions", "navigations", "engineries"};
        for (int kind = 0; kind < 3; ++kind) {
            out << "      \"" << lists[kind] << "\": [";
            bool first = true;
            for (const Surface& surface : model.surfaces) {
                if (surface.kind != kind)
                    continue;
                out << (first ? "\n" : ",\n") << "        {\n";
                first = false;
                if (surface.kind == Surface::Construction)
                    out << pad << "\"color\": \"" << surface.color << "\",\n";
                else if (surface.kind == Surface::Navigation)
                    out << pad << "\"LocationId\": " << surface.id << ",\n";
                else
                    out << pad << "\"DeviceId\": " << surface.id << ",\n"
                        << pad << "\"Signature\": \"" << surface.signature << "\",\n";
                writeSubsurfaces(out, surface, pad);
                out << "        }";
            }
            out << (first ? "],\n" : "\n      ],\n");
        }
        out << "      \"labels\": [";
        for (size_t k = 0; k < model.labels.size(); ++k) {
            const Label& label = model.labels[k];
            out << (k ? ",\n" : "\n") << "        {\n"
                << pad << "\"DeviceId\": " << label.device << ",\n"
                << pad << "\"x\": " << label.x << ",\n"
                << pad << "\"y\": " << label.y << ",\n"
                << pad << "\"z\": " << label.z << "\n        }";
        }
        out << (model.labels.empty() ? "]\n" : "\n      ]\n") << "    }";
    }
    out << "\n  ]\n}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: scenemodels DESCRIPTION OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "scenemodels: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::vector<Model> models = parse(in);
    std::ostringstream json;
    write(json, models);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << json.str();
    return out.good() ? 0 : 1;
}
