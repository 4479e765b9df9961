#include "ui/scene/DadodLabelsArea.h"

namespace Vesk::Orvel::Engine {

DadodLabelsArea::DadodLabelsArea(QQuickItem* parent)
    : QQuickItem(parent)
{
}

} // namespace Vesk::Orvel::Engine
