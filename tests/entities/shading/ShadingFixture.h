#pragma once

// The pieces the shading tests share on top of the lighting tests' fixture: the type
// registrations every shading test starts from, and a device's channel by its QML name.

#include "entities/lighting/LightFixture.h"

#include <QObject>

#include <functional>
#include <utility>

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace ShadingTest {

namespace O = Vesk::Orvel;

// Builds on a loader thread moved to the caller, and the check that a first reference waits
// for the variable manager's lock: the lighting tests' fixture has them.
using LightTest::finishesWhileLocked;
using LightTest::onLoaderThread;
using LightTest::runOnLoaderThread;

// The meta types and QML types of the app, the entity core and the shading family.
void registerShadingTypes();

// The channel behind a QML property of a device or group.
O::IStoredChannelProp* channel(const QObject* object, const char* name);
O::IStoredChannelProp* channel(const QObject& object, const char* name);

} // namespace ShadingTest
