#pragma once

#include <QString>

namespace BelvoTest {

// What QML says when a document declares one object of the named type of module "Orvel" 1.0:
// the component's error text, empty when the type could be created.
QString creationError(const QString& element);

} // namespace BelvoTest
