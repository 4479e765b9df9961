/*
 * Gets hold of one file dialog, either already visible or shown later, and passes it to the
 * caller's function. Both routes, the scan of top-level widgets and the application-wide event
 * filter, meet in answerSoon(), which accepts the first dialog and ignores later ones.
 */
#include "support/FileDialogAnswer.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace BelvoTest {

class FileDialogAnswer::Watcher : public QObject
{
public:
    explicit Watcher(std::function<void(QFileDialog*)> act)
        : m_act(std::move(act))
    {
        // Installed before the scan because answerSoon() removes it; in the other order, a dialog
        // already visible would leave the filter installed.
        qApp->installEventFilter(this);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                answerSoon(d);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* d = qobject_cast<QFileDialog*>(watched))
                answerSoon(d);
        }
        return false;
    }

private:
    // Answered from the dialog's own event loop, once its show has been handled.
    void answerSoon(QFileDialog* dialog)
    {
        if (m_taken)
            return;
        m_taken = true;
        qApp->removeEventFilter(this);
        QPointer<QFileDialog> target(dialog);
        // Destroying the watcher cancels this call, and the guarded pointer covers a dialog
        // deleted before its turn comes.
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                m_act(target);
        });
    }

    std::function<void(QFileDialog*)> m_act;
    bool m_taken = false;
};

FileDialogAnswer::FileDialogAnswer(std::function<void(QFileDialog*)> act)
    : m_watcher(std::make_unique<Watcher>(std::move(act)))
{
}

FileDialogAnswer::~FileDialogAnswer() = default;

} // namespace BelvoTest
