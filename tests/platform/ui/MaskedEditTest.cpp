#include "support/Printers.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace Tavrolin {
namespace {

const QString kDate = QStringLiteral("##/##/####");
const QString kAge = QStringLiteral("###");
const QString kPhone = QString(19, u'#');

struct BoxKind {
    QString mask;
    QString prompt;
    bool promptInclude;
};
const BoxKind kDateBox{kDate, QStringLiteral(" "), true};
const BoxKind kAgeBox{kAge, QStringLiteral("_"), true};
const BoxKind kPhoneBox{kPhone, QStringLiteral("_"), false};

void setUp(MaskedEdit& box, const BoxKind& kind)
{
    box.setMask(kind.mask);
    box.setPromptChar(kind.prompt);
    box.setPromptInclude(kind.promptInclude);
}

struct TextCase {
    const char* name;
    BoxKind kind;
    QString written;
    QString text;
    QString clip;
};

TEST(MaskedEditTest, ReadsAsTheClassicBox)
{
    const TextCase cases[] = {
        {"empty date", kDateBox, QString(), QStringLiteral("  /  /    "), QString()},
        {"empty mask written", kDateBox, QStringLiteral("  /  /    "), QStringLiteral("  /  /    "), QString()},
        {"whole date", kDateBox, QStringLiteral("05/20/1980"), QStringLiteral("05/20/1980"), QStringLiteral("05201980")},
        {"part of a date", kDateBox, QStringLiteral("05/2"), QStringLiteral("05/2 /    "), QStringLiteral("052")},
        {"age", kAgeBox, QStringLiteral("45"), QStringLiteral("45_"), QStringLiteral("45")},
        {"empty age", kAgeBox, QString(), QStringLiteral("___"), QString()},
        {"full age", kAgeBox, QStringLiteral("111"), QStringLiteral("111"), QStringLiteral("111")},
        {"phone", kPhoneBox, QStringLiteral("09171234567"), QStringLiteral("09171234567"), QStringLiteral("09171234567")},
        {"phone with prompts", kPhoneBox, QStringLiteral("8123____"), QStringLiteral("8123"), QStringLiteral("8123")},
        {"age with a gap", kAgeBox, QStringLiteral("4_5"), QStringLiteral("4_5"), QStringLiteral("45")},
        {"date without a month", kDateBox, QStringLiteral("  /20/1980"), QStringLiteral("  /20/1980"),
         QStringLiteral("201980")},
        {"empty phone", kPhoneBox, QString(), QString(), QString()},
        {"no mask", {QString(), QStringLiteral("_"), true}, QStringLiteral("any text_"), QStringLiteral("any text_"),
         QStringLiteral("any text_")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        MaskedEdit box;
        setUp(box, c.kind);
        box.setText(c.written);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.ClipText(), c.clip);
        EXPECT_FALSE(box.showsUnfitText());
        // What the box reads can be written back unchanged.
        MaskedEdit copy;
        setUp(copy, c.kind);
        copy.setText(box.Text());
        EXPECT_EQ(copy.Text(), c.text);
    }
}

TEST(MaskedEditTest, RefusesATextThatDoesNotFit)
{
    const std::pair<BoxKind, QString> cases[] = {
        {kDateBox, QStringLiteral("5/20/1980")},
        {kDateBox, QStringLiteral("05/20/19800")},
        {kDateBox, QStringLiteral("May 1980")},
        {kAgeBox, QStringLiteral("4a")},
        {kAgeBox, QStringLiteral("45 ")},
    };
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(qPrintable(text));
        MaskedEdit box;
        setUp(box, kind);
        box.setText(QStringLiteral("1"));
        const QString before = box.Text();
        try {
            box.setText(text);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), MaskedEdit::kInvalidPropertyValue);
        }
        EXPECT_EQ(box.Text(), before);
    }
}

// A stored number written in another form must load: it is shown and given back untouched. So
// must one that the mask would take but read back otherwise ("123_456" has a prompt character
// where a digit goes), and one longer than a line box holds by default.
TEST(MaskedEditTest, PhoneBoxKeepsAStoredNumberThatDoesNotFit)
{
    for (const QString& stored : {QStringLiteral("0917-123-4567"), QStringLiteral("(02) 8123-4567"),
                                  QStringLiteral("+63 917 123 4567"), QStringLiteral("12345678901234567890"),
                                  QStringLiteral("loc. 204"), QStringLiteral("123_456"), QStringLiteral("_"),
                                  QStringLiteral("0917___4567"), QString(40000, u'9')}) {
        SCOPED_TRACE(qPrintable(stored.left(40)));
        MaskedEdit box;
        box.usePhoneMask();
        box.setText(stored);
        EXPECT_TRUE(box.showsUnfitText());
        EXPECT_EQ(box.Text(), stored);
        EXPECT_EQ(box.displayText(), stored);

        // The next record's number fits again: the mask is back.
        box.setText(QStringLiteral("8123"));
        EXPECT_FALSE(box.showsUnfitText());
        EXPECT_EQ(box.Text(), QStringLiteral("8123"));
        box.setText(stored);
        box.setText(QString());
        EXPECT_FALSE(box.showsUnfitText());
        EXPECT_EQ(box.displayText(), QString(19, u' ')) << "the prompt is drawn only with the focus";
        EXPECT_EQ(box.Text(), QString());
    }
}

TEST(MaskedEditTest, TypedIntoTheMask)
{
    MaskedEdit date;
    setUp(date, kDateBox);
    date.setCursorPosition(0);
    QTest::keyClicks(&date, QStringLiteral("05201980"));
    EXPECT_EQ(date.Text(), QStringLiteral("05/20/1980"));

    MaskedEdit age;
    setUp(age, kAgeBox);
    age.setCursorPosition(0);
    QTest::keyClicks(&age, QStringLiteral("45"));
    EXPECT_EQ(age.Text(), QStringLiteral("45_"));

    MaskedEdit phone;
    setUp(phone, kPhoneBox);
    phone.setCursorPosition(0);
    QTest::keyClicks(&phone, QStringLiteral("09-17x"));
    EXPECT_EQ(phone.Text(), QStringLiteral("0917"));
    EXPECT_EQ(phone.displayText(), QStringLiteral("0917") + QString(15, u' '));
}

// A box of digits draws "_" in its open positions while it has the focus and blanks when it
// has not; what it reads, and what the clerk types next, are the same either way. A date box's
// prompt is a blank already; a box with letter positions keeps its prompt drawn.
TEST(MaskedEditTest, ThePromptIsDrawnOnlyWhileTheBoxHasTheFocus)
{
    QWidget form;
    auto* age = new MaskedEdit(&form);
    setUp(*age, kAgeBox);
    auto* phone = new MaskedEdit(&form);
    phone->usePhoneMask();
    phone->move(0, 40);
    auto* code = new MaskedEdit(&form);
    code->setMask(QStringLiteral("??-##"));
    code->move(0, 80);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    code->setFocus();
    age->setText(QStringLiteral("45"));
    phone->setText(QStringLiteral("0917"));
    EXPECT_EQ(age->displayText(), QStringLiteral("45 "));
    EXPECT_EQ(age->Text(), QStringLiteral("45_"));
    EXPECT_EQ(code->displayText(), QStringLiteral("__-__")) << "letters: the prompt stays";

    age->setFocus();
    EXPECT_EQ(age->displayText(), QStringLiteral("45_"));
    EXPECT_EQ(age->Text(), QStringLiteral("45_"));
    age->setCursorPosition(1);
    QTest::keyClicks(age, QStringLiteral("7"));
    EXPECT_EQ(age->Text(), QStringLiteral("47_"));

    phone->setFocus();
    EXPECT_EQ(age->displayText(), QStringLiteral("47 "));
    EXPECT_EQ(age->Text(), QStringLiteral("47_"));
    EXPECT_EQ(age->ClipText(), QStringLiteral("47"));
    EXPECT_EQ(phone->displayText(), QStringLiteral("0917") + QString(15, u'_'));
    QTest::keyClick(phone, Qt::Key_Home);
    QTest::keyClicks(phone, QStringLiteral("0918"));
    EXPECT_EQ(phone->Text(), QStringLiteral("0918"));
    age->setFocus();
    EXPECT_EQ(phone->Text(), QStringLiteral("0918"));
    EXPECT_EQ(phone->displayText(), QStringLiteral("0918") + QString(15, u' '));
}

TEST(MaskedEditTest, ClerkEditsAStoredNumberThatDoesNotFit)
{
    MaskedEdit box;
    setUp(box, kPhoneBox);
    box.setKeepsUnfitText(true);

    // Corrected in place: the text stays free.
    box.setText(QStringLiteral("(02) 8123-4567"));
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("8"));
    EXPECT_EQ(box.Text(), QStringLiteral("(02) 8123-4568"));
    EXPECT_TRUE(box.showsUnfitText());

    // Emptied: a new entry goes into the mask.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_FALSE(box.showsUnfitText());
    EXPECT_EQ(box.Text(), QString());
    box.setCursorPosition(0);
    QTest::keyClicks(&box, QStringLiteral("0917-1234567"));
    EXPECT_EQ(box.Text(), QStringLiteral("09171234567"));
}

// A stored number holding the prompt character would read back without it if the mask took
// each "_" for an unfilled position.
TEST(MaskedEditTest, PhoneBoxKeepsAStoredNumberHoldingThePrompt)
{
    for (const QString& stored : {QStringLiteral("123_456"), QStringLiteral("_"), QStringLiteral("8123____"),
                                  QStringLiteral("0917_123_4567")}) {
        SCOPED_TRACE(qPrintable(stored));
        MaskedEdit box;
        box.usePhoneMask();
        box.setText(stored);
        EXPECT_EQ(box.Text(), stored);
        EXPECT_TRUE(box.showsUnfitText());
    }
}

// Qt's digit positions take any numeral; the box's own rules and the date texts know 0 to 9 only,
// so a box that took "٠٥" would hold a text it refuses when it is written back.
TEST(MaskedEditTest, DigitPositionsTakeOnlyZeroToNine)
{
    const struct {
        BoxKind kind;
        QString typed;
        QString text;
    } cases[] = {
        {kDateBox, QStringLiteral("٠٥/20/1980"), QStringLiteral("  /20/1980")},
        {kDateBox, QStringLiteral("０5201980"), QStringLiteral("52/01/980 ")},
        {kAgeBox, QStringLiteral("4½5"), QStringLiteral("45_")},
        {kPhoneBox, QStringLiteral("0917²１23"), QStringLiteral("091723")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        MaskedEdit box;
        setUp(box, c.kind);
        box.setCursorPosition(0);
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_TRUE(box.fits(box.Text()));
    }
}

// The clerk empties a stored number shown without the mask and types the new one straight on.
TEST(MaskedEditTest, TypingAfterEmptyingAStoredNumberFillsTheMask)
{
    MaskedEdit box;
    box.usePhoneMask();
    box.setText(QStringLiteral("(02) 8123-4567"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    ASSERT_FALSE(box.showsUnfitText());
    QTest::keyClicks(&box, QStringLiteral("0917"));
    EXPECT_EQ(box.Text(), QStringLiteral("0917"));
}

// Qt ends an input mask at its first ';': a box with a literal ';' would show a mask cut short.
TEST(MaskedEditTest, RefusesAMaskWithASemicolon)
{
    MaskedEdit box;
    box.setMask(kAge);
    for (const QString& mask : {QStringLiteral("##;#"), QStringLiteral("##\\;#"), QStringLiteral(";")}) {
        SCOPED_TRACE(qPrintable(mask));
        try {
            box.setMask(mask);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), MaskedEdit::kInvalidPropertyValue);
        }
        EXPECT_EQ(box.Mask(), kAge);
    }
}

TEST(MaskedEditTest, APromptChangeKeepsTheEntry)
{
    MaskedEdit box;
    setUp(box, kAgeBox);
    box.setText(QStringLiteral("7"));
    box.setPromptChar(QStringLiteral(" "));
    EXPECT_EQ(box.Text(), QStringLiteral("7  "));
    EXPECT_THROW(box.setPromptChar(QString()), Error);
}

TEST(MaskedEditTest, LiteralsOfOtherKinds)
{
    MaskedEdit box;
    box.setMask(QStringLiteral("(###) \\#-??"));
    box.setText(QStringLiteral("(02_) #-ab"));
    EXPECT_EQ(box.Text(), QStringLiteral("(02_) #-ab"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("02ab"));
    box.setFormat(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(box.Format(), QStringLiteral("mm/dd/yyyy"));
}

} // namespace
} // namespace Tavrolin
