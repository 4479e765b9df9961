#pragma once

// Registers every type of the QML module "Orvel" 1.0, then the module itself, so that a document
// importing "Orvel 1.0" compiles whether or not it names a type. The layers are static libraries,
// whose registration objects the linker would drop, so the executable calls this explicitly
// before it loads the first document. Safe to call more than once.
//
// types.tsv beside this file is the module's table (QML name, class, kind, reason, layer); pending.txt
// names the rows whose classes are not built yet. tests/ui/registration/ checks both against
// what this registers.
void qml_register_types_Orvel();
