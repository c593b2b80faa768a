#pragma once

// The desk's main window: the demographic record control, set up as writing an admission
// number sets it up, and a combo lookup of municipalities below it.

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

private:
    Tavrolin::ctlPatMaster* m_record = nullptr;
    Tavrolin::ctlBrowse* m_municipalitySearch = nullptr;
};

} // namespace Desk
