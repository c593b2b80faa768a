#pragma once

// The stay: the in-patient admission (tbPatient, tbPatient2) or the out-patient visit
// (tbOutPatient) with referral, plan, PhilHealth membership, discount and classification, and
// the two people stored per admission (guarantor, informant).
//
// The kind of stay is decided by each load from the admission number and kept in the caption
// of lblPatientType ("IN" or "OUT"); the save reads the caption back (RecordForm). Option
// groups are chosen through OptionGroup::select, so that their reactions run exactly as a
// click's would. The loads only overwrite what a stored row provides; clear() is the designed
// empty state. The rows as read go into the form's model.
//
// An empty admission number keys rows that every patient would share: with it the caption
// still becomes "IN", but no stay, guarantor or informant row is read, created or written.

#include "Tavrolin/record/RecordModel.h"

#include <QString>
#include <optional>

namespace Tavrolin {

class RecordForm;
class RecordQueries;

class StaySections {
public:
    explicit StaySections(RecordForm& form) : m_form(form) {}

    // The designed empty state of everything the stay rows fill: the sections 20 to 24, the
    // form date, "Edit Info", the caption of lblPatientType, and the guarantor and informant
    // blocks.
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
    void LoadInPatient();
    void LoadClassification();
    void LoadOutPatient();
    void UpdateInPatient();
    void UpdateOutPatient();
    void AddEmptyRow(const QString& table);

    QString hospNum() const;
    QString idNum() const;
    RecordQueries queries() const;

    RecordModel& loaded();

    RecordForm& m_form;
};

} // namespace Tavrolin
