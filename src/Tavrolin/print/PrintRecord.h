#pragma once

// What the printed documents show of a patient and one stay, as values: the saved record's
// rows (read by PrintRecordReader), the patient's allergies, codes beside their descriptions,
// and what only the host knows (photograph, attending physician, who prints).

#include "Tavrolin/tavrolin_export.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace Tavrolin {

// A stored code and what it means; either may be empty.
struct TAVROLIN_EXPORT PrintCode {
    QString code;
    QString description;
    // "code description"; the one that is there when the other is empty. A description that
    // merely repeats the code is shown once.
    QString text() const;
};

struct TAVROLIN_EXPORT PrintPerson {
    QString name;              // "FIRST MIDDLE LAST" (a stored first|middle|last split up)
    QString relation;
    QString address;
    QString landLine;
    QString mobile;
    QString occupation;
    QString employer;
    QString employerAddress;
};

struct TAVROLIN_EXPORT PrintAddress {
    QString houseStreet;
    QString barangay;
    PrintCode municipality;    // PSGC key, "CITY, PROVINCE"
    QString zipCode;
    QString country;
    QString landLine;
    QString mobile;
};

struct TAVROLIN_EXPORT PrintAllergy {
    QString allergen;
    QString severity;
    QString text() const;      // "PENICILLIN (SEVERE)", or the allergen alone
};

struct TAVROLIN_EXPORT PrintRecord {
    QString hospNum;
    QString idNum;             // empty: no stay

    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;           // invalid when none is stored
    PrintCode sex;
    PrintCode civilStatus;
    QString birthPlace;
    PrintCode religion;
    PrintCode nationality;
    QString citizenship;
    PrintCode education;
    QString occupation;
    QString employer;
    QString email;
    QString verifiedBy;

    PrintAddress permanent;
    PrintAddress present;      // has no country
    PrintPerson contact;       // in an emergency
    PrintPerson spouse;
    PrintPerson mother;
    PrintPerson father;
    std::vector<PrintAllergy> allergies;

    // The stay, when idNum is given and its row was found.
    bool hasStay = false;
    bool outPatient = false;   // an upper-case B in the number
    QString formDate;          // as stored, "03/10/2020 02:15:37 PM"
    QDate visitDate;           // out-patient AdmDate; invalid when none
    QString enteredBy;         // UserID of the stay row
    PrintCode plan;
    PrintCode account;         // account number and the company or insurer it names
    PrintCode classification;
    std::optional<bool> philHealthMember;   // null: not recorded
    PrintCode philHealthType;  // for a member
    PrintCode discount;        // out-patients only
    PrintCode referral;        // a code of the referral table, or a free text as description
    QString referredBy;        // out-patients only
    PrintPerson guarantor;
    PrintPerson informant;

    // From the host.
    QImage photo;              // null: none
    QString attendingPhysician;
    QString printedBy;
    QDateTime printedAt;

    // "LAST, FIRST MIDDLE"; parts that are empty are left out with their separators.
    QString fullName() const;
    // mm/dd/yyyy, or empty for no birth date.
    QString birthDateText() const;
    // The age on the day printed: "34 yrs", "7 mos", "12 days"; empty for no birth date.
    QString ageText() const;
    // "In-patient admission" / "Out-patient visit"; empty without a stay.
    QString stayKindText() const;
    // "Member" / "Non-member" / empty.
    QString philHealthText() const;
};

} // namespace Tavrolin
