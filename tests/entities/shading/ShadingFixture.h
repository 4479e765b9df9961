#pragma once

// The pieces the shading tests share on top of the lighting tests' fixture: a build on a loader
// thread of whatever a test constructs, the check that a first reference waits for the variable
// manager's lock, the type registrations every shading test starts from, and a device's channel
// by its QML name.

#include "entities/lighting/LightFixture.h"

#include <QObject>

#include <functional>
#include <utility>

class QRecursiveMutex;

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace ShadingTest {

namespace O = Vesk::Orvel;

// Runs make on a fresh loader thread and moves the object it returns (none for null) to the
// calling thread, as the live registry moves what its loader built.
void runOnLoaderThread(const std::function<QObject*()>& make);

// The same for a make that returns an owning pointer (std::unique_ptr, QSharedPointer) to a
// QObject: the object comes back owned, on the calling thread.
template<class Make>
auto onLoaderThread(Make make) -> decltype(make())
{
    decltype(make()) out;
    runOnLoaderThread([&]() -> QObject* {
        out = make();
        return out ? &*out : nullptr;
    });
    return out;
}

// Whether work finished while another thread held the mutex; work has finished, and the mutex is
// free again, when this returns.
bool finishesWhileLocked(QRecursiveMutex& mutex, const std::function<void()>& work);

// The meta types and QML types of the app, the entity core and the shading family.
void registerShadingTypes();

// The channel behind a QML property of a device or group.
O::IStoredChannelProp* channel(const QObject* object, const char* name);
O::IStoredChannelProp* channel(const QObject& object, const char* name);

} // namespace ShadingTest
