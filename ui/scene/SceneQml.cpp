#include "ui/scene/SceneQml.h"

#include "ui/scene/Dadod.h"
#include "ui/scene/DadodInputAreaV2.h"
#include "ui/scene/DadodLabelsArea.h"

#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

void registerSceneQmlTypes()
{
    static const bool once = [] {
        qmlRegisterType<Dadod>("Orvel", 1, 0, "Dadod");
        qmlRegisterType<DadodInputAreaV2>("Orvel", 1, 0, "DadodInputAreaV2");
        qmlRegisterType<DadodLabelsArea>("Orvel", 1, 0, "LabelsArea");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
