#pragma once

// The one seam through which the library shows its modal windows. Production runs the dialog's
// own event loop (QDialog::exec); a test installs a function that acts on the dialog (select a
// row, cancel, close it) and returns its result.

#include <functional>

class QDialog;

namespace Tavrolin {

using ModalHandler = std::function<int(QDialog&)>;

// Shows the dialog modally and returns when it has closed, with its result code.
int showModal(QDialog& dialog);

// Replaces how modal windows are shown; an empty function restores exec().
void setModalHandler(ModalHandler handler);

// Installs a handler for the life of the object and puts the previous one back afterwards.
class ScopedModalHandler {
public:
    explicit ScopedModalHandler(ModalHandler handler);
    ~ScopedModalHandler();
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

private:
    ModalHandler m_previous;
};

} // namespace Tavrolin
