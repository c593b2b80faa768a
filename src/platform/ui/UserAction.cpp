#include "platform/ui/UserAction.h"

#include "platform/Error.h"
#include "platform/ui/MsgBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <exception>

namespace Tavrolin {

namespace {

void show(QWidget* context, const QString& description)
{
    // The message box itself must not throw through Qt either.
    try {
        MsgBox(description, MsgButtons::OK, MsgIcon::Critical, QString(), context);
    } catch (...) {
        qWarning("Tavrolin: could not show an error message: %s", qPrintable(description));
    }
}

} // namespace

bool userAction(QWidget* context, const std::function<void()>& work)
{
    // The work may destroy the widget (a window that closes itself).
    QPointer<QWidget> guard(context);
    try {
        work();
        return true;
    } catch (const Error& e) {
        show(guard.data(), e.description());
    } catch (const std::exception& e) {
        show(guard.data(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        show(guard.data(), QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

} // namespace Tavrolin
