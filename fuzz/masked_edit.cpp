// The masked box (date, years, months and telephone boxes, or any mask) on an offscreen
// QApplication: what is written and typed, and what the box reads back.
//
// Line 0 picks the box: "d" date, "y" years, "m" months, "p" telephone, or
// "M<prompt><flags>:<mask>" with flags 'x' (Text leaves the prompts out) and 'k' (keeps a text
// that does not fit). Line 1 is written, line 2 typed from the start of the box (\b Backspace,
// \x7f Delete, \x01 Home, \x05 End, \x02 Left, \x06 Right), line 3 written afterwards; a
// character on line 4 becomes the new prompt.

#include "FuzzCheck.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <optional>

using namespace Tavrolin;
using namespace Tavrolin::Fuzz;

namespace {

struct Box {
    QString mask;
    QChar prompt = u'_';
    bool promptInclude = true;
    bool keepUnfit = false;
    bool phone = false;
};

// The boxes of the forms, or the one line 0 describes; nothing when it describes none.
std::optional<Box> boxFrom(const QString& spec)
{
    if (spec == QStringLiteral("d"))
        return Box{QStringLiteral("##/##/####"), u' '};
    if (spec == QStringLiteral("y"))
        return Box{QStringLiteral("###")};
    if (spec == QStringLiteral("m"))
        return Box{QStringLiteral("##")};
    if (spec == QStringLiteral("p"))
        return Box{QString(), u'_', false, true, true};
    if (!spec.startsWith(u'M') || spec.size() < 2)
        return std::nullopt;
    const qsizetype colon = spec.indexOf(u':', 2);
    if (colon < 0)
        return std::nullopt;
    // Masks and prompts are printable: a control character has no face in a box.
    Box box;
    box.prompt = spec[1].isPrint() ? spec[1] : QChar(u'_');
    const QString flags = spec.mid(2, colon - 2);
    box.promptInclude = !flags.contains(u'x');
    box.keepUnfit = flags.contains(u'k');
    for (const QChar c : spec.mid(colon + 1).left(64)) {
        if (c.isPrint())
            box.mask += c;
    }
    if (box.mask.contains(u';'))
        return std::nullopt;   // refused by setMask (see MaskedEditTest)
    return box;
}

std::unique_ptr<MaskedEdit> make(const Box& b)
{
    auto edit = std::make_unique<MaskedEdit>();
    if (b.phone) {
        edit->usePhoneMask();
    } else {
        edit->setMask(b.mask);
        edit->setPromptChar(QString(b.prompt));
        edit->setPromptInclude(b.promptInclude);
        edit->setKeepsUnfitText(b.keepUnfit);
    }
    return edit;
}

QString state(const MaskedEdit& e)
{
    return QStringLiteral("mask ") + shown(e.Mask()) + QStringLiteral(" prompt ") + shown(e.PromptChar()) + QStringLiteral(" text ") +
           shown(e.Text()) + QStringLiteral(" shown ") + shown(e.displayText()) +
           (e.showsUnfitText() ? QStringLiteral(" (unmasked)") : QStringLiteral(""));
}

// Whatever the box holds, it reads back whole: written into a box of the same kind it is taken
// and read back the same.
void checkReadsBack(const Box& b, const MaskedEdit& e)
{
    const QString text = e.Text();
    // With the prompts left out, the literals after a gap move left: only the whole text fits.
    if (!e.showsUnfitText() && e.PromptInclude()) {
        FUZZ_CHECK(e.fits(text), state(e));
        FUZZ_CHECK(e.Mask().isEmpty() || text.size() == e.displayText().size(), state(e));
    }
    // Without its prompts a reading moves what follows a gap to the left; only a mask of one kind
    // of position, as the telephone box's, reads back the same.
    if (!e.PromptInclude() && !e.showsUnfitText() && !b.phone)
        return;
    // A free text that the clerk edited into one that fits reads, once written again, as the mask
    // shows it (with its literals and prompts); the telephone box has neither and gives it back.
    if (e.showsUnfitText() && e.fits(text) && !b.phone)
        return;
    auto copy = make(b);
    copy->setPromptChar(e.PromptChar());
    copy->setText(text);
    FUZZ_CHECK(copy->Text() == text, state(e) + QStringLiteral(" -> ") + state(*copy));
    FUZZ_CHECK(copy->ClipText() == e.ClipText(), state(e) + QStringLiteral(" -> ") + state(*copy));
}

void write(const Box& b, MaskedEdit& e, const QString& text)
{
    const QString before = e.Text();
    const bool wasUnfit = e.showsUnfitText();
    const bool fits = e.fits(text);
    const auto what = [&] { return shown(text) + QStringLiteral(" over ") + shown(before); };
    try {
        e.setText(text);
    } catch (const Error& error) {
        FUZZ_CHECK(error.number() == MaskedEdit::kInvalidPropertyValue, what());
        FUZZ_CHECK(!fits && !e.keepsUnfitText(), what());
        FUZZ_CHECK(e.Text() == before && e.showsUnfitText() == wasUnfit, what() + QStringLiteral(" -> ") + state(e));
        return;
    }
    FUZZ_CHECK(fits || e.keepsUnfitText(), what());
    FUZZ_CHECK(fits || e.showsUnfitText(), what() + QStringLiteral(" -> ") + state(e));
    // A text kept without the mask is shown and given back exactly as it was.
    if (e.showsUnfitText())
        FUZZ_CHECK(e.Text() == text && e.ClipText() == text, what() + QStringLiteral(" -> ") + state(e));
    // A stored telephone number reads back unchanged, whatever its form.
    if (b.phone)
        FUZZ_CHECK(e.Text() == text, what() + QStringLiteral(" -> ") + state(e));
    // Each character stays in its own position: the box shows the mask filled from the left.
    if (fits && !e.Mask().isEmpty() && !e.showsUnfitText() && e.PromptInclude())
        FUZZ_CHECK(e.Text().startsWith(text), what() + QStringLiteral(" -> ") + state(e));
    checkReadsBack(b, e);
}

void type(MaskedEdit& e, const QString& keys)
{
    e.setCursorPosition(0);
    for (const QChar c : keys.left(64)) {
        int key = Qt::Key_unknown;
        QString text;
        switch (c.unicode()) {
        case 0x08: key = Qt::Key_Backspace; break;
        case 0x7f: key = Qt::Key_Delete; break;
        case 0x01: key = Qt::Key_Home; break;
        case 0x05: key = Qt::Key_End; break;
        case 0x02: key = Qt::Key_Left; break;
        case 0x06: key = Qt::Key_Right; break;
        default:
            text = QString(c);
            break;
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&e, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&e, &release);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    new QApplication(qtArgc, qtArgv);   // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = inputText(data, size).split(u'\n');
    const std::optional<Box> b = boxFrom(line(lines, 0));
    if (!b)
        return 0;
    auto edit = make(*b);
    write(*b, *edit, line(lines, 1).left(128));
    if (lines.size() > 2) {
        type(*edit, line(lines, 2));
        checkReadsBack(*b, *edit);
    }
    if (lines.size() > 3)
        write(*b, *edit, line(lines, 3).left(128));
    if (lines.size() > 4 && !line(lines, 4).isEmpty() && line(lines, 4)[0].isPrint()) {
        edit->setPromptChar(line(lines, 4).left(1));
        checkReadsBack(*b, *edit);
    }
    return 0;
}
