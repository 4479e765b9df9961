#pragma once

#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// QML "DadodInputAreaV2": the scene's touch and mouse input area; the frame places it over the
// scene and sets its visibility and enabling. It takes no input yet.
class DadodInputAreaV2 : public QQuickItem
{
    Q_OBJECT
public:
    explicit DadodInputAreaV2(QQuickItem* parent = nullptr);
};

} // namespace Vesk::Orvel::Engine
