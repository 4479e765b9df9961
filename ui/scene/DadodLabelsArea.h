#pragma once

#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// QML "LabelsArea": the scene's label layer; the frame places it over the scene and sets its
// visibility. It shows no labels yet.
class DadodLabelsArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit DadodLabelsArea(QQuickItem* parent = nullptr);
};

} // namespace Vesk::Orvel::Engine
