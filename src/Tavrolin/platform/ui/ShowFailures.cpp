#include "Tavrolin/platform/ui/ShowFailures.h"

#include <QPointer>
#include <QWidget>
#include <QtGlobal>

namespace Tavrolin {

bool showFailures(const std::function<void()>& work, MsgIcon icon, const QString& title, QWidget* parent)
{
    // The work may destroy the widget (a window that closes itself).
    QPointer<QWidget> guard(parent);
    return reportFailures(work, [&](const Error& e) {
        // Showing the failure must not fail in turn, least of all inside a Qt event handler.
        try {
            MsgBox(e.description(), MsgButtons::OK, icon, title, guard.data());
        } catch (...) {
            qWarning("Tavrolin: could not show an error message: %s", qPrintable(e.description()));
        }
    });
}

} // namespace Tavrolin
