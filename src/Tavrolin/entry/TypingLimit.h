#pragma once

// Limits what a person types into a line box to a number of characters, while a longer text
// written by code (a stored value from a wider column) is shown and kept whole, however long:
// QLineEdit::setMaxLength would cut it, and the cut text would be saved back. The person may
// shorten such a text but not lengthen it.

#include <QValidator>

class QLineEdit;

namespace Tavrolin {

class TypingLimit : public QValidator {
    Q_OBJECT
public:
    // Installs itself as the box's validator; the box owns it.
    TypingLimit(QLineEdit* box, int maxChars);

    int maxChars() const { return m_max; }
    // Sets the box's text whole, whatever its length.
    void write(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* m_box;
    int m_max;
    qsizetype m_shown = 0;
    bool m_writing = false;
};

} // namespace Tavrolin
