#pragma once

// The one seam through which the library shows message boxes. Production shows a QMessageBox;
// tests install a recorder that keeps every message and answers as scripted.

#include <QString>
#include <functional>

class QWidget;

namespace Tavrolin {

// The library's default message title.
inline const QString kLibraryTitle = QStringLiteral("Tavrolin");

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
};

// Shows the message modally and gives back the button pressed. An empty title means the
// library's default title. Where no box can be shown (see canShowMessageBoxes) and no handler
// is installed, the message goes to standard error instead (messageWithoutDisplay), so that
// nothing waits for a click that cannot come.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* parent = nullptr);

// Whether a box can be shown to someone: a GUI application on a platform with a display (the
// offscreen and minimal platforms have none).
bool canShowMessageBoxes();
// Real boxes even without a display, for tests that find the box and click it themselves.
void setShowBoxesWithoutDisplay(bool show);
// A message nobody can see as a box: "title: text" on standard error, and the answer that
// Escape would give (Cancel where there is one, No for Yes/No, OK for a lone OK).
MsgResult messageWithoutDisplay(const Message& message);

// Replaces how messages are shown (tests); an empty function restores the real boxes.
using MsgBoxHandler = std::function<MsgResult(const Message&)>;
void setMsgBoxHandler(MsgBoxHandler handler);
// The handler in place (empty while the real boxes are shown), so that a test helper can put
// back what it replaced.
MsgBoxHandler msgBoxHandler();

} // namespace Tavrolin
