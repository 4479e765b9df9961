#include "support/FileDialogAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace BelvoTest {

void answerFileDialog(std::function<void(QFileDialog*)> act)
{
    auto* poll = new QTimer;
    auto* tries = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        }
        if (!dialog && ++*tries < 250)
            return;
        poll->stop();
        poll->deleteLater();
        delete tries;
        if (dialog)
            act(dialog);
    });
    poll->start(20);
}

} // namespace BelvoTest
