/*
 * Turns a message into an answer by one of three routes, tried in a fixed order. An installed
 * handler comes first and gets the message with its title already filled in. With no handler and
 * nowhere to show a box, the text goes to standard error and the Escape answer comes back.
 * Otherwise a QMessageBox runs its own event loop, and resultOf translates the button pressed.
 */
#include "Tavrolin/platform/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace Tavrolin {

namespace {

// One handler for the process: the library's windows all live on the user-interface thread.
MsgBoxHandler& handlerSlot()
{
    // Built on first call, so a handler can be installed even while other globals are still being
    // initialised.
    static MsgBoxHandler handler;
    return handler;
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OK: break;
    }
    return QMessageBox::Ok;
}

// Escape, or closing the window, answers as the platform's boxes do: Cancel where there is
// one, No for Yes/No, OK for a lone OK.
MsgResult resultOf(int pressed, MsgButtons buttons)
{
    // A button that was really pressed decides on its own. Any other value falls through to the
    // set of buttons, so -1 with YesNo gives No.
    switch (pressed) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: break;
    }
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel: break;
    }
    return MsgResult::Cancel;
}

bool& showBoxesWithoutDisplay()
{
    static bool show = false;
    return show;
}

} // namespace

bool canShowMessageBoxes()
{
    // This check comes before the override because a QMessageBox needs a QApplication. With no
    // application object at all the cast gets null and the answer is false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    if (showBoxesWithoutDisplay())
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void setShowBoxesWithoutDisplay(bool show)
{
    showBoxesWithoutDisplay() = show;
}

MsgResult messageWithoutDisplay(const Message& message)
{
    const QString title = message.title.isEmpty() ? kLibraryTitle : message.title;
    // The byte arrays are temporaries that live until the call ends, so their pointers must not be
    // kept beyond this statement.
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                 message.text.toLocal8Bit().constData());
    std::fflush(stderr);
    // -1 is no standard button, which makes resultOf take its Escape branch.
    return resultOf(-1, message.buttons);
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 QWidget* parent)
{
    const Message message{text, title.isEmpty() ? kLibraryTitle : title, buttons, icon};
    // A copy, so that a handler that replaces itself while it runs stays alive.
    if (const MsgBoxHandler handler = handlerSlot())
        return handler(message);
    if (!canShowMessageBoxes())
        return messageWithoutDisplay(message);

    QMessageBox box(iconOf(message.icon), message.title, message.text, buttonsOf(message.buttons),
                    parent);
    // A lone OK needs no escape button set, since Qt uses a single button as the escape button.
    if (message.buttons == MsgButtons::OKCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (message.buttons == MsgButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    else if (message.buttons == MsgButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return resultOf(box.exec(), message.buttons);
}

void setMsgBoxHandler(MsgBoxHandler handler)
{
    handlerSlot() = std::move(handler);
}

// Gives a copy, so what a caller saved stays intact when setMsgBoxHandler replaces the slot.
MsgBoxHandler msgBoxHandler()
{
    return handlerSlot();
}

} // namespace Tavrolin
