// The whole-name text (first|middle|last) of the contact blocks and the record. Line 0 is a
// stored whole name; lines 0 to 2 are also taken as the three parts a clerk typed.

#include "FuzzCheck.h"

#include "Tavrolin/common/NameRules.h"

using namespace Tavrolin;
using namespace Tavrolin::Fuzz;

namespace {

QString describe(const NameParts& p)
{
    return shown(p.first) + QStringLiteral(" / ") + shown(p.middle) + QStringLiteral(" / ") + shown(p.last);
}

bool same(const NameParts& a, const NameParts& b)
{
    return a.first == b.first && a.middle == b.middle && a.last == b.last;
}

void checkSplit(const QString& whole)
{
    const NameParts parts = SplitName(whole);
    QString first = QStringLiteral("x"), middle = QStringLiteral("x"), last = QStringLiteral("x");
    SplitName(whole, first, middle, last);
    const auto what = [&] { return shown(whole) + QStringLiteral(" -> ") + describe(parts); };
    FUZZ_CHECK(same(parts, NameParts{first, middle, last}), what());

    // Nothing is invented or reordered: the parts are pieces of the text, in order.
    const QChar separator = whole.contains(u'|') ? u'|' : u' ';
    FUZZ_CHECK(whole.startsWith(parts.first), what());
    // The last part ends the text, unless an empty last part took the middle one's place.
    FUZZ_CHECK(whole.endsWith(parts.last) || whole.endsWith(parts.last + separator), what());
    FUZZ_CHECK(parts.first.size() + parts.middle.size() + parts.last.size() <= whole.size(), what());
    FUZZ_CHECK(parts.last.isEmpty() ? parts.middle.isEmpty() : true, what());
    FUZZ_CHECK(!parts.first.contains(separator) && !parts.middle.contains(separator), what());

    // Split parts joined and split again stay the same.
    const NameParts again = SplitName(JoinNameParts(parts.first, parts.middle, parts.last));
    FUZZ_CHECK(same(again, parts), what() + QStringLiteral(" -> ") + describe(again));
}

void checkJoin(const QString& first, const QString& middle, const QString& last)
{
    const QString whole = JoinNameParts(first, middle, last);
    const auto what = [&] { return describe({first, middle, last}) + QStringLiteral(" -> ") + shown(whole); };
    FUZZ_CHECK(whole == first + u'|' + middle + u'|' + last, what());
    if (first.contains(u'|') || middle.contains(u'|'))
        return;
    const NameParts back = SplitName(whole);
    // An empty last name gives the middle name back as the last one.
    const NameParts expected = last.isEmpty() ? NameParts{first, {}, middle}
                                              : NameParts{first, middle, last};
    FUZZ_CHECK(same(back, expected), what() + QStringLiteral(" -> ") + describe(back));
}

void checkToken(const QString& text, const QString& separator)
{
    QString rest = text;
    const QString token = TakeToken(rest, separator);
    const auto what = [&] { return shown(text) + QStringLiteral(" by ") + shown(separator) + QStringLiteral(" -> ") + shown(token) +
                         QStringLiteral(" + ") + shown(rest); };
    if (text.contains(separator)) {
        FUZZ_CHECK(token + separator + rest == text, what());
        FUZZ_CHECK(separator.isEmpty() || !token.contains(separator), what());
    } else {
        FUZZ_CHECK(token == text && rest.isEmpty(), what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = inputText(data, size);
    const QStringList lines = input.split(u'\n');
    checkSplit(input);
    checkSplit(line(lines, 0));
    checkJoin(line(lines, 0), line(lines, 1), line(lines, 2));
    checkToken(line(lines, 0), line(lines, 1));
    return 0;
}
