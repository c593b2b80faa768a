#include "Tavrolin/entry/ctlAddress.h"

#include "Tavrolin/entry/TypingLimit.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/AnyLength.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Tavrolin {

namespace {

const QString kDefaultCountry = QStringLiteral("Philippines");

// Room of the rows' descriptions: the code boxes end just inside the block's right edge.
constexpr int kDescriptionWidth = 2745;
constexpr int kClearWidth = 450;

ctlBrowseList* makeField(QWidget* parent, const char* name, const LookupConfig& config, const QRect& geometry)
{
    auto* field = new ctlBrowseList(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The field sits left of the block's edge so that its description box lines up with the
    // street box; its caption is set flush right so that the part cut off is blank.
    field->configure(config.withCaptionAlignment(Qt::AlignRight | Qt::AlignVCenter));
    field->setGeometry(geometry);
    return field;
}

} // namespace

ctlAddress::ctlAddress(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlAddress"));

    lblStreet = new QLabel(QStringLiteral("No./Street:"), this);
    lblStreet->setObjectName(QStringLiteral("lblStreet"));
    lblStreet->setGeometry(twipsRect(30, 60, 1350, 255));
    lblStreet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtHouseStreet = new QLineEdit(this);
    txtHouseStreet->setObjectName(QStringLiteral("txtHouseStreet"));
    txtHouseStreet->setGeometry(twipsRect(1440, 0, 3570, 315));
    m_streetLimit = new TypingLimit(txtHouseStreet, 100);
    lblStreet->setBuddy(txtHouseStreet);

    ctlBrowseListBarangay = makeField(this, "ctlBrowseListBarangay",
                                      CodeTables::barangays().withTitle(QStringLiteral("Barangay")),
                                      twipsRect(-360, 360, 5655, 375));
    ctlBrowseListMunicipality = makeField(this, "ctlBrowseListMunicipality",
                                          CodeTables::municipalities().withTitle(QStringLiteral("Municipality")),
                                          twipsRect(-360, 720, 5655, 375));
    ctlBrowseListProvince = makeField(this, "ctlBrowseListProvince",
                                      CodeTables::provinces().withTitle(QStringLiteral("Province")),
                                      twipsRect(-360, 1080, 5655, 375));
    ctlBrowseListZipCodeName = makeField(this, "ctlBrowseListZipCodeName",
                                         CodeTables::zipCodes().withTitle(QStringLiteral("ZipCode")),
                                         twipsRect(-360, 1440, 5655, 375));

    fraCountry = new QFrame(this);
    fraCountry->setObjectName(QStringLiteral("fraCountry"));
    fraCountry->setFrameShape(QFrame::NoFrame);
    fraCountry->setGeometry(twipsRect(120, 1800, 5655, 375));
    ctlBrowseListCountry = makeField(fraCountry, "ctlBrowseListCountry",
                                     CodeTables::countries().withTitle(QStringLiteral("Country")),
                                     twipsRect(-480, 0, 5895, 375));
    // The rows' descriptions take the room up to the block's right edge, so that a town and
    // its province read whole; the country row keeps its search button and code box in the
    // same column and leaves the end of its description's room to "clr".
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName})
        field->setDescriptionWidth(kDescriptionWidth);
    ctlBrowseListCountry->setDescriptionWidth(kDescriptionWidth, kDescriptionWidth - kClearWidth - 15);

    cmdClear = new QPushButton(QStringLiteral("clr"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setGeometry(twipsRect(-360 + 1800 + kDescriptionWidth - kClearWidth, 1800, kClearWidth, 285));
    cmdClear->setAutoDefault(false);
    cmdClear->raise();

    // Below the rows, never shown: the landline kept for the embedding code.
    fraHidden = new QFrame(this);
    fraHidden->setObjectName(QStringLiteral("fraHidden"));
    fraHidden->setGeometry(twipsRect(120, 2280, 5655, 375));
    fraHidden->hide();
    txtLandline = new QLineEdit(fraHidden);
    txtLandline->setAccessibleName(QStringLiteral("Landline"));
    txtLandline->setObjectName(QStringLiteral("txtLandline"));
    holdAnyLength(txtLandline);

    setTabOrder(txtHouseStreet, ctlBrowseListBarangay);
    setTabOrder(ctlBrowseListBarangay, ctlBrowseListMunicipality);
    setTabOrder(ctlBrowseListMunicipality, ctlBrowseListProvince);
    setTabOrder(ctlBrowseListProvince, ctlBrowseListZipCodeName);
    setTabOrder(ctlBrowseListZipCodeName, ctlBrowseListCountry);
    setTabOrder(ctlBrowseListCountry, cmdClear);

    // The fields call these as plain calls, inside whatever started the change: a host's write
    // gets the error back, a person's choice runs in the field's user-action guard.
    ctlBrowseListBarangay->addSelectionHandler([this] { wholeOrNothing([this] { onBarangayChosen(); }); });
    ctlBrowseListMunicipality->addSelectionHandler([this] { wholeOrNothing([this] { onMunicipalityChosen(); }); });
    ctlBrowseListProvince->addSelectionHandler([this] { wholeOrNothing([this] { onProvinceChosen(); }); });
    ctlBrowseListZipCodeName->addSelectionHandler([this] { wholeOrNothing([this] { onZipCodeChosen(); }); });

    connect(txtHouseStreet, &QLineEdit::textChanged, txtHouseStreet, &QWidget::setToolTip);
    connect(cmdClear, &QPushButton::clicked, this,
            [this] { userAction(this, [this] { wholeOrNothing([this] { cmdClear_Click(); }); }); });

    // The height its rows need; the width is the frame's that holds it.
    setMinimumHeight(twips(2175));
}

ctlAddress::~ctlAddress() = default;

QSize ctlAddress::sizeHint() const
{
    return twipsSize(5295, 2175);
}

void ctlAddress::setUsesCountry(bool uses)
{
    fraCountry->setVisible(uses);
}

QString ctlAddress::HouseNo() const
{
    return txtHouseStreet->text();
}

void ctlAddress::setHouseNo(const QString& v)
{
    m_streetLimit->write(v);
}

QString ctlAddress::Barangay() const
{
    return ctlBrowseListBarangay->Value();
}

void ctlAddress::setBarangay(const QString& v)
{
    ctlBrowseListBarangay->setValue(v);
}

QString ctlAddress::Municipality() const
{
    return ctlBrowseListMunicipality->ValueID();
}

void ctlAddress::setMunicipality(const QString& key)
{
    wholeOrNothing([&] {
        ctlBrowseListMunicipality->setValueID(key);
        SetProvinceFromMunicipality();
        SetDefaultCountry();
    });
}

QString ctlAddress::ZipcodeName() const
{
    return ctlBrowseListZipCodeName->Value();
}

void ctlAddress::setZipcodeName(const QString& v)
{
    ctlBrowseListZipCodeName->setValue(v);
}

QString ctlAddress::Zipcode() const
{
    return ctlBrowseListZipCodeName->ValueID();
}

void ctlAddress::setZipcode(const QString& v)
{
    ctlBrowseListZipCodeName->setValueID(v);
}

QString ctlAddress::Country() const
{
    return ctlBrowseListCountry->Value();
}

void ctlAddress::setCountry(const QString& v)
{
    ctlBrowseListCountry->setValue(v);
}

QString ctlAddress::LandLine() const
{
    return txtLandline->text();
}

void ctlAddress::setLandLine(const QString& v)
{
    txtLandline->setText(v);
}

void ctlAddress::clear()
{
    m_streetLimit->write(QString());
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName, ctlBrowseListCountry}) {
        ctlBrowseList::Shown empty = field->shown();
        empty.code.clear();
        empty.description.clear();
        // The barangays and municipalities are restricted only by the cascade.
        if (field == ctlBrowseListBarangay || field == ctlBrowseListMunicipality) {
            empty.whereClause.clear();
            empty.whereValues.clear();
        }
        field->restore(empty);
    }
    txtLandline->clear();
}

void ctlAddress::wholeOrNothing(const std::function<void()>& change)
{
    const QString houseNo = HouseNo();
    std::vector<std::pair<ctlBrowseList*, ctlBrowseList::Shown>> before;
    for (ctlBrowseList* field : {ctlBrowseListBarangay, ctlBrowseListMunicipality, ctlBrowseListProvince,
                                 ctlBrowseListZipCodeName, ctlBrowseListCountry})
        before.emplace_back(field, field->shown());
    try {
        change();
    } catch (...) {
        m_streetLimit->write(houseNo);
        for (const auto& [field, shown] : before)
            field->restore(shown);
        throw;
    }
}

void ctlAddress::SetProvinceFromMunicipality()
{
    ctlBrowseListProvince->setValueID(ctlBrowseListMunicipality->ValueID().left(2));
}

void ctlAddress::FindZipCode(const QString& place)
{
    ctlBrowseListZipCodeName->AutoFindID(place);
}

void ctlAddress::SetDefaultCountry()
{
    ctlBrowseListCountry->setValue(kDefaultCountry);
}

void ctlAddress::onBarangayChosen()
{
    ctlBrowseListMunicipality->setValueID(ctlBrowseListBarangay->ValueID());
    onMunicipalityChosen();
    SetDefaultCountry();
}

void ctlAddress::onMunicipalityChosen()
{
    SetProvinceFromMunicipality();
    FindZipCode(ctlBrowseListMunicipality->Value() + QStringLiteral(", ") + ctlBrowseListProvince->Value());
    SetDefaultCountry();
    const QString key = ctlBrowseListMunicipality->ValueID();
    if (key.isEmpty())
        ctlBrowseListBarangay->setWhereClause(QString());
    else
        ctlBrowseListBarangay->setWhereCondition(CodeTables::municipalityKey() + QStringLiteral(" = ?"), {key});
}

void ctlAddress::onProvinceChosen()
{
    const QString code = ctlBrowseListProvince->ValueID();
    if (code.isEmpty())
        ctlBrowseListMunicipality->setWhereClause(QString());
    else
        ctlBrowseListMunicipality->setWhereCondition(QStringLiteral("PCODE = ?"), {code});
}

void ctlAddress::onZipCodeChosen()
{
    ctlBrowseListMunicipality->AutoFindID(ctlBrowseListZipCodeName->Value());
    SetProvinceFromMunicipality();
    SetDefaultCountry();
}

void ctlAddress::cmdClear_Click()
{
    setHouseNo(QString());
    ctlBrowseListBarangay->setValueID(QString());
    ctlBrowseListMunicipality->setValueID(QString());
    ctlBrowseListProvince->setValueID(QString());
    ctlBrowseListZipCodeName->setValueID(QString());
    ctlBrowseListCountry->setValueID(QString());
    SetDefaultCountry();
}

} // namespace Tavrolin
