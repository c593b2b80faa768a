// A host that builds with pkg-config alone (`pkg-config --cflags --libs tavrolin`) and shows only
// the record: the connection, user and user-settings object go over without a patient header.
//
//   tavrolin-pkgconfig-host DATABASE_DIR
#include "Tavrolin/common/HostHandOver.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QApplication>
#include <QGridLayout>
#include <QSqlQuery>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrolin-pkgconfig-host DATABASE_DIR\n");
        return 2;
    }
    try {
        auto db = Tavrolin::openSqlite(QString::fromLocal8Bit(argv[1]));
        QObject userSettings;   // a host's own object; nothing here asks it for anything
        Tavrolin::setSharedConnection(db.get(), QStringLiteral("EMP-0042"), &userSettings);

        QSqlQuery stay(db->database());
        if (!stay.exec(QStringLiteral("SELECT HospNum, IDNum FROM Patient_Data.tbPatient ORDER BY IDNum")) || !stay.next()) {
            std::fprintf(stderr, "pkgconfig-host: the database holds no admission\n");
            return 1;
        }
        QWidget window;
        auto* grid = new QGridLayout(&window);
        auto* record = new Tavrolin::ctlPatMaster(&window);
        grid->addWidget(record, 0, 0);
        record->setHospNum(stay.value(0).toString());
        record->setIdNum(stay.value(1).toString());   // loads on the handed-over connection
        record->setRights(QStringLiteral("V"));
        window.show();
        app.processEvents();
        if (record->MyHospNum() != stay.value(0).toString() || record->height() < record->sizeHint().height()) {
            std::fprintf(stderr, "pkgconfig-host: the record was not loaded or laid out at its size\n");
            return 1;
        }
    } catch (const Tavrolin::Error& e) {
        std::fprintf(stderr, "pkgconfig-host: Tavrolin::Error %d: %s\n", int(e.number()), qPrintable(e.description()));
        return 1;
    }
    std::fprintf(stderr, "pkgconfig-host: the record loaded on the handed-over connection\n");
    return 0;
}
