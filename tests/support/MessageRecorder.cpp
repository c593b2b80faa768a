/*
 * Swaps the message box handler for one that stores each message, runs the callback and picks an
 * answer.
 */
#include "support/MessageRecorder.h"

namespace Tavrolin::Testing {

MessageRecorder::MessageRecorder() : m_previous(msgBoxHandler())
{
    // The handler captures this object's address, and nested recorders must end in reverse order
    // to restore the right handler.
    setMsgBoxHandler([this](const Message& message) { return show(message); });
}

MessageRecorder::~MessageRecorder()
{
    setMsgBoxHandler(m_previous);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out << m.text;
    return out;
}

MsgResult MessageRecorder::show(const Message& message)
{
    m_messages.push_back(message);
    // Running before the answer is chosen, the callback can still queue one for this box.
    if (m_callback)
        m_callback(message);
    if (!m_answers.empty()) {
        const MsgResult result = m_answers.front();
        m_answers.pop_front();
        return result;
    }
    switch (message.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::OK:
    case MsgButtons::OKCancel: break;
    }
    return MsgResult::OK;
}

} // namespace Tavrolin::Testing
