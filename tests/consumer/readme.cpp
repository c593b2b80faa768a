// The example of README.md, built against the installed package so that it stays true.
#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/platform/db/Connect.h"
#include <QApplication>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto db = Tavrolin::openSqlite("/srv/hospital");     // or openPostgres("host=… dbname=…")
    QWidget window;
    auto* header = new Tavrolin::ctlHeader(&window);     // the patient header
    header->setCon(db.get());                            // handed over; the library opens none
    header->Init();                                      // now every control's connection
    header->setUserID("EMP-0042");                       // the clerk, named in history copies
    Tavrolin::createControl("Tavrolin.ctlAddress", &window)->move(0, header->height());
    window.show();
    return app.exec();
}
