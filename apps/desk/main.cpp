// tavrolin-desk: the registration desk.
//
//   tavrolin-desk [--sqlite DIR | --postgres CONNINFO] [--patient HOSPNUM [--admission IDNUM]]
//                 [--page N] [--font-size PT] [--screenshot FILE]
//
// Without a database option the embedded database in the per-user data folder is used, created
// with the reference data and sample patients on first run. The main window lists the recent
// admissions; --patient opens that patient's record (for the stay --admission names, else
// without a stay) through the patient header at start-up, on --page 1, 2 or 3. --screenshot
// renders the main window offscreen to a PNG file and exits; with --patient it renders the
// record's window instead. --font-size sets the application's font to PT points, as a clerk's
// desktop setting would (the forms grow with it).
//
// In screenshot mode, and wherever no display can show a message box, a message goes to
// standard error instead and the desk exits with status 1 without writing a picture: a start-up
// that failed must not wait for a click nobody can give, nor leave a PNG of a broken window.

#include "DeskDatabase.h"
#include "DeskUserSettings.h"
#include "DeskWindow.h"

#include "Tavrolin/banners/LastPatient.h"
#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SchemaVersion.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <QTabWidget>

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
        QStringLiteral("With --patient: show page N (1, 2 or 3) of the record."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption patient(QStringLiteral("patient"),
        QStringLiteral("Open the record of the patient with hospital number HOSPNUM."), QStringLiteral("HOSPNUM"));
    const QCommandLineOption admission(QStringLiteral("admission"),
        QStringLiteral("With --patient: the stay IDNUM of the record (default: none)."), QStringLiteral("IDNUM"));
    parser.addOption(sqlite);
    parser.addOption(postgres);
    parser.addOption(patient);
    parser.addOption(admission);
    parser.addOption(page);
    const QCommandLineOption fontSize(QStringLiteral("font-size"),
        QStringLiteral("Use the application font at PT points (the forms grow with it)."), QStringLiteral("PT"));
    parser.addOption(screenshot);
    parser.addOption(fontSize);
    parser.process(app);
    if (parser.isSet(fontSize)) {
        bool ok = false;
        const double points = parser.value(fontSize).toDouble(&ok);
        if (!ok || points < 6 || points > 48) {
            report(QStringLiteral("--font-size takes a size in points from 6 to 48, not %1").arg(parser.value(fontSize)));
            return 2;
        }
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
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
            databaseText = QCoreApplication::translate("Desk::DeskWindow", "PostgreSQL database %1").arg(db->database().databaseName());
        } else {
            const QString folder = parser.isSet(sqlite) ? parser.value(sqlite) : Desk::defaultSqliteFolder();
            db = Desk::openDeskSqlite(folder, report);
            databaseText = QCoreApplication::translate("Desk::DeskWindow", "Embedded database in %1")
                               .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
        }
        databaseText += QCoreApplication::translate("Desk::DeskWindow", ", schema version %1")
                            .arg(Tavrolin::storedSchemaVersion(*db, QStringLiteral("Patient_Data")));
    } catch (const Tavrolin::Error& e) {
        report(e.description());
        if (!headless)
            Tavrolin::MsgBox(e.description(), Tavrolin::MsgButtons::OK, Tavrolin::MsgIcon::Critical,
                             QStringLiteral("Tavrolin Registration Desk"));
        return 1;
    }

    // The desk's user; the window hands it to the library through its header.
    Desk::DeskUserSettings userSettings(*db, Desk::DeskUserSettings::configuredEmployeeCode(),
                                        Desk::DeskUserSettings::defaultLogFile());
    // LastPatient.txt goes beside the desk's log, in its data folder.
    const QString dataFolder = QFileInfo(userSettings.logFile()).absolutePath();
    QDir().mkpath(dataFolder);
    Tavrolin::setLastPatientFolder(dataFolder);

    const QString picture = parser.value(screenshot);
    int status = 0;
    try {
        Desk::DeskWindow window(*db, userSettings, databaseText);
        // Says a failure where someone can see it.
        auto fail = [&](const QString& what, const QString& description) {
            report(QStringLiteral("%1: %2").arg(what, description));
            if (headless)
                ++unseenMessages;
            else
                Tavrolin::MsgBox(description, Tavrolin::MsgButtons::OK, Tavrolin::MsgIcon::Exclamation,
                                 Desk::DeskWindow::kTitle, &window);
        };
        bool started = false;
        try {
            window.start();
            started = true;
        } catch (const Tavrolin::Error& e) {
            fail(QStringLiteral("the desk did not start"), e.description());
        }
        window.show();
        QApplication::processEvents();

        bool recordPictured = false;
        if (started && parser.isSet(patient)) {
            // The first window the record opens in: on the page asked for, and in screenshot
            // mode rendered instead of waiting for the clerk.
            Tavrolin::setModalHandler([&](QDialog& dialog) {
                Tavrolin::setModalHandler({});
                if (auto* form = qobject_cast<Tavrolin::frmDemographics*>(&dialog)) {
                    if (Tavrolin::ctlPatMaster* record = form->currentRecord()) {
                        using Tavrolin::ctlPatMasterPrivate;
                        static constexpr int kTabs[] = {ctlPatMasterPrivate::kPage1, ctlPatMasterPrivate::kPage2,
                                                        ctlPatMasterPrivate::kPage3};
                        ctlPatMasterPrivate::get(record)->SSTab1()->setCurrentIndex(kTabs[pageNumber - 1]);
                    }
                }
                if (!headless)
                    return dialog.exec();
                dialog.show();
                QApplication::processEvents();
                if (!picture.isEmpty() && unseenMessages == 0) {
                    if (dialog.grab().save(picture, "PNG"))
                        recordPictured = true;
                    else
                        report(QStringLiteral("cannot write %1").arg(picture));
                }
                dialog.reject();
                return int(QDialog::Rejected);
            });
            try {
                window.openRecord(parser.value(patient), parser.value(admission));
            } catch (const Tavrolin::Error& e) {
                fail(QStringLiteral("the record did not open"), e.description());
            }
            Tavrolin::setModalHandler({});
        }
        QApplication::processEvents();

        if (unseenMessages > 0) {
            if (recordPictured)
                QFile::remove(picture);
            report(QStringLiteral("the desk did not start cleanly; %1")
                       .arg(parser.isSet(screenshot) ? QStringLiteral("no picture written")
                                                     : QStringLiteral("no display to show it on")));
            status = 1;
        } else if (parser.isSet(screenshot)) {
            const bool written = parser.isSet(patient) ? recordPictured : window.grab().save(picture, "PNG");
            if (!written) {
                report(QStringLiteral("cannot write %1").arg(picture));
                status = 1;
            } else {
                report(QStringLiteral("wrote %1").arg(picture));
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
