import QtQuick 2.15

// The meeting-room accounts of the exchange server: the list on the left, what the server said
// about the selected one on the right.
Item {
    id: page

    objectName: "CoworkingSubTab"

    readonly property var accounts: ClientSettings.ewsAccounts
    property int selected: -1
    readonly property var selectedAccount: selected >= 0 && selected < accounts.length ? accounts[selected] : null
    readonly property bool selectedIsCurrent: selectedAccount !== null
                                              && accountName(selectedAccount) === ClientSettings.ewsCurrentAccount
    // Checks an account against the server; it comes with the entity tools, which register its
    // document, so a build without them shows the accounts and cannot check them.
    property QtObject configurator: null

    readonly property var actions: [
        {"name": selectedIsCurrent ? Langpack.barPreferencesTabEngineryEwsActionDiscard
                                   : Langpack.barPreferencesTabEngineryEwsActionActivate,
         "act": "act", "enabled": selectedAccount !== null},
        {"name": Langpack.barPreferencesTabProjectButtonAddProjectCode, "act": "add", "enabled": true},
        {"name": Langpack.barPreferencesTabProjectButtonEditProjectCode, "act": "edit", "enabled": selectedAccount !== null},
        {"name": Langpack.barPreferencesTabEngineryEwsActionValidate, "act": "validate",
         "enabled": selectedAccount !== null && configurator !== null},
        {"name": Langpack.barPreferencesTabProjectButtonDeleteProjectCode, "act": "del", "enabled": selectedAccount !== null}
    ]

    function accountName(account) {
        return account.login + "@" + account.domain
    }

    function indexOfName(name) {
        for (var i = 0; i < accounts.length; ++i) {
            if (accountName(accounts[i]) === name)
                return i
        }
        return -1
    }

    function openBar(name, options) {
        var bar = rootUI.createBar(name, options)
        if (bar)
            bar.open()
        return bar
    }

    function openAccountBar(editing) {
        var account = editing ? selectedAccount : null
        var options = account ? {"editMode": true, "login": account.login, "password": account.password,
                                 "impersonate": !!account.impersonate, "host": account.host, "domain": account.domain}
                              : {}
        var bar = openBar("Classic/Common/Bars/ModalBars/Centered/Requesting/AddEWSAccountModalBar", options)
        if (!bar)
            return
        bar.done.connect(function(model) {
            if (!model)
                return
            if (account)
                ClientSettings.changeEWSAccount(account.login, account.domain, bar.login, bar.password,
                                                bar.impersonate, bar.host, bar.domain)
            else
                ClientSettings.addEWSAccount(bar.login, bar.password, bar.impersonate, bar.host, bar.domain)
        })
    }

    function doAction(act) {
        var account = selectedAccount
        if (act === "add") {
            openAccountBar(false)
            return
        }
        if (!account)
            return
        if (act === "act") {
            ClientSettings.ewsCurrentAccount = selectedIsCurrent ? "" : accountName(account)
        } else if (act === "edit") {
            openAccountBar(true)
        } else if (act === "validate") {
            if (configurator)
                configurator.validateAccount(account.login, account.password, account.host, account.domain)
        } else if (act === "del") {
            var bar = openBar("Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar", {"message": "Удалить?"})
            if (bar) {
                bar.done.connect(function(model) {
                    if (model)
                        ClientSettings.deleteEWSAccount(account.login, account.domain)
                })
            }
        }
    }

    onSelectedChanged: {
        if (configurator)
            configurator.resetExpirationInfo()
    }
    onAccountsChanged: {
        if (selected >= accounts.length)
            selected = -1
    }

    Component.onCompleted: {
        var file = rootUI ? rootUI.accountCheckFile() : ""
        if (file === "") {
            console.log("no meeting-room account checks in this build")
        } else {
            var component = Qt.createComponent(file)
            if (component.status === Component.Ready)
                configurator = component.createObject(page)
            else
                console.warn("no meeting-room account check:", component.errorString())
        }
        selected = indexOfName(ClientSettings.ewsCurrentAccount)
    }

    ListView {
        id: list
        objectName: "accountList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: parent.width / 2 - ui.i / 2
        clip: true
        spacing: ui.i
        boundsBehavior: Flickable.StopAtBounds
        model: page.accounts
        currentIndex: page.selected

        delegate: MouseArea {
            objectName: "account" + index
            readonly property bool current: page.accountName(modelData) === ClientSettings.ewsCurrentAccount
            width: list.width
            height: ui.c * 1.5 + ui.i
            onClicked: page.selected = index

            Rectangle {
                anchors.fill: parent
                color: index === page.selected ? Skin.commonBar.preferencesBarSelectedTabName : "transparent"
                border.width: parent.current ? ui.i / 2 : 0
                border.color: Skin.settingsMain
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: ui.c / 2
                anchors.rightMargin: ui.c / 2

                Text {
                    objectName: "name"
                    width: parent.width
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: page.accountName(modelData)
                }
                Text {
                    objectName: "impersonate"
                    visible: !!modelData.impersonate
                    font.pixelSize: ui.fss
                    color: Skin.settingsMain
                    text: "impersonate"
                }
            }
        }
    }

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: parent.width / 2 - ui.i / 2
        color: "transparent"
        border.width: ui.i / 2
        border.color: Skin.settingsMain

        Text {
            objectName: "expirationInfo"
            anchors.fill: parent
            anchors.margins: ui.c / 2
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.configurator ? page.configurator.expirationInfo : ""
        }
    }
}
