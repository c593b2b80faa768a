/*
 * Turns the column lists of RecordFields.h into a static table for each row type and drives
 * loading, showing, harvesting, merging and saving from them. read() fills a row from a recordset,
 * show() puts it on the form, harvest() collects a row from the form, and update() turns that into
 * column values in save order. merge() compares four such rows to reconcile the clerk's changes
 * with another save. Flags in a field decide where it takes part: loaded for reading and showing,
 * saveAt above 0 for saving.
 */
#include "Tavrolin/record/RecordFields.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QMetaProperty>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Tavrolin {

// A null QString is replaced by an empty one, because Qt's SQL drivers bind a null string as NULL.
// The columns that emptyText computes rely on this: its QString() arrives here and is stored as an
// empty text.
ColumnValues& ColumnValues::text(const QString& column, const QString& value)
{
    m_items.push_back({column, ColumnKind::Text, QVariant(value.isNull() ? QStringLiteral("") : value)});
    return *this;
}

// The date stays the text it came as; the kind stored beside it tells whoever binds the value to
// treat it as a date. Nothing is checked here, and unlike in text() a null stays null.
ColumnValues& ColumnValues::date(const QString& column, const QString& text)
{
    m_items.push_back({column, ColumnKind::Date, QVariant(text)});
    return *this;
}

ColumnValues& ColumnValues::dateTime(const QString& column, const QString& text)
{
    m_items.push_back({column, ColumnKind::DateTime, QVariant(text)});
    return *this;
}

ColumnValues& ColumnValues::integer(const QString& column, qint64 value)
{
    m_items.push_back({column, ColumnKind::Integer, QVariant(value)});
    return *this;
}

ColumnValues& ColumnValues::nullableBool(const QString& column, const std::optional<bool>& value)
{
    // No value becomes an invalid QVariant, which keeps "not known" apart from false.
    m_items.push_back({column, ColumnKind::NullableBool, value ? QVariant(*value) : QVariant()});
    return *this;
}

QStringList ColumnValues::columns() const
{
    QStringList out;
    out.reserve(qsizetype(m_items.size()));
    for (const ColumnValue& c : m_items)
        out << c.column;
    return out;
}

// Ignores case in the column name and gives the first match, or nullptr when there is none. The
// pointer leads into this object's own list, so do not hold it while more values are added.
const ColumnValue* ColumnValues::find(const QString& column) const
{
    for (const ColumnValue& c : m_items) {
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// read() stores the empty mask for a null date, so the test is against that mask and not against
// an empty text.
bool MasterRow::hasBirthDate() const
{
    return BirthDate != kEmptyDateMask;
}

namespace RecordFields {

namespace {

// Row cannot be deduced from the nested member type, which is why the macros below spell out
// column<Row>.
template <class Row>
RowField<Row> column(const char* name, typename RowField<Row>::Member member)
{
    RowField<Row> f;
    f.column = name;
    f.name = QString::fromLatin1(name);
    f.member = member;
    return f;
}

template <class Row>
RowField<Row> computed(const char* name)
{
    RowField<Row> f;
    f.column = name;
    f.name = QString::fromLatin1(name);
    // A computed column has no member in the row. With loaded off, columns(), read() and the show
    // functions pass it by, and update() asks its function for the value.
    f.loaded = false;
    return f;
}

// A bit column reads as a boolean, a number column as its value: any non-zero number is true.
std::optional<bool> nullableBool(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // A text that is no number gives false and not "no value": -1 and "2" are true, 0 and "abc"
    // are false, and only a null gives nullopt.
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok && number != 0;
}

QDate dateOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    // Other types, texts included, are not parsed and give a null date. A date with a time loses
    // the time.
    default: return {};
    }
}

// The value of a member as the update binds it.
template <class Row>
QVariant valueOf(const RowField<Row>& f, const Row& row)
{
    // The variant holds one kind of member pointer, and get_if answers null for the others. In
    // row.**m the inner star takes the member pointer out of the variant and .* applies it to the
    // row.
    if (const auto m = std::get_if<QString Row::*>(&f.member))
        return row.**m;
    if (const auto m = std::get_if<std::optional<bool> Row::*>(&f.member))
        return (row.**m) ? QVariant(*(row.**m)) : QVariant();
    if (const auto m = std::get_if<QDate Row::*>(&f.member))
        return row.**m;
    // Reached when the field holds none of the three member kinds; the invalid QVariant reads as
    // an empty text.
    return {};
}

// False leaves the column out of the update altogether, so the database keeps its old value; it
// does not write a null. The other functions use the same test, so that they agree with update()
// on what counts as saved.
template <class Row>
bool isWritten(const RowField<Row>& f, const Row& row)
{
    switch (f.when) {
    case SavedWhen::Always: return true;
    case SavedWhen::NotEmpty: return !valueOf(f, row).toString().isEmpty();
    case SavedWhen::IsDate: return IsDate(valueOf(f, row).toString());
    case SavedWhen::ForMember:
        // Checked at compile time: only a row type with an ISPHIC member compiles the first
        // branch. For other rows the condition has nothing to test and the column is written.
        if constexpr (requires { row.ISPHIC; })
            return writesMedicareType(row.ISPHIC);
        else
            return true;
    }
    return true;
}

template <class Row>
void putText(const RowField<Row>& f, Row& row, const QString& text)
{
    // Does nothing for a boolean or date member. Such a field needs harvest code of its own, since
    // the plain control path delivers text.
    if (const auto m = std::get_if<QString Row::*>(&f.member))
        row.**m = text;
}

template <class Row>
QString textOf(const RowField<Row>& f, const Row& row)
{
    if (const auto m = std::get_if<QString Row::*>(&f.member))
        return row.**m;
    return {};
}

// A loaded column on the form: the page's own code, or the property of its control.
template <class Row>
void showField(const RowField<Row>& f, const Row& row, RecordForm& form)
{
    // The field's own code wins over its control. A field with neither is loaded but not shown.
    if (f.show)
        f.show(form, row);
    else if (f.at.control)
        form.write(f.at.control, f.at.property, textOf(f, row));
}

// The table's columns in the order of the lines, each named as the line names it unless its
// storage spells it otherwise; a column placed by a STORED line is left where that puts it.
std::vector<StoredColumn> storedColumns(
    std::initializer_list<std::pair<const char*, std::optional<StoredColumn>>> lines)
{
    std::vector<StoredColumn> out;
    for (const auto& [name, storage] : lines) {
        if (!storage)
            continue;
        StoredColumn c = *storage;
        // The name in the storage wins when it has one; otherwise the column is called what the
        // line calls it. An entry without storage has been skipped above.
        if (c.name.isEmpty())
            c.name = QString::fromLatin1(name);
        out.push_back(std::move(c));
    }
    return out;
}

// The age is worked out again at the save, from the birth date and the given moment, so it does
// not depend on an age loaded earlier. A lambda without captures converts to the plain function
// pointer used here.
QVariant (*const ageAt)(const MasterRow&, const QDateTime&) = [](const MasterRow& r, const QDateTime& now) {
    return QVariant(qint64(ComputeAge(r.BirthDate, DateText::formatDateTime(now))));
};
QVariant (*const emptyText)(const MasterRow&, const QDateTime&) = [](const MasterRow&, const QDateTime&) {
    return QVariant(QString());
};

} // namespace

// The descriptions themselves are the column lists of RecordFields.h: once as the fields, once
// as the table's stored columns.
#define TAVROLIN_FIELD(type, name, storage, ...) column<Row>(#name, &Row::name) __VA_ARGS__,
// Whatever a line gives after its storage is pasted straight behind the call, so it can go on with
// the returned field, for example by chaining calls on it. The trailing comma separates the
// entries of the initializer list.
#define TAVROLIN_COMPUTED(name, storage, ...) computed<Row>(#name) __VA_ARGS__,
// Expands to nothing: such a column is known to the stored column list but is neither read nor
// saved through a field.
#define TAVROLIN_NO_FIELD(name, storage)
#define TAVROLIN_STORED_FIELD(type, name, storage, ...) {#name, Stored::storage},
#define TAVROLIN_STORED_COMPUTED(name, storage, ...) {#name, Stored::storage},
#define TAVROLIN_STORED(name, storage) {#name, Stored::storage},

// LINES is expanded twice with different macros, so the fields and the stored columns come from
// one list and cannot drift apart. The static local is built on the first call and lives to the
// end of the program, which is what makes it possible to hand out references and pointers to its
// fields.
#define TAVROLIN_ROW_TABLE(RowType, function, table, LINES)                                      \
    const RowTable<RowType>& function()                                                           \
    {                                                                                             \
        using Row = RowType;                                                                      \
        using namespace Stored;                                                                   \
        static const RowTable<Row> t{QStringLiteral(table),                                       \
                                     {LINES(TAVROLIN_FIELD, TAVROLIN_COMPUTED, TAVROLIN_NO_FIELD)}, \
                                     storedColumns({LINES(TAVROLIN_STORED_FIELD, TAVROLIN_STORED_COMPUTED, \
                                                          TAVROLIN_STORED)})};                   \
        return t;                                                                                 \
    }
TAVROLIN_ROW_TABLE(MasterRow, master, "Patient_Data.dbo.tbMaster", TAVROLIN_TBMASTER)
TAVROLIN_ROW_TABLE(Master2Row, master2, "Patient_Data.dbo.tbMaster2", TAVROLIN_TBMASTER2)
TAVROLIN_ROW_TABLE(InPatientRow, inPatient, "Patient_Data.dbo.tbPatient", TAVROLIN_TBPATIENT)
TAVROLIN_ROW_TABLE(InPatient2Row, inPatient2, "Patient_Data.dbo.tbPatient2", TAVROLIN_TBPATIENT2)
TAVROLIN_ROW_TABLE(OutPatientRow, outPatient, "Patient_Data.dbo.tbOutPatient", TAVROLIN_TBOUTPATIENT)
TAVROLIN_ROW_TABLE(GuarantorRow, guarantor, "Patient_Data.dbo.tbpatientGuarantor", TAVROLIN_TBPATIENTGUARANTOR)
TAVROLIN_ROW_TABLE(InformantRow, informant, "Patient_Data.dbo.tbpatientInformant", TAVROLIN_TBPATIENTINFORMANT)
#undef TAVROLIN_ROW_TABLE

#undef TAVROLIN_FIELD
#undef TAVROLIN_COMPUTED
#undef TAVROLIN_NO_FIELD
#undef TAVROLIN_STORED_FIELD
#undef TAVROLIN_STORED_COMPUTED
#undef TAVROLIN_STORED

// ---- What the descriptions give ------------------------------------------------------------

template <class Row>
QStringList columns(const RowTable<Row>& table)
{
    QStringList out;
    for (const RowField<Row>& f : table.fields) {
        if (f.loaded)
            out << f.name;
    }
    return out;
}

// The type of the member picks the conversion. The kind matters only for a text member that holds
// a date. Fields that are not loaded keep what the row type starts with.
template <class Row>
Row read(const RowTable<Row>& table, const Recordset& rs)
{
    Row r;
    for (const RowField<Row>& f : table.fields) {
        if (!f.loaded)
            continue;
        const QString& name = f.name;
        if (const auto m = std::get_if<QString Row::*>(&f.member)) {
            // A null date shows as the empty mask of its box.
            if (f.kind == ColumnKind::Date && rs.field(name).isNull())
                r.**m = kEmptyDateMask;
            else
                r.**m = rs.text(name);
        } else if (const auto b = std::get_if<std::optional<bool> Row::*>(&f.member)) {
            r.**b = nullableBool(rs.value(name));
        } else if (const auto d = std::get_if<QDate Row::*>(&f.member)) {
            r.**d = dateOf(rs.value(name));
        }
    }
    return r;
}

// A saveAt of 0 means not saved. Fields with 3, 0 and 1 come out as 1 and 3. Give the numbers out
// once per table, since std::sort does not promise an order among equals. The pointers lead into
// the table, which must outlive the result.
template <class Row>
std::vector<const RowField<Row>*> inUpdateOrder(const RowTable<Row>& table)
{
    std::vector<const RowField<Row>*> out;
    for (const RowField<Row>& f : table.fields) {
        if (f.saveAt > 0)
            out.push_back(&f);
    }
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->saveAt < b->saveAt; });
    return out;
}

template <class Row>
ColumnValues update(const RowTable<Row>& table, const Row& row, const QDateTime& now)
{
    ColumnValues c;
    for (const RowField<Row>* f : inUpdateOrder(table)) {
        if (!isWritten(*f, row))
            continue;
        // A column can be saved under another name than it is loaded with. The other functions
        // here report the loading name, so compare their results with f.name and not with the
        // names in an update.
        const QString& name = f->savedAs ? f->savedName : f->name;
        const QVariant v = f->computed ? f->computed(row, now) : valueOf(*f, row);
        switch (f->kind) {
        case ColumnKind::Text: c.text(name, v.toString()); break;
        case ColumnKind::Date: c.date(name, v.toString()); break;
        case ColumnKind::DateTime: c.dateTime(name, v.toString()); break;
        case ColumnKind::Integer: c.integer(name, v.toLongLong()); break;
        case ColumnKind::NullableBool:
            // A null must be caught before toBool(), which would turn it into false and store an
            // answer nobody gave.
            c.nullableBool(name, v.isNull() ? std::nullopt : std::optional<bool>(v.toBool()));
            break;
        }
    }
    return c;
}

template <class Row>
QStringList differences(const RowTable<Row>& table, const Row& a, const Row& b)
{
    QStringList out;
    for (const RowField<Row>& f : table.fields) {
        // The rule is applied to b, the row to be saved: a column its update would leave out is no
        // difference, even if the two values differ. Computed columns have no value in the row to
        // compare.
        if (f.saveAt > 0 && !f.computed && isWritten(f, b) && valueOf(f, a) != valueOf(f, b))
            out << f.name;
    }
    return out;
}

// A three-way merge by column. Loaded against stored shows what the other save changed; shown
// against mine shows what the clerk changed, so a value that merely looks different on the form is
// not taken for an edit. Say loaded and shown are A and stored is B: with mine A the column goes
// to theirs, with mine B it needs nothing, and with mine C it is a conflict unless keepMine
// decides.
template <class Row>
RowMerge merge(const RowTable<Row>& table, const Row& loaded, const Row& shown, const Row& mine,
               const Row& stored, const std::function<std::optional<bool>(const QString& column)>& keepMine)
{
    RowMerge out;
    for (const RowField<Row>& f : table.fields) {
        if (f.saveAt == 0 || f.computed || f.stamp || !f.loaded)
            continue;
        if (valueOf(f, loaded) == valueOf(f, stored))
            continue;   // the other save left it
        // A value the update leaves out (no sex chosen, no date in the box) is no change of mine.
        const bool mineChanged = isWritten(f, mine) && valueOf(f, shown) != valueOf(f, mine);
        if (mineChanged && valueOf(f, mine) == valueOf(f, stored))
            continue;   // both made the same change
        if (!mineChanged) {
            out.theirs << f.name;
            continue;
        }
        // An unset keepMine and one that returns no value both lead to a conflict. True keeps the
        // clerk's value, and the column then appears in neither list; false takes the stored one.
        if (const std::optional<bool> keep = keepMine ? keepMine(f.name) : std::nullopt) {
            if (!*keep)
                out.theirs << f.name;
            continue;
        }
        out.conflicts << f.name;
    }
    return out;
}

template <class Row>
QString valueText(const RowTable<Row>& table, const Row& row, const QString& column)
{
    for (const RowField<Row>& f : table.fields) {
        if (f.name == column) {
            const QVariant v = valueOf(f, row);
            // A QVariant would spell a boolean as "true" or "false". A null one gives an empty
            // text, so the three states stay distinct. The column name must match in case, and an
            // unknown one also gives an empty text.
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            return v.toString();
        }
    }
    return {};
}

// Takes loading names, as merge() and differences() return them. The columns are shown in the
// order of the table, whatever the order of the list.
template <class Row>
void showColumns(const RowTable<Row>& table, const Row& row, RecordForm& form, const QStringList& columns)
{
    for (const RowField<Row>& f : table.fields) {
        if (!f.loaded || !columns.contains(f.name))
            continue;
        showField(f, row, form);
    }
}

// The counterpart of update() for the values that come from the row: the same fields in the same
// order, but with the control each belongs to and without the computed ones.
template <class Row>
std::vector<WrittenValue> written(const RowTable<Row>& table, const Row& row)
{
    std::vector<WrittenValue> out;
    for (const RowField<Row>* f : inUpdateOrder(table)) {
        if (!f->computed && isWritten(*f, row))
            out.push_back({f->name, f->at.control, f->at.property, f->kind, valueOf(*f, row)});
    }
    return out;
}

template <class Row>
void show(const RowTable<Row>& table, const Row& row, RecordForm& form, int step)
{
    for (const RowField<Row>& f : table.fields) {
        // A negative step shows the whole table at once; 0 or more shows the fields of that step
        // alone, in table order.
        if (!f.loaded || (step >= 0 && f.step != step))
            continue;
        showField(f, row, form);
    }
}

template <class Row>
Row harvest(const RowTable<Row>& table, RecordForm& form)
{
    Row row;
    // Only saved fields are collected, in save order; the rest of the row keeps its starting
    // values. Do not take the result for a complete row as read() gives it.
    for (const RowField<Row>* f : inUpdateOrder(table)) {
        if (f->harvest)
            f->harvest(form, row);
        else if (f->at.control)
            putText(*f, row, form.read(f->at.control, f->at.property));
    }
    return row;
}

// Steps are listed in the order they first appear, without repeats and unsorted: 2, 1, 2, 3 gives
// 2, 1, 3. A caller can pass them one by one to show() to cover the loaded fields.
template <class Row>
std::vector<int> steps(const RowTable<Row>& table)
{
    std::vector<int> out;
    for (const RowField<Row>& f : table.fields) {
        if (f.loaded && std::find(out.begin(), out.end(), f.step) == out.end())
            out.push_back(f.step);
    }
    return out;
}

// The template bodies are in a .cpp, so other sources can link only against the instances made
// here. A new row type needs a line below as well as its table above; without it the linker
// reports missing functions.
#define TAVROLIN_ROW_TABLE(Row)                                                                    \
    template QStringList columns(const RowTable<Row>&);                                            \
    template Row read(const RowTable<Row>&, const Recordset&);                                     \
    template ColumnValues update(const RowTable<Row>&, const Row&, const QDateTime&);             \
    template QStringList differences(const RowTable<Row>&, const Row&, const Row&);               \
    template std::vector<WrittenValue> written(const RowTable<Row>&, const Row&);                 \
    template RowMerge merge(const RowTable<Row>&, const Row&, const Row&, const Row&, const Row&,  \
                            const std::function<std::optional<bool>(const QString&)>&);           \
    template QString valueText(const RowTable<Row>&, const Row&, const QString&);                 \
    template void showColumns(const RowTable<Row>&, const Row&, RecordForm&, const QStringList&); \
    template void show(const RowTable<Row>&, const Row&, RecordForm&, int);                       \
    template Row harvest(const RowTable<Row>&, RecordForm&);                                       \
    template std::vector<int> steps(const RowTable<Row>&);
TAVROLIN_ROW_TABLE(MasterRow)
TAVROLIN_ROW_TABLE(Master2Row)
TAVROLIN_ROW_TABLE(InPatientRow)
TAVROLIN_ROW_TABLE(InPatient2Row)
TAVROLIN_ROW_TABLE(OutPatientRow)
TAVROLIN_ROW_TABLE(GuarantorRow)
TAVROLIN_ROW_TABLE(InformantRow)
#undef TAVROLIN_ROW_TABLE

QStringList masterColumns() { return columns(master()); }
QStringList master2Columns() { return columns(master2()); }
QStringList inPatientColumns() { return columns(inPatient()); }
QStringList inPatient2Columns() { return columns(inPatient2()); }
QStringList outPatientColumns() { return columns(outPatient()); }
QStringList guarantorColumns() { return columns(guarantor()); }
QStringList informantColumns() { return columns(informant()); }

// The master row is the one update that gets a time. The wrappers below pass a null QDateTime, so
// a column computed from the time in one of their tables would first need a now parameter there.
ColumnValues masterUpdate(const MasterRow& row, const QDateTime& now) { return update(master(), row, now); }
ColumnValues master2Update(const Master2Row& row) { return update(master2(), row, {}); }
ColumnValues inPatientUpdate(const InPatientRow& row) { return update(inPatient(), row, {}); }
ColumnValues inPatient2Update(const InPatient2Row& row) { return update(inPatient2(), row, {}); }
ColumnValues outPatientUpdate(const OutPatientRow& row) { return update(outPatient(), row, {}); }
ColumnValues guarantorUpdate(const GuarantorRow& row) { return update(guarantor(), row, {}); }
ColumnValues informantUpdate(const InformantRow& row) { return update(informant(), row, {}); }

} // namespace RecordFields

} // namespace Tavrolin
