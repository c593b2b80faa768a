#pragma once

// The stay on the form: the in-patient admission (tbPatient, tbPatient2) or the out-patient
// visit (tbOutPatient) with referral, plan, PhilHealth membership, discount and classification,
// and the two people stored per admission (guarantor, informant).
//
// The kind of stay is decided by each load from the admission number and kept in the caption
// of lblPatientType ("IN" or "OUT"); the save reads the caption back. Option groups are chosen
// through OptionGroup::select, so that their reactions run exactly as a click's would. The
// loads only overwrite what a stored row provides; clear() is the designed empty state.
//
// An empty admission number keys rows that every patient would share: with it the caption
// still becomes "IN", but no stay, guarantor or informant row is read, created or written.

#include <QString>
#include <optional>

namespace Tavrolin {

class ctlPatMaster;
class RecordQueries;

class StaySections {
public:
    explicit StaySections(ctlPatMaster& record) : m_record(record) {}

    // The designed empty state of everything the stay rows fill: the sections 20 to 24, the
    // form date, "Edit Info", the caption of lblPatientType, and the guarantor and informant
    // blocks. Enabled and shown states go back to their designed ones too (the in-patient load
    // disables some boxes that nothing else enables again).
    void clear();

    // Sets the caption of lblPatientType and loads the in-patient or out-patient stay.
    void LoadAdmission();
    // A missing row is created holding only the admission number.
    void LoadGuarantor();
    // As LoadGuarantor; the informant's (hidden) address is loaded too, so that a save writes
    // back what another program stored.
    void LoadInformant();
    // UpdateInPatient when the caption is exactly "IN", else UpdateOutPatient.
    void SaveAdmission();
    void UpdateGuarantor();
    void UpdateInformant();

private:
    // What both stay updates compute from the form, in this order, before the statement.
    struct StayValues {
        QString discount;        // out-patients only
        QString classification;
        QString account;
        QString plan;
        QString referral;
        QString formDate;
        std::optional<bool> isphic;
        QString medicareType;
        QString userId;
    };

    void LoadInPatient();
    void LoadClassification();
    void LoadOutPatient();
    void UpdateInPatient();
    void UpdateOutPatient();
    void ShowReferralSource(const QString& value);
    QString GetReferralSource() const;
    void FillAccountNum();
    void ShowAccountPlan();
    void AddEmptyRow(const QString& table);

    void showMembership(const std::optional<bool>& isphic, const QString& medicareType);
    void selectPlan(const QString& planCode);
    void showClassification(const QString& stored);
    StayValues valuesToSave(bool outPatient);

    QString hospNum() const;
    QString idNum() const;
    RecordQueries queries() const;

    ctlPatMaster& m_record;
};

} // namespace Tavrolin
