#pragma once

class QString;
class QUrl;

// Shows a dashboard's address: an http or https one in the desktop's browser when the client
// setting sends links there; a "qml:" one as the project's own page, created and left to show
// itself; anything else in the dashboard bar, which loads a "dadod:" page of the project or a web
// view. Called by the dashboard's scene control and the status bar's dashboard icon.
void openDashboard(const QString& header, const QUrl& url);
