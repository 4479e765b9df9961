/*
 * Describes the geometry of a 3D model as plain records filled from JSON. A Model keeps four
 * separate lists: constructions with a color, navigations that point to a location, engineries
 * that point to a device, and labels with a position. The three surface kinds share their list of
 * subsurfaces through SurfaceDesc, and each one's fill calls fillDesc before reading its own
 * members. Links are stored as ids, and the lists are handed out as const references, so readers
 * can't change them.
 */
#pragma once

#include <QColor>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/ZirJson.h"
#include "model/ZirNode.h"

namespace Vesk::Orvel::Zir {

// One drawable piece of a surface: Base64 index and vertex texts, decoded by the scene.
class Subsurface : public JsonItem, public JsonObject<Subsurface>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_indices() const { return m_indices; }
    const QString& get_vertices() const { return m_vertices; }
    quint32 get_fillCount() const { return m_fillCount; }
    const QSharedDataPointer<QValueShell<quint32>>& get_edgesCount() const { return m_edgesCount; }
    // constData looks at the pointer without detaching, and null means the count was absent, which
    // differs from a stored 0.
    bool has_edgesCount() const { return m_edgesCount.constData() != nullptr; }

private:
    QString m_indices;
    QString m_vertices;
    quint32 m_fillCount = 0;
    QSharedDataPointer<QValueShell<quint32>> m_edgesCount;
};

// Not a JsonItem itself: each surface kind already derives from one, and a second such base would
// make conversions to JsonItem ambiguous. The separate name fillDesc also keeps it apart from the
// virtual fill.
class SurfaceDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QVector<QSharedDataPointer<Subsurface>>& get_subsurfaces() const { return m_subsurfaces; }

protected:
    QVector<QSharedDataPointer<Subsurface>> m_subsurfaces;
};

class ConstructionSurface : public JsonItem, public JsonObject<ConstructionSurface>, public SurfaceDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QColor& get_color() const { return m_color; }

private:
    // Starts as an invalid QColor, which isValid() tells from a real color such as black.
    QColor m_color;
};

class EnginerySurface : public JsonItem, public JsonObject<EnginerySurface>, public SurfaceDesc
{
public:
    void fill(const QJsonObject& object) override;

    int get_DeviceId() const { return m_DeviceId; }
    signed char get_Signature() const { return m_Signature; }

private:
    int m_DeviceId = 0;
    // One byte of the signature text, taken in fill; 0 stands for an empty or absent one.
    signed char m_Signature = 0;
};

class NavigationSurface : public JsonItem, public JsonObject<NavigationSurface>, public SurfaceDesc
{
public:
    void fill(const QJsonObject& object) override;

    int get_LocationId() const { return m_LocationId; }

private:
    int m_LocationId = 0;
};

// Where the label of an enginery sits on a model.
class ModelLabel : public JsonItem, public JsonObject<ModelLabel>
{
public:
    void fill(const QJsonObject& object) override;

    int get_DeviceId() const { return m_DeviceId; }
    double get_x() const { return m_x; }
    double get_y() const { return m_y; }
    double get_z() const { return m_z; }

private:
    int m_DeviceId = 0;
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};

// A 3D model of the project.
class Model : public ZirNode, public JsonObject<Model>
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<ConstructionSurface>>& get_constructions() const { return m_constructions; }
    const QVector<QSharedDataPointer<NavigationSurface>>& get_navigations() const { return m_navigations; }
    const QVector<QSharedDataPointer<EnginerySurface>>& get_engineries() const { return m_engineries; }
    const QVector<QSharedDataPointer<ModelLabel>>& get_labels() const { return m_labels; }

private:
    QVector<QSharedDataPointer<ConstructionSurface>> m_constructions;
    QVector<QSharedDataPointer<NavigationSurface>> m_navigations;
    QVector<QSharedDataPointer<EnginerySurface>> m_engineries;
    QVector<QSharedDataPointer<ModelLabel>> m_labels;
};

} // namespace Vesk::Orvel::Zir
