#pragma once

// The address block: a house number and street line and the lookup fields of the national
// geographic code lists (barangay, municipality or city, province, zip code) plus an optional
// country field, kept consistent with each other: a barangay fills in its municipality, a
// municipality its province and zip code, a zip code its municipality and province, and a
// province restricts the municipalities offered.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Tavrolin {

class ctlAddressPrivate;

struct AddressMatch;

class TAVROLIN_EXPORT ctlAddress : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlAddress)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlAddress)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlAddress)
    Q_PROPERTY(QString MyAddressType READ MyAddressType WRITE setMyAddressType)
    Q_PROPERTY(bool pblnBottonClick READ pblnBottonClick WRITE setpblnBottonClick)
    Q_PROPERTY(bool SearchBarangay READ SearchBarangay WRITE setSearchBarangay)
    Q_PROPERTY(QString HouseNo READ HouseNo WRITE setHouseNo)
    Q_PROPERTY(QString Barangay READ Barangay WRITE setBarangay)
    Q_PROPERTY(QString Municipality READ Municipality WRITE setMunicipality)
    Q_PROPERTY(QString ZipcodeName READ ZipcodeName WRITE setZipcodeName)
    Q_PROPERTY(QString Zipcode READ Zipcode WRITE setZipcode)
    Q_PROPERTY(QString Country READ Country WRITE setCountry)
    Q_PROPERTY(QString LandLine READ LandLine WRITE setLandLine)

public:
    explicit ctlAddress(QWidget* parent = nullptr);
    ~ctlAddress() override;

    // Kept for the embedding code; nothing here reads them.
    QString MyAddressType() const;
    void setMyAddressType(const QString& v);
    bool pblnBottonClick() const;
    void setpblnBottonClick(bool v);
    bool SearchBarangay() const;
    void setSearchBarangay(bool v);

    // Shows or hides the country row (shown until written). Write-only, so not a Qt property.
    Q_INVOKABLE void setUsesCountry(bool uses);

    QString HouseNo() const;
    void setHouseNo(const QString& v);
    // The barangay's name only; writing it looks nothing up.
    QString Barangay() const;
    void setBarangay(const QString& v);
    // The municipality key (PCODE-MCODE). Writing shows its name, its province and the default
    // country; the zip code and the barangay restriction stay as they are.
    QString Municipality() const;
    void setMunicipality(const QString& key);
    // The zip code's place: town, a comma and a blank, province. Shown text only.
    QString ZipcodeName() const;
    void setZipcodeName(const QString& v);
    // The zip code; writing shows its place.
    QString Zipcode() const;
    void setZipcode(const QString& v);
    // The country's name only; writing it looks nothing up.
    QString Country() const;
    void setCountry(const QString& v);
    // A stored landline number, kept but not shown here.
    QString LandLine() const;
    void setLandLine(const QString& v);

    // Back to the designed empty state: every field empty (no default country), no
    // restriction of the barangays or municipalities offered, no kept landline. Looks nothing up.
    void clear();

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The one-box search, an addition of ours: "Find address:" takes the address as the patient
    // says it and offers the places it may be, best first; choosing one fills the barangay,
    // municipality, province and zip code through the fields' own choices, as the four look-ups
    // would. Its row lies over the street row while it is open (the block keeps its designed
    // size); the button at the end of the street row and Ctrl+F open it, Escape closes it.
    // Shown unless a host turns it off.
    bool findAddressShown() const;
    void setFindAddressShown(bool shown);
    // Opens the search row with the focus in its box.
    void openFindAddress();
    // The places offered for the text now in the box, as the list shows them.
    std::vector<AddressMatch> findAddressResults() const;
    // Takes the offered place at that row of the list (0 the first), as choosing it does.
    void chooseFoundAddress(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlAddress)
    std::unique_ptr<ctlAddressPrivate> m_d;
};

} // namespace Tavrolin
