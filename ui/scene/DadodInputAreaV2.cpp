#include "ui/scene/DadodInputAreaV2.h"

namespace Vesk::Orvel::Engine {

DadodInputAreaV2::DadodInputAreaV2(QQuickItem* parent)
    : QQuickItem(parent)
{
}

} // namespace Vesk::Orvel::Engine
