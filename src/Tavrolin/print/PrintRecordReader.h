#pragma once

// The one place where printing reads the saved record: the record's own row reads
// (record/RecordQueries) for the master rows, the stay, guarantor and informant, the
// patient's allergies, and the descriptions of the stored codes from the code tables.

#include "Tavrolin/print/PrintRecord.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>

class QObject;

namespace Tavrolin {

class DbConnection;
struct LookupSettings;

class TAVROLIN_EXPORT PrintRecordReader {
public:
    explicit PrintRecordReader(const DbConnection& db) : m_db(db) {}

    // Error number when the patient or the stay asked for has no saved row (the database
    // client's "no current record", as the record's save raises it).
    static constexpr int kNoRecord = 3021;

    // The patient's saved record and, when idNum is not empty, that stay. A patient without a
    // tbMaster row, or a stay without its row (tbPatient, or tbOutPatient for a number with an
    // upper-case B), raises Error kNoRecord: nothing is printed for a record that is not there.
    // printedAt is the clock's time; the host fills in the rest of its part.
    PrintRecord read(const QString& hospNum, const QString& idNum) const;

    // The host's part from its patient object (banners/PatientObject.h): the photograph and
    // the attending doctor of the stay's kind. A member the object lacks leaves the value empty.
    static void takeFromPatientObject(PrintRecord& record, QObject* patient);

private:
    QString describe(const LookupSettings& settings, const QString& code) const;

    const DbConnection& m_db;
};

} // namespace Tavrolin
