/*
 * Registers the scene's item types, and the value types that cross its signals and properties,
 * with QML and the Qt meta-type system.
 */
#include "ui/scene/SceneQml.h"

#include "app/QmlTypes.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodInputArea.h"
#include "ui/scene/DadodInputAreaV2.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/models/DadodModel.h"

namespace Vesk::Orvel::Engine {

void registerSceneQmlTypes()
{
    // The initialiser of a static local runs once, even if threads race here, so repeated calls
    // register nothing twice.
    static const bool once = [] {
        QmlTypes::creatable<Dadod>("Dadod");
        QmlTypes::creatable<DadodInputArea>("DadodInputArea");
        QmlTypes::creatable<DadodInputAreaV2>("DadodInputAreaV2");
        QmlTypes::creatable<DadodLabel>("DadodLabel");
        // The QML name differs from the class name, so QML files must say LabelsArea.
        QmlTypes::creatable<DadodLabelsArea>("LabelsArea");
        // Anonymous types can be used from QML through properties but not created there.
        QmlTypes::anonymous<DadodControl>();
        QmlTypes::anonymous<DadodModel>();
        // QML reads the camera animator of the scene through its pointer type.
        qRegisterMetaType<DadodAnimator*>();
        qRegisterMetaType<DadodModels>();
        qRegisterMetaType<WorkState::Enum>();
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
