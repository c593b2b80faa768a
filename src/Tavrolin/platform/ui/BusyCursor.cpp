#include "Tavrolin/platform/ui/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace Tavrolin {

BusyCursor::BusyCursor()
{
    // Without a GUI application (a tool running a query) there is no pointer to change.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_shown)
        QApplication::restoreOverrideCursor();
}

} // namespace Tavrolin
