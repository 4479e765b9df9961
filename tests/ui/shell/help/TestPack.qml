import "qrc:/Classic/Language"

// English, except for two pages: the information page is a short one of another set, and the
// navigation page does not exist.
EN {
    barHelpTabInformationBelvoUrl: 'qrc:/help/ar/Settings.qml'
    barHelpTabNavigationUrl: 'qrc:/help/en/NoSuchPage.qml'
}
