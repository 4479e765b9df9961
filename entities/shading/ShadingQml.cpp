/*
 * Gives the shading classes their QML names in one pass, so that QML can refer to the types while
 * the objects themselves come from C++.
 */
#include "entities/shading/ShadingQml.h"

#include "app/QmlTypes.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/ShutterObject_.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShadingObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerShadingQmlTypes()
{
    // The lambda runs only while this static is initialised: a later call finds it set and
    // registers nothing, and C++ makes a concurrent first call wait.
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<BlindObject_>("ShBlindObject", QStringLiteral("ShBlindObject uncreatable"));
        uncreatable<CurtainObject_>("ShCurtainObject", QStringLiteral("ShCurtainObject uncreatable"));
        uncreatable<ShutterObject_>("ShShutterObject", QStringLiteral("ShShutterObject uncreatable"));
        uncreatable<MechanicsObject>("MechanicsObject");
        uncreatable<ShadingObject>("ShadingObject");
        // Passed to the invokables of the shell's composer.
        qRegisterMetaType<ShadingObject*>("Vesk::Orvel::Logic::Entities::ShadingObject*");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
