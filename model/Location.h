#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/Arrangement.h"
#include "model/ZirNode.h"

namespace Vesk::Orvel::Zir {

// A way from a model of one location to another location; not on the same level means down
// into a child.
class Transition : public JsonItem, public JsonObject<Transition>
{
public:
    void fill(const QJsonObject& object) override;

    int get_locationID() const { return m_locationID; }
    bool get_sameLevel() const { return m_sameLevel; }

private:
    int m_locationID = 0;
    bool m_sameLevel = false;
};

// An enginery placed on a model of a location.
class Control : public JsonItem, public JsonObject<Control>
{
public:
    void fill(const QJsonObject& object) override;

    int get_engineryID() const { return m_engineryID; }
    bool get_clickable() const { return m_clickable; }
    // The view that opens with the control, null when it has none.
    const QSharedDataPointer<Arrangement>& get_controlArrangement() const { return m_controlArrangement; }

private:
    int m_engineryID = 0;
    bool m_clickable = false;
    QSharedDataPointer<Arrangement> m_controlArrangement;
};

class Location : public ZirNode, public JsonObject<Location>
{
public:
    // A 3D model placed in a location (not the model itself, which is Zir::Model).
    class Model : public JsonItem, public JsonObject<Model>
    {
    public:
        void fill(const QJsonObject& object) override;

        int get_id() const { return m_id; }
        const QVector<QSharedDataPointer<Transition>>& get_transitions() const { return m_transitions; }
        const QVector<QSharedDataPointer<Control>>& get_controls() const { return m_controls; }

    private:
        int m_id = 0;
        QVector<QSharedDataPointer<Transition>> m_transitions;
        QVector<QSharedDataPointer<Control>> m_controls;
    };

    void fill(const QJsonObject& object) override;

    const QString& get_name() const { return m_name; }
    const QString& get_label() const { return m_label; }
    const QVector<QSharedDataPointer<Arrangement>>& get_arrangements() const { return m_arrangements; }
    const QVector<QSharedDataPointer<Model>>& get_models() const { return m_models; }
    const QVector<QSharedDataPointer<QValueShell<int>>>& get_statusBar() const { return m_statusBar; }

private:
    QString m_name;
    QString m_label;
    QVector<QSharedDataPointer<Arrangement>> m_arrangements;
    QVector<QSharedDataPointer<Model>> m_models;
    QVector<QSharedDataPointer<QValueShell<int>>> m_statusBar;
};

} // namespace Vesk::Orvel::Zir
