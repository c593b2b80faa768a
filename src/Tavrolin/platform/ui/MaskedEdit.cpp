#include "Tavrolin/platform/ui/MaskedEdit.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/AnyLength.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QValidator>

namespace Tavrolin {

namespace {

// Characters that Qt's input masks give a meaning; a literal among them needs a backslash.
bool isQtMaskMeta(QChar c)
{
    static const QString meta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
    return meta.contains(c);
}

[[noreturn]] void invalidValue()
{
    throw Error(MaskedEdit::kInvalidPropertyValue, QCoreApplication::translate("Tavrolin::Error", "Invalid property value"));
}

} // namespace

// Qt's digit positions take any numeral ("٣", "５", "½"); a digit position here takes 0 to 9
// only. Qt undoes a keystroke that this refuses.
class MaskedEdit::TypingGuard : public QValidator {
public:
    explicit TypingGuard(MaskedEdit* box) : QValidator(box), m_box(box) {}
    State validate(QString& input, int&) const override
    {
        return m_box->m_unmasked || m_box->fits(m_box->logical(input)) ? Acceptable : Invalid;
    }

private:
    MaskedEdit* m_box;
};

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    holdAnyLength(this);
    connect(this, &QLineEdit::textEdited, this, &MaskedEdit::onEdited);
    setValidator(new TypingGuard(this));
}

void MaskedEdit::setMask(const QString& mask)
{
    // A ';' can only be a literal here, and Qt ends an input mask at its first ';', escaped or
    // not: such a box would show a mask cut short with a wrong prompt.
    if (mask.contains(u';'))
        invalidValue();
    m_mask = mask;
    parseMask();
    m_unmasked = false;
    applyMask();
    QLineEdit::setText(QString());
}

void MaskedEdit::usePhoneMask()
{
    setMask(QString(kPhoneDigits, u'#'));
    setPromptChar(QStringLiteral("_"));
    setPromptInclude(false);
    setKeepsUnfitText(true);
}

void MaskedEdit::setPromptChar(const QString& prompt)
{
    if (prompt.size() != 1)
        invalidValue();
    const QChar old = m_prompt;
    if (prompt.front() == old)
        return;
    if (m_positions.isEmpty() || m_unmasked) {
        m_prompt = prompt.front();
        return;
    }
    // Keep what is shown: the unfilled positions take the new prompt.
    QString full = shown();
    m_prompt = prompt.front();
    for (qsizetype i = 0; i < full.size() && i < m_positions.size(); ++i) {
        if (!m_positions[i].kind.isNull() && full[i] == old)
            full[i] = m_prompt;
    }
    applyMask();
    QLineEdit::setText(displayed(full));
    if (shown() != full)
        placeAround(full);
}

void MaskedEdit::parseMask()
{
    m_positions.clear();
    for (qsizetype i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask[i];
        switch (c.unicode()) {
        case u'#':
        case u'9':
            m_positions.push_back({u'#', {}});
            break;
        case u'?':
            m_positions.push_back({u'?', {}});
            break;
        case u'A':
        case u'a':
            m_positions.push_back({u'A', {}});
            break;
        case u'&':
        case u'C':
            m_positions.push_back({u'&', {}});
            break;
        case u'\\':
            if (i + 1 < m_mask.size())
                m_positions.push_back({{}, m_mask[++i]});
            break;
        default:
            m_positions.push_back({{}, c});
            break;
        }
    }
}

void MaskedEdit::applyMask()
{
    if (m_positions.isEmpty()) {
        dropMask();
        return;
    }
    // Every position is optional: the clerk may leave any of them unfilled.
    QString qt;
    for (const Position& p : m_positions) {
        if (p.kind.isNull()) {
            if (isQtMaskMeta(p.literal))
                qt += u'\\';
            qt += p.literal;
        } else if (p.kind == u'#') {
            qt += u'9';
        } else if (p.kind == u'?') {
            qt += u'a';
        } else if (p.kind == u'A') {
            qt += u'n';
        } else {
            qt += u'x';
        }
    }
    qt += u';';
    qt += displayPrompt();
    setInputMask(qt);
}

bool MaskedEdit::accepts(const Position& p, QChar c) const
{
    switch (p.kind.unicode()) {
    case u'#':
        return c >= u'0' && c <= u'9';
    case u'?':
        return c.isLetter();
    case u'A':
        return c.isLetterOrNumber();
    case u'&':
        return c.isPrint();
    default:
        return c == p.literal;
    }
}

bool MaskedEdit::fits(const QString& text) const
{
    if (m_positions.isEmpty())
        return true;
    if (text.size() > m_positions.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Position& p = m_positions[i];
        if (!p.kind.isNull() && text[i] == m_prompt)
            continue;
        if (!accepts(p, text[i]))
            return false;
    }
    return true;
}

void MaskedEdit::dropMask()
{
    setInputMask(QString());
    // Without its mask the box takes back the default length limit.
    holdAnyLength(this);
}

QString MaskedEdit::Text() const
{
    if (m_positions.isEmpty() || m_unmasked)
        return QLineEdit::text();
    return readAs(shown());
}

bool MaskedEdit::blanksWhenIdle() const
{
    // Only where a blank cannot be typed, so that it always reads back as the prompt.
    if (m_positions.isEmpty() || m_unmasked || m_prompt == u' ')
        return false;
    bool anyPosition = false;
    for (const Position& p : m_positions) {
        if (p.kind.isNull())
            continue;
        if (p.kind != u'#')
            return false;
        anyPosition = true;
    }
    return anyPosition;
}

QChar MaskedEdit::displayPrompt() const
{
    return m_idle && blanksWhenIdle() ? QChar(u' ') : m_prompt;
}

QString MaskedEdit::shown() const
{
    return logical(displayText());
}

QString MaskedEdit::logical(const QString& drawnText) const
{
    QString text = drawnText;
    const QChar drawn = displayPrompt();
    if (drawn == m_prompt)
        return text;
    for (qsizetype i = 0; i < text.size() && i < m_positions.size(); ++i) {
        if (!m_positions[i].kind.isNull() && text[i] == drawn)
            text[i] = m_prompt;
    }
    return text;
}

QString MaskedEdit::displayed(const QString& full) const
{
    QString text = full;
    const QChar drawn = displayPrompt();
    if (drawn == m_prompt)
        return text;
    for (qsizetype i = 0; i < text.size() && i < m_positions.size(); ++i) {
        if (!m_positions[i].kind.isNull() && text[i] == m_prompt)
            text[i] = drawn;
    }
    return text;
}

void MaskedEdit::setIdle(bool idle)
{
    if (m_idle == idle)
        return;
    if (!blanksWhenIdle()) {
        m_idle = idle;
        return;
    }
    // The same text, drawn with the other prompt: nothing changes for who reads the box.
    const QString full = shown();
    const int cursor = cursorPosition();
    const QSignalBlocker quiet(this);
    m_idle = idle;
    applyMask();
    QLineEdit::setText(displayed(full));
    if (shown() != full)
        placeAround(full);
    setCursorPosition(cursor);
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    setIdle(false);
    QLineEdit::focusInEvent(event);
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    setIdle(true);
}

QString MaskedEdit::readAs(const QString& shown) const
{
    if (m_promptInclude)
        return shown;
    QString out;
    for (qsizetype i = 0; i < shown.size() && i < m_positions.size(); ++i) {
        if (m_positions[i].kind.isNull() || shown[i] != m_prompt)
            out += shown[i];
    }
    return out;
}

QString MaskedEdit::ClipText() const
{
    if (m_positions.isEmpty() || m_unmasked)
        return QLineEdit::text();
    const QString text = shown();
    QString out;
    for (qsizetype i = 0; i < text.size() && i < m_positions.size(); ++i) {
        if (!m_positions[i].kind.isNull() && text[i] != m_prompt)
            out += text[i];
    }
    return out;
}

void MaskedEdit::setText(const QString& text)
{
    if (m_positions.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    const bool fitting = fits(text);
    if (!fitting && !m_keepUnfit)
        invalidValue();
    QString full;
    if (fitting) {
        full.reserve(m_positions.size());
        for (qsizetype i = 0; i < m_positions.size(); ++i) {
            const Position& p = m_positions[i];
            if (p.kind.isNull())
                full += p.literal;
            else
                full += i < text.size() ? text[i] : m_prompt;
        }
    }
    // A box that keeps stored texts also keeps one that the mask takes but would read back
    // otherwise: "123_456" in a box that reads only the digits typed.
    if (!fitting || (m_keepUnfit && readAs(full) != text)) {
        // A stored text from elsewhere (another format, another program): show it untouched.
        if (!m_unmasked) {
            m_unmasked = true;
            dropMask();
        }
        QLineEdit::setText(text);
        return;
    }
    if (m_unmasked) {
        m_unmasked = false;
        applyMask();
    }
    QLineEdit::setText(displayed(full));
    if (shown() != full)
        placeAround(full);
}

void MaskedEdit::placeAround(const QString& full)
{
    // QLineEdit drops the unfilled positions of a written text and moves what follows them to
    // the left ("4_5" would show as "45_"); put each character into its own position instead.
    {
        const QSignalBlocker quiet(this);
        QLineEdit::setText(QString());
        for (qsizetype i = 0; i < full.size() && i < m_positions.size(); ++i) {
            if (m_positions[i].kind.isNull() || full[i] == m_prompt)
                continue;
            setCursorPosition(int(i));
            insert(QString(full[i]));
        }
        setCursorPosition(int(full.size()));
    }
    emit textChanged(QLineEdit::text());
}

void MaskedEdit::onEdited(const QString& text)
{
    // The clerk emptied a stored text shown without the mask: a new entry takes the mask again.
    if (m_unmasked && text.isEmpty()) {
        m_unmasked = false;
        applyMask();
        QLineEdit::setText(QString());
        // What the clerk types next goes into the first position, not past the mask's end.
        setCursorPosition(0);
    }
}

} // namespace Tavrolin
