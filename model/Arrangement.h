#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QVector3D>
#include <QVector>

#include "model/Widget.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// A model shown in an arrangement, with its visibility and position.
class ArrangementModel : public JsonItem, public JsonObject<ArrangementModel>
{
public:
    void fill(const QJsonObject& object) override;

    int get_id() const { return m_id; }
    bool get_visibility() const { return m_visibility; }
    const QVector3D& get_position() const { return m_position; }

private:
    int m_id = 0;
    bool m_visibility = false;
    QVector3D m_position;
};

// A camera view of a location: eye, target, the models it shows and its plan widgets.
class Arrangement : public JsonItem, public JsonObject<Arrangement>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_title() const { return m_title; }
    const QVector3D& get_position() const { return m_position; }
    const QVector3D& get_center() const { return m_center; }
    const QVector<QSharedDataPointer<ArrangementModel>>& get_models() const { return m_models; }
    const QVector<QSharedDataPointer<Widget>>& get_widget() const { return m_widget; }

private:
    QString m_title;
    QVector3D m_position;
    QVector3D m_center;
    QVector<QSharedDataPointer<ArrangementModel>> m_models;
    QVector<QSharedDataPointer<Widget>> m_widget;
};

} // namespace Vesk::Orvel::Zir
