// tavrolin-bench-address: how well and how fast the one-box address search reads addresses as
// clerks type them, on both backends, beside a plain baseline in the same run.
//
//   TAVROLIN_BENCH_SQLITE   folder of an embedded database (its Build_File is what counts)
//   TAVROLIN_BENCH_PG       libpq connection string of a PostgreSQL one
//   tavrolin-bench-address [--addresses N] [--seed S] [--keystrokes N]
//
// The addresses are drawn (seeded) from the real geography: barangays whose name and
// municipality name together name one place in the country, each written in every kind of
// variation below; a kind counts top-1 (the first place offered is the one meant) and top-5.
// The baseline is fuzzy token matching of "barangay, municipality, province": every typed word
// against every word of each place's text (edit distance within a quarter of the word), the
// places with the most words matched first. Then every prefix of typed addresses is timed as a
// keystroke: the finder alone, and in the address block's box until its list is painted.

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/AddressFinder.h"
#include "Tavrolin/entry/AddressText.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QRegularExpression>
#include <algorithm>
#include <cstdarg>
#include <optional>
#include <cstdio>
#include <map>
#include <random>

using namespace Tavrolin;

namespace {

// A place as both searches are judged by it: key is pcode, a hyphen and MCODE, and together with
// barangay it decides whether a result is the right one. The zip stays empty when the zip code
// table has no entry for "municipality, province".
struct Place {
    QString barangay;   // empty: the municipality alone
    QString key, municipality, province, zip;
};

struct Geography {
    std::vector<Place> barangays;
    std::vector<Place> municipalities;
};

// Municipalities are read before barangays, because each barangay row carries only its
// municipality's key and takes the names and the zip code from the map built in between.
Geography readGeography(const DbConnection& db)
{
    Geography g;
    QHash<QString, Place> byKey;
    QHash<QString, QString> zipOf;
    // The order by ZipCode matters: the loop keeps the first row of each "town, province", so a
    // place with several zip codes gets the lowest one.
    QSqlQuery z = db.run(QStringLiteral("select ZipCode, Town || ', ' || Province from Build_File.tbCoAddress order by ZipCode"), {});
    while (z.next()) {
        if (!zipOf.contains(z.value(1).toString()))
            zipOf.insert(z.value(1).toString(), z.value(0).toString());
    }
    QSqlQuery m = db.run(QStringLiteral("select pcode || '-' || MCODE, CITMUN, PROV from Build_File.tbcoPSGCMunCity order by 1"), {});
    while (m.next()) {
        Place p{QString(), m.value(0).toString(), m.value(1).toString(), m.value(2).toString(), QString()};
        p.zip = zipOf.value(p.municipality + QStringLiteral(", ") + p.province);
        byKey.insert(p.key, p);
        g.municipalities.push_back(p);
    }
    QSqlQuery b = db.run(QStringLiteral("select Barangay, pcode || '-' || MCODE from Build_File.tbcoPSGCBarangays "
                                        "order by 2, 1"), {});
    while (b.next()) {
        // An unknown key gives a default Place, whose empty key makes the check below drop the
        // barangay. A known one gives a copy of the municipality's entry, and only the barangay
        // name has to be filled in.
        Place p = byKey.value(b.value(1).toString());
        p.barangay = b.value(0).toString();
        if (!p.key.isEmpty() && !p.barangay.isEmpty())
            g.barangays.push_back(p);
    }
    return g;
}

// ---- the baseline: fuzzy token matching of "barangay, municipality, province" ----------------

class Baseline {
public:
    // Barangays go in before municipalities, and that order settles ties in find: of equal scores
    // the lower index comes first.
    explicit Baseline(const Geography& g)
    {
        for (const Place& p : g.barangays)
            add(p);
        for (const Place& p : g.municipalities)
            add(p);
    }
    // Each typed word is compared with the whole vocabulary, and every place holding a near enough
    // word keeps the best similarity for it. A place's score is the sum over the typed words, less
    // a little for its length. The pointers returned point into m_places, so they hold only as
    // long as this object does.
    std::vector<const Place*> find(const QString& text, int limit) const
    {
        const QStringList query = tokens(text);
        if (query.isEmpty())
            return {};
        QHash<int, std::vector<double>> best;
        for (int qi = 0; qi < query.size(); ++qi) {
            const QString& q = query[qi];
            // Whole-number division: a word of up to three letters must match exactly, one of four
            // to seven may be one edit off, one of eight two.
            const int slips = std::max(0, int(q.size()) / 4);
            for (auto it = m_entriesOf.cbegin(); it != m_entriesOf.cend(); ++it) {
                const QString& w = it.key();
                // The edit distance is at least the difference in length, so such a word could not
                // pass and the costlier comparison is spared.
                if (std::abs(int(w.size()) - int(q.size())) > slips)
                    continue;
                const int d = AddressText::editDistance(q, w, slips);
                if (d > slips)
                    continue;
                // Relative to the longer word: "mabni" against "mabini" is one edit in six
                // letters, which gives 1 - 1/6, about 0.83. An exact match gives 1.
                const double sim = 1.0 - double(d) / double(std::max(q.size(), w.size()));
                for (int e : it.value()) {
                    auto& v = best[e];
                    // One slot for each typed word, made when the place is first matched; a slot
                    // left at 0 is a typed word the place does not have.
                    if (v.empty())
                        v.assign(query.size(), 0.0);
                    // The maximum, not a sum: a typed word that resembles several words of one
                    // place counts once, by the closest.
                    v[qi] = std::max(v[qi], sim);
                }
            }
        }
        std::vector<std::pair<double, int>> scored;
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            double s = 0;
            for (double x : it.value())
                s += x;
            // Of two places that match as well, the one with fewer words left over.
            s -= 0.01 * double(m_words[it.key()]);
            scored.emplace_back(s, it.key());
        }
        // The middle iterator of partial_sort must not pass the end, so the limit is cut to the
        // number of places that matched.
        const int n = std::min<int>(limit, int(scored.size()));
        std::partial_sort(scored.begin(), scored.begin() + n, scored.end(), [](const auto& a, const auto& b) {
            // The index breaks ties because the scores were collected in QHash order, which can
            // differ from run to run. Without it, equal places could change rank and the
            // baseline's figures with them.
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::vector<const Place*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&m_places[scored[i].second]);
        return out;
    }

private:
    // Place texts and typed texts are both split here, so that case and punctuation cannot keep
    // them apart. Empty pieces are dropped, which also takes care of the leading comma of a
    // municipality without a barangay.
    static QStringList tokens(const QString& text)
    {
        QStringList out;
        for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
            out << w;
        return out;
    }
    void add(const Place& p)
    {
        // The index is the place's position in both m_places and m_words, so each call must append
        // exactly one element to each of them.
        const int index = int(m_places.size());
        m_places.push_back(p);
        QStringList words = tokens(QStringList{p.barangay, p.municipality, p.province}.join(QStringLiteral(", ")));
        // Repeated words are dropped before counting and indexing: "San Jose, San Jose, Tarlac"
        // counts as three words, and the place is listed once under "san".
        words.removeDuplicates();
        m_words.push_back(int(words.size()));
        for (const QString& w : words)
            m_entriesOf[w].push_back(index);
    }
    std::vector<Place> m_places;
    std::vector<int> m_words;
    QHash<QString, std::vector<int>> m_entriesOf;
};

// ---- addresses as clerks type them ------------------------------------------------------------

struct Typed {
    QString text;
    // A copy, not a pointer, since the kind without a barangay changes it to stand for the
    // municipality.
    Place meant;
};

// Draws places at random and writes each the way the asked kind wants it. It keeps pointers into
// the geography's barangays, so the Geography must outlive it and its vectors must not change
// meanwhile.
class Variations {
public:
    Variations(const Geography& g, unsigned seed) : m_rng(seed), m_g(g)
    {
        QHash<QString, int> count;
        // Counts how often a barangay and municipality name occur together, after AddressText has
        // split them into words. The province is left out on purpose: several kinds do not write
        // it, so a pair found in two provinces would have no single right answer.
        for (const Place& p : g.barangays)
            ++count[AddressText::words(p.barangay).join(u' ') + u'|' + AddressText::words(p.municipality).join(u' ')];
        for (const Place& p : g.barangays) {
            if (count.value(AddressText::words(p.barangay).join(u' ') + u'|' + AddressText::words(p.municipality).join(u' ')) == 1)
                m_unambiguous.push_back(&p);
        }
    }

    // These names are more than labels: write chooses its branch by the exact text, and main finds
    // four of them by name for the keystroke timing and takes the first set as the clean one. A
    // renamed kind has to be changed in all those places.
    const std::vector<const char*>& kinds() const
    {
        static const std::vector<const char*> k = {"clean", "case, blanks, punctuation", "abbreviations",
                                                   "Ñ typed as N", "house, street, purok, zip", "word order",
                                                   "City of X", "slips", "last word partly typed",
                                                   "Manila numbered, zone", "municipality alone"};
        return k;
    }

    // Draws with replacement, so a place can come up twice. A kind that fits few places refuses
    // most draws, and the guard ends the search before n * 200 tries (40,000 for 200 addresses);
    // the result may then hold fewer than n, so callers divide by its real size.
    std::vector<Typed> make(const QString& kind, int n)
    {
        std::vector<Typed> out;
        int guard = 0;
        while (int(out.size()) < n && ++guard < n * 200) {
            const Place& p = *m_unambiguous[pick(m_unambiguous.size())];
            std::optional<Typed> t = write(kind, p);
            if (t)
                out.push_back(*t);
        }
        return out;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. All draws share one generator, and therefore an
    // added or removed draw changes every address made after it, even with the same seed.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool coin() { return pick(2) == 0; }

    // Gives nothing when the place has no feature the kind could vary, or when the kind is
    // unknown; make then draws another place.
    std::optional<Typed> write(const QString& kind, const Place& p)
    {
        const QString B = p.barangay, M = p.municipality, P = p.province;
        if (kind == u"clean")
            return Typed{B + QStringLiteral(", ") + M + QStringLiteral(", ") + P, p};
        if (kind == u"case, blanks, punctuation") {
            QStringList words = (B + u' ' + M + u' ' + P).split(u' ', Qt::SkipEmptyParts);
            static const QStringList seps = {QStringLiteral(" "), QStringLiteral(",  "), QStringLiteral(" . "),
                                             QStringLiteral("   "), QStringLiteral(" ,")};
            QString text;
            for (QString w : words) {
                // A third of the words in capitals, a third in small letters, a third as listed:
                // the second draw halves the two thirds the first one left.
                w = pick(3) == 0 ? w.toUpper() : pick(2) == 0 ? w.toLower() : w;
                w.remove(u'.');
                text += w + seps[pick(seps.size())];
            }
            return Typed{QStringLiteral("  ") + text, p};
        }
        if (kind == u"abbreviations") {
            // The blank after "Santo " and the like confines the swap to a word with another
            // behind it. "Poblacion" has none, so it is also found at the end of a name.
            static const std::vector<std::pair<QString, QString>> swaps = {
                {QStringLiteral("Santo "), QStringLiteral("Sto. ")}, {QStringLiteral("Santa "), QStringLiteral("Sta. ")},
                {QStringLiteral("General "), QStringLiteral("Gen. ")}, {QStringLiteral("Poblacion"), QStringLiteral("Pob.")},
                {QStringLiteral("Barangay "), QStringLiteral("Brgy. ")}, {QStringLiteral("President "), QStringLiteral("Pres. ")},
            };
            QString b = B, m = M;
            // Written short where the list has it long, and long where it has it short.
            for (QString* part : {&b, &m}) {
                for (const auto& [full, abbr] : swaps) {
                    // Either one way or the other for each pair, so that what was just shortened
                    // is not written out again.
                    if (part->contains(full))
                        part->replace(full, abbr);
                    else if (part->contains(abbr))
                        part->replace(abbr, full);
                }
            }
            // The swaps have run by now, so "Barangay 5" reads "Brgy. 5" here and gets no second
            // prefix.
            if (!b.startsWith(u"Brgy") && !b.startsWith(u"Barangay"))
                b = (coin() ? QStringLiteral("Brgy. ") : QStringLiteral("Bgy. ")) + b;
            return Typed{b + QStringLiteral(", ") + m + QStringLiteral(", ") + P, p};
        }
        if (kind == u"Ñ typed as N") {
            // The province does not count here: an address whose only ñ is in the province is
            // passed over, although the replacement below covers the whole text.
            if (!B.contains(u'ñ') && !B.contains(u'Ñ') && !M.contains(u'ñ') && !M.contains(u'Ñ'))
                return std::nullopt;
            QString text = B + QStringLiteral(", ") + M + QStringLiteral(", ") + P;
            text.replace(u'ñ', u'n').replace(u'Ñ', u'N');
            return Typed{text, p};
        }
        if (kind == u"house, street, purok, zip") {
            static const QStringList streets = {QStringLiteral("Rizal"), QStringLiteral("Mabini"), QStringLiteral("Luna"),
                                                QStringLiteral("Bonifacio"), QStringLiteral("Del Pilar")};
            const QString house = QString::number(1 + pick(999)) + u' ' + streets[pick(streets.size())] +
                (coin() ? QStringLiteral(" St.") : QStringLiteral(" Street"));
            const QString purok = coin() ? QStringLiteral("Purok %1").arg(1 + pick(9)) : QStringLiteral("Sitio Ilaya");
            QString text = house + QStringLiteral(", ") + purok + QStringLiteral(", ") + B + QStringLiteral(", ") + M;
            // With a known zip code, half the addresses end with it and half begin with it,
            // directly before the house number; otherwise it is left out.
            if (!p.zip.isEmpty())
                text = coin() ? text + u' ' + p.zip : p.zip + u' ' + text;
            return Typed{text, p};
        }
        if (kind == u"word order")
            return Typed{coin() ? M + QStringLiteral(", ") + B : P + u' ' + M + u' ' + B, p};
        if (kind == u"City of X") {
            if (!M.endsWith(QStringLiteral(" City")))
                return std::nullopt;
            // Five characters are the length of " City": "Quezon City" becomes "City of Quezon".
            return Typed{B + QStringLiteral(", City of ") + M.chopped(5) + QStringLiteral(", ") + P, p};
        }
        if (kind == u"slips") {
            QString b = B, m = M;
            // A reference, so that writing the changed words back alters either the barangay or
            // the municipality and leaves the other as listed.
            QString& target = coin() ? b : m;
            const QStringList words = target.split(u' ');
            std::vector<int> longWords;
            for (int i = 0; i < words.size(); ++i) {
                if (words[i].size() >= 5)
                    longWords.push_back(i);
            }
            if (longWords.empty())
                return std::nullopt;
            QStringList changed = words;
            QString& w = changed[longWords[pick(longWords.size())]];
            // From 1 to the last letter but one, so the first letter stays and the swap with at +
            // 1 stays inside the word. In a word of five letters pick(3) gives 0 to 2, hence
            // positions 1 to 3.
            const int at = 1 + int(pick(size_t(w.size() - 2)));
            switch (pick(4)) {
            case 0: std::swap(w[at], w[at + 1]); break;
            case 1: w.remove(at, 1); break;
            case 2: w[at] = w[at] == u'a' ? u'e' : u'a'; break;
            default: w.insert(at, w[at]); break;
            }
            target = changed.join(u' ');
            return Typed{b + QStringLiteral(", ") + m + QStringLiteral(", ") + P, p};
        }
        if (kind == u"last word partly typed") {
            QString text = B + QStringLiteral(", ") + M;
            const qsizetype lastWord = text.lastIndexOf(u' ') + 1;
            const qsizetype length = text.size() - lastWord;
            if (length < 4)
                return std::nullopt;
            // Keeps six tenths of the last word, rounded up, but at least three letters: of ten
            // letters six stay, of four three. Words under four letters were refused above because
            // nothing would be cut from them.
            text.chop(length - std::max<qsizetype>(3, (length * 6 + 9) / 10));
            return Typed{text, p};
        }
        if (kind == u"Manila numbered, zone") {
            // Limited to keys under 39 and to names that begin with "Barangay ", whose nine
            // characters mid(9) takes off. Barangay 12 of Tondo I/II can thus become "Bgy 12 Zone
            // 34 Tondo"; the zone is drawn at random and is noise the search has to cope with.
            if (!p.key.startsWith(u"39-") || !B.startsWith(QStringLiteral("Barangay ")))
                return std::nullopt;
            QString district = M;
            district.remove(QStringLiteral(" I/II"));
            return Typed{QStringLiteral("%1 %2 Zone %3 %4").arg(coin() ? QStringLiteral("Bgy") : QStringLiteral("Brgy."),
                                                                 B.mid(9)).arg(1 + pick(99)).arg(district), p};
        }
        if (kind == u"municipality alone") {
            // With the barangay cleared, only a result without a barangay counts as right; a
            // barangay of the same municipality does not. Municipalities with many barangays are
            // drawn more often.
            Place m = p;
            m.barangay.clear();
            return Typed{M + QStringLiteral(", ") + P, m};
        }
        return std::nullopt;
    }

    std::mt19937 m_rng;
    const Geography& m_g;
    std::vector<const Place*> m_unambiguous;
};

// Compares the key and not the municipality's name, because the same name occurs in more than one
// province.
bool same(const AddressMatch& m, const Place& p)
{
    return m.barangay == p.barangay && m.municipalityKey == p.key;
}

bool same(const Place* m, const Place& p)
{
    return m->barangay == p.barangay && m->key == p.key;
}

// Nearest rank on a sorted copy: of ten values, 0.5 takes index 5 and 0.95 index 9, the largest.
// An empty list gives 0.
double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

// Declared apart from the definition because GCC does not take the attribute there; it makes the
// compiler check the arguments against the format.
void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// Counts the paint events of the list.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, which would otherwise not be painted. It
    // counts for whatever object it is installed on; main puts it on the text box.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int perKind = 200;
    unsigned seed = 24;
    int keystrokeAddresses = 60;
    const QStringList args = app.arguments();
    // Stops one short of the end, so an option without a value is ignored and args[i + 1] exists.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--addresses")
            perKind = args[i + 1].toInt();
        else if (args[i] == u"--seed")
            seed = args[i + 1].toUInt();
        else if (args[i] == u"--keystrokes")
            keystrokeAddresses = args[i + 1].toInt();
    }

    std::vector<std::pair<const char*, std::unique_ptr<DbConnection>>> dbs;
    try {
        if (!qEnvironmentVariableIsEmpty("TAVROLIN_BENCH_SQLITE"))
            dbs.emplace_back("SQLite", openSqlite(qEnvironmentVariable("TAVROLIN_BENCH_SQLITE"), false));
        if (!qEnvironmentVariableIsEmpty("TAVROLIN_BENCH_PG"))
            dbs.emplace_back("PostgreSQL", openPostgres(qEnvironmentVariable("TAVROLIN_BENCH_PG")));
    } catch (const Error& e) {
        std::fprintf(stderr, "tavrolin-bench-address: %s\n", qPrintable(e.description()));
        return 1;
    }
    if (dbs.empty()) {
        std::fprintf(stderr, "tavrolin-bench-address: set TAVROLIN_BENCH_SQLITE and/or TAVROLIN_BENCH_PG\n");
        return 2;
    }

    // The same addresses for every backend and the baseline.
    const Geography geography = readGeography(*dbs.front().second);
    // Drawn once from the first database opened, so with both configured the second is asked for
    // the first one's places.
    Variations variations(geography, seed);
    std::vector<std::pair<QString, std::vector<Typed>>> sets;
    for (const char* kind : variations.kinds())
        sets.emplace_back(QString::fromUtf8(kind), variations.make(QString::fromUtf8(kind), perKind));

    line("One-box address search: %d addresses a kind (seed %u), drawn from %zu barangays", perKind, seed,
         geography.barangays.size());
    const Baseline baseline(geography);
    // One entry for each set, in the order of sets; the tables below read it by the same index.
    // The baseline uses no database, so it is scored once for all backends.
    std::vector<std::pair<double, double>> baselineScore;
    for (const auto& [kind, typed] : sets) {
        int top1 = 0, top5 = 0;
        for (const Typed& t : typed) {
            const auto found = baseline.find(t.text, 5);
            top1 += !found.empty() && same(found.front(), t.meant);
            top5 += std::any_of(found.begin(), found.end(), [&](const Place* p) { return same(p, t.meant); });
        }
        // A kind that yielded no addresses then shows 0 instead of dividing by zero.
        const double n = std::max<size_t>(1, typed.size());
        baselineScore.emplace_back(top1 / n, top5 / n);
    }

    for (auto& [name, db] : dbs) {
        AddressFinder finder(*db);
        line("\n%s: accuracy (finder beside the baseline)", name);
        line("%-28s %5s  %7s %7s   %9s %9s", "kind", "n", "top-1", "top-5", "base top1", "base top5");
        QStringList misses;
        for (size_t k = 0; k < sets.size(); ++k) {
            const auto& [kind, typed] = sets[k];
            int top1 = 0, top5 = 0;
            for (const Typed& t : typed) {
                const auto found = finder.find(t.text, 5);
                const bool first = !found.empty() && same(found.front(), t.meant);
                top1 += first;
                top5 += std::any_of(found.begin(), found.end(), [&](const AddressMatch& m) { return same(m, t.meant); });
                // The twelve are shared by all kinds, so the earlier kinds can use them up.
                if (!first && misses.size() < 12)
                    misses << QStringLiteral("  [%1] \"%2\" gave \"%3\", meant \"%4, %5\"")
                                  .arg(kind, t.text, found.empty() ? QString() : found.front().label(), t.meant.barangay,
                                       t.meant.municipality);
            }
            const double n = std::max<size_t>(1, typed.size());
            line("%-28s %5zu  %7.3f %7.3f   %9.3f %9.3f", qPrintable(kind), typed.size(), top1 / n, top5 / n,
                 baselineScore[k].first, baselineScore[k].second);
        }
        line("first misses:");
        for (const QString& m : misses)
            line("%s", qPrintable(m));

        // Keystrokes: every prefix of typed addresses, as the box asks the finder.
        std::vector<double> times;
        std::vector<std::pair<double, QString>> slowest;
        size_t statements = 0;
        db->setStatementObserver([&](const QString&) { ++statements; });
        for (const char* kind : {"clean", "house, street, purok, zip", "abbreviations", "slips"}) {
            // The result is used without a check for the end, so these four names must remain
            // among kinds().
            const auto it = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.first == QString::fromUtf8(kind); });
            for (int a = 0; a < keystrokeAddresses && a < int(it->second.size()); ++a) {
                const QString& text = it->second[a].text;
                // Each length from one letter to the full text is a search of its own: an address
                // of 30 characters gives 30 timings.
                for (qsizetype len = 1; len <= text.size(); ++len) {
                    QElapsedTimer timer;
                    timer.start();
                    finder.find(text.left(len), 8);
                    times.push_back(timer.nsecsElapsed() / 1e6);
                    slowest.emplace_back(times.back(), text.left(len));
                }
            }
        }
        // The observer holds a reference to the local counter, so it is taken off before the
        // counter's scope ends, and the box below does not add to the count.
        db->setStatementObserver({});
        line("\n%s: per keystroke, the finder (%zu keystrokes, %.1f statements each): median %.2f ms, p95 %.2f ms, "
             "max %.2f ms", name, times.size(), double(statements) / double(std::max<size_t>(1, times.size())),
             percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1.0));
        std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < 5 && i < slowest.size(); ++i)
            line("  slowest: %.2f ms \"%s\"", slowest[i].first, qPrintable(slowest[i].second));

        // In the box: the key typed, the list filled and painted.
        SharedState::current().setConnection(db.get());
        QWidget window;
        // Declared after its parent, so it is destroyed first and takes itself off the window's
        // children; the other way round the window would delete an object on the stack.
        ctlAddress block(&window);
        window.resize(block.sizeHint() + QSize(20, 300));
        window.show();
        // A window not yet exposed gets no paint events, and each keystroke below would wait out
        // its full second.
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        block.openFindAddress();
        auto* box = block.findChild<QLineEdit*>(QStringLiteral("txtFindAddress"));
        std::vector<double> boxTimes;
        const auto& clean = sets.front().second;
        for (int a = 0; a < std::min<int>(keystrokeAddresses, int(clean.size())); ++a) {
            // Every address starts from an empty box with the search open, not from the text the
            // last one left.
            box->clear();
            block.openFindAddress();
            for (QChar c : clean[a].text) {
                // Looked up before the timer starts, so the search through the windows is not
                // measured. It stays null while no such list exists, and then only the box's
                // painting is timed.
                QAbstractItemView* list = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == u"lstFindAddress")
                        list = qobject_cast<QAbstractItemView*>(w);
                }
                PaintCounter boxPaints;
                box->installEventFilter(&boxPaints);
                QElapsedTimer timer;
                timer.start();
                // As the keyboard delivers it (QTest's key clicks know ASCII only).
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
                QApplication::sendEvent(box, &release);
                // Until the box (and the list, when open) has been painted.
                while (boxPaints.paints == 0 && timer.elapsed() < 1000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                // repaint draws at once, where update would only queue the painting and leave it
                // outside the measured time.
                if (list)
                    list->viewport()->repaint();
                boxTimes.push_back(timer.nsecsElapsed() / 1e6);
                box->removeEventFilter(&boxPaints);
            }
        }
        line("%s: per keystroke in the box (query, list and repaint; %zu keystrokes): median %.2f ms, p95 %.2f ms, "
             "max %.2f ms", name, boxTimes.size(), percentile(boxTimes, 0.5), percentile(boxTimes, 0.95),
             percentile(boxTimes, 1.0));
        // The shared state was given a bare pointer, so it is cleared before the next backend's
        // turn and before the connections close on return.
        SharedState::current().setConnection(nullptr);
    }
    return 0;
}
