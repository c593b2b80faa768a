#pragma once

// The desk's main window: the demographic record control and a combo lookup of municipalities
// below it. Until a record is opened the control is set up as writing an admission number sets
// it up; opening a record writes the numbers and the rights as a host's header does.

#include <QMainWindow>
#include <QString>

namespace Tavrolin {
class ctlBrowse;
class ctlPatMaster;
}

namespace Desk {

class DeskWindow : public QMainWindow {
    Q_OBJECT
public:
    // `databaseText` says in the status bar which database the desk works on.
    explicit DeskWindow(const QString& databaseText, QWidget* parent = nullptr);

    Tavrolin::ctlPatMaster* record() const { return m_record; }
    Tavrolin::ctlBrowse* municipalitySearch() const { return m_municipalitySearch; }

    // Shows page 1, 2 or 3 of the record.
    void showPage(int page);

    // Opens the patient's record for the stay (an empty admission number: no stay) with the
    // rights to edit it. A failure of the load is raised to the caller.
    void openRecord(const QString& hospNum, const QString& idNum);

private:
    QString m_databaseText;
    Tavrolin::ctlPatMaster* m_record = nullptr;
    Tavrolin::ctlBrowse* m_municipalitySearch = nullptr;
};

} // namespace Desk
