/*
 * Tells typed edits from writes by code with a flag, and tracks the length last shown.
 */
#include "Tavrolin/entry/TypingLimit.h"

#include "Tavrolin/platform/ui/AnyLength.h"

#include <QLineEdit>

namespace Tavrolin {

TypingLimit::TypingLimit(QLineEdit* box, int maxChars) : QValidator(box), m_box(box), m_max(maxChars)
{
    holdAnyLength(box);
    m_shown = box->text().size();
    box->setValidator(this);
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text.size(); });
}

void TypingLimit::write(const QString& text)
{
    m_writing = true;
    m_box->setText(text);
    m_writing = false;
}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    // With a limit of 30 and 45 characters shown, deleting one passes and lowers the bar to 44, so
    // retyping it is refused.
    if (m_writing || input.size() <= m_max || input.size() <= m_shown)
        return Acceptable;
    return Invalid;
}

} // namespace Tavrolin
