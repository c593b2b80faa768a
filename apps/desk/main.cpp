// tavrolin-desk: the registration desk.
//
//   tavrolin-desk [--sqlite DIR | --postgres CONNINFO] [--patient HOSPNUM [--admission IDNUM]]
//                 [--page N] [--screenshot FILE]
//
// Without a database option the embedded database in the per-user data folder is used, created
// with the reference data and sample patients on first run. The record opened is the patient's
// given by --patient (for the stay --admission names, else without a stay), or else the newest
// admission of the database. --page shows page 1, 2 or 3 of the record; --screenshot renders
// the main window offscreen to a PNG file and exits.
//
// In screenshot mode, and wherever no display can show a message box, a message goes to
// standard error instead and the desk exits with status 1 without writing a picture: a start-up
// that failed must not wait for a click nobody can give, nor leave a PNG of a broken window.

#include "DeskDatabase.h"
#include "DeskRecords.h"
#include "DeskUserSettings.h"
#include "DeskWindow.h"

#include "common/ReferralSources.h"
#include "common/SharedState.h"
#include "platform/Error.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void report(const QString& line)
{
    std::fprintf(stderr, "tavrolin-desk: %s\n", line.toLocal8Bit().constData());
}

bool wantsScreenshot(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 || std::strncmp(argv[i], "--screenshot=", 13) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // A screenshot needs no display.
    if (wantsScreenshot(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrolin-desk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrolin Registration Desk"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Tavrolin registration desk."));
    parser.addHelpOption();
    const QCommandLineOption sqlite(QStringLiteral("sqlite"),
        QStringLiteral("Use the embedded database in DIR (created when missing)."), QStringLiteral("DIR"));
    const QCommandLineOption postgres(QStringLiteral("postgres"),
        QStringLiteral("Use the PostgreSQL database CONNINFO (libpq connection string)."), QStringLiteral("CONNINFO"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Render the main window to the PNG file FILE and exit."), QStringLiteral("FILE"));
    const QCommandLineOption page(QStringLiteral("page"),
        QStringLiteral("Show page N (1, 2 or 3) of the record."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption patient(QStringLiteral("patient"),
        QStringLiteral("Open the record of the patient with hospital number HOSPNUM."), QStringLiteral("HOSPNUM"));
    const QCommandLineOption admission(QStringLiteral("admission"),
        QStringLiteral("With --patient: the stay IDNUM of the record (default: none)."), QStringLiteral("IDNUM"));
    parser.addOption(sqlite);
    parser.addOption(postgres);
    parser.addOption(patient);
    parser.addOption(admission);
    parser.addOption(page);
    parser.addOption(screenshot);
    parser.process(app);
    bool pageOk = false;
    const int pageNumber = parser.value(page).toInt(&pageOk);
    if (!pageOk || pageNumber < 1 || pageNumber > 3) {
        report(QStringLiteral("--page takes 1, 2 or 3, not %1").arg(parser.value(page)));
        return 2;
    }
    if (parser.isSet(sqlite) && parser.isSet(postgres)) {
        report(QStringLiteral("use either --sqlite or --postgres, not both"));
        return 2;
    }
    if (parser.isSet(admission) && !parser.isSet(patient)) {
        report(QStringLiteral("--admission needs --patient"));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        report(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
        return 2;
    }

    // Messages nobody can see end the run.
    const bool headless = parser.isSet(screenshot) || !Tavrolin::canShowMessageBoxes();
    int unseenMessages = 0;
    if (headless) {
        Tavrolin::setMsgBoxHandler([&unseenMessages](const Tavrolin::Message& message) {
            ++unseenMessages;
            QCoreApplication::exit(1);   // ends the event loop once it runs; nothing before
            return Tavrolin::messageWithoutDisplay(message);
        });
    }

    std::unique_ptr<Tavrolin::DbConnection> db;
    QString databaseText;
    try {
        if (parser.isSet(postgres)) {
            db = Desk::openDeskPostgres(parser.value(postgres), report);
            databaseText = QStringLiteral("PostgreSQL database %1").arg(db->database().databaseName());
        } else {
            const QString folder = parser.isSet(sqlite) ? parser.value(sqlite) : Desk::defaultSqliteFolder();
            db = Desk::openDeskSqlite(folder, report);
            databaseText = QStringLiteral("Embedded database in %1")
                               .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
        }
    } catch (const Tavrolin::Error& e) {
        report(e.description());
        if (!headless)
            Tavrolin::MsgBox(e.description(), Tavrolin::MsgButtons::OK, Tavrolin::MsgIcon::Critical,
                             QStringLiteral("Tavrolin Registration Desk"));
        return 1;
    }

    // What a host's Init does: hand the library its connection (and fill the shared tables);
    // then its user, as a host's header does.
    Tavrolin::initSharedConnection(db.get());
    Desk::DeskUserSettings userSettings(*db, Desk::DeskUserSettings::configuredEmployeeCode(),
                                        Desk::DeskUserSettings::defaultLogFile());
    userSettings.handOver();

    int status = 0;
    try {
        Desk::DeskWindow window(databaseText);
        QString openFailure;
        try {
            std::optional<Desk::DeskStay> stay;
            if (parser.isSet(patient))
                stay = Desk::DeskStay{parser.value(patient), parser.value(admission)};
            else
                stay = Desk::newestAdmission(*db);
            if (stay)
                window.openRecord(stay->hospNum, stay->idNum);
            else
                report(QStringLiteral("the database holds no admission; no record is opened"));
        } catch (const Tavrolin::Error& e) {
            openFailure = e.description();
            report(QStringLiteral("the record did not open: %1").arg(openFailure));
        }
        window.showPage(pageNumber);
        window.show();
        if (!openFailure.isEmpty()) {
            if (headless)
                ++unseenMessages;
            else
                Tavrolin::MsgBox(openFailure, Tavrolin::MsgButtons::OK, Tavrolin::MsgIcon::Exclamation,
                                 QStringLiteral("Tavrolin Registration Desk"), &window);
        }
        QApplication::processEvents();
        if (unseenMessages > 0) {
            report(QStringLiteral("the desk did not start cleanly; %1")
                       .arg(parser.isSet(screenshot) ? QStringLiteral("no picture written")
                                                     : QStringLiteral("no display to show it on")));
            status = 1;
        } else if (parser.isSet(screenshot)) {
            const QString file = parser.value(screenshot);
            if (!window.grab().save(file, "PNG")) {
                report(QStringLiteral("cannot write %1").arg(file));
                status = 1;
            } else {
                report(QStringLiteral("wrote %1").arg(file));
            }
        } else {
            status = QApplication::exec();
        }
    } catch (const Tavrolin::Error& e) {
        report(e.description());
        status = 1;
    }
    Tavrolin::setMsgBoxHandler({});
    Desk::DeskUserSettings::takeBack();
    Tavrolin::SharedState::current().setConnection(nullptr);
    return status;
}
