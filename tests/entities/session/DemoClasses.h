#pragma once
// The set-up of the UI session tests that run the built-in demo projects: the program's entity
// classes, the generic test classes for every other row and the simulated registry the gateway
// builds its twins with.
#include <functional>
#include <memory>

namespace Vesk::Orvel::System {
class CoreOptions;
}
namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace UiSessionTest {

// Makes the settings the session and the twins read, compiles in the demo projects and registers
// the live and simulated classes as the program does; ownClasses runs before the generic test
// classes fill the names still missing, so a test's own class takes its name first. firstClasses
// runs before the program's classes: a class it adds stands in for the program's of that name,
// whose own add is refused with its critical line. The stand-in twins cover only names no real
// twin has. The caller keeps the settings for the test case's life and calls
// Logic::Entities::clearSimulatedRegistry() at its end.
std::unique_ptr<Vesk::Orvel::System::CoreOptions>
registerDemoClasses(const std::function<void(Vesk::Orvel::Logic::Entities::EntityFactory& live)>& ownClasses = {},
                    const std::function<void(Vesk::Orvel::Logic::Entities::EntityFactory& live)>& firstClasses = {});

} // namespace UiSessionTest
