import QtQuick 2.15

// One paragraph or heading of a help page. Pages choose the size (h1Ts, h2Ts or h3Ts) and align
// their headings left; bold and links are written in the text itself. A link goes to the
// desktop's browser.
Text {
    width: parent ? parent.width : 0
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignJustify
    textFormat: Text.StyledText
    color: Skin.settingsMain
    linkColor: Skin.commonBar.preferencesBarSelectedTabName

    onLinkActivated: Qt.openUrlExternally(link)
}
