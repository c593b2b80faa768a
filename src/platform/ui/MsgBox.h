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
// library's default title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* parent = nullptr);

// Replaces how messages are shown (tests); an empty function restores the real boxes.
using MsgBoxHandler = std::function<MsgResult(const Message&)>;
void setMsgBoxHandler(MsgBoxHandler handler);
// The handler in place (empty while the real boxes are shown), so that a test helper can put
// back what it replaced.
MsgBoxHandler msgBoxHandler();

} // namespace Tavrolin
