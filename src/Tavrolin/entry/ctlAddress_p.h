#pragma once

// The state, children and code of ctlAddress, kept out of the installed header so that they can
// change without breaking hosts; the public members forward here.

#include "Tavrolin/entry/ctlAddress.h"

#include "Tavrolin/platform/LiveObject.h"

#include <functional>
#include <QCoreApplication>

class QCompleter;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QToolButton;

namespace Tavrolin {

class AddressFinder;
class DbConnection;
class TypingLimit;
class ctlBrowseList;

class ctlAddressPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlAddress)

public:
    explicit ctlAddressPrivate(ctlAddress* q);
    ~ctlAddressPrivate();
    static ctlAddressPrivate* get(ctlAddress* c) { return c->d_func(); }

    void init();
    void setUsesCountry(bool uses);
    QString HouseNo() const;
    void setHouseNo(const QString& v);
    QString Barangay() const;
    void setBarangay(const QString& v);
    QString Municipality() const;
    void setMunicipality(const QString& key);
    QString ZipcodeName() const;
    void setZipcodeName(const QString& v);
    QString Zipcode() const;
    void setZipcode(const QString& v);
    QString Country() const;
    void setCountry(const QString& v);
    QString LandLine() const;
    void setLandLine(const QString& v);
    void clear();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    void setFindAddressShown(bool shown);
    void openFindAddress();
    std::vector<AddressMatch> findAddressResults() const;
    void chooseFoundAddress(int row);
    bool eventFilter(QObject* watched, QEvent* event);
    void changeEvent(QEvent* event);
    void resizeEvent(QResizeEvent* event);

    // Runs a change of several fields. When it fails part way, every field is put back as it
    // was, so that the block never shows a barangay, municipality, province and zip code that
    // do not belong together; the error goes on to whoever started the change.
    void wholeOrNothing(const std::function<void()>& change);

    void SetProvinceFromMunicipality();
    void FindZipCode(const QString& place);
    void SetDefaultCountry();

    void onBarangayChosen();
    void onMunicipalityChosen();
    void onProvinceChosen();
    void onZipCodeChosen();
    void cmdClear_Click();

    void closeFindAddress();
    void onFindTextEdited(const QString& text);
    void showFoundList();
    // The search's list, made when it is first needed: most blocks never search.
    QCompleter* findCompleter();
    void placeFindRow();
    void applyMatch(const AddressMatch& match);
    AddressFinder& finder();

    LiveObject m_live;
    QString m_addressType;
    bool m_buttonClick = false;
    bool m_searchBarangay = false;

    QLabel* lblStreet = nullptr;
    QLineEdit* txtHouseStreet = nullptr;
    TypingLimit* m_streetLimit = nullptr;
    ctlBrowseList* ctlBrowseListBarangay = nullptr;
    ctlBrowseList* ctlBrowseListMunicipality = nullptr;
    ctlBrowseList* ctlBrowseListProvince = nullptr;
    ctlBrowseList* ctlBrowseListZipCodeName = nullptr;
    QFrame* fraCountry = nullptr;
    ctlBrowseList* ctlBrowseListCountry = nullptr;
    QPushButton* cmdClear = nullptr;
    QFrame* fraHidden = nullptr;
    QLineEdit* txtLandline = nullptr;

    bool m_findShown = true;
    QToolButton* cmdFindAddress = nullptr;
    QFrame* fraFindAddress = nullptr;
    QLabel* lblFindAddress = nullptr;
    QLineEdit* txtFindAddress = nullptr;
    QCompleter* m_findCompleter = nullptr;
    QStringListModel* m_findModel = nullptr;
    std::vector<AddressMatch> m_found;
    std::unique_ptr<AddressFinder> m_finder;
    const DbConnection* m_finderDb = nullptr;

    ctlAddress* const q;
};

} // namespace Tavrolin
