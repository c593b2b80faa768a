#pragma once

// The check a save runs before anything else: every value its statements would bind, taken
// from the form as the updates take it (the rows the save writes: both master rows and, with
// an admission number, the stay of the kind lblPatientType names, the guarantor and the
// informant), checked by SaveValidation and named by the caption of the box that shows it.

#include "Tavrolin/record/SaveValidation.h"

#include <QList>

namespace Tavrolin {

class RecordForm;

// "Data type conversion error": a save whose values the database would refuse or spoil.
constexpr int kValuesRefused = 3421;

namespace RecordFields { struct WrittenValue; }

// The caption of the box that shows a value.
QString captionOfValue(RecordForm& form, const RecordFields::WrittenValue& value);

// The values, with their captions, in the order of the statements.
QList<SaveValue> valuesToSave(RecordForm& form);

// Raises Error kValuesRefused with the one message of refusalMessage when any value is
// refused; nothing has been read or written then.
void refuseBadValues(RecordForm& form);

} // namespace Tavrolin
