#pragma once

// The one-box address search: a text as a patient says it ("Sabang, Baler", "Brgy. San Isidro,
// Sta. Rosa, Laguna", "Bgy 123 Zone 10 Tondo") becomes a ranked list of places, each a barangay
// with its municipality, province and zip code, or a municipality alone when the text names no
// barangay. The text rules are AddressText's; the barangays are found through their words'
// index (tbcoPSGCBarangayWords), never by reading the barangay table; the municipalities,
// provinces and zip codes (some 3 600 rows) are read once per finder.
//
// Ranking: every typed word counts where a part of the place's name holds it (exactly, as the
// beginning of the word still being typed, or with a slip), the municipality a little more than
// the barangay and the province less; words of a name left untyped count against it; a zip code
// typed that is one of the municipality's counts as much as a word. Where nothing else decides
// (a town name found in several provinces), the larger municipality comes first: the prior is
// the number of its barangays.

#include "Tavrolin/entry/AddressText.h"
#include "Tavrolin/tavrolin_export.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Tavrolin {

class DbConnection;

struct TAVROLIN_EXPORT AddressMatch {
    QString barangay;           // as the barangay table spells it; empty for a municipality alone
    QString municipalityKey;    // "pp-mm", as the record stores it
    QString municipality;       // CITMUN
    QString province;           // PROV of the municipality
    QString zipCode;            // one of the municipality's zip codes (empty: it has none)
    double score = 0;
    // "Sabang, Baler, Aurora 3200"
    QString label() const;
};

class TAVROLIN_EXPORT AddressFinder {
public:
    // The connection must outlive the finder.
    explicit AddressFinder(const DbConnection& db);
    ~AddressFinder();
    AddressFinder(const AddressFinder&) = delete;
    AddressFinder& operator=(const AddressFinder&) = delete;

    // At most `limit` places for the text, best first; none for a text without a word. Database
    // failures raise Error.
    std::vector<AddressMatch> find(const QString& text, int limit = 5);

private:
    struct Data;
    struct Candidate;
    void load();
    double scoreOf(Candidate& c) const;

    const DbConnection& m_db;
    std::unique_ptr<Data> m_data;
};

} // namespace Tavrolin
