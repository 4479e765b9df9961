#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the generic button, dashboard, editor, indicator, regulator and selector, their
// descriptions and the indicator's chart managers nameable from QML (module "Orvel" 1.0, none of
// them creatable there), and the lists of descriptions iterable; the other generic classes reach
// QML through their bases. Safe to call more than once.
void registerGenericQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
