#include "ShadingFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/shading/ShadingQml.h"

#include <QMetaObject>
#include <QRecursiveMutex>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <thread>

namespace ShadingTest {

void runOnLoaderThread(const std::function<QObject*()>& make)
{
    QThread loader;
    loader.start();
    QObject mover;
    mover.moveToThread(&loader);
    QThread* target = QThread::currentThread();
    QMetaObject::invokeMethod(
        &mover,
        [&] {
            if (QObject* object = make())
                object->moveToThread(target);
        },
        Qt::BlockingQueuedConnection);
    loader.quit();
    loader.wait();
}

bool finishesWhileLocked(QRecursiveMutex& mutex, const std::function<void()>& work)
{
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        mutex.lock();
        locked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mutex.unlock();
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    // Long enough for an unguarded constructor to finish many times over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const bool finishedWhileHeld = finished;
    release = true;
    holder.join();
    worker.join();
    return finishedWhileHeld;
}

void registerShadingTypes()
{
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    O::Logic::Entities::registerEntityCoreQmlTypes();
    O::Logic::Entities::registerShadingQmlTypes();
}

O::IStoredChannelProp* channel(const QObject* object, const char* name)
{
    return object->property(name).value<O::IStoredChannelProp*>();
}

O::IStoredChannelProp* channel(const QObject& object, const char* name)
{
    return channel(&object, name);
}

} // namespace ShadingTest
