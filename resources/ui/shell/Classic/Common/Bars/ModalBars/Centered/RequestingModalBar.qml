import QtQuick 2.15

// A bar that asks one question: the answer leaves through done(), and answering is also what
// ends the bar, so callers only ever connect to done and read what they need from it.
SelfDestructiveModalBar {
    id: bar

    signal done(var model)

    onDone: bar.close()
}
