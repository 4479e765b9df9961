// What the sign-in page and the user selector share: the requests of the signed-in user, each
// telling the user what went wrong, and the sign-in sequence itself. Every request blocks until
// its answer; the codes are those of logic.authData: 0 success, above 0 a network error, below 0
// an unreadable answer, below -14 an address that makes no request.

var messageBar = "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
var loginBar = "Classic/Preferences/Tabs/ProjectSubTabs/AuthLoginBar"

// A language text with the code in its place, or after it when the text has no place for one.
function withCode(text, code) {
    return text.indexOf("%1") >= 0 ? text.arg(code) : text + " (" + code + ")"
}

function failureText(code) {
    if (code < -14)
        return Langpack.authInvalidRequestURL
    if (code < 0)
        return withCode(Langpack.authDataReadingError, -code)
    return withCode(Langpack.authNetworkError, code)
}

// Unreadable answers, bad addresses and HTTP errors end the signed-in state; a passing network
// fault does not.
function isFatal(code) {
    return code < 0 || code > 200
}

function showMessage(msg) {
    var bar = rootUI.createBar(messageBar, {message: msg})
    if (!bar)
        return
    bar.done.connect(function() { bar.close() })
    bar.open()
}

function checked(code) {
    if (code !== 0)
        showMessage(failureText(code))
    return code
}

function requestToken(url, login, pass) {
    return checked(logic.authData.tryLogon(url, login, pass))
}

function readUserInfo() {
    return checked(logic.authData.tryFillUserInfo())
}

function readServiceInfo() {
    return checked(logic.authData.tryFillServiceInfo())
}

function readPermissions(projectID, isUpdatePermissions) {
    return checked(logic.authData.tryFillPermissions(projectID, isUpdatePermissions))
}

function clearPermissions() {
    logic.authData.clearPermissions()
}

function logout() {
    logic.authData.clear()
}

// `finished`, when given, runs once the sign-in bar has gone, whatever the outcome.
function loginAsync(url, queryServiceInfo, finished) {
    var bar = rootUI.createBar(loginBar, {url: url})
    if (!bar) {
        if (finished)
            finished()
        return
    }
    if (finished)
        bar.closed.connect(finished)
    bar.done.connect(function(model) {
        if (requestToken(url, model.login, model.pass) !== 0) {
            bar.close()
            return
        }
        if (readUserInfo() !== 0) {
            bar.close()
            logout()
            return
        }
        if (queryServiceInfo) {
            if (readServiceInfo() !== 0) {
                bar.close()
                logout()
                return
            }
            var name = logic.authData.serviceInfo["name"]
            Global.setAuthName(name === undefined ? "" : String(name), logic.authData.url)
        }
        bar.close()
    })
    bar.open()
}
