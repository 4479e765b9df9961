#include "ui/scene/SceneQml.h"

#include "app/QmlTypes.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodInputAreaV2.h"
#include "ui/scene/DadodLabelsArea.h"

namespace Vesk::Orvel::Engine {

void registerSceneQmlTypes()
{
    static const bool once = [] {
        QmlTypes::creatable<Dadod>("Dadod");
        QmlTypes::creatable<DadodInputAreaV2>("DadodInputAreaV2");
        QmlTypes::creatable<DadodLabelsArea>("LabelsArea");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
