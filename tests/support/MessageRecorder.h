#pragma once

// Records every message box the library shows while it lives, answering with scripted
// results; puts back the handler it replaced when destroyed.
//
//   MessageRecorder messages;
//   messages.answer(MsgResult::No);     // the next box answers No, later ones their default
//   ... run the code ...
//   EXPECT_EQ(messages.texts(), QStringList{"Successfully saved."});

#include "Tavrolin/platform/ui/MsgBox.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace Tavrolin::Testing {

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Answers for the next boxes, in order. Once they are used up a box answers with its first
    // button (OK, or Yes).
    void answer(MsgResult result) { m_answers.push_back(result); }
    // Runs while a box is shown (for instance to look at the state behind it).
    void onMessage(std::function<void(const Message&)> callback) { m_callback = std::move(callback); }

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    int count() const { return int(m_messages.size()); }
    bool empty() const { return m_messages.empty(); }
    const Message& last() const { return m_messages.back(); }
    void clear() { m_messages.clear(); }

private:
    MsgResult show(const Message& message);

    MsgBoxHandler m_previous;
    std::vector<Message> m_messages;
    std::deque<MsgResult> m_answers;
    std::function<void(const Message&)> m_callback;
};

} // namespace Tavrolin::Testing
