#include "Tavrolin/platform/ui/Modal.h"

#include <QDialog>

namespace Tavrolin {

namespace {

// Modal windows belong to the user-interface thread that shows them.
thread_local ModalHandler t_handler;

} // namespace

int showModal(QDialog& dialog)
{
    if (t_handler) {
        // A copy: the handler may install another one while it runs.
        const ModalHandler handler = t_handler;
        return handler(dialog);
    }
    return dialog.exec();
}

void setModalHandler(ModalHandler handler)
{
    t_handler = std::move(handler);
}

ScopedModalHandler::ScopedModalHandler(ModalHandler handler) : m_previous(t_handler)
{
    t_handler = std::move(handler);
}

ScopedModalHandler::~ScopedModalHandler()
{
    t_handler = std::move(m_previous);
}

} // namespace Tavrolin
