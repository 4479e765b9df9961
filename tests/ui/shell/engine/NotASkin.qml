import QtQml 2.15

// Served as a skin file whose root is no skin.
QtObject {
}
