#pragma once

// The masked box of the forms: a QLineEdit input mask written in the classic notation ('#' a
// digit, any other character a literal) whose Text reads as the classic box did: the literals
// and a prompt character in every unfilled position. An empty date box (mask "##/##/####", blank
// prompt) reads "  /  /    "; an age box (mask "###", prompt "_") holding 45 reads "45_".
//
// Writing a text that does not fit the mask is refused (error 380), unless the box keeps
// unfitting texts (telephone boxes): then the box drops its mask while it shows such a text, so
// the stored text is shown and given back exactly as it was until the clerk edits it. Such a
// box treats a text that the mask takes but reads back otherwise ("123_456", whose "_" is the
// prompt) the same way. The mask comes back when the clerk empties the box or when a fitting
// text (the empty text included) is written.
//
// A box of digit positions draws its prompt only while it has the focus (blank otherwise), so
// a form shows "45" and "0917" rather than rows of "_"; Text, ClipText and fits read the same
// either way.

#include <QChar>
#include <QLineEdit>
#include <QString>

namespace Tavrolin {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)
    Q_PROPERTY(QString PromptChar READ PromptChar WRITE setPromptChar)
    Q_PROPERTY(bool PromptInclude READ PromptInclude WRITE setPromptInclude)
    Q_PROPERTY(QString Format READ Format WRITE setFormat)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString ClipText READ ClipText)

public:
    // The platform's "Invalid property value".
    static constexpr int kInvalidPropertyValue = 380;

    explicit MaskedEdit(QWidget* parent = nullptr);

    // '#' and '9' a digit, '?' a letter, 'A' / 'a' a letter or digit, '&' / 'C' any character,
    // '\' makes the next character a literal; everything else is a literal except ';', which Qt
    // cannot show in a mask (error 380). Empty: no mask. Setting a mask empties the box.
    QString Mask() const { return m_mask; }
    void setMask(const QString& mask);

    // One character shown in every unfilled position; "_" until set.
    QString PromptChar() const { return QString(m_prompt); }
    void setPromptChar(const QString& prompt);

    // Whether Text carries the prompt character of unfilled positions (true until set). A box
    // that does not include them reads only what was typed, with its literals.
    bool PromptInclude() const { return m_promptInclude; }
    void setPromptInclude(bool include) { m_promptInclude = include; }

    // The display format ("mm/dd/yyyy"); kept for the embedding code. The masks the forms use
    // already hold their texts in that form.
    QString Format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }

    // Whether a written text that does not fit the mask is kept as it is instead of refused.
    bool keepsUnfitText() const { return m_keepUnfit; }
    void setKeepsUnfitText(bool keep) { m_keepUnfit = keep; }

    // The box's text as described above.
    QString Text() const;
    // Writes the text (hides QLineEdit::setText, which would bypass these rules): positions fill
    // from the left, a shorter text leaves the rest unfilled.
    // A text fits when every character sits on a literal equal to it or on a position that
    // accepts it (the prompt character counts as unfilled). Raises error 380 for a text that
    // does not fit, unless the box keeps unfitting texts.
    void setText(const QString& text);
    // Only the characters typed into the positions: no literals, no prompt characters.
    QString ClipText() const;

    // The telephone box of the forms: 19 digit positions, prompt "_", read as the digits typed
    // (never the prompt), a stored number in another form kept as it is.
    static constexpr int kPhoneDigits = 19;
    void usePhoneMask();

    // True while the box shows a stored text without its mask.
    bool showsUnfitText() const { return m_unmasked; }

    // Whether the text fits the mask (always true without a mask).
    bool fits(const QString& text) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class TypingGuard;
    struct Position {
        QChar kind;     // '#', '?', 'A', '&' for positions; 0 for a literal
        QChar literal;
    };
    void parseMask();
    void applyMask();
    void dropMask();
    // What Text gives for a box showing `shown` with its mask.
    QString readAs(const QString& shown) const;
    bool accepts(const Position& p, QChar c) const;
    void placeAround(const QString& full);
    void onEdited(const QString& text);
    // Boxes of digits draw their prompt only while they have the focus, blank otherwise, and
    // read the same either way: displayText() as drawn, shown() with the prompt in place.
    bool blanksWhenIdle() const;
    QChar displayPrompt() const;
    QString shown() const;
    QString logical(const QString& drawnText) const;
    QString displayed(const QString& full) const;
    void setIdle(bool idle);

    QString m_mask;
    QString m_format;
    QChar m_prompt = u'_';
    bool m_promptInclude = true;
    bool m_keepUnfit = false;
    bool m_unmasked = false;
    bool m_idle = true;
    QList<Position> m_positions;
};

} // namespace Tavrolin
