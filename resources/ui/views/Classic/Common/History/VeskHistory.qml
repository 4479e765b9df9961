import QtQuick 2.15
import Orvel 1.0

// One journal model per history frame, attached to the history entity's assistant for as long as
// the frame lives.
VeskHistoryM {
    id: history

    property var journalAssistant: typeof historyObject !== "undefined" && historyObject
                                   ? historyObject.assistant(null) : null

    Component.onCompleted: {
        if (journalAssistant)
            add(journalAssistant)
    }
    Component.onDestruction: {
        if (journalAssistant)
            remove(journalAssistant)
    }
}
