#pragma once

// The desk's main window. For now it shows the lookup fields of the demographic form working on
// the real reference data, and a combo lookup; the address and contact blocks, and later the
// patient record itself, go into its sections.

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QListWidget;
class QVBoxLayout;

namespace Tavrolin {
class ctlAddress;
class ctlBrowse;
class ctlBrowseList;
class ctlContact;
}

namespace Desk {

class DeskWindow : public QMainWindow {
    Q_OBJECT
public:
    // `databaseText` says in the status bar which database the desk works on.
    explicit DeskWindow(const QString& databaseText, QWidget* parent = nullptr);

    enum class Side { Left, Right };
    // A titled section at the end of one side of the form, for a block of controls (an address
    // or contact block, a group of lookup fields). Its layout is a QVBoxLayout.
    QGroupBox* addSection(Side side, const QString& title);
    // Puts a block into a new section of its own; with an empty title, directly into the side
    // (a block with its own frame).
    void addBlock(Side side, const QString& title, QWidget* block);

    Tavrolin::ctlBrowseList* birthPlace() const { return m_birthPlace; }
    Tavrolin::ctlBrowseList* occupation() const { return m_occupation; }
    Tavrolin::ctlBrowseList* employer() const { return m_employer; }
    Tavrolin::ctlBrowseList* nationality() const { return m_nationality; }
    Tavrolin::ctlBrowseList* religion() const { return m_religion; }
    Tavrolin::ctlBrowseList* philHealthType() const { return m_philHealthType; }
    Tavrolin::ctlBrowseList* barangay() const { return m_barangay; }
    Tavrolin::ctlBrowse* municipalitySearch() const { return m_municipalitySearch; }
    Tavrolin::ctlAddress* permanentAddress() const { return m_permanentAddress; }
    Tavrolin::ctlAddress* presentAddress() const { return m_presentAddress; }
    Tavrolin::ctlContact* spouse() const { return m_spouse; }

private:
    Tavrolin::ctlBrowseList* addLookup(QGroupBox* section, const QString& name);
    void addDefaultButtons(QGroupBox* section, Tavrolin::ctlBrowseList* field, const QString& name,
                           const QStringList& captions);
    void configureLookups();
    void showSelection(Tavrolin::ctlBrowseList* field);

    QVBoxLayout* m_left = nullptr;
    QVBoxLayout* m_right = nullptr;
    QListWidget* m_selections = nullptr;

    Tavrolin::ctlBrowseList* m_birthPlace = nullptr;
    Tavrolin::ctlBrowseList* m_occupation = nullptr;
    Tavrolin::ctlBrowseList* m_employer = nullptr;
    Tavrolin::ctlBrowseList* m_nationality = nullptr;
    Tavrolin::ctlBrowseList* m_religion = nullptr;
    Tavrolin::ctlBrowseList* m_philHealthType = nullptr;
    Tavrolin::ctlBrowseList* m_barangay = nullptr;
    Tavrolin::ctlBrowse* m_municipalitySearch = nullptr;
    Tavrolin::ctlAddress* m_permanentAddress = nullptr;
    Tavrolin::ctlAddress* m_presentAddress = nullptr;
    Tavrolin::ctlContact* m_spouse = nullptr;
};

} // namespace Desk
