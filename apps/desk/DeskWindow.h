#pragma once

// The desk's main window, the registration program: the patient header (through which the
// desk hands the library its connection, its user and the rights, and opens records), the
// information banner of the admission in hand, the list of recent admissions and the
// "Link patient…" action that finds a patient or issues a new hospital number.

#include "DeskPatient.h"
#include "DeskWebcam.h"

#include "Tavrolin/print/PrintDocument.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QPushButton;

class QLabel;

namespace Tavrolin {
class DbConnection;
enum class ConnectionState;
class ctlHeader;
class ctlPHead;
class ctlPatientSearch;
}

namespace Desk {

class DeskUserSettings;

class DeskWindow : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Tavrolin Registration Desk");
    // The rights the desk's clerks have on a record: edit.
    static inline const QString kRights = QStringLiteral("E");

    // `databaseText` says in the status bar which database the desk works on. The window
    // neither owns the connection nor the user-settings object.
    DeskWindow(Tavrolin::DbConnection& db, DeskUserSettings& userSettings, const QString& databaseText,
               QWidget* parent = nullptr);
    ~DeskWindow() override;

    Tavrolin::ctlHeader* header() const { return m_header; }
    Tavrolin::ctlPatientSearch* search() const { return m_search; }
    Tavrolin::ctlPHead* banner() const { return m_banner; }
    QAction* linkAction() const { return m_linkAction; }
    QPushButton* linkButton() const { return m_linkButton; }
    QAction* historyAction() const { return m_historyAction; }
    // The connection's state at the right of the status bar ("connectionState").
    QLabel* connectionState() const { return m_connectionState; }
    static QString connectionStateText(Tavrolin::ConnectionState state);

    // The start-up of a host: the header's connection, Init, user ID and user-settings object,
    // the rights, then the search control's connection and Init, which loads the list. The
    // banner shows the newest stay. A failure is raised to the caller.
    void start();

    // Opens the record of the patient (and of the stay, when `idNum` is not empty) through the
    // header and returns when its window has closed; the banner shows the patient. A failure
    // is raised to the caller.
    void openRecord(const QString& hospNum, const QString& idNum);

    // "Link patient…": the patient link dialog, then the chosen patient's record without a stay.
    // A number just issued has no master row, so its record cannot be saved: once the window has
    // closed the desk offers to create the rows and opens the record again.
    void linkPatient();

    // "History…": the saves of the header's patient (and stay) in a window of their own.
    void showHistory();

    // Shows the patient in the banner (loaded afresh from the database).
    void showInBanner(const QString& hospNum, const QString& idNum);

    // "Print ▸ ID card / Wristband / Face sheet": the document of the patient and stay in the
    // banner, with preview (DeskPrint.h). The wristband needs a stay; without a patient the menu's
    // entries are disabled.
    void printDocument(Tavrolin::PrintDocument::Kind kind);
    QAction* printAction(Tavrolin::PrintDocument::Kind kind) const { return m_printActions[int(kind)]; }

private:
    // Runs a clerk's action; an error is shown in a message box with the desk's title.
    void act(const std::function<void()>& work);

    Tavrolin::DbConnection& m_db;
    DeskUserSettings& m_userSettings;
    QString m_databaseText;
    DeskPhotoStore m_photos;
    std::unique_ptr<DeskPatient> m_patient;

    Tavrolin::ctlHeader* m_header = nullptr;
    Tavrolin::ctlPHead* m_banner = nullptr;
    Tavrolin::ctlPatientSearch* m_search = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_linkButton = nullptr;
    QLabel* m_connectionState = nullptr;
    QAction* m_linkAction = nullptr;
    QAction* m_historyAction = nullptr;
    QAction* m_printActions[3] = {};
};

} // namespace Desk
