// Synthetic patients for the demo and for benchmarks. Plausible rather than random: Filipino
// names (the middle name is the mother's maiden name), real barangays with their municipality
// key and zip code, relatives, in-patient admissions and out-patient visits whose numbers grow
// with their dates, so the newest stays have the highest numbers.

#include "schema/Schema.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Loader.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <random>

namespace Tavrolin::Schema {

namespace {

using Detail::BatchInsert;

// The position is the popularity rank surnameCurve gives a name, so one added in the middle lowers
// the share of those after it. PEÑA must stay in the list, because surnameCurve uses the result of
// its search without a check.
const char* const kLastNames[] = {
    "DELA CRUZ", "SANTOS", "REYES", "GARCIA", "MENDOZA", "TORRES", "TOMAS", "ANDRADA", "CASTILLO",
    "FLORES", "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA", "AQUINO", "NAVARRO", "SALAZAR", "MERCADO",
    "BAUTISTA", "GONZALES", "LOPEZ", "CRUZ", "DEL ROSARIO", "PASCUAL", "DOMINGO", "SANTIAGO",
    "FERNANDEZ", "GUTIERREZ", "DIAZ", "HERNANDEZ", "MORALES", "JIMENEZ", "ROXAS", "SORIANO",
    "VALDEZ", "VILLAREAL", "DE LEON", "DE GUZMAN", "DELOS SANTOS", "DELOS REYES", "SAN JUAN",
    "MACARAEG", "MANALO", "MAGBANUA", "MAGSAYSAY", "MALLARI", "MANALASTAS", "LACSON", "LAGMAN",
    "LIM", "TAN", "CO", "SY", "UY", "ONG", "CHUA", "GO", "YAP", "ANG", "PEÑA", "NUÑEZ", "MUÑOZ",
    "IBAÑEZ", "ORDOÑEZ", "BRIONES", "CABRERA", "CARREON", "CUSTODIO", "DIMAGIBA", "DIMAANO",
    "DIMACULANGAN", "DUMALAGAN", "ESGUERRA", "ESPIRITU", "EVANGELISTA", "FAJARDO", "GALANG",
    "GATCHALIAN", "HIZON", "ILAGAN", "JAVIER", "LABRADOR", "LEGASPI", "LUMBAO", "MACAPAGAL",
    "MAGALONG", "MALONZO", "MARQUEZ", "MATIENZO", "MIRANDA", "NEPOMUCENO", "OCAMPO", "OLIVEROS",
    "PADILLA", "PAGUIO", "PANGANIBAN", "PANGILINAN", "QUIAMBAO", "QUIZON", "SALVADOR", "SAMSON",
    "SARMIENTO", "SISON", "TAGLE", "TOLENTINO", "UMALI", "VELASCO", "VERGARA", "YULO", "ZAMORA",
    "ABAD", "ABELLA", "AGUILAR", "ALCANTARA", "ALVAREZ", "AMBROSIO", "BALTAZAR", "BANAAG",
    "BARRERA", "BERNARDO", "BUENAVENTURA", "CALDERON", "CAPISTRANO", "CARPIO", "CORPUZ",
    "DAVID", "ENRIQUEZ", "ESTRADA", "FRANCISCO", "LUCERO", "MANAHAN", "MATEO", "O'NEIL",
};

// Names are drawn evenly, so a repeated entry would come up more often. The text is UTF-8 (NIÑO),
// and pick decodes it as such.
const char* const kMaleNames[] = {
    "JOSE", "JUAN", "ANTONIO", "PEDRO", "MANUEL", "RICARDO", "EDUARDO", "ROBERTO", "FERNANDO",
    "RAMON", "ROMEO", "ERNESTO", "ROLANDO", "DANILO", "RODRIGO", "MARIO", "ARNEL", "JOMAR",
    "JERICHO", "MARK ANTHONY", "JOHN PAUL", "JOHN MICHAEL", "CHRISTIAN", "JAYSON", "JERICO",
    "KENNETH", "RENATO", "REYNALDO", "ARTURO", "ALFREDO", "BIENVENIDO", "CRISANTO", "DIOSDADO",
    "EFREN", "FELIPE", "GREGORIO", "HONORIO", "ISIDRO", "JUNIOR", "LEONARDO", "NESTOR", "NOEL",
    "OSCAR", "PAOLO", "RAFAEL", "SANTIAGO", "TEODORO", "VICENTE", "WILFREDO", "ZALDY", "ANGELO",
    "BENJIE", "CARLO", "DENNIS", "EMMANUEL", "GABRIEL", "JEROME", "JOSHUA", "MIGUEL", "NIÑO",
};

const char* const kFemaleNames[] = {
    "MARIA", "ANA", "ROSARIO", "CARMEN", "TERESITA", "LOURDES", "MARILOU", "MARICEL", "MARIBEL",
    "JOCELYN", "JENNIFER", "MICHELLE", "KRISTINE", "ANGELICA", "PRINCESS", "MARY GRACE",
    "MARY JOY", "MA. CRISTINA", "ROWENA", "ROSALIE", "REMEDIOS", "PERLA", "NORMA", "LETICIA",
    "LORNA", "LIGAYA", "LUZVIMINDA", "IMELDA", "GLORIA", "FELICIDAD", "ESPERANZA", "EDNA",
    "DOLORES", "CORAZON", "CONCEPCION", "CRISTINA", "BEATRIZ", "AURORA", "ARLENE", "AIZA",
    "JASMINE", "JOANNA", "KATHLEEN", "LEA", "MAE", "NICOLE", "PATRICIA", "RACHELLE", "SHEILA",
    "TRISHA", "VANESSA", "YOLANDA", "ZENAIDA", "DIVINA", "ERLINDA", "FE", "GEMMA", "HAZEL",
    "IRENE", "JUDY ANN", "CHERRY", "NIÑA",
};

const char* const kStreets[] = {
    "RIZAL ST.", "MABINI ST.", "BONIFACIO ST.", "LUNA ST.", "BURGOS ST.", "DEL PILAR ST.",
    "QUEZON AVE.", "AGUINALDO ST.", "ROXAS BLVD.", "MAHARLIKA HIGHWAY", "NATIONAL ROAD",
    "SAMPAGUITA ST.", "ILANG-ILANG ST.", "CAMIA ST.", "ACACIA ST.", "NARRA ST.", "MOLAVE ST.",
    "PUROK 1", "PUROK 2", "PUROK 3", "PUROK 4", "PUROK 5", "SITIO CENTRO", "SITIO IBABA",
    "SITIO ILAYA", "ZONE 1", "ZONE 2", "ZONE 3", "PROVINCIAL ROAD", "MARKET ROAD",
};

// Drawn for adults; minors get a grade reckoned from their age instead.
const char* const kEducation[] = {
    "ELEM GRAD", "HS GRAD", "COLLEGE GRAD", "1ST YR COLLEGE", "2ND YR COLLEGE", "3RD YR HS",
    "VOCATIONAL COURSE", "MASTERAL DEGREE HOLDER", "GRADE 6", "4TH YR HS", "2", "3", "5", "6",
};

// For the contacts of unmarried patients. A married patient's contact is the spouse, so Spouse is
// not needed here.
const char* const kRelations[] = {
    "Mother", "Father", "Son", "Daughter", "Brother", "Sister", "Grandfather", "Grandmother",
    "Cousin", "Uncle", "Aunt", "Nephew", "Niece", "Other",
};

// Allergen and reaction, drawn with one index so that they stay matched.
const char* const kAllergens[][2] = {
    {"PENICILLIN", "RASHES"}, {"AMOXICILLIN", "HIVES"}, {"SULFA DRUGS", "RASHES"}, {"ASPIRIN", "WHEEZING"},
    {"SHRIMP", "ITCHING"}, {"CRABS", "SWELLING OF LIPS"}, {"PEANUTS", "DIFFICULTY OF BREATHING"},
    {"MEFENAMIC ACID", "RASHES"}, {"DUST", "SNEEZING"}, {"EGGS", "VOMITING"},
};

// Admitting diagnoses: ICD-10 code, description, chief complaint.
const char* const kDiagnoses[][3] = {
    {"A90", "DENGUE FEVER", "FEVER FOR 3 DAYS WITH BODY MALAISE"},
    {"A09", "ACUTE GASTROENTERITIS", "LOOSE BOWEL MOVEMENT AND VOMITING"},
    {"J18.9", "COMMUNITY-ACQUIRED PNEUMONIA", "COUGH AND FEVER FOR 5 DAYS"},
    {"J45.9", "BRONCHIAL ASTHMA IN ACUTE EXACERBATION", "DIFFICULTY OF BREATHING"},
    {"I10", "HYPERTENSIVE URGENCY", "SEVERE HEADACHE AND DIZZINESS"},
    {"E11.9", "TYPE 2 DIABETES MELLITUS, UNCONTROLLED", "WEAKNESS AND FREQUENT URINATION"},
    {"N39.0", "URINARY TRACT INFECTION", "PAINFUL URINATION AND FEVER"},
    {"A27.9", "LEPTOSPIROSIS", "FEVER AND CALF PAIN AFTER WADING IN FLOOD"},
    {"K35.8", "ACUTE APPENDICITIS", "RIGHT LOWER QUADRANT ABDOMINAL PAIN"},
    {"O80", "PREGNANCY UTERINE, IN LABOR", "LABOR PAINS"},
    {"I63.9", "CEREBROVASCULAR ACCIDENT, INFARCT", "SUDDEN WEAKNESS OF LEFT ARM AND LEG"},
    {"A15.0", "PULMONARY TUBERCULOSIS", "CHRONIC COUGH AND WEIGHT LOSS"},
};

const char* const kComplaints[] = {
    "COUGH AND COLDS", "FEVER", "FOLLOW-UP CHECK-UP", "HEADACHE", "TOOTHACHE", "ABDOMINAL PAIN",
    "PRENATAL CHECK-UP", "IMMUNIZATION", "BLOOD PRESSURE MONITORING", "WOUND DRESSING", "SKIN RASHES",
};

// Admissions draw evenly from these. Visits take WI in 70 % of cases and draw from the list
// otherwise, which makes WI about 74 % of them (0.70 + 0.30 / 8).
const char* const kReferrals[] = {"GH", "CL", "PV", "ME", "RE", "GA", "OT", "WI"};
// Used for visits of patients under 60; from 60 on the code is SM.
const char* const kDiscounts[] = {"GE", "GD", "SM", "-1", "KE", "KD", "BO"};
const char* const kClerks[] = {"CLERK01", "CLERK02", "CLERK03", "ADMIT04", "ADMIT05", "OPD06"};
// Repetition is the weight: RC fills 8 of the 18 places, so about 44 % of patients get it.
const char* const kReligions[] = {"RC", "RC", "RC", "RC", "RC", "RC", "RC", "RC", "INC", "BA",
                                  "MUS", "AGL", "SDA", "JW", "BAP", "EVA", "UCCP", "NON"};
const char* const kForeignNationality[][2] = {{"US", "AMERICAN"}, {"CN", "CHINESE"}, {"JP", "JAPANESE"},
                                              {"KR", "SOUTH KOREAN"}, {"IN", "INDIAN"}};

// The surname curve of a large register: the commonest name 2.6 % of patients, the share
// falling with the rank as rank^-0.65 (ranks 35-110 between 0.26 % and 0.12 %) until nine
// tenths are named, then a long tail of rare names sharing the last tenth evenly. The real
// names above come first, PEÑA where a 0.16 % name stands; made-up names of Filipino
// syllables follow.
constexpr double kCommonestShare = 0.026;
constexpr double kCurve = 0.65;
constexpr double kBody = 0.90;
// Each of these gets 0.10 / 20000 = 0.0005 % of the draws. A much higher number also needs a
// larger pool of made-up names, as addMadeUp does not look for the pool's end.
constexpr int kRareNames = 20000;
constexpr int kPenaRank = 72;   // 0-based; 0.026 * 73^-0.65 = 0.16 %

// Three parallel lists with the rank as index. cumulative[i] is the sum of the shares up to and
// including i, so it ascends and lastName can find a name by binary search.
struct SurnameCurve {
    std::vector<QString> names;
    std::vector<double> shares;
    std::vector<double> cumulative;
};

// Built once, on first use, and from then on just read. C++ runs the initialisation of a local
// static once even if two threads arrive together, which matters because fill draws names on a
// worker thread.
const SurnameCurve& surnameCurve()
{
    static const SurnameCurve curve = [] {
        SurnameCurve c;
        QSet<QString> taken;
        for (const char* name : kLastNames) {
            c.names.push_back(QString::fromUtf8(name));
            taken.insert(c.names.back());
        }
        // The name is taken out before it goes in again, so kPenaRank is its final index. The list
        // must still hold at least kPenaRank names after the removal for that position to exist.
        const auto pena = std::find(c.names.begin(), c.names.end(), QStringLiteral("PEÑA"));
        QString moved = *pena;
        c.names.erase(pena);
        c.names.insert(c.names.begin() + kPenaRank, moved);

        static const char* const onsets[] = {"BA", "BU", "CA", "CO", "DA", "DI", "GA", "GU", "LA", "LU", "MA", "MO", "NA",
                                             "PA", "PU", "SA", "SI", "TA", "TU", "YA", "BI", "DU", "HA", "LI", "PI"};
        static const char* const middles[] = {"BA", "CA", "DA", "GA", "LA", "MA", "NA", "PA", "SA", "TA", "YA", "RO",
                                              "LO", "NI", "GI", "BI"};
        static const char* const endings[] = {"NG", "LAN", "GAN", "YAN", "TAN", "RES", "NAS", "DO", "LOS", "BOL",
                                              "NAY", "RIN", "GAL", "WAN", "SON", "TES", "LIT", "YAG", "DIO", "GON"};
        // 25 onsets, 16 middles and 20 endings make 8,000 names of three parts and 128,000 of
        // four, far more than the twenty-odd thousand the curve takes.
        std::vector<QString> madeUp;
        for (const char* o : onsets)
            for (const char* m : middles)
                for (const char* e : endings)
                    madeUp.push_back(QLatin1String(o) + QLatin1String(m) + QLatin1String(e));
        for (const char* o : onsets)
            for (const char* m : middles)
                for (const char* m2 : middles)
                    for (const char* e : endings)
                        madeUp.push_back(QLatin1String(o) + QLatin1String(m) + QLatin1String(m2) + QLatin1String(e));
        // The fixed seed puts the same names at the same ranks in each run. Another standard
        // library may shuffle differently with the same engine, so the order holds per library and
        // not across them.
        std::mt19937_64 shuffle(20240601);
        std::shuffle(madeUp.begin(), madeUp.end(), shuffle);
        auto next = madeUp.begin();
        // Some combinations are real names of the list above: GA, LA and NG give GALANG. `taken`
        // keeps such a name from appearing twice with two shares.
        auto addMadeUp = [&] {
            while (taken.contains(*next))
                ++next;
            taken.insert(*next);
            c.names.push_back(*next++);
        };

        double sum = 0;
        // Shares fall from 2.6 % at rank 0 to 1.66 % at rank 1 (0.026 * 2^-0.65) and so on. The
        // last one is cut to what is left of kBody, so the body ends at 0.90. Past the real names,
        // made-up ones fill the ranks.
        for (std::size_t rank = 0; sum < kBody; ++rank) {
            if (rank >= c.names.size())
                addMadeUp();
            const double share = std::min(kBody - sum, kCommonestShare * std::pow(double(rank + 1), -kCurve));
            c.shares.push_back(share);
            sum += share;
        }
        // Drops real names the curve did not reach, as would happen with much larger shares, so
        // that names and shares keep the same length before the rare names are added.
        c.names.resize(c.shares.size());
        for (int i = 0; i < kRareNames; ++i) {
            addMadeUp();
            c.shares.push_back((1.0 - kBody) / kRareNames);
        }
        double running = 0;
        for (double share : c.shares)
            c.cumulative.push_back(running += share);
        // Rounding can leave the running sum a little off 1; the exact end keeps a draw close to 1
        // from falling past the last name.
        c.cumulative.back() = 1.0;
        return c;
    }();
    return curve;
}

// Takes the array by reference, so a plain pointer fails to compile instead of giving a wrong
// count.
template <typename T, std::size_t N>
constexpr std::size_t countOf(T (&)[N]) { return N; }

struct Barangay {
    QString name;
    QString municipalityKey;   // pcode-MCODE
    QString zipCode;           // null when the postal list has none for the town
    QString townProvince;      // "CITMUN, PROV"
};

struct Company {
    QString name;
    QString accountNum;
    QString address;
};

// What the fill draws from: the seeded Build_File.
struct Pools {
    std::vector<Barangay> barangays;
    std::vector<QString> birthPlaces;
    std::vector<QString> occupations;
    std::vector<Company> employers;
    std::vector<Company> insurers;
    std::vector<QString> philHealthTypes;
};

// Reads the reference tables once into memory, where a draw costs an index instead of a query.
// Every select is ordered, because the generator draws by position: in another order the same seed
// would give other patients.
Pools loadPools(DbConnection& db)
{
    Pools p;
    QHash<QString, QString> zipByTown;   // "Town, Province" -> first zip code
    {
        // Ordered by zip code, so the one kept for a town with several is the first in that order.
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "select ZipCode, Town, Province from Build_File.tbCoAddress order by ZipCode"));
        while (q.next()) {
            const QString key = q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString();
            if (!zipByTown.contains(key))
                zipByTown.insert(key, q.value(0).toString());
        }
    }
    // Keyed by pcode-MCODE, as the barangay rows name their town. The town text is in turn the key
    // into zipByTown, so a zip code is found when both lists spell town and province exactly
    // alike.
    QHash<QString, QString> townByKey;
    {
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "select pcode, MCODE, CITMUN, PROV from Build_File.tbcoPSGCMunCity order by pcode, MCODE"));
        while (q.next()) {
            const QString town = q.value(2).toString() + QStringLiteral(", ") + q.value(3).toString();
            townByKey.insert(q.value(0).toString() + u'-' + q.value(1).toString(), town);
            p.birthPlaces.push_back(town);
        }
    }
    {
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "select Barangay, pcode, MCODE from Build_File.tbcoPSGCBarangays order by pcode, MCODE, Barangay"));
        while (q.next()) {
            Barangay b;
            b.name = q.value(0).toString();
            b.municipalityKey = q.value(1).toString() + u'-' + q.value(2).toString();
            // value() gives a null QString for a key that is missing, so an unknown town also ends
            // up without a zip code, and fill writes that as NULL.
            b.townProvince = townByKey.value(b.municipalityKey);
            b.zipCode = zipByTown.value(b.townProvince);
            p.barangays.push_back(std::move(b));
        }
    }
    {
        QSqlQuery q = Detail::run(db, QStringLiteral("select Description from Build_File.tbcoOccupation order by Code"));
        while (q.next())
            p.occupations.push_back(q.value(0).toString());
    }
    {
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "select Company, AccountNum, class, HouseStreet || ' ' || Barangay || ' ' || ZipCode "
            "from Build_File.tbcoCompany where status = 'A' order by CompanyID"));
        while (q.next()) {
            Company c{q.value(0).toString(), q.value(1).toString(), q.value(3).toString()};
            (q.value(2).toString() == u"I" ? p.insurers : p.employers).push_back(std::move(c));
        }
    }
    {
        QSqlQuery q = Detail::run(db, QStringLiteral("select TypeID from Build_File.tbCoPhilHealthTypes order by TypeID"));
        while (q.next())
            p.philHealthTypes.push_back(q.value(0).toString());
    }
    // A draw needs a list with at least one entry. fill loads the pools first, so an unseeded
    // database stops here, before a hospital number is reserved or a row written.
    if (p.barangays.empty() || p.occupations.empty() || p.employers.empty() || p.insurers.empty()
        || p.philHealthTypes.empty()) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("Build_File holds no reference data: seed the database before filling it."));
    }
    return p;
}

// Hospital numbers taken from the procedure's own counter, so the procedure continues after
// them and never hands out one of these again.
std::vector<qint64> reserveHospNums(DbConnection& db, qint64 n)
{
    std::vector<qint64> values;
    values.reserve(std::size_t(n));
    // No patients, no change to the counter.
    if (n == 0)
        return values;
    if (db.backend() == Backend::SQLite) {
        // Adding n and reading the result in one statement claims the whole range at once, so no
        // other connection can take a number between a read and a write.
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "UPDATE Patient_Data.tbHospNumCounter SET LastValue = LastValue + ? WHERE ID = 1 RETURNING LastValue"),
            {n});
        if (!q.next())
            throw Error(Error::DatabaseError, QStringLiteral("The hospital number counter of Patient_Data is missing."));
        // The counter returns the last number of the range: with 500 stored and n = 3 it returns
        // 503, and the numbers are 501, 502 and 503.
        const qint64 last = q.value(0).toLongLong();
        // A statement left active would keep its implicit transaction open and stand in the way of
        // the ones that follow.
        q.finish();
        for (qint64 v = last - n + 1; v <= last; ++v)
            values.push_back(v);
    } else {
        // Each nextval is atomic; other callers may interleave, and then simply get the
        // numbers in between.
        QSqlQuery q = Detail::run(db, QStringLiteral(
            "select nextval('patient_data.hospnumseq') from generate_series(1, ?)"), {n});
        while (q.next())
            values.push_back(q.value(0).toLongLong());
    }
    return values;
}

// Admissions and visits share one series of numbers; a visit carries a B behind its number, which
// has to go before the text converts. An empty table still returns one row holding NULL, and text
// that is no number converts to 0, so neither raises the result.
qint64 highestAdmissionNumber(DbConnection& db)
{
    qint64 highest = 0;
    for (const char* table : {"tbPatient", "tbOutPatient"}) {
        QSqlQuery q = Detail::run(db, QStringLiteral("select max(IDNum) from Patient_Data.%1").arg(QLatin1String(table)));
        if (q.next() && !q.value(0).isNull()) {
            QString s = q.value(0).toString();
            if (s.endsWith(u'B'))
                s.chop(1);
            highest = std::max(highest, s.toLongLong());
        }
    }
    return highest;
}

// Draws the data of one patient. fill makes a new one for each hospital number, so the draws do
// not depend on the chunk or on the patients before. They do depend on their order: a draw added,
// removed or made conditional shifts those after it.
class Generator {
public:
    // The product is unsigned and wraps instead of overflowing, and the multiplier is odd, so two
    // different hospital numbers cannot end up with the same seed.
    Generator(const Pools& pools, qint64 seed, QDate today)
        : m_pools(pools), m_rng(std::uint64_t(seed) * 0x9E3779B97F4A7C15ull + 1), m_today(today) {}

    // Gives 0 to n - 1, both included; n must be at least 1.
    int uniform(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_rng)); }
    // chance(40) is true for the draws 0 to 39 out of 0 to 99.
    bool chance(int percent) { return uniform(100) < percent; }
    template <typename T, std::size_t N>
    QString pick(T (&list)[N]) { return QString::fromUtf8(list[uniform(int(N))]); }
    const QString& pick(const std::vector<QString>& list) { return list[std::size_t(uniform(int(list.size())))]; }
    const Barangay& barangay() { return m_pools.barangays[std::size_t(uniform(int(m_pools.barangays.size())))]; }
    const Company& employer() { return m_pools.employers[std::size_t(uniform(int(m_pools.employers.size())))]; }
    const Company& insurer() { return m_pools.insurers[std::size_t(uniform(int(m_pools.insurers.size())))]; }
    // A surname along the register's curve.
    const QString& lastName()
    {
        // u = 0.02 lies below the first cumulative share, 0.026, and gives rank 0; u = 0.03 lies
        // between 0.026 and about 0.0426 and gives rank 1. The min keeps the index in range should
        // rounding in the library bring the draw to exactly 1.
        const SurnameCurve& c = surnameCurve();
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(m_rng);
        const auto at = std::upper_bound(c.cumulative.begin(), c.cumulative.end(), u);
        return c.names[std::min<std::size_t>(std::size_t(at - c.cumulative.begin()), c.names.size() - 1)];
    }
    const QString& philHealthType() { return pick(m_pools.philHealthTypes); }
    const QString& birthPlace() { return pick(m_pools.birthPlaces); }
    const QString& occupation() { return pick(m_pools.occupations); }

    // Built as text, so that leading zeros survive.
    QString digits(int n)
    {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + uniform(10));
        return s;
    }
    QString mobile()
    {
        static const char* const prefixes[] = {"0917", "0918", "0919", "0920", "0927", "0939", "0945", "0956", "0966", "0995"};
        return pick(prefixes) + digits(7);
    }
    // The middle part is 2 to 88, so the whole has nine or ten digits with its leading zero.
    QString landline() { return QStringLiteral("0") + QString::number(2 + uniform(87)) + digits(7); }
    QString houseStreet() { return QString::number(1 + uniform(999)) + u' ' + pick(kStreets); }
    QString wholeName(const QString& first, const QString& middle, const QString& last)
    {
        return first + u'|' + middle + u'|' + last;
    }

private:
    // Held by reference, and the draws hand out references into it: the pools must outlive the
    // generator and the rows in the making.
    const Pools& m_pools;
    std::mt19937_64 m_rng;
    QDate m_today;
};

// A birthday not yet reached takes one year off: a person born on a 15 June twenty years ago is
// still 19 on 14 June. A birth after the day gives 0 and not a negative age.
int yearsBetween(QDate birth, QDate day)
{
    int years = day.year() - birth.year();
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day()))
        --years;
    return std::max(0, years);
}

// Fixed width from the year down to the second, so the text sorts by time.
QString dateTimeText(const QDateTime& dt) { return dt.toString(u"yyyy-MM-dd hh:mm:ss"); }

// A large fill into an empty register loads without the secondary indexes, triggers and side
// tables of Patient_Data, and upgrade makes them afterwards from the loaded rows: one sort per
// index instead of a B-tree insert per row.
constexpr qint64 kBulkPatients = 1000;

// Takes away indexes, triggers and the tables that have a fill or a derivation; the other tables
// stay. It is one transaction, so that an error midway does not leave half of them dropped.
void dropDerivedObjects(DbConnection& db)
{
    const bool sqlite = db.backend() == Backend::SQLite;
    Detail::Transaction tx(db);
    for (const Object& o : objects(db.backend(), Database::PatientData)) {
        if (o.kind == Object::Kind::Index) {
            Detail::run(db, QStringLiteral("DROP INDEX IF EXISTS Patient_Data.%1").arg(o.name));
        } else if (o.kind == Object::Kind::Trigger) {
            // SQLite finds a trigger by its schema, PostgreSQL by the table it sits on.
            Detail::run(db, sqlite ? QStringLiteral("DROP TRIGGER IF EXISTS Patient_Data.%1").arg(o.name)
                                   : QStringLiteral("DROP TRIGGER IF EXISTS %1 ON Patient_Data.%2").arg(o.name, o.table));
        } else if (o.kind == Object::Kind::Table) {
            const Table* t = table(o.name);
            // Derived tables too: left in place, they would keep only what the dropped
            // triggers wrote, and upgrade fills only a table it creates.
            if (t && (!t->fill.isEmpty() || t->derivation))
                Detail::run(db, QStringLiteral("DROP TABLE IF EXISTS Patient_Data.%1").arg(o.name));
        }
    }
    tx.commit();
}

// Makes them again however the fill ends.
struct RestoreDerivedObjects {
    DbConnection& db;
    // Stays false until the drop is done, so a fill that drops nothing leaves the destructor with
    // nothing to do.
    bool pending = false;
    ~RestoreDerivedObjects()
    {
        if (!pending)
            return;
        // An exception that leaves a destructor ends the program, so it has to stop here.
        try {
            upgrade(db, Database::PatientData);
        } catch (...) {
            // The fill's own error is the one to report; upgrade later makes what lacks.
        }
    }
};

} // namespace

// Names by rank with the share each has in the draw, rare names included; the shares add up to 1
// apart from rounding.
std::vector<std::pair<QString, double>> fillLastNames()
{
    const SurnameCurve& c = surnameCurve();
    std::vector<std::pair<QString, double>> out;
    out.reserve(c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i)
        out.emplace_back(c.names[i], c.shares[i]);
    return out;
}

// Checks and reads first, then writes chunk by chunk, then makes dropped objects again and gathers
// statistics. Chunks are committed one at a time, so an error in the middle keeps the patients
// written before, and the reserved hospital numbers are not given back. A count of 0 writes no
// patients but still needs the tables and the reference data.
void fill(DbConnection& db, qint64 patients, const Progress& progress)
{
    if (patients < 0)
        throw Error(Error::InvalidProcedureCall, QStringLiteral("The number of patients cannot be negative."));
    if (!exists(db, Database::PatientData))
        throw Error(Error::DatabaseError, QStringLiteral("The tables of Patient_Data do not exist; create them first."));
    const Pools pools = loadPools(db);
    const std::vector<qint64> hospNums = reserveHospNums(db, patients);
    // Numbers start at 10000001 in an empty register; with 10000450 as the highest, the next is
    // 10000451. The highest is read once, so fill counts on being the one to give out admission
    // numbers while it runs.
    qint64 nextIdNum = std::max<qint64>(highestAdmissionNumber(db), 10000000) + 1;

    const QDate today = QDate::currentDate();
    // The local wall clock, reckoned as UTC: no time-zone look-up (a file system call each) for
    // every stay's time.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime now(local.date(), local.time(), Qt::UTC);
    // Stays spread over the last five years in the order of their numbers.
    const QDateTime firstStay = now.addDays(-5 * 365);
    // 2.7 is the mean of the counts drawn in generate and has to change with them. 1,000 patients
    // make 2,701 stays over 1,825 days, one every 58,378 seconds or about 16 hours. The 1 added
    // keeps the division defined for 0 patients.
    const double expectedStays = double(patients) * 2.7 + 1;
    const double secondsPerStay = double(firstStay.secsTo(now)) / expectedStays;
    // generate advances this and nextIdNum on the worker thread without a lock. That holds because
    // the loop at the end starts a generation after the one before has been collected.
    qint64 stayCounter = 0;

    // Each name must be a table of the schema, since the pointer from table() is dereferenced at
    // once.
    const Table& tMaster = *table(QStringLiteral("tbMaster"));
    const Table& tMaster2 = *table(QStringLiteral("tbMaster2"));
    const Table& tPatient = *table(QStringLiteral("tbPatient"));
    const Table& tPatient2 = *table(QStringLiteral("tbPatient2"));
    const Table& tOut = *table(QStringLiteral("tbOutPatient"));
    const Table& tGuarantor = *table(QStringLiteral("tbpatientGuarantor"));
    const Table& tInformant = *table(QStringLiteral("tbpatientInformant"));
    const Table& tAllergies = *table(QStringLiteral("tbMasterAllergies"));
    const Table& tDiagnosis = *table(QStringLiteral("tbPatientDiagnosis"));
    const Table& tHistory = *table(QStringLiteral("tbPatientHistory"));
    const Table& tOutHistory = *table(QStringLiteral("tbOutPatientHistory"));

    // The chunk is the unit of both the worker and the commit. It sets how much an error loses and
    // how many rows wait in memory: up to two chunks, one being written and one being made.
    constexpr qint64 kChunk = 20000;   // patients per transaction
    const QVariant null;
    const QString philippines = QStringLiteral("Philippines");
    const QString filipino = QStringLiteral("FILIPINO");

    // Made before the drop, so that an exception further down still brings the dropped objects
    // back.
    RestoreDerivedObjects restore{db};
    if (patients >= kBulkPatients && Detail::count(db, tMaster) == 0) {
        dropDerivedObjects(db);
        // Set after the drop has returned. If the drop itself throws, its transaction was not
        // committed and there is nothing to make again.
        restore.pending = true;
    }
    // A negative cache_size counts KiB rather than pages, and it holds for this connection.
    if (db.backend() == Backend::SQLite)
        Detail::run(db, QStringLiteral("PRAGMA Patient_Data.cache_size = -262144"));   // 256 MB for the load

    // Rows of one chunk, made on a worker thread while the rows of the chunk before are
    // written: the generator is as costly as the database.
    struct ChunkRows {
        // Plain values, one list of rows per table. The worker fills them without touching the
        // database, because a Qt SQL connection belongs to one thread.
        std::vector<QVariantList> master, master2, inPatient, inPatient2, outPatient, guarantor, informant,
            allergies, diagnosis, history, outHistory;
    };
    struct Rows {
        std::vector<QVariantList>& rows;
        void add(QVariantList row) { rows.push_back(std::move(row)); }
    };
    // Makes the rows of the patients chunkStart to chunkEnd - 1. Pools and hospital numbers are
    // just read here; nextIdNum and stayCounter are the state that carries over from chunk to
    // chunk.
    auto generate = [&](qint64 chunkStart, qint64 chunkEnd) {
        ChunkRows chunk;
        Rows master{chunk.master};
        Rows master2{chunk.master2};
        Rows inPatient{chunk.inPatient};
        Rows inPatient2{chunk.inPatient2};
        Rows outPatient{chunk.outPatient};
        Rows guarantor{chunk.guarantor};
        Rows informant{chunk.informant};
        Rows allergies{chunk.allergies};
        Rows diagnosis{chunk.diagnosis};
        Rows history{chunk.history};
        Rows outHistory{chunk.outHistory};
        for (qint64 i = chunkStart; i < chunkEnd; ++i) {
            const qint64 seq = hospNums[std::size_t(i)];
            Generator g(pools, seq, today);
            const QString hospNum = formatHospNum(seq);

            // The stays come first: a patient is born before the first of them.
            // 2.7 stays a patient: 0.58 admissions and 2.125 visits.
            const int inCount = g.chance(40) ? 1 + (g.chance(45) ? 1 : 0) : 0;
            // 85 % have 1 to 4 visits, 2.5 on average, hence the 2.125. About 9 % of patients have
            // neither admission nor visit (0.60 * 0.15), so `stays` may be empty below.
            const int outCount = g.chance(85) ? 1 + g.uniform(4) : 0;
            struct Stay { QString idNum; QDateTime when; bool out; };
            std::vector<Stay> stays;
            for (int s = 0; s < inCount + outCount; ++s) {
                // Number and time advance together, and the admissions are counted before the
                // visits, so a patient's admissions have the lower numbers.
                const qint64 number = nextIdNum++;
                QDateTime when = firstStay.addSecs(qint64(double(stayCounter++) * secondsPerStay));
                // Chance can give more stays than expected, and the surplus would fall in the
                // future. Those get a random time within the last hour, no longer in the order of
                // their numbers.
                if (when > now)
                    when = now.addSecs(-g.uniform(3600));
                const bool out = s >= inCount;
                // The B marks a visit; highestAdmissionNumber takes it off again when a later fill
                // looks for its first number.
                stays.push_back({QString::number(number) + (out ? QStringLiteral("B") : QString()), when, out});
            }

            const bool female = g.chance(52);
            const QString last = g.lastName();
            const QString first = female ? g.pick(kFemaleNames) : g.pick(kMaleNames);
            const QString middle = g.lastName();   // the mother's maiden name
            // 15 % are 0 to 12 years old and the others 13 to 92, before the extra days of the
            // next line.
            int ageYears = g.chance(15) ? g.uniform(13) : 13 + g.uniform(80);
            QDate birth = today.addYears(-ageYears).addDays(-g.uniform(365));
            // A birth on or after the first stay moves to between 1 and 3,000 days before it. The
            // age is then reckoned again from the final date, so that civil status, occupation and
            // schooling fit it.
            if (!stays.empty() && birth >= stays.front().when.date())
                birth = stays.front().when.date().addDays(-1 - g.uniform(3000));
            ageYears = yearsBetween(birth, today);
            const bool adult = ageYears >= 18;

            QString civil;
            if (!adult)
                civil = ageYears < 13 ? QStringLiteral("0") : QStringLiteral("1");
            else {
                // Repeats are weights: 2 has four places of eleven. The codes 2 and 3 count as
                // having a spouse below, five of eleven or about 45 % of adults.
                static const char* const adultCivil[] = {"1", "1", "2", "2", "2", "2", "3", "4", "6", "7", "5"};
                civil = g.pick(adultCivil);
            }
            const bool married = civil == u"2" || civil == u"3";

            const Barangay& home = g.barangay();
            const bool movedAway = g.chance(20);
            // Without a move, both addresses have the same barangay and street. After a move the
            // second draw may still hit the same barangay.
            const Barangay& present = movedAway ? g.barangay() : home;
            const QString street = g.houseStreet();
            const QString presentStreet = movedAway ? g.houseStreet() : street;

            const bool foreign = g.chance(2);
            // Drawn for Filipinos too, where it goes unused. One index serves both columns, so
            // code and citizenship agree.
            const int foreignIndex = g.uniform(int(countOf(kForeignNationality)));
            const QString citizenship = foreign ? QString::fromLatin1(kForeignNationality[foreignIndex][1]) : filipino;
            const QString nationalityId = foreign ? QString::fromLatin1(kForeignNationality[foreignIndex][0]) : QStringLiteral("PH");

            const bool working = adult && ageYears < 65 && g.chance(60);
            // The first match wins: minors are students, those from 65 on retired. Of the adults
            // between, 60 % get a drawn occupation and the others the text for their sex.
            const QString occupation = !adult ? QStringLiteral("STUDENT")
                                     : ageYears >= 65 ? QStringLiteral("RETIRED")
                                     : working ? g.occupation()
                                     : (female ? QStringLiteral("HOUSEWIFE") : QStringLiteral("UNEMPLOYED"));
            // Half of those working have an employer from the list; for the others the pointer
            // stays null and tbMaster2 gets NULL.
            const Company* employer = working && g.chance(50) ? &g.employer() : nullptr;

            const QString cell = g.mobile();
            // Values go by position: the order must be that of the first columns of tbMaster, with
            // NULL holding the place of a value left out. A braced list is evaluated left to
            // right, which fixes the order of its entries' draws. The mail name drops blanks and
            // apostrophes, and lower case comes first because the replacement looks for the small
            // ñ: NIÑO DELA CRUZ gives nino.delacruz.
            master.add({
                hospNum, last, first, middle, birth.toString(Qt::ISODate),
                female ? QStringLiteral("F") : QStringLiteral("M"),
                street, home.name, home.zipCode.isEmpty() ? null : QVariant(home.zipCode),
                home.municipalityKey, philippines,
                g.chance(30) ? QVariant(g.landline()) : null,
                occupation, civil,
                presentStreet, present.name, present.municipalityKey,
                present.zipCode.isEmpty() ? null : QVariant(present.zipCode),
                cell,
                g.chance(20) ? QVariant(QString(first + u'.' + last).toLower().remove(u' ').remove(u'\'')
                                        .replace(u'ñ', u'n') + QStringLiteral("@mail.example.ph"))
                             : null,
                g.chance(10) ? QVariant(g.mobile()) : null,
                movedAway && g.chance(30) ? QVariant(g.landline()) : null,
                citizenship,
                g.pick(kClerks),
                ageYears,
                QString(),
            });

            // Relatives: Filipino usage, the mother's maiden name is the child's middle name.
            const QString motherFirst = g.pick(kFemaleNames);
            const QString fatherFirst = g.pick(kMaleNames);
            // The spouse's first name comes from the list of the other sex. A woman shares her
            // surname with her husband, while a man's wife gets one from a draw of her own.
            const QString spouseFirst = female ? g.pick(kMaleNames) : g.pick(kFemaleNames);
            const QString spouseMiddle = g.lastName();
            const QString spouseLast = female ? last : g.lastName();
            // Governs just the parents' phones and occupations; their names and addresses are
            // written in either case.
            const bool parentsAlive = ageYears < 60 || g.chance(20);
            const QString contactFirst = g.pick(kFemaleNames);
            const QString contactRelation = married ? QStringLiteral("Spouse") : g.pick(kRelations);
            // By position again, as for tbMaster. A married patient has the spouse as contact,
            // under the same whole name in both places. The mother carries the patient's middle
            // name as surname, the father the patient's last name. A minor's grade is 1 plus the
            // age modulo 6, so ages 9 and 15 both give GRADE 4 and age 12 gives GRADE 1.
            master2.add({
                hospNum, g.birthPlace(), g.pick(kReligions), nationalityId,
                employer ? QVariant(employer->name) : null,
                employer ? QVariant(employer->address) : null,
                married ? QVariant(g.wholeName(spouseFirst, spouseMiddle, spouseLast)) : null,
                married ? QVariant(street + QStringLiteral(", ") + home.name) : null,
                null,
                married ? QVariant(g.mobile()) : null,
                married ? QVariant(spouseLast) : null,
                married ? g.wholeName(spouseFirst, spouseMiddle, spouseLast)
                        : g.wholeName(contactFirst, g.lastName(), g.lastName()),
                street + QStringLiteral(", ") + home.name,
                null,
                g.mobile(),
                contactRelation,
                g.wholeName(motherFirst, g.lastName(), middle),
                street + QStringLiteral(", ") + home.name,
                null,
                parentsAlive ? QVariant(g.mobile()) : null,
                parentsAlive && g.chance(40) ? QVariant(g.occupation()) : null,
                null, null,
                g.wholeName(fatherFirst, g.lastName(), last),
                street + QStringLiteral(", ") + home.name,
                null,
                parentsAlive ? QVariant(g.mobile()) : null,
                parentsAlive && g.chance(60) ? QVariant(g.occupation()) : null,
                null, null,
                adult ? QVariant(g.pick(kEducation)) : QVariant(QStringLiteral("GRADE ") + QString::number(1 + ageYears % 6)),
            });

            if (g.chance(8)) {
                // Dated with the first stay, or up to 999 days back for a patient without one.
                const QString recorded = dateTimeText(stays.empty() ? now.addDays(-g.uniform(1000)) : stays.front().when);
                for (int a = 1 + (g.chance(25) ? 1 : 0); a > 0; --a) {
                    const int k = g.uniform(int(countOf(kAllergens)));
                    allergies.add({hospNum, QString::fromLatin1(kAllergens[k][0]), QString::fromLatin1(kAllergens[k][1]),
                                   g.chance(80) ? QStringLiteral("MILD") : QStringLiteral("SEVERE"), g.pick(kClerks), recorded});
                }
            }

            for (const Stay& stay : stays) {
                const QString clerk = g.pick(kClerks);
                // Three outcomes: 10 % NULL, 58.5 % 1 and 31.5 % 0. A PhilHealth type goes with
                // the 1 and is NULL otherwise.
                QVariant isPhic = g.chance(10) ? null : QVariant(g.chance(65) ? 1 : 0);
                const QVariant medicare = isPhic == QVariant(1) ? QVariant(g.philHealthType()) : null;
                QString plan;
                QString account;
                switch (g.uniform(10)) {
                case 0: case 1: plan = QStringLiteral("C"); account = g.employer().accountNum; break;
                case 2: plan = QStringLiteral("I"); account = g.insurer().accountNum; break;
                case 3: plan = QStringLiteral("S"); account = QStringLiteral("S"); break;
                default: plan = QStringLiteral("P"); account = hospNum; break;
                }
                const QString classification = g.chance(80) ? QStringLiteral("P") : QStringLiteral("S");
                const QString when = dateTimeText(stay.when);
                if (!stay.out) {
                    // An admission lasts 1 to 10 days and up to ten hours more. A discharge that
                    // is not yet past is written as NULL, so the newest admissions are the ones
                    // left open.
                    const QDateTime discharged = stay.when.addDays(1 + g.uniform(10)).addSecs(g.uniform(36000));
                    inPatient.add({hospNum, stay.idNum, when,
                                   discharged < now ? QVariant(dateTimeText(discharged)) : null,
                                   when, clerk, g.pick(kReferrals), isPhic, medicare, plan, account});
                    // The classification of an admission goes into tbPatient2, that of a visit
                    // into the visit's own row.
                    inPatient2.add({stay.idNum, classification, null});
                    // One index for code, description and complaint, so the diagnosis and history
                    // rows tell of the same illness.
                    const int d = g.uniform(int(countOf(kDiagnoses)));
                    diagnosis.add({stay.idNum, hospNum, QStringLiteral("ADMITTING"), QString::fromLatin1(kDiagnoses[d][0]),
                                   QString::fromLatin1(kDiagnoses[d][1]), clerk, when});
                    history.add({stay.idNum, hospNum, QString::fromLatin1(kDiagnoses[d][2]), null,
                                 g.chance(30) ? QVariant(QStringLiteral("HYPERTENSIVE")) : null, clerk, when});
                } else {
                    // Goes by the age today and not at the visit, so the older visits of a patient
                    // who is now 60 have the code as well.
                    const bool senior = ageYears >= 60;
                    outPatient.add({hospNum, stay.idNum, when, g.chance(90) ? QVariant(when) : null, clerk,
                                    g.chance(70) ? QStringLiteral("WI") : g.pick(kReferrals),
                                    g.chance(20) ? QVariant(QStringLiteral("DR. ") + g.lastName()) : null,
                                    isPhic, medicare, plan, account,
                                    senior ? QStringLiteral("SM") : g.pick(kDiscounts), classification, null});
                    if (g.chance(30))
                        outHistory.add({stay.idNum, hospNum, g.pick(kComplaints), null, clerk, when});
                }
                // Admissions get a guarantor and an informant without exception, visits in 30 % of
                // cases. Both are the same person, the spouse or the mother, though their phone
                // numbers are drawn separately.
                if (!stay.out || g.chance(30)) {
                    const bool bySpouse = married && g.chance(70);
                    const QString name = bySpouse ? g.wholeName(spouseFirst, spouseMiddle, spouseLast)
                                                  : g.wholeName(motherFirst, g.lastName(), middle);
                    guarantor.add({stay.idNum, name, street + QStringLiteral(", ") + home.name, null, g.mobile(),
                                   g.chance(50) ? QVariant(g.occupation()) : null, null, null,
                                   bySpouse ? QStringLiteral("Spouse") : QStringLiteral("Mother")});
                    informant.add({stay.idNum, name, null, null, g.mobile(),
                                   bySpouse ? QStringLiteral("Spouse") : QStringLiteral("Mother")});
                }
            }
        }
        return chunk;
    };
    // Runs on the calling thread, with one transaction for the eleven tables of a chunk, so that
    // no patient is left with part of the rows.
    auto write = [&](const ChunkRows& chunk) {
        Detail::Transaction tx(db);
        for (const auto& [table, rows] : {std::pair{&tMaster, &chunk.master}, std::pair{&tMaster2, &chunk.master2},
                                          std::pair{&tPatient, &chunk.inPatient}, std::pair{&tPatient2, &chunk.inPatient2},
                                          std::pair{&tOut, &chunk.outPatient}, std::pair{&tGuarantor, &chunk.guarantor},
                                          std::pair{&tInformant, &chunk.informant}, std::pair{&tAllergies, &chunk.allergies},
                                          std::pair{&tDiagnosis, &chunk.diagnosis}, std::pair{&tHistory, &chunk.history},
                                          std::pair{&tOutHistory, &chunk.outHistory}}) {
            // front() below needs at least one row, and a small chunk may well have no allergies.
            if (rows->empty())
                continue;
            // A row holds the table's leading columns: a column added at the end of its table
            // (where an upgrade puts it too) stays NULL in the synthetic rows.
            QStringList columns;
            // The first row stands for the others, since generate gives the rows of one table the
            // same length.
            for (std::size_t c = 0; c < rows->front().size() && c < table->columns.size(); ++c)
                columns << table->columns[c].name;
            // Fails when a row has more values than its table has columns. Builds with QT_NO_DEBUG
            // leave the check out.
            Q_ASSERT(std::size_t(columns.size()) == rows->front().size());
            BatchInsert insert(db, *table, columns);
            for (const QVariantList& row : *rows)
                insert.add(row);
            insert.flush();
        }
        tx.commit();
    };

    if (progress)
        progress(0, patients);
    // One chunk made ahead; the chunks are made in order, so the admission numbers and times
    // follow the hospital numbers as before.
    std::future<ChunkRows> next;
    // launch::async asks for a thread of its own; the default policy could put the work off until
    // get() and lose the overlap. If an error unwinds from here on, the future goes first, being
    // declared last, and its destructor waits for the worker before the variables that the worker
    // refers to go.
    if (patients > 0)
        next = std::async(std::launch::async, generate, 0, std::min(patients, kChunk));
    // 45,000 patients run as 0 to 20,000, 20,000 to 40,000 and 40,000 to 45,000, the end excluded
    // in each case.
    for (qint64 chunkStart = 0; chunkStart < patients; chunkStart += kChunk) {
        const qint64 chunkEnd = std::min(patients, chunkStart + kChunk);
        // Waits for the rows and throws again here what the worker threw. It also hands the
        // counters over: what this worker wrote to them is visible to the next.
        const ChunkRows chunk = next.get();
        // Started before the write, so the next chunk is made while this one goes into the
        // database.
        if (chunkEnd < patients)
            next = std::async(std::launch::async, generate, chunkEnd, std::min(patients, chunkEnd + kChunk));
        write(chunk);
        if (progress)
            progress(chunkEnd, patients);
    }

    if (restore.pending) {
        // Cleared first, so that an error from this upgrade reaches the caller and the destructor
        // does not try a second time.
        restore.pending = false;
        upgrade(db, Database::PatientData);
    }
    // Fresh statistics, so the planners weigh the new rows.
    if (patients > 0) {
        // SQLite's ANALYZE takes a whole schema by name; PostgreSQL's takes tables, so they go one
        // by one.
        if (db.backend() == Backend::SQLite) {
            Detail::run(db, QStringLiteral("ANALYZE Patient_Data"));
        } else {
            for (const QString& name : tableNames(Database::PatientData))
                Detail::run(db, QStringLiteral("ANALYZE Patient_Data.") + name);
        }
    }
}

} // namespace Tavrolin::Schema
