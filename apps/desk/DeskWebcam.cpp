/*
 * Takes patient photographs and keeps them in a table of the desk's own, one per hospital number.
 * DeskWebcam gets a picture through replaceable sources, a camera dialog or a file chooser, and
 * remembers the last one in memory together with its number. When saving is on, DeskPhotoStore
 * shrinks the picture, encodes it as JPEG and writes it to the table. GetPhoto reads the table
 * first and falls back on the picture in memory.
 */
#include "DeskWebcam.h"

#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCamera>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QImageReader>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVideoWidget>

using namespace Tavrolin;

namespace Desk {

namespace {

// The form that Statement::table is given. ensureTable names the same table in raw script text, so
// a change of name has to be made in both places.
const QString kTable = QStringLiteral("Patient_Data..tbDeskPhotos");

// The live picture of the default camera with "Take" and "Cancel"; the picture taken, or a null
// image.
QImage photographWithCamera(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Desk::DeskWebcam", "Patient photograph"));
    auto* view = new QVideoWidget(&dialog);
    view->setMinimumSize(480, 360);
    auto* status = new QLabel(&dialog);
    auto* take = new QPushButton(QCoreApplication::translate("Desk::DeskWebcam", "&Take"), &dialog);
    auto* cancel = new QPushButton(QCoreApplication::translate("Desk::DeskWebcam", "Cancel"), &dialog);
    // Stays disabled until the capture object reports that it is ready, and follows that signal
    // from then on, so a click cannot ask for a picture too early.
    take->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status, 1);
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);

    QCamera camera(QMediaDevices::defaultVideoInput());
    QImageCapture capture;
    QMediaCaptureSession session;
    session.setCamera(&camera);
    session.setImageCapture(&capture);
    session.setVideoOutput(view);

    QImage taken;
    QObject::connect(&capture, &QImageCapture::readyForCaptureChanged, take, &QPushButton::setEnabled);
    // capture only starts the work. The picture arrives later through imageCaptured, which stores
    // it and closes the dialog.
    QObject::connect(take, &QPushButton::clicked, &capture, [&] { capture.capture(); });
    QObject::connect(&capture, &QImageCapture::imageCaptured, &dialog, [&](int, const QImage& image) {
        taken = image;
        dialog.accept();
    });
    // Errors are shown beside the buttons and leave the dialog open, so the clerk can try again or
    // cancel. After a cancel, taken is still a null image.
    QObject::connect(&capture, &QImageCapture::errorOccurred, &dialog,
                     [&](int, QImageCapture::Error, const QString& text) { status->setText(text); });
    QObject::connect(&camera, &QCamera::errorOccurred, &dialog,
                     [&](QCamera::Error, const QString& text) { status->setText(text); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    camera.start();
    dialog.exec();
    camera.stop();
    return taken;
}

QString chooseImageFile(QWidget* parent)
{
    QStringList patterns;
    // Builds the filter from the formats that this Qt installation can read; png and jpg, for
    // example, become "Pictures (*.png *.jpg)". A cancelled dialog returns an empty name.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Desk::DeskWebcam", "Patient photograph: no camera found, choose a picture file"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QCoreApplication::translate("Desk::DeskWebcam", "Pictures (%1)").arg(patterns.join(u' ')));
}

} // namespace

// ---- storage -----------------------------------------------------------------------------

void DeskPhotoStore::ensureTable() const
{
    // Column types differ between the backends, such as BLOB and bytea for the picture. IF NOT
    // EXISTS makes repeated calls harmless to stored rows, and the primary key is what the upsert
    // in store relies on.
    if (m_db.backend() == Backend::SQLite) {
        m_db.executeScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Patient_Data.tbDeskPhotos (HospNum TEXT NOT NULL PRIMARY KEY, "
            "Photo BLOB NOT NULL, TakenBy TEXT, TakenAt DATETIME)"));
    } else {
        m_db.executeScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Patient_Data.tbDeskPhotos (HospNum text NOT NULL PRIMARY KEY, "
            "Photo bytea NOT NULL, TakenBy text, TakenAt timestamp(0) without time zone)"));
    }
}

void DeskPhotoStore::store(const QString& hospNum, const QImage& photo, const QString& takenBy) const
{
    QImage kept = photo;
    // Only shrinks, never enlarges, and keeps the proportions: a picture twice kMaxSide wide and
    // kMaxSide high ends up kMaxSide wide and half as high.
    if (kept.width() > kMaxSide || kept.height() > kMaxSide)
        kept = kept.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG has no transparency, so the picture is first converted to a format without an alpha
        // channel. A null image cannot be saved and ends in the Error as well.
        if (!kept.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90))
            throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Desk::DeskWebcam", "The photograph could not be encoded."));
    }
    Statement st;
    // A second photograph for the same number replaces the first, along with who took it and when,
    // so no earlier pictures are kept.
    st.sql(u"insert into ").table(kTable).sql(u" (HospNum, Photo, TakenBy, TakenAt) values (")
        .text(hospNum).sql(u", ").value(bytes).sql(u", ").text(takenBy).sql(u", ").currentDateTime()
        .sql(u") on conflict (HospNum) do update set Photo = excluded.Photo, TakenBy = excluded.TakenBy, "
             u"TakenAt = excluded.TakenAt");
    m_db.execute(st);
}

QImage DeskPhotoStore::photo(const QString& hospNum) const
{
    Statement st;
    st.sql(u"select Photo from ").table(kTable).sql(u" where HospNum = ").text(hospNum);
    Recordset rs = m_db.query(st);
    if (rs.isEOF())
        return {};
    QImage image;
    // Bytes that cannot be decoded leave the image null, so the caller sees the same result as for
    // a number without a row.
    image.loadFromData(rs.value(QStringLiteral("Photo")).toByteArray());
    return image;
}

// ---- the webcam object -------------------------------------------------------------------

DeskWebcam::Sources DeskWebcam::machineSources()
{
    // The camera test runs at each capture and not once at the start, so a camera plugged in later
    // is found.
    return {[] { return !QMediaDevices::videoInputs().isEmpty(); }, photographWithCamera, chooseImageFile};
}

DeskWebcam::DeskWebcam(const DbConnection& db, QObject* parent)
    : QObject(parent), m_store(db), m_sources(machineSources())
{
    // store and photo both need the table, so it is made before the object can be used.
    m_store.ensureTable();
}

DeskWebcam::~DeskWebcam() = default;

void DeskWebcam::setDialogParent(QWidget* parent)
{
    m_dialogParent = parent;
}

void DeskWebcam::SetZorvekUser(QObject* userSettings)
{
    // Only remembered here. TakePhoto reads the employee code from it by name at the moment a
    // photograph is saved.
    m_user = userSettings;
}

QImage DeskWebcam::capture()
{
    // With a camera present, its answer is final: cancelling the camera dialog does not lead on to
    // the file chooser. fromCamera is called without a test, so it must be set wherever hasCamera
    // can return true.
    if (m_sources.hasCamera && m_sources.hasCamera())
        return m_sources.fromCamera(m_dialogParent);
    const QString file = m_sources.chooseFile ? m_sources.chooseFile(m_dialogParent) : QString();
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);   // a phone picture stands as it was taken
    const QImage image = reader.read();
    // An unreadable file is reported to the clerk here, and the null image then tells TakePhoto to
    // stop without a second message.
    if (image.isNull()) {
        MsgBox(tr("%1 is not a picture this desk can read (%2).").arg(file, reader.errorString()),
               MsgButtons::OK, MsgIcon::Exclamation, tr("Patient photograph"), m_dialogParent);
    }
    return image;
}

void DeskWebcam::TakePhoto()
{
    // Checked before the camera opens, so that the clerk does not take a picture that cannot be
    // filed. Without saving, an empty number is accepted and the picture stays in memory only.
    if (m_saveToDatabase && m_idNumber.trimmed().isEmpty()) {
        MsgBox(tr("There is no hospital number to keep the photograph under."), MsgButtons::OK,
               MsgIcon::Exclamation, tr("Patient photograph"), m_dialogParent);
        return;
    }
    const QImage photo = capture();
    if (photo.isNull())
        return;
    // Remembered before the write, so the picture is still in memory if store throws. A cancelled
    // capture has returned by now and leaves the earlier picture in place.
    m_last = photo;
    m_lastId = m_idNumber;
    if (m_saveToDatabase) {
        QString takenBy;
        if (Dispatch::has(m_user, "EmployeeCode"))
            takenBy = Dispatch::get(m_user, "EmployeeCode").toString();
        m_store.store(m_idNumber, photo, takenBy);
    }
}

QVariant DeskWebcam::GetPhoto()
{
    QImage photo = m_store.photo(m_idNumber);
    // The numbers are compared so that the last picture taken is not shown for a different patient
    // after the number changes.
    if (photo.isNull() && m_lastId == m_idNumber)
        photo = m_last;
    return photo.isNull() ? QVariant() : QVariant(photo);
}

} // namespace Desk
