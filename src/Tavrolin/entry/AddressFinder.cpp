#include "Tavrolin/entry/AddressFinder.h"

#include "Tavrolin/entry/AddressQueries.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QSet>
#include <functional>
#include <algorithm>
#include <cmath>

namespace Tavrolin {

using AddressText::Token;

namespace {

// How much a typed word is worth where each part of a place's name holds it, and what a word
// of the name left untyped costs.
constexpr double kBarangayWeight = 1.0;
constexpr double kMunicipalityWeight = 1.1;
constexpr double kProvinceWeight = 0.7;
constexpr double kOptionalWordWeight = 0.25;
// A barangay's common word ("Barangay", "II", "Poblacion") names it less than its own words.
constexpr double kGenericBarangayWordWeight = 0.6;
constexpr double kMinorWordWeight = 0.3;
constexpr double kZipWeight = 1.0;
constexpr double kMissedWord = 0.45;
constexpr double kMissedGenericWord = 0.15;
constexpr double kMissedMunicipalityWord = 0.4;
constexpr double kMissedGenericMunicipalityWord = 0.1;
// A municipality alone comes before a barangay that scores the same.
constexpr double kMunicipalityAloneBonus = 0.05;
// The prior: at most about 0.12 for the largest city, less than any word.
constexpr double kPriorPerDecade = 0.04;
// A province the text names that is not the place's own.
constexpr double kOtherProvince = 0.6;

// Words of a barangay held by more barangays than this are not looked up across the country;
// they still count where another word or the municipality brought the barangay in.
constexpr int kCountryWideWords = 400;
// A typed word held by this few barangays is also read as a slip of another's.
constexpr int kFewHolders = 3;
constexpr int kNamedMunicipalities = 60;
constexpr int kNamedProvinces = 5;
constexpr double kNamedBelowBest = 2.0;
// With more municipalities named than this, their barangays are looked up by the less common
// words only.
constexpr int kFewMunicipalities = 8;
// Words read for the beginning of a word still being typed: of the barangays (from the index) and
// of the municipalities and provinces (in memory).
constexpr int kPrefixWords = 200;
constexpr int kPlacePrefixWords = 1000;

QStringList canonicalWords(const QString& name)
{
    QStringList out;
    for (const QString& w : AddressText::words(name))
        out << AddressText::canonical(w);
    return out;
}

} // namespace

QString AddressMatch::label() const
{
    QStringList parts;
    if (!barangay.isEmpty())
        parts << barangay;
    parts << municipality << province;
    QString text = parts.join(QStringLiteral(", "));
    if (!zipCode.isEmpty())
        text += u' ' + zipCode;
    return text;
}

struct AddressFinder::Data {
    struct Municipality {
        QString key, name, province;
        QStringList words, provinceWords;
        QStringList zipCodes;   // lowest first
        int barangays = 0;
        double prior = 0;
    };
    std::vector<Municipality> municipalities;
    QHash<QString, int> byKey;
    QHash<QString, std::vector<int>> byNameWord;       // a municipality's name word
    QHash<QString, std::vector<int>> byProvinceWord;   // its province's name word
    QHash<QString, std::vector<int>> byZipCode;
    QStringList placeWords;                            // distinct, sorted

    // What the index answered, kept for the next keystrokes, which ask mostly the same: the
    // words typed before the last one do not change while it is typed.
    QHash<QString, int> held;                          // barangays holding a word (0: none)
    QHash<QString, QStringList> lists;                 // prefix and slip look-ups
    QHash<QString, std::vector<AddressQueries::BarangayWord>> rows;
    void keepSmall()
    {
        if (held.size() + lists.size() + rows.size() > 4000) {
            held.clear();
            lists.clear();
            rows.clear();
        }
    }

    // The text being looked up: its tokens and, per token, the words it may stand for.
    struct Reading {
        QString word;           // canonical
        double quality = 1;
        QStringList spellings;  // as the word index may hold it
    };
    std::vector<Token> tokens;
    std::vector<std::vector<Reading>> readings;
    std::vector<QHash<QString, double>> qualityOf;   // per token: word → its best reading's quality
};

struct AddressFinder::Candidate {
    int municipality = -1;
    QString barangay;           // empty: the municipality alone
    QStringList barangayWords;
    QString zipCode;
    double score = 0;
};

AddressFinder::AddressFinder(const DbConnection& db) : m_db(db) {}

AddressFinder::~AddressFinder() = default;

void AddressFinder::load()
{
    auto data = std::make_unique<Data>();
    const AddressQueries queries(m_db);
    QSet<QString> placeWords;
    for (const AddressQueries::Municipality& m : queries.municipalities()) {
        Data::Municipality mun;
        mun.key = m.pcode + u'-' + m.mcode;
        mun.name = m.name;
        mun.province = m.province;
        mun.words = canonicalWords(m.name);
        mun.provinceWords = canonicalWords(m.province);
        const int index = int(data->municipalities.size());
        data->byKey.insert(mun.key, index);
        for (const QString& w : mun.words) {
            auto& list = data->byNameWord[w];
            if (list.empty() || list.back() != index)
                list.push_back(index);
            placeWords.insert(w);
        }
        for (const QString& w : mun.provinceWords) {
            auto& list = data->byProvinceWord[w];
            if (list.empty() || list.back() != index)
                list.push_back(index);
            placeWords.insert(w);
        }
        data->municipalities.push_back(std::move(mun));
    }
    // A municipality's zip codes are those whose place text is its own, as the address block
    // finds them.
    QHash<QString, int> byPlace;
    for (int i = 0; i < int(data->municipalities.size()); ++i) {
        const Data::Municipality& m = data->municipalities[i];
        byPlace.insert(m.name + QStringLiteral(", ") + m.province, i);
    }
    for (const AddressQueries::ZipRow& z : queries.zipCodes()) {
        const auto it = byPlace.constFind(z.town + QStringLiteral(", ") + z.province);
        if (it == byPlace.constEnd() || z.zipCode.isEmpty())
            continue;
        Data::Municipality& m = data->municipalities[*it];
        if (!m.zipCodes.contains(z.zipCode))
            m.zipCodes << z.zipCode;
        data->byZipCode[z.zipCode].push_back(*it);
    }
    for (Data::Municipality& m : data->municipalities)
        std::sort(m.zipCodes.begin(), m.zipCodes.end());
    for (const auto& [key, count] : queries.barangayCounts()) {
        const auto it = data->byKey.constFind(key);
        if (it != data->byKey.constEnd())
            data->municipalities[*it].barangays = count;
    }
    for (Data::Municipality& m : data->municipalities)
        m.prior = kPriorPerDecade * std::log10(1.0 + m.barangays);
    data->placeWords = QStringList(placeWords.begin(), placeWords.end());
    std::sort(data->placeWords.begin(), data->placeWords.end());
    m_data = std::move(data);
}

double AddressFinder::scoreOf(Candidate& c) const
{
    const Data& d = *m_data;
    const Data::Municipality& m = d.municipalities[c.municipality];
    const int n = int(d.tokens.size());

    // Zip codes first: a typed zip code of the municipality names it, another one nothing.
    double zipGain = 0;
    std::vector<int> zipUsed(n, 0);
    c.zipCode = m.zipCodes.isEmpty() ? QString() : m.zipCodes.front();
    for (int i = 0; i < n; ++i) {
        if (d.tokens[i].zipCode && m.zipCodes.contains(d.tokens[i].text)) {
            if (zipGain == 0)
                c.zipCode = d.tokens[i].text;
            zipGain += kZipWeight;
            zipUsed[i] = 1;
        }
    }

    struct Part {
        const QStringList* words;
        double weight;
        double missed;
        double missedGeneric;
        int matched = 0;
        int strong = 0;      // of them, words neither generic nor optional
        int required = 0;    // words of the name that are not optional
        bool barangay = false;
    };
    auto assign = [&](std::vector<Part> parts) {
        std::vector<int> partOf(n, -1);
        for (int i = 0; i < n; ++i) {
            if (zipUsed[i])
                partOf[i] = -2;
        }
        double total = 0;
        for (int p = 0; p < int(parts.size()); ++p) {
            Part& part = parts[p];
            std::vector<char> used(part.words->size(), 0);
            for (int i = 0; i < n; ++i) {
                if (partOf[i] != -1)
                    continue;
                const Token& t = d.tokens[i];
                // "Zone 10" counts only where the name holds the zone too.
                if (t.qualifier >= 0 && partOf[t.qualifier] != p)
                    continue;
                double best = 0;
                int bestWord = -1;
                const QHash<QString, double>& quality = d.qualityOf[i];
                for (int j = 0; j < int(part.words->size()); ++j) {
                    if (used[j])
                        continue;
                    const double q = quality.value(part.words->at(j), 0.0);
                    if (q > best) {
                        best = q;
                        bestWord = j;
                    }
                }
                if (bestWord < 0)
                    continue;
                used[bestWord] = 1;
                partOf[i] = p;
                const bool optional = AddressText::isOptionalNameWord(part.words->at(bestWord));
                if (!optional)
                    ++part.matched;
                if (!optional && !AddressText::isGenericNameWord(part.words->at(bestWord)))
                    ++part.strong;
                const bool generic = part.barangay && AddressText::isGenericNameWord(part.words->at(bestWord));
                total += best * part.weight * (t.minor ? kMinorWordWeight : 1.0)
                    * (optional ? kOptionalWordWeight : 1.0) * (generic ? kGenericBarangayWordWeight : 1.0);
            }
            for (int j = 0; j < int(part.words->size()); ++j) {
                if (!AddressText::isOptionalNameWord(part.words->at(j)))
                    ++part.required;
                if (used[j] || AddressText::isOptionalNameWord(part.words->at(j)))
                    continue;
                total -= AddressText::isGenericNameWord(part.words->at(j)) ? part.missedGeneric : part.missed;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (partOf[i] == -1 && d.tokens[i].provinceWord)
                total -= kOtherProvince;
        }
        return std::make_pair(total, parts);
    };

    Part barangay{&c.barangayWords, kBarangayWeight, kMissedWord, kMissedGenericWord};
    barangay.barangay = true;
    const Part municipality{&m.words, kMunicipalityWeight, kMissedMunicipalityWord, kMissedGenericMunicipalityWord};
    // The province is often left out, so its words cost nothing untyped.
    const Part province{&m.provinceWords, kProvinceWeight, 0, 0};

    double best = -1e9;
    if (c.barangay.isEmpty()) {
        auto [total, parts] = assign({municipality, province});
        if (parts[0].matched == 0 && zipGain == 0)
            return c.score = -1e9;
        best = total + kMunicipalityAloneBonus;
    } else {
        // The barangay's words and the municipality's may be the same ("San Jose, San Jose"):
        // whichever part takes them first, the better reading counts.
        for (int order = 0; order < 2; ++order) {
            auto [total, parts] = order == 0 ? assign({barangay, municipality, province})
                                             : assign({municipality, barangay, province});
            // A barangay is named by a word of its own ("Sabang"), or by all of its common words
            // ("Poblacion"), not by a "Sur" that the province holds too.
            const Part& b = parts[order == 0 ? 0 : 1];
            if (b.matched == 0 || (b.strong == 0 && b.matched < b.required))
                continue;
            best = std::max(best, total);
        }
        if (best <= -1e9)
            return c.score = -1e9;
    }
    return c.score = best + zipGain + m.prior;
}

std::vector<AddressMatch> AddressFinder::find(const QString& text, int limit)
{
    if (limit <= 0)
        return {};
    std::vector<Token> tokens = AddressText::tokens(text);
    if (tokens.empty())
        return {};
    if (!m_data)
        load();
    Data& d = *m_data;
    const AddressQueries queries(m_db);
    const int n = int(tokens.size());
    for (Token& t : tokens) {
        const auto it = d.byProvinceWord.constFind(t.text);
        t.provinceWord = !t.minor && it != d.byProvinceWord.constEnd() && !AddressText::isOptionalNameWord(t.text)
            && !AddressText::isGenericNameWord(t.text);
    }
    d.tokens = tokens;
    d.readings.assign(n, {});

    // The words as typed, and how many barangays hold each.
    QStringList spellingsTyped;
    for (const Token& t : tokens) {
        for (const QString& s : AddressText::spellings(t.text) + QStringList{t.typed}) {
            if (!spellingsTyped.contains(s))
                spellingsTyped << s;
        }
    }
    d.keepSmall();
    QHash<QString, int>& held = d.held;
    auto count = [&](const QStringList& words) {
        QStringList uncounted;
        for (const QString& w : words) {
            if (!held.contains(w) && !uncounted.contains(w))
                uncounted << w;
        }
        if (uncounted.isEmpty())
            return;
        for (const QString& w : uncounted)
            held.insert(w, 0);
        for (const auto& [w, n] : queries.wordCounts(uncounted))
            held.insert(w, n);
    };
    count(spellingsTyped);
    auto cachedList = [&](const QString& key, const std::function<QStringList()>& ask) {
        auto it = d.lists.constFind(key);
        if (it == d.lists.constEnd())
            it = d.lists.insert(key, ask());
        return *it;
    };
    auto cachedRows = [&](const QStringList& words, const QStringList& pcodes, const QStringList& mcodes) {
        const QString key = words.join(u' ') + u'|' + pcodes.join(u' ') + u'|' + mcodes.join(u' ');
        auto it = d.rows.constFind(key);
        if (it == d.rows.constEnd())
            it = d.rows.insert(key, queries.barangaysWith(words, pcodes, mcodes));
        return *it;
    };

    auto placeWordsFrom = [&](const QString& prefix) {
        const auto first = std::lower_bound(d.placeWords.cbegin(), d.placeWords.cend(), prefix);
        QStringList out;
        for (auto it = first; it != d.placeWords.cend() && it->startsWith(prefix) && out.size() < kPlacePrefixWords; ++it)
            out << *it;
        return out;
    };

    QStringList moreWords;   // words of the index found for prefixes and slips
    for (int i = 0; i < n; ++i) {
        const Token& t = tokens[i];
        std::vector<Data::Reading>& readings = d.readings[i];
        QStringList exact = AddressText::spellings(t.text);
        if (!exact.contains(t.typed))
            exact << t.typed;
        readings.push_back({t.text, 1.0, exact});
        bool known = std::binary_search(d.placeWords.cbegin(), d.placeWords.cend(), t.text);
        for (const QString& s : exact)
            known = known || held.value(s) > 0;

        auto addReading = [&](const QString& word, double quality) {
            const QString c = AddressText::canonical(word);
            for (Data::Reading& r : readings) {
                if (r.word == c) {
                    r.quality = std::max(r.quality, quality);
                    if (!r.spellings.contains(word))
                        r.spellings << word;
                    return;
                }
            }
            QStringList spellings = AddressText::spellings(c);
            if (!spellings.contains(word))
                spellings << word;
            readings.push_back({c, quality, spellings});
        };

        // The beginning of a word still being typed counts from its third letter on, as the
        // browse dialog's search does: two letters begin too many names to tell them apart.
        if (t.partial && !t.number && t.typed.size() >= 3) {
            QStringList found = placeWordsFrom(t.typed);
            const QStringList fromIndex = cachedList(u'^' + t.typed,
                                                     [&] { return queries.wordsStartingWith(t.typed, kPrefixWords); });
            moreWords << fromIndex;
            found << fromIndex;
            for (const QString& w : found) {
                if (w != t.typed)
                    addReading(w, 0.5 + 0.5 * double(t.typed.size()) / double(w.size()));
            }
        }
        const int slips = AddressText::allowedSlips(t.typed);
        const bool placeWord = std::binary_search(d.placeWords.cbegin(), d.placeWords.cend(), t.text);
        // A slip may make another barangay's word ("Lapao" for Lupao): the towns' and provinces'
        // words are looked through in memory whenever the word is none of theirs, the index's
        // when the word is unknown or rare.
        if (!placeWord && slips > 0 && readings.size() == 1) {
            const int len = int(t.typed.size());
            QStringList near;
            for (const QString& w : d.placeWords) {
                if (std::abs(int(w.size()) - len) <= slips)
                    near << w;
            }
            // A word that few barangays hold may be another's with a slip ("Bogna" for Bonga).
            int holding = 0;
            for (const QString& sp : exact)
                holding += held.value(sp);
            const bool rareWord = holding <= kFewHolders;
            const QStringList fromIndex = (known && !rareWord) ? QStringList() : cachedList(QStringLiteral("~%1 %2 %3").arg(t.typed.left(1)).arg(len).arg(slips), [&] {
                return queries.wordsNear(t.typed.left(1), len - slips, len + slips);
            });
            near << fromIndex;
            for (const QString& w : near) {
                const int distance = AddressText::editDistance(t.typed, w, slips);
                if (distance <= slips) {
                    addReading(w, distance == 1 ? 0.75 : 0.6);
                    if (fromIndex.contains(w))
                        moreWords << w;
                }
            }
        }
    }
    count(moreWords);

    d.qualityOf.assign(n, {});
    for (int i = 0; i < n; ++i) {
        for (const Data::Reading& r : d.readings[i])
            d.qualityOf[i].insert(r.word, std::max(r.quality, d.qualityOf[i].value(r.word)));
    }

    // Municipalities the text names (by a word of the name or a zip code), best first.
    std::vector<Candidate> candidates;
    QSet<int> named;
    QSet<QString> namedProvinces;
    for (int i = 0; i < n; ++i) {
        for (const Data::Reading& r : d.readings[i]) {
            for (int m : d.byNameWord.value(r.word))
                named.insert(m);
            for (int m : d.byProvinceWord.value(r.word)) {
                if (!AddressText::isOptionalNameWord(r.word))
                    namedProvinces.insert(d.municipalities[m].key.left(2));
            }
        }
        if (tokens[i].zipCode) {
            for (int m : d.byZipCode.value(tokens[i].text))
                named.insert(m);
        }
    }
    std::vector<Candidate> alone;
    for (int m : named) {
        Candidate c;
        c.municipality = m;
        if (scoreOf(c) > -1e8)
            alone.push_back(c);
    }
    std::sort(alone.begin(), alone.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    // Barangays: of the named municipalities and provinces by any of the words, and across the
    // country by the rarest words.
    QStringList pcodes;
    QSet<QString> nearMunicipalities;
    QSet<QString> bestMunicipalities;   // the first few of them
    // Those named about as well as the best: "San" alone names a hundred towns.
    const double bestNamed = alone.empty() ? 0 : alone.front().score;
    for (int i = 0; i < int(alone.size()) && i < kNamedMunicipalities && alone[i].score >= bestNamed - kNamedBelowBest; ++i) {
        const QString& key = d.municipalities[alone[i].municipality].key;
        nearMunicipalities.insert(key);
        if (i < kFewMunicipalities)
            bestMunicipalities.insert(key);
        if (!pcodes.contains(key.left(2)))
            pcodes << key.left(2);
    }
    QStringList provinceOnly;
    for (const QString& p : namedProvinces) {
        if (provinceOnly.size() < kNamedProvinces && !pcodes.contains(p))
            provinceOnly << p;
    }

    QStringList localWords;
    QStringList genericWords;
    struct Rare {
        int held;
        QStringList spellings;
    };
    std::vector<Rare> rare;
    for (int i = 0; i < n; ++i) {
        QStringList spellings;
        for (const Data::Reading& r : d.readings[i])
            spellings << r.spellings;
        spellings.removeDuplicates();
        const bool generic = AddressText::isGenericNameWord(tokens[i].text);
        (generic ? genericWords : localWords) << spellings;
        int count = 0;
        for (const QString& s : spellings)
            count += held.value(s);
        if (count > 0 && count <= kCountryWideWords && !tokens[i].minor && !generic)
            rare.push_back({count, spellings});
    }
    std::sort(rare.begin(), rare.end(), [](const Rare& a, const Rare& b) { return a.held < b.held; });
    localWords.removeDuplicates();
    QStringList allWords = localWords + genericWords;
    allWords.removeDuplicates();

    std::vector<AddressQueries::BarangayWord> rows;
    // The barangays holding the words in those municipalities (and in a province named alone,
    // all of its municipalities).
    auto fetchIn = [&](const QStringList& words, const QSet<QString>& keys, const QStringList& provinces) {
        if (words.isEmpty() || (keys.isEmpty() && provinces.isEmpty()))
            return;
        QStringList pc = provinces;
        QStringList mcodes;
        for (const QString& key : keys) {
            if (!pc.contains(key.left(2)))
                pc << key.left(2);
            mcodes << key.mid(3);
        }
        if (!provinces.isEmpty())
            mcodes.clear();
        mcodes.removeDuplicates();
        for (auto& row : cachedRows(words, pc, mcodes)) {
            if (keys.contains(row.pcode + u'-' + row.mcode) || provinces.contains(row.pcode))
                rows.push_back(std::move(row));
        }
    };
    if (nearMunicipalities.size() <= kFewMunicipalities) {
        // Within a few municipalities, the common words too ("Poblacion, Baler").
        fetchIn(allWords, nearMunicipalities, provinceOnly);
    } else {
        // The first few by every word, the rest by the less common ones.
        fetchIn(allWords, bestMunicipalities, {});
        QStringList lessCommon;
        for (const QString& w : localWords) {
            if (held.value(w) <= kCountryWideWords)
                lessCommon << w;
        }
        QSet<QString> rest = nearMunicipalities;
        rest.subtract(bestMunicipalities);
        fetchIn(lessCommon, rest, provinceOnly);
    }
    QStringList countryWide;
    for (int i = 0; i < int(rare.size()) && i < 2; ++i)
        countryWide << rare[i].spellings;
    for (auto& row : cachedRows(countryWide, {}, {}))
        rows.push_back(std::move(row));

    QSet<QString> seen;
    for (const AddressQueries::BarangayWord& row : rows) {
        const QString key = row.pcode + u'-' + row.mcode;
        const auto it = d.byKey.constFind(key);
        if (it == d.byKey.constEnd() || row.barangay.isEmpty())
            continue;
        const QString id = key + u'|' + row.barangay;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        Candidate c;
        c.municipality = *it;
        c.barangay = row.barangay;
        c.barangayWords = canonicalWords(row.barangay);
        if (scoreOf(c) > -1e8)
            candidates.push_back(std::move(c));
    }
    candidates.insert(candidates.end(), alone.begin(), alone.end());
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.score != b.score)
            return a.score > b.score;
        const auto& ma = d.municipalities[a.municipality];
        const auto& mb = d.municipalities[b.municipality];
        if (ma.key != mb.key)
            return ma.key < mb.key;
        return a.barangay < b.barangay;
    });

    std::vector<AddressMatch> out;
    for (const Candidate& c : candidates) {
        if (int(out.size()) >= limit)
            break;
        const Data::Municipality& m = d.municipalities[c.municipality];
        out.push_back({c.barangay, m.key, m.name, m.province, c.zipCode, c.score});
    }
    return out;
}

} // namespace Tavrolin
