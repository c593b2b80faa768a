// The duplicate finder measured: quality on a seeded, labelled set of Filipino registrations
// beside two baselines of the same run, and the speed of `tavrolin-db match` as a clerk's
// program meets it (one process per row) beside the raw SQL of its blocking statements.
//
//   tavrolin-bench-match quality [--persons N] [--per-kind N] [--seed S]
//   tavrolin-bench-match speed --tool PATH (--sqlite DIR | --postgres CONNINFO) [--queries N]
//   tavrolin-bench-match duplicates --tool PATH (--sqlite DIR | --postgres CONNINFO)

#include "Tavrolin/patients/MatchRules.h"
#include "Tavrolin/patients/PatientMatcher.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>

using namespace Tavrolin;

namespace {

// ---- the labelled set --------------------------------------------------------------------

const char* const kSurnames[] = {
    "Dela Cruz", "Santos", "Reyes", "Cruz", "Bautista", "Garcia", "Ocampo", "Mendoza", "Torres", "Tomas",
    "Andrada", "Castillo", "Flores", "Villanueva", "Ramos", "Castro", "Rivera", "Aquino", "Navarro", "Salazar",
    "Mercado", "Gonzales", "Lopez", "Hernandez", "De Leon", "Del Rosario", "Delos Santos", "De Guzman", "Perez",
    "Santiago", "Peñaflor", "Quiambao", "Sto. Domingo", "Sta. Maria", "Dimaculangan", "Macaraeg", "Manalo",
    "Pascual", "Francisco", "Aguilar", "Valdez", "Domingo", "Soriano", "Marquez", "Gutierrez", "Fernandez",
    "Villegas", "Jimenez", "Ybañez", "Quiñones", "Cabrera", "Guerrero", "Mallari", "Sarmiento", "Lim", "Tan",
    "Go", "Co", "Sy", "Ong", "Chua", "Uy", "Yap", "Dizon", "Manalastas", "Cunanan", "Bernardo", "Lacson",
    "Magbanua", "Panganiban", "Agbayani", "Dumalo", "Malabanan", "Mangubat", "Espiritu", "Evangelista",
    "Concepcion", "Villareal", "Alvarez", "Romero", "Tolentino", "Gatchalian", "Buenaventura", "Macapagal",
    "Dalisay", "Ilagan", "Salonga", "Samonte", "Padilla", "Pineda", "Vergara", "Zamora", "Zaragoza", "Nuñez",
    "Ibarra", "Lacsamana", "Quizon", "Vicente", "Javier", "Hidalgo",
};
// Must stay as long as kFemale, 40 names each: one distribution, sized by this list, picks the
// index for both. The order matters too, as earlier names are drawn more often.
const char* const kMale[] = {
    "Juan", "Jose", "Pedro", "Mark", "John Paul", "Michael", "Ramon", "Antonio", "Roberto", "Ricardo", "Eduardo",
    "Fernando", "Manuel", "Carlo", "Angelo", "Paolo", "Jericho", "Christian", "Joshua", "Kevin", "Rafael",
    "Emmanuel", "Gabriel", "Jayson", "Romeo", "Rodrigo", "Danilo", "Ernesto", "Rogelio", "Noel", "Arnel",
    "Juan Carlo", "Jhon", "Francisco", "Vicente", "Cesar", "Alfredo", "Renato", "Efren", "Rey",
};
// Names are paired with kMale only by index, so a name added here needs one added there, or it is
// never drawn.
const char* const kFemale[] = {
    "Maria", "Ma. Theresa", "Mary Grace", "Ana", "Rosario", "Cristina", "Jennifer", "Michelle", "Angela",
    "Kristine", "Maricel", "Marilou", "Lourdes", "Elena", "Josefina", "Carmela", "Paula", "Carla", "Liza",
    "Rowena", "Jocelyn", "Marites", "Imelda", "Corazon", "Ligaya", "Luzviminda", "Erlinda", "Teresita",
    "Maria Luisa", "Ma. Cecilia", "Angelica", "Nicole", "Princess", "Joy", "Grace", "Cecilia", "Felicidad",
    "Remedios", "Evangeline", "Rosalinda",
};
const char* const kSyllables[] = {"ma", "ca", "la", "pa", "ba", "ta", "na", "sa", "ga", "da", "li", "bu", "to",
                                  "an", "yo", "gu", "ri", "lo", "wa", "si", "co", "de", "gan", "lan", "nag"};

struct Register;

// One seeded engine stands behind all the draws, so the data depend on the order of the calls: one
// more draw anywhere changes everything generated after it. The engine's sequence is fixed by the
// C++ standard, but what the distributions make of it may differ between standard libraries.
class Generator {
public:
    explicit Generator(quint64 seed) : m_rng(seed)
    {
        // The listed surnames go in first and so take the lowest ranks, which carry the largest
        // weights below.
        for (const char* s : kSurnames)
            m_surnames << QString::fromUtf8(s);
        // A long tail of rarer surnames, built as Tagalog-looking words.
        std::set<QString> seen(m_surnames.begin(), m_surnames.end());
        // Each made-up surname has two to four syllables. The set drops repeats, which would
        // otherwise hold two ranks and be drawn more often than their place allows.
        while (m_surnames.size() < 3000) {
            QString s;
            const int n = 2 + int(m_rng() % 3);
            for (int i = 0; i < n; ++i)
                s += QString::fromLatin1(kSyllables[m_rng() % std::size(kSyllables)]);
            s[0] = s[0].toUpper();
            if (seen.insert(s).second)
                m_surnames << s;
        }
        // Zipf-like: the commonest about 1.2 %, as the commonest surnames of a register.
        std::vector<double> w;
        // The offset of 10 flattens the head of the curve: rank 0 weighs about 0.126 and rank 100
        // about 0.0146, some nine times less. The distribution scales the weights to a sum of 1
        // itself.
        for (int r = 0; r < m_surnames.size(); ++r)
            w.push_back(1.0 / std::pow(r + 10.0, 0.9));
        m_surnameDist = std::discrete_distribution<int>(w.begin(), w.end());
        std::vector<double> fw;
        // First names fall off faster: the first weighs 1/3 and the fortieth 1/42, a ratio of 14.
        for (size_t r = 0; r < std::size(kMale); ++r)
            fw.push_back(1.0 / (r + 3.0));
        m_firstDist = std::discrete_distribution<int>(fw.begin(), fw.end());
    }

    QString surname() { return m_surnames[m_surnameDist(m_rng)]; }
    // Any sex other than M draws from the female list.
    QString firstName(const QString& sex)
    {
        const int i = m_firstDist(m_rng);
        return QString::fromUtf8(sex == u"M" ? kMale[i] : kFemale[i]);
    }
    // The remainder is smaller than the distance to 31 December of toYear, so the last day that
    // can come out is 30 December of that year.
    QDate birthDate(int fromYear = 1935, int toYear = 2022)
    {
        const QDate from(fromYear, 1, 1);
        return from.addDays(qint64(m_rng() % quint64(from.daysTo(QDate(toYear, 12, 31)))));
    }
    // The middle name is a second, independent draw from the surnames, as it is the mother's
    // surname. The hospital number stays empty; addRecord in quality() gives it.
    PatientDemographics person()
    {
        PatientDemographics d;
        d.sex = m_rng() % 2 ? QStringLiteral("M") : QStringLiteral("F");
        d.lastName = surname();
        d.middleName = surname();
        d.firstName = firstName(d.sex);
        d.birthDate = birthDate();
        return d;
    }
    // Gives 0 to n - 1; n must be above zero, as it is the divisor.
    int uniform(int n) { return int(m_rng() % quint64(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    std::mt19937_64& rng() { return m_rng; }

private:
    std::mt19937_64 m_rng;
    QStringList m_surnames;
    std::discrete_distribution<int> m_surnameDist;
    std::discrete_distribution<int> m_firstDist;
};

// ---- variations a desk produces ------------------------------------------------------------

QString keySlip(Generator& g, const QString& name, int kind)
{
    // The whole name comes back in capitals, also when no slip could be made.
    QString s = name.toUpper();
    QList<int> letters;
    // The first letter is never picked, though the swap below can still move it when the second is
    // picked. Letters outside ASCII, such as Ñ, are left out because the key rows hold none.
    for (int i = 1; i < s.size(); ++i) {
        if (s[i].isLetter() && s[i].unicode() < 128)
            letters << i;
    }
    if (letters.isEmpty())
        return s;
    const int i = letters[g.uniform(int(letters.size()))];
    static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    switch (kind) {
    case 0: {   // adjacent key
        // Takes the key to the right, or the one to the left at the end of a row: A becomes S, P
        // becomes O. The picked letter is plain ASCII, so it stands in exactly one row and strchr
        // cannot stop at a row's terminating zero.
        for (const char* row : rows) {
            const char* p = std::strchr(row, char(s[i].toLatin1()));
            if (p) {
                const int col = int(p - row);
                const int len = int(std::strlen(row));
                const int next = col + 1 < len ? col + 1 : col - 1;
                s[i] = QChar::fromLatin1(row[next]);
                break;
            }
        }
        return s;
    }
    case 1:     // two letters swapped
        // Swaps with the next letter, or with the one before when the next is the same or no
        // letter: GARCIA picked at index 1 becomes GRACIA. If neither neighbour will do, the name
        // stays as it was.
        if (i + 1 < s.size() && s[i + 1] != s[i] && s[i + 1].isLetter())
            std::swap(s[i], s[i + 1]);
        else if (s[i - 1].isLetter() && s[i - 1] != s[i])
            std::swap(s[i], s[i - 1]);
        return s;
    default:    // a letter left out
        return s.remove(i, 1);
    }
}

// The kinds are known in two ways, by position and by name. quality() uses 7, 8, 21 and 22, the
// pool in vary() holds positions, and speed() takes the first 21 entries as the same-person kinds,
// while vary() and relative() compare the names. Reordering, inserting or renaming an entry means
// changing those places too.
struct Kind {
    const char* name;
    // Decides which function makes the query, vary() or relative(), and whether a link to it
    // counts towards recall or as a false one.
    bool sameperson;
};

// The kinds of second registration: how a clerk's typing differs from the stored record, and
// the relatives and namesakes that must not be taken for the person.
const Kind kKinds[] = {
    {"exact", true}, {"spacing and particles", true}, {"Ñ as N", true}, {"case, hyphen, dots", true},
    {"Sto./Sta. written out", true}, {"Ma. / Maria", true}, {"suffix left out", true},
    {"middle name missing", true}, {"middle initial", true}, {"first and middle swapped", true},
    {"second given name dropped", true}, {"married name", true}, {"adjacent key", true},
    {"letters swapped", true}, {"letter left out", true}, {"day and month swapped", true},
    {"birth date one digit off", true}, {"birth date estimated 01/01", true}, {"birth date missing", true},
    {"sex missing", true}, {"two variations", true},
    {"sibling", false}, {"twin", false}, {"father and Jr. son", false}, {"common name namesake", false},
};

// One registration typed at the desk, with the answer expected for it; kind is an index into
// kKinds.
struct Query {
    int kind;
    int person;        // -1: a new person (must not match)
    PatientDemographics d;
};

// The stored records and the truth about them. records and personOf run in parallel, as do persons
// and recordsOfPerson; the two lambdas in quality() keep them in step. A person may have several
// records, so record and person indexes are not interchangeable.
struct Register {
    std::vector<PatientDemographics> records;
    std::vector<int> personOf;                       // by record index
    QHash<QString, int> recordByHospNum;
    std::vector<std::vector<int>> recordsOfPerson;   // by person
    // The person as first registered, without a hospital number; queries are made from this and
    // not from a later record.
    std::vector<PatientDemographics> persons;
};

// One variation of kind k of the person; false when it cannot apply (Sto. on a name without it).
bool vary(Generator& g, int k, PatientDemographics& d)
{
    // Each branch edits d in place, and a false result leaves it untouched, so a caller may simply
    // try another person.
    const QString name = kKinds[k].name;
    // Looks anywhere in the text, ignoring case, and changes only the first place found; the
    // result tells whether there was one.
    auto replaceFirst = [](QString& s, const QString& from, const QString& to) {
        const qsizetype i = s.indexOf(from, 0, Qt::CaseInsensitive);
        if (i < 0)
            return false;
        s.replace(i, from.size(), to);
        return true;
    };
    if (name == u"exact")
        return true;
    if (name == u"spacing and particles") {
        // A surname with a space is either joined, Dela Cruz to DelaCruz, or gets a blank after
        // each De, Dela Cruz to De la Cruz. One without a space only gets blanks around it.
        if (d.lastName.contains(u' ')) {
            QString joined = d.lastName;
            joined.remove(u' ');
            d.lastName = g.chance(0.5) ? joined : d.lastName.replace(QStringLiteral("De"), QStringLiteral("De "));
            return true;
        }
        d.lastName = QStringLiteral(" ") + d.lastName + QStringLiteral("  ");
        return true;
    }
    if (name == u"Ñ as N") {
        if (!d.lastName.contains(u'ñ') && !d.lastName.contains(u'Ñ'))
            return false;
        d.lastName.replace(u'ñ', u'n').replace(u'Ñ', u'N');
        return true;
    }
    if (name == u"case, hyphen, dots") {
        d.lastName = d.lastName.toLower();
        // Dela Cruz ends as dela-cruz, while the first name goes to capitals.
        if (d.lastName.contains(u' '))
            d.lastName.replace(u' ', u'-');
        d.firstName = d.firstName.toUpper();
        return true;
    }
    if (name == u"Sto./Sta. written out")
        return replaceFirst(d.lastName, QStringLiteral("Sto."), QStringLiteral("Santo"))
            || replaceFirst(d.lastName, QStringLiteral("Sta."), QStringLiteral("Santa"));
    // The second replacement runs only when the first found nothing, so Ma. Theresa becomes Maria
    // Theresa and is not turned back.
    if (name == u"Ma. / Maria")
        return replaceFirst(d.firstName, QStringLiteral("Ma."), QStringLiteral("Maria"))
            || replaceFirst(d.firstName, QStringLiteral("Maria"), QStringLiteral("Ma."));
    if (name == u"suffix left out") {
        // Applies only to the men to whom quality() gave the suffix, or to stored names that carry
        // it.
        if (!d.firstName.contains(QStringLiteral(" Jr.")))
            return false;
        d.firstName.remove(QStringLiteral(" Jr."));
        return true;
    }
    if (name == u"middle name missing") {
        d.middleName.clear();
        return true;
    }
    if (name == u"middle initial") {
        d.middleName = d.middleName.left(1) + u'.';
        return true;
    }
    if (name == u"first and middle swapped") {
        std::swap(d.firstName, d.middleName);
        return true;
    }
    if (name == u"second given name dropped") {
        // The suffix is taken out before counting, so Juan Jr. has one name and is refused, while
        // Mary Grace becomes Mary or Grace. A name that starts with Ma. is refused, as the
        // abbreviation alone could be what remains.
        QStringList parts = d.firstName.split(u' ');
        parts.removeAll(QStringLiteral("Jr."));
        if (parts.size() < 2 || parts[0] == u"Ma.")
            return false;
        d.firstName = parts[g.uniform(2)];
        return true;
    }
    if (name == u"married name") {
        // Only women born in 2002 or earlier. The maiden surname moves to the middle name, a new
        // surname is drawn, and the former middle name is lost.
        if (d.sex != u"F" || d.birthDate.year() > 2002)
            return false;
        d.middleName = d.lastName;
        d.lastName = g.surname();
        return true;
    }
    if (name == u"adjacent key" || name == u"letters swapped" || name == u"letter left out") {
        const int slip = name == u"adjacent key" ? 0 : name == u"letters swapped" ? 1 : 2;
        // The slip falls on the surname or the first name with equal chance, never on both.
        if (g.chance(0.5))
            d.lastName = keySlip(g, d.lastName, slip);
        else
            d.firstName = keySlip(g, d.firstName, slip);
        return true;
    }
    if (name == u"day and month swapped") {
        // An invalid date means that day and month cannot be exchanged for this birth date.
        const QDate s = MatchRules::swapDayMonth(d.birthDate);
        if (!s.isValid())
            return false;
        d.birthDate = s;
        return true;
    }
    if (name == u"birth date one digit off") {
        QString t = d.birthDate.toString(u"yyyyMMdd");
        // The draw starts at the third digit, so the century stays: 19850312 may become 19870312.
        // A draw can repeat the old digit, give no real date such as month 13, or pass 2022, hence
        // up to 20 tries.
        for (int attempt = 0; attempt < 20; ++attempt) {
            QString u = t;
            const int i = 2 + g.uniform(6);
            u[i] = QChar(u'0' + g.uniform(10));
            const QDate nd = QDate::fromString(u, u"yyyyMMdd");
            if (u != t && nd.isValid() && nd < QDate(2023, 1, 1)) {
                d.birthDate = nd;
                return true;
            }
        }
        return false;
    }
    if (name == u"birth date estimated 01/01") {
        // The flag is set along with the date, so that the matcher can tell an estimate from a
        // real first of January.
        d.birthDate = QDate(d.birthDate.year(), 1, 1);
        d.birthDateEstimated = true;
        return true;
    }
    if (name == u"birth date missing") {
        d.birthDate = QDate();
        return true;
    }
    if (name == u"sex missing") {
        d.sex.clear();
        return true;
    }
    if (name == u"two variations") {
        // Positions in kKinds. The entry for two variations is not among them, so the calls below
        // go only one level deep.
        static const int pool[] = {1, 5, 7, 8, 12, 13, 14, 15, 16, 19};
        int a = pool[g.uniform(int(std::size(pool)))];
        int b = pool[g.uniform(int(std::size(pool)))];
        if (a == b)
            return false;
        // Works on a copy, because the first variation may succeed and the second fail, and d must
        // then stay as it was. The second one sees the name or date the first has already changed.
        PatientDemographics copy = d;
        if (!vary(g, a, copy) || !vary(g, b, copy))
            return false;
        d = copy;
        return true;
    }
    // The relatives and namesakes end here too; relative() makes those.
    return false;
}

// A relative or namesake of the person: a different person.
bool relative(Generator& g, int k, const PatientDemographics& p, PatientDemographics& d)
{
    const QString name = kKinds[k].name;
    // Starts as the same person, so whatever a branch does not change is shared: a sibling or twin
    // keeps the surname and middle name.
    d = p;
    // Draws sex and first name together until the first given name differs from the person's, so
    // that Maria does not get a sister Maria Luisa. It gives up after 50 draws, and the caller
    // then drops the relative.
    auto otherFirst = [&] {
        for (int i = 0; i < 50; ++i) {
            d.sex = g.chance(0.5) ? QStringLiteral("M") : QStringLiteral("F");
            d.firstName = g.firstName(d.sex);
            if (MatchRules::givenNames(d.firstName).names.front() != MatchRules::givenNames(p.firstName).names.front())
                return true;
        }
        return false;
    };
    if (name == u"sibling") {
        // The distance is 365 to 4744 days, from one year to just under thirteen. Half of the
        // siblings are older, with a distance drawn anew.
        d.birthDate = p.birthDate.addDays(365 + g.uniform(365 * 12)) ;
        if (g.chance(0.5))
            d.birthDate = p.birthDate.addDays(-(365 + g.uniform(365 * 12)));
        return otherFirst();
    }
    if (name == u"twin")
        return otherFirst();
    if (name == u"father and Jr. son") {
        // The person must be a man born in 1995 or earlier, which leaves room for a grown father
        // before the end of 2022.
        if (p.sex != u"M" || p.birthDate.year() > 1995)
            return false;
        // All is put in lower case and only the first letter raised, so a double name comes out
        // like John paul Jr.
        d.firstName = MatchRules::givenNames(p.firstName).names.join(u' ').toLower();
        d.firstName[0] = d.firstName[0].toUpper();
        d.firstName += QStringLiteral(" Jr.");
        d.middleName = g.surname();   // the son's mother
        // The son is born 20 to 39 years and up to 299 days after the father; a date beyond 2022
        // is refused.
        d.birthDate = p.birthDate.addYears(20 + g.uniform(20)).addDays(g.uniform(300));
        return d.birthDate < QDate(2023, 1, 1);
    }
    if (name == u"common name namesake") {
        // Surname, first name and sex stay the same; only the middle name and the birth date tell
        // the two people apart.
        d.middleName = g.surname();
        d.birthDate = g.birthDate();
        return d.middleName != p.middleName;
    }
    return false;
}

// ---- baselines ---------------------------------------------------------------------------

QString letters(const QString& s)
{
    // Blanks, dots and hyphens go, so DELA CRUZ and Dela-Cruz both give DELACRUZ.
    QString out;
    for (QChar c : MatchRules::fold(s)) {
        if (c >= u'A' && c <= u'Z')
            out += c;
    }
    return out;
}

// Classic four-character Soundex, the blocking key of both baselines. Santos gives S532. A name
// without letters gives an empty key, and all such names share one block.
QString soundex(const QString& name)
{
    const QString s = letters(name);
    if (s.isEmpty())
        return {};
    static const char* const codes = "01230120022455012623010202";   // A..Z
    QString out(s[0]);
    // The code of the first letter counts as already written, so a second letter with the same
    // code adds nothing.
    char last = codes[s[0].unicode() - 'A'];
    for (int i = 1; i < s.size() && out.size() < 4; ++i) {
        const char c = codes[s[i].unicode() - 'A'];
        const QChar ch = s[i];
        if (c != '0' && c != last)
            out += QChar::fromLatin1(c);
        // H and W do not break a run, while vowels do: in Ashcraft the S and the C around the H
        // count once, which gives A261.
        if (ch != u'H' && ch != u'W')
            last = c;
    }
    // Short names are filled up with zeros: Lim gives L500.
    while (out.size() < 4)
        out += u'0';
    return out;
}

// The blank left by a missing middle name is trimmed, so it does not count as a difference in the
// text.
QString fullName(const PatientDemographics& d)
{
    return MatchRules::fold(d.lastName + u' ' + d.firstName + u' ' + d.middleName).simplified();
}

// query and record are indexes into the query list and Register::records; scores of different
// methods are on different scales and compare only within one method.
struct Link {
    int query;
    int record;
    double score;
};

// Links of a baseline: every candidate of every query with its score, best first per query.
using Scorer = std::function<double(const PatientDemographics&, const PatientDemographics&)>;

// Compares a query only with the records that share its surname's Soundex key and, with dateBlock,
// also those with the same birth date. A true match outside these blocks is lost whatever the
// scorer does. The scorer is called for each candidate before the cut to five, and quality()
// relies on that to collect its pairs.
std::vector<Link> baselineLinks(const Register& reg, const std::vector<Query>& queries, bool dateBlock,
                                const Scorer& score)
{
    QHash<QString, std::vector<int>> bySoundex;
    QHash<QDate, std::vector<int>> byDate;
    for (int i = 0; i < int(reg.records.size()); ++i) {
        bySoundex[soundex(reg.records[size_t(i)].lastName)].push_back(i);
        if (dateBlock && reg.records[size_t(i)].birthDate.isValid())
            byDate[reg.records[size_t(i)].birthDate].push_back(i);
    }
    std::vector<Link> out;
    for (int qi = 0; qi < int(queries.size()); ++qi) {
        const PatientDemographics& q = queries[size_t(qi)].d;
        // A set, because a record can come from both blocks and must be scored and linked once.
        std::set<int> cands;
        for (int r : bySoundex.value(soundex(q.lastName)))
            cands.insert(r);
        if (dateBlock && q.birthDate.isValid()) {
            for (int r : byDate.value(q.birthDate))
                cands.insert(r);
        }
        std::vector<Link> mine;
        for (int r : cands)
            mine.push_back({qi, r, score(q, reg.records[size_t(r)])});
        std::sort(mine.begin(), mine.end(), [](const Link& a, const Link& b) { return a.score > b.score; });
        // Five is also the limit quality() gives findCandidates, so all methods may offer equally
        // many records per query.
        if (mine.size() > 5)
            mine.resize(5);
        out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
}

// Fellegi-Sunter: agreement levels per field, m and u by EM over the candidate pairs.
struct FellegiSunter {
    static constexpr int kFields = 5;
    static constexpr int kLevels = 4;   // 0 agree, 1 similar, 2 disagree, 3 missing
    // For each field, m is the chance of a level when the pair is one person and u when it is two;
    // their ratio says how much the level speaks for a match.
    double m[kFields][kLevels];
    double u[kFields][kLevels];

    // Compares letters only, so spacing and punctuation never count as a difference. A field empty
    // on either side is missing, not a disagreement.
    static int level(const QString& a, const QString& b)
    {
        const QString x = letters(a), y = letters(b);
        if (x.isEmpty() || y.isEmpty())
            return 3;
        if (x == y)
            return 0;
        return MatchRules::jaroWinkler(x, y) >= 0.88 ? 1 : 2;
    }
    // The date has its own levels: the same day is 0, the same year 1, anything else 2. Sex has no
    // similar level, so 1 never occurs there.
    static std::array<int, kFields> vector(const PatientDemographics& q, const PatientDemographics& r)
    {
        int date = 3;
        if (q.birthDate.isValid() && r.birthDate.isValid())
            date = q.birthDate == r.birthDate ? 0 : q.birthDate.year() == r.birthDate.year() ? 1 : 2;
        const int sex = q.sex.isEmpty() || r.sex.isEmpty() ? 3 : q.sex == r.sex ? 0 : 2;
        return {level(q.lastName, r.lastName), level(q.firstName, r.firstName), level(q.middleName, r.middleName),
                date, sex};
    }
    // Learns m and u from the unlabelled pairs by expectation maximisation, in 50 rounds. There
    // must be at least one pair, as the shares are divided by their number.
    void estimate(const std::vector<std::array<int, kFields>>& pairs)
    {
        for (int f = 0; f < kFields; ++f) {
            // The two starting rows must differ: with equal ones each pair would get the same
            // probability and no round would change anything. More agreement in the first row is
            // what makes m the side of the same person.
            const double mi[kLevels] = {0.85, 0.08, 0.04, 0.03};
            const double ui[kLevels] = {0.05, 0.10, 0.82, 0.03};
            for (int l = 0; l < kLevels; ++l) {
                m[f][l] = mi[l];
                u[f][l] = ui[l];
            }
        }
        // The first guess at the share of pairs that are one person; each round replaces it.
        double p = 0.1;
        std::vector<double> g(pairs.size());
        for (int iteration = 0; iteration < 50; ++iteration) {
            double sumG = 0;
            for (size_t i = 0; i < pairs.size(); ++i) {
                // The fields are multiplied as if independent. With the starting values a pair
                // that agrees in all five has 0.1 * 0.85^5, about 0.044, against 0.9 * 0.05^5,
                // about 0.0000003, so g is almost 1.
                double pm = p, pu = 1 - p;
                for (int f = 0; f < kFields; ++f) {
                    pm *= m[f][pairs[i][size_t(f)]];
                    pu *= u[f][pairs[i][size_t(f)]];
                }
                g[i] = pm / (pm + pu);
                sumG += g[i];
            }
            p = sumG / double(pairs.size());
            for (int f = 0; f < kFields; ++f) {
                double cm[kLevels] = {}, cu[kLevels] = {};
                for (size_t i = 0; i < pairs.size(); ++i) {
                    // Each pair counts in both groups by its probability: one with g = 0.9 adds
                    // 0.9 to the same-person counts and 0.1 to the others.
                    cm[pairs[i][size_t(f)]] += g[i];
                    cu[pairs[i][size_t(f)]] += 1 - g[i];
                }
                for (int l = 0; l < kLevels; ++l) {
                    // The floor keeps a level that was never seen from becoming zero, which would
                    // break the division and the logarithm in weight().
                    m[f][l] = std::max(1e-6, cm[l] / sumG);
                    u[f][l] = std::max(1e-6, cu[l] / (double(pairs.size()) - sumG));
                }
            }
        }
    }
    // Adds up the evidence in bits. With the starting values an agreement gives log2(0.85 / 0.05),
    // about +4.1, a disagreement about -4.4 and a missing field 0; the learned values replace
    // these.
    double weight(const std::array<int, kFields>& v) const
    {
        double w = 0;
        for (int f = 0; f < kFields; ++f)
            w += std::log2(m[f][v[size_t(f)]] / u[f][v[size_t(f)]]);
        return w;
    }
};

// ---- scoring the outcome -------------------------------------------------------------------

struct Outcome {
    // Recall is a share of queries, precision a share of links, so their denominators differ.
    double recall = 0;
    double precision = 0;
    int links = 0;
    // Holds only the same-person kinds, in the order of kKinds, so its index is not the index of
    // the kind; the same goes for falseByKind.
    std::vector<double> recallByKind;     // same-person kinds
    std::vector<double> falseByKind;      // must-not-match kinds: queries with a link
};

// Any record of the person is right, the second registration as well as the first. A query for a
// new person has no right record.
bool correct(const Register& reg, const Query& q, int record)
{
    return q.person >= 0 && reg.personOf[size_t(record)] == q.person;
}

// Counts the links that score at least the threshold. A query with two right links and one wrong
// one is found once for recall, while its precision is 2 of 3.
Outcome evaluate(const Register& reg, const std::vector<Query>& queries, const std::vector<Link>& links,
                 double threshold)
{
    Outcome o;
    // Flags per query and not counters, so several links of one query do not raise recall.
    std::vector<char> found(queries.size(), 0), linked(queries.size(), 0);
    int right = 0;
    for (const Link& l : links) {
        if (l.score < threshold)
            continue;
        ++o.links;
        linked[size_t(l.query)] = 1;
        if (correct(reg, queries[size_t(l.query)], l.record)) {
            ++right;
            found[size_t(l.query)] = 1;
        }
    }
    std::vector<int> kindTotal(std::size(kKinds)), kindHit(std::size(kKinds));
    int dups = 0, dupFound = 0;
    for (size_t i = 0; i < queries.size(); ++i) {
        const Query& q = queries[i];
        ++kindTotal[size_t(q.kind)];
        if (q.person >= 0) {
            ++dups;
            dupFound += found[i];
            kindHit[size_t(q.kind)] += found[i];
        } else {
            // For a new person any link at all is a hit, and here a hit is a failure.
            kindHit[size_t(q.kind)] += linked[i];
        }
    }
    o.recall = dups ? double(dupFound) / dups : 0;
    // With no links nothing is wrong, so precision is 1; recall is then 0.
    o.precision = o.links ? double(right) / o.links : 1;
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        // A kind for which no query could be made shows as not a number, which sets it apart from
        // a real rate of 0.
        const double rate = kindTotal[k] ? double(kindHit[k]) / kindTotal[k] : NAN;
        (kKinds[k].sameperson ? o.recallByKind : o.falseByKind).push_back(rate);
    }
    return o;
}

// The baseline's best recall at a precision of at least `aim`, tuned on this very data (so a
// bound in the baseline's favour).
double bestThreshold(const Register& reg, const std::vector<Query>& queries, const std::vector<Link>& links,
                     double aim)
{
    std::vector<double> scores;
    for (const Link& l : links)
        scores.push_back(l.score);
    std::sort(scores.begin(), scores.end());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    // Lies above the highest score, so that a baseline which never reaches the precision gets no
    // links, and thus recall 0, instead of a threshold that misses the aim.
    double best = scores.empty() ? 0 : scores.back() + 1;
    double bestRecall = -1;
    // Each try runs over all the links, so only about 400 of the distinct scores are tried: with
    // 10 000 of them, each 25th.
    const size_t step = std::max<size_t>(1, scores.size() / 400);
    for (size_t i = 0; i < scores.size(); i += step) {
        const Outcome o = evaluate(reg, queries, links, scores[i]);
        // The scores rise, and only a better recall replaces the best, so the lowest of several
        // equal thresholds is kept.
        if (o.precision >= aim && o.recall > bestRecall) {
            bestRecall = o.recall;
            best = scores[i];
        }
    }
    return best;
}

// Builds the register and the queries first, then runs the matcher and both baselines over the
// same data, so that the figures can be compared. All randomness comes from the seed, and it is
// used up before the first method runs.
int quality(int persons, int perKind, quint64 seed)
{
    Generator g(seed);
    Register reg;
    // The number and the look-up entry are taken from the size before the record is added, so
    // index 0 gets number 1. Adding the record earlier would shift both.
    auto addRecord = [&](int person, const PatientDemographics& d) {
        PatientDemographics r = d;
        r.hospNum = Schema::formatHospNum(qint64(reg.records.size()) + 1);
        reg.recordByHospNum.insert(r.hospNum, int(reg.records.size()));
        reg.records.push_back(r);
        reg.personOf.push_back(person);
        reg.recordsOfPerson[size_t(person)].push_back(int(reg.records.size()) - 1);
    };
    // The person's list must exist before addRecord, which writes into it.
    auto addPerson = [&](const PatientDemographics& d) {
        reg.persons.push_back(d);
        reg.recordsOfPerson.emplace_back();
        addRecord(int(reg.persons.size()) - 1, d);
        return int(reg.persons.size()) - 1;
    };
    for (int i = 0; i < persons; ++i) {
        PatientDemographics d = g.person();
        // Some men are Jr. of a registered father.
        if (d.sex == u"M" && g.chance(0.03) && d.birthDate.year() > 1960) {
            // The father shares the surname, first name and sex, is 22 to 39 years older and has
            // another middle name. He is registered before the suffix is added, so only the son
            // carries it.
            PatientDemographics father = d;
            father.birthDate = d.birthDate.addYears(-(22 + g.uniform(18)));
            father.middleName = g.surname();
            addPerson(father);
            d.firstName += QStringLiteral(" Jr.");
        }
        const int p = addPerson(d);
        // A few already have a second record (registered twice before).
        if (g.chance(0.02)) {
            PatientDemographics again = d;
            // Picks entry 7 or 8, a missing middle name or an initial. Both apply to any person,
            // so the result needs no check.
            vary(g, 7 + g.uniform(2), again);
            addRecord(p, again);
        }
        // Twins and siblings are registered too, as themselves.
        if (g.chance(0.02)) {
            PatientDemographics twin;
            // A twin or sibling becomes a person of its own, which makes the register hold close
            // neighbours that a method must keep apart. If no other first name was found, none is
            // added.
            if (relative(g, 22, d, twin))
                addPerson(twin);
        }
        if (g.chance(0.05)) {
            PatientDemographics sib;
            if (relative(g, 21, d, sib))
                addPerson(sib);
        }
    }

    std::vector<Query> queries;
    // Higher than the number asked for, since fathers, twins and siblings are added to it.
    const int registered = int(reg.persons.size());
    for (int k = 0; k < int(std::size(kKinds)); ++k) {
        int made = 0;
        // Some kinds fit few people, such as Ñ as N. The limit of 400 tries per wanted query ends
        // the search, and such a kind may then have fewer queries than the rest.
        for (int attempt = 0; made < perKind && attempt < perKind * 400; ++attempt) {
            const int p = g.uniform(registered);
            Query q{k, p, reg.persons[size_t(p)]};
            q.d.hospNum.clear();
            if (kKinds[k].sameperson) {
                if (!vary(g, k, q.d))
                    continue;
            } else {
                PatientDemographics other;
                if (!relative(g, k, reg.persons[size_t(p)], other))
                    continue;
                // The person itself is still in the register, so a link to it is the mistake these
                // kinds look for.
                q.person = -1;
                q.d = other;
            }
            queries.push_back(q);
            ++made;
        }
    }

    // Ours: the register in an embedded database, each query through findCandidates.
    QTemporaryDir dir;
    auto db = openSqlite(dir.path(), true);
    Schema::create(*db, Schema::Database::PatientData);
    {
        // One transaction and one prepared statement for all rows; SQLite would otherwise commit
        // each row by itself, which is far slower.
        QSqlDatabase sql = db->database();
        sql.transaction();
        QSqlQuery ins(sql);
        ins.prepare(QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
                                   "BirthDate, Sex, isBDayEstimated) values (?, ?, ?, ?, ?, ?, ?)"));
        for (const PatientDemographics& r : reg.records) {
            ins.addBindValue(r.hospNum);
            ins.addBindValue(r.lastName);
            ins.addBindValue(r.firstName);
            ins.addBindValue(r.middleName);
            ins.addBindValue(r.birthDate.toString(Qt::ISODate));
            ins.addBindValue(r.sex);
            ins.addBindValue(QString());
            ins.exec();
        }
        sql.commit();
        // Gives SQLite's planner statistics on the filled table, so that it can choose among the
        // indexes for the queries that follow.
        QSqlQuery(sql).exec(QStringLiteral("analyze"));
    }
    const PatientMatcher matcher(*db);
    std::vector<Link> ours;
    QElapsedTimer timer;
    timer.start();
    for (int qi = 0; qi < int(queries.size()); ++qi) {
        // The weight becomes the score, so the grade limits can serve as thresholds in evaluate().
        // The database holds only numbers given out by addRecord, so each one leads back to its
        // record.
        for (const MatchCandidate& c : matcher.findCandidates(queries[size_t(qi)].d, 5))
            ours.push_back({qi, reg.recordByHospNum.value(c.hospNum), c.weight});
    }
    const double msPerQuery = double(timer.elapsed()) / double(queries.size());
    // TAVROLIN_MATCH_MISSES=kind prints that kind's same-person queries the matcher misses.
    if (const QString missKind = qEnvironmentVariable("TAVROLIN_MATCH_MISSES"); !missKind.isEmpty()) {
        for (int qi = 0; qi < int(queries.size()); ++qi) {
            const Query& q = queries[size_t(qi)];
            if (QString::fromLatin1(kKinds[q.kind].name) != missKind || q.person < 0)
                continue;
            bool hit = false;
            // Missed means no right link of at least the probable grade; a right link below it is
            // printed too, with the weight and reasons of a direct comparison.
            for (const Link& l : ours)
                hit = hit || (l.query == qi && l.score >= PatientMatcher::kProbableFrom && correct(reg, q, l.record));
            if (hit)
                continue;
            const PatientDemographics& r = reg.persons[size_t(q.person)];
            const MatchComparison c = PatientMatcher::compare(q.d, r);
            std::printf("MISS %s|%s|%s|%s|%s vs %s|%s|%s|%s|%s: %.1f %s\n", qPrintable(q.d.lastName),
                        qPrintable(q.d.firstName), qPrintable(q.d.middleName), qPrintable(q.d.birthDate.toString(Qt::ISODate)),
                        qPrintable(q.d.sex), qPrintable(r.lastName), qPrintable(r.firstName), qPrintable(r.middleName),
                        qPrintable(r.birthDate.toString(Qt::ISODate)), qPrintable(r.sex), c.weight,
                        qPrintable(c.reasons.join(u"; ")));
        }
    }

    // Baselines on the same register and queries.
    const std::vector<Link> plain = baselineLinks(reg, queries, false, [](const auto& q, const auto& r) {
        // Names make up 0.85 of the score and the birth year 0.15: a name similarity of 0.9 gives
        // 0.915 with the same year and 0.765 without. A missing date counts as a different year.
        const double jw = MatchRules::jaroWinkler(fullName(q), fullName(r));
        const bool year = q.birthDate.isValid() && r.birthDate.isValid() && q.birthDate.year() == r.birthDate.year();
        return 0.85 * jw + 0.15 * (year ? 1.0 : 0.0);
    });
    FellegiSunter fs;
    {
        std::vector<std::array<int, FellegiSunter::kFields>> pairs;
        // Run only for the scorer's side effect: it collects the levels of each blocked pair, and
        // the links are thrown away. The labels are not used, so the model learns as it would on
        // an unknown register.
        baselineLinks(reg, queries, true, [&](const auto& q, const auto& r) {
            pairs.push_back(FellegiSunter::vector(q, r));
            return 0.0;
        });
        fs.estimate(pairs);
    }
    // Uses the same blocks as the collecting run, so the pairs scored are the ones the model was
    // estimated on.
    const std::vector<Link> fsLinks = baselineLinks(reg, queries, true, [&](const auto& q, const auto& r) {
        return fs.weight(FellegiSunter::vector(q, r));
    });

    std::printf("Labelled set: %d persons, %zu records, %zu queries (%d per kind), seed %llu\n", registered,
                reg.records.size(), queries.size(), perKind, (unsigned long long)seed);
    std::printf("Matcher (through the embedded database's blocking keys): %.2f ms per query in-process\n\n",
                msPerQuery);

    // One line of the table, a method at three levels of strictness; the tables per kind further
    // down address these rows by position, the matcher first.
    struct Row {
        const char* name;
        Outcome certain;
        Outcome probable;
        Outcome possible;
    };
    const Row rows[] = {
        {"matcher (grades)", evaluate(reg, queries, ours, PatientMatcher::kCertainFrom),
         evaluate(reg, queries, ours, PatientMatcher::kProbableFrom),
         evaluate(reg, queries, ours, PatientMatcher::kPossibleFrom)},
        {"soundex + Jaro-Winkler", evaluate(reg, queries, plain, bestThreshold(reg, queries, plain, 0.995)),
         evaluate(reg, queries, plain, bestThreshold(reg, queries, plain, 0.95)),
         evaluate(reg, queries, plain, bestThreshold(reg, queries, plain, 0.80))},
        {"Fellegi-Sunter (EM)", evaluate(reg, queries, fsLinks, bestThreshold(reg, queries, fsLinks, 0.995)),
         evaluate(reg, queries, fsLinks, bestThreshold(reg, queries, fsLinks, 0.95)),
         evaluate(reg, queries, fsLinks, bestThreshold(reg, queries, fsLinks, 0.80))},
    };
    std::printf("Overall (baselines at the threshold that gives them the best recall at precision >= 0.995 /\n"
                "0.95 / 0.80 on this same data; the matcher at its fixed grades)\n");
    std::printf("%-24s | %-17s | %-17s | %-17s\n", "", "certain", "probable+", "possible+");
    std::printf("%-24s | %8s %8s | %8s %8s | %8s %8s\n", "method", "recall", "precis.", "recall", "precis.",
                "recall", "precis.");
    for (const Row& r : rows) {
        std::printf("%-24s | %8.4f %8.4f | %8.4f %8.4f | %8.4f %8.4f\n", r.name, r.certain.recall,
                    r.certain.precision, r.probable.recall, r.probable.precision, r.possible.recall,
                    r.possible.precision);
    }
    std::printf("\nRecall per kind of variation (probable+ / certain)\n");
    std::printf("%-30s | %-15s | %-15s | %-15s\n", "kind", "matcher", "soundex+JW", "Fellegi-Sunter");
    // Positions in the two lists per kind. Each moves on only at a kind of its own sort, in the
    // order in which evaluate() filled the lists.
    size_t same = 0, other = 0;
    for (const Kind& k : kKinds) {
        if (k.sameperson) {
            std::printf("%-30s | %6.3f / %6.3f | %6.3f / %6.3f | %6.3f / %6.3f\n", k.name,
                        rows[0].probable.recallByKind[same], rows[0].certain.recallByKind[same],
                        rows[1].probable.recallByKind[same], rows[1].certain.recallByKind[same],
                        rows[2].probable.recallByKind[same], rows[2].certain.recallByKind[same]);
            ++same;
        }
    }
    std::printf("\nMust not match: share of queries given a candidate (probable+ / certain)\n");
    for (const Kind& k : kKinds) {
        if (!k.sameperson) {
            std::printf("%-30s | %6.3f / %6.3f | %6.3f / %6.3f | %6.3f / %6.3f\n", k.name,
                        rows[0].probable.falseByKind[other], rows[0].certain.falseByKind[other],
                        rows[1].probable.falseByKind[other], rows[1].certain.falseByKind[other],
                        rows[2].probable.falseByKind[other], rows[2].certain.falseByKind[other]);
            ++other;
        }
    }
    return 0;
}

// ---- speed ---------------------------------------------------------------------------------

double percentile(std::vector<double> v, double p)
{
    // Sorts its own copy, so the caller's measurements stay in query order, which the list of the
    // slowest needs. The nearest rank is taken without interpolation: of 200 values the median is
    // index 100 and the 95th percentile index 189.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The SQLite folder wins when both are given; dbArgs follows the same rule, so the tool and this
// process work on the same database.
std::unique_ptr<DbConnection> open(const QString& sqlite, const QString& pg)
{
    return sqlite.isEmpty() ? openPostgres(pg) : openSqlite(sqlite);
}

QStringList dbArgs(const QString& sqlite, const QString& pg)
{
    return sqlite.isEmpty() ? QStringList{QStringLiteral("--postgres"), pg} : QStringList{QStringLiteral("--sqlite"), sqlite};
}

// A heading and one row, as the tool reads it. Names are quoted and inner quotes doubled, so a
// comma or quote in a name cannot shift the columns; a missing birth date is left empty.
QByteArray csvRow(const PatientDemographics& d, const QString& id)
{
    auto f = [](const QString& s) { return '"' + s.toUtf8().replace("\"", "\"\"") + '"'; };
    return "id,LastName,FirstName,MiddleName,BirthDate,Sex\r\n" + f(id) + ',' + f(d.lastName) + ',' + f(d.firstName)
        + ',' + f(d.middleName) + ',' + (d.birthDate.isValid() ? d.birthDate.toString(Qt::ISODate).toUtf8() : QByteArray())
        + ',' + d.sex.toUtf8() + "\r\n";
}

// Times three ways to the same answer for each typed row: a new process, the blocking SQL alone,
// and the matcher inside this process. They run in this fixed order, so the later two may find
// data that the first has brought into the caches.
int speed(const QString& tool, const QString& sqlite, const QString& pg, int count)
{
    auto db = open(sqlite, pg);
    // Registered patients, each typed again with a desk's variation.
    Statement st;
    st.sql(u"select ").sql(PatientMatcher::selectColumns()).sql(u" from ").table(QStringLiteral("Patient_Data.dbo.tbMaster"))
        .sql(u" where HospNum in (");
    Recordset n = db->query(Statement(u"select count(*) as n from ").table(QStringLiteral("Patient_Data.dbo.tbMaster")));
    // The count bounds the random hospital numbers and is their divisor, so the table must not be
    // empty.
    const qint64 total = n.value(QStringLiteral("n")).toLongLong();
    n.Close();
    // A fixed seed, so that runs on the same database pick the same patients and variations.
    Generator g(7);
    // Draws from 1 to the number of patients, which suits a register numbered without gaps. A
    // number drawn twice or not present brings no extra row, so there can be fewer queries than
    // asked for; the report prints the real number.
    for (int i = 0; i < count; ++i)
        st.sql(i ? u", " : u"").text(Schema::formatHospNum(1 + qint64(g.rng()() % quint64(total))));
    st.sql(u")");
    std::vector<PatientDemographics> typed;
    Recordset rs = db->query(st);
    for (; !rs.isEOF(); rs.MoveNext()) {
        PatientDemographics d = PatientMatcher::readRow(rs);
        // The first 21 kinds are the same-person ones. When the drawn one does not apply, the row
        // is used as stored.
        const int k = g.uniform(21);
        PatientDemographics v = d;
        if (vary(g, k, v))
            d = v;
        // Someone typing a new registration has no hospital number to give.
        d.hospNum.clear();
        typed.push_back(d);
    }
    rs.Close();

    std::vector<double> process, raw, inProcess;
    std::vector<int> blockRows;
    int rows = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        QElapsedTimer t;
        // The time runs from before the start of the process to its end, so it holds start-up,
        // connecting and reading the row as well as the search.
        t.start();
        QProcess p;
        p.start(tool, dbArgs(sqlite, pg) + QStringList{QStringLiteral("match")});
        p.waitForStarted();
        p.write(csvRow(typed[i], QString::number(i)));
        // Closing the input tells the tool that no more rows follow; without it the tool could
        // wait for more and the call below would run into its limit of 60 seconds.
        p.closeWriteChannel();
        p.waitForFinished(60000);
        process.push_back(double(t.nsecsElapsed()) / 1e6);
        // One line of each answer is taken off as the heading.
        rows += int(p.readAllStandardOutput().count('\n')) - 1;

        // The raw SQL of the same work: the blocking statements through QSqlQuery alone.
        t.restart();
        // Building and rendering the statements is inside the time here, unlike in the history
        // benchmark.
        for (const Statement& b : PatientMatcher::blockStatements(typed[i])) {
            const Statement::Rendered r = b.render(db->dialect());
            QSqlQuery q(db->database());
            // Rows are read once from first to last, so the driver need not keep them for going
            // back.
            q.setForwardOnly(true);
            q.prepare(r.sql);
            for (const QVariant& v : r.values)
                q.addBindValue(v);
            q.exec();
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    (void)q.value(c).toString();
        }
        raw.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        (void)PatientMatcher(*db).findCandidates(typed[i], 5);
        inProcess.push_back(double(t.nsecsElapsed()) / 1e6);
        // Runs after the time has been taken, so this extra search is in none of the three
        // figures.
        blockRows.push_back(int(PatientMatcher(*db).blockCandidates(typed[i]).size()));
    }
    std::printf("%s, %lld patients, %zu one-row queries, %d candidate lines\n",
                sqlite.isEmpty() ? "PostgreSQL" : "SQLite", (long long)total, typed.size(), rows);
    std::printf("  %-52s median %7.2f ms   p95 %7.2f ms\n", "match: one process answering one row (wall)",
                percentile(process, 0.5), percentile(process, 0.95));
    std::printf("  %-52s median %7.2f ms   p95 %7.2f ms\n", "findCandidates in-process", percentile(inProcess, 0.5),
                percentile(inProcess, 0.95));
    std::printf("  %-52s median %7.2f ms   p95 %7.2f ms\n", "raw SQL of its blocking statements (QSqlQuery)",
                percentile(raw, 0.5), percentile(raw, 0.95));
    std::vector<double> rowsAsDouble(blockRows.begin(), blockRows.end());
    std::printf("  %-52s median %7.0f      p95 %7.0f\n", "rows the blocks bring", percentile(rowsAsDouble, 0.5),
                percentile(rowsAsDouble, 0.95));
    if (qEnvironmentVariableIsSet("TAVROLIN_MATCH_SLOWEST")) {
        std::vector<size_t> order(typed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts positions and not times, because the typed rows, times and row counts belong
        // together by index.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return inProcess[a] > inProcess[b]; });
        for (size_t k = 0; k < std::min<size_t>(8, order.size()); ++k) {
            const PatientDemographics& d = typed[order[k]];
            std::printf("  slow: %.1f ms, %d rows: %s|%s|%s|%s|%s\n", inProcess[order[k]], blockRows[order[k]],
                        qPrintable(d.lastName), qPrintable(d.firstName), qPrintable(d.middleName),
                        qPrintable(d.birthDate.toString(Qt::ISODate)), qPrintable(d.sex));
        }
    }
    return 0;
}

// Times one run of the tool over the whole register, from start to exit.
int duplicatesTimed(const QString& tool, const QString& sqlite, const QString& pg)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(tool, dbArgs(sqlite, pg) + QStringList{QStringLiteral("duplicates")});
    // No time limit, as the run grows with the register. QProcess gathers the output meanwhile, so
    // it can be read in one piece afterwards.
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    // The pairs are the output lines less the heading; the exit code is printed beside them so
    // that a failed run can be told from a register without duplicates.
    std::printf("%s: duplicates (probable+) over the register: %.1f s, %lld pairs, exit %d\n",
                sqlite.isEmpty() ? "PostgreSQL" : "SQLite", double(t.elapsed()) / 1000.0,
                (long long)out.count('\n') - 1, p.exitCode());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Without arguments the quality run starts with its defaults, as it needs neither a tool nor a
    // filled database.
    const QString mode = args.isEmpty() ? QStringLiteral("quality") : args.takeFirst();
    QString tool, sqlite, pg;
    int persons = 40000, perKind = 300, queries = 200;
    quint64 seed = 20270103;
    // Options come in pairs of name and value. An unknown name is passed over with its value, and
    // a last name without a value is ignored.
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        const QString& a = args[i];
        const QString& v = args[i + 1];
        if (a == u"--tool") tool = v;
        else if (a == u"--sqlite") sqlite = v;
        else if (a == u"--postgres") pg = v;
        else if (a == u"--persons") persons = v.toInt();
        else if (a == u"--per-kind") perKind = v.toInt();
        else if (a == u"--queries") queries = v.toInt();
        else if (a == u"--seed") seed = v.toULongLong();
    }
    try {
        if (mode == u"quality")
            return quality(persons, perKind, seed);
        if (mode == u"speed")
            return speed(tool, sqlite, pg, queries);
        if (mode == u"duplicates")
            return duplicatesTimed(tool, sqlite, pg);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "usage: tavrolin-bench-match quality|speed|duplicates ...\n");
    return 2;
}
