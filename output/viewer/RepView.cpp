#include "output/viewer/RepView.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/viewer/ImagePageSource.h"
#include "output/viewer/PageControls.h"
#include "output/viewer/PdfNames.h"
#include "output/viewer/TempFiles.h"
#include "output/viewer/ThumbnailStrip.h"
#include "output/viewer/ViewerServices.h"
#include "platform/os/WritableFolders.h"
#include "ui/base/BaseImageExt.h"
#include "ui/base/Fortschritt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

namespace mivo::output {
namespace {

// Resolution of the preview pages: sharp at 100 % on a screen, small enough for long lists.
constexpr int kPreviewDpi = 120;
constexpr int kStripWidth = 260;

bool isTiffName(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}

// The preview file of rendered pages: a new temporary TIFF. Empty when there are no pages or
// none could be written (then with the message).
QString writePreviewFile(const report::PageSource* pages, QString& message) {
    if (!pages || pages->pageCount() == 0)
        return {};
    const QString file = newTempFile(QStringLiteral("vorschau-"), QStringLiteral(".tif"));
    if (file.isEmpty()) {
        message = QStringLiteral("Der temporäre Ordner %1 ist nicht beschreibbar.").arg(programTempFolder());
        return {};
    }
    if (!writePagesAsTiff(*pages, file, kPreviewDpi, &message)) {
        QFile::remove(file);
        return {};
    }
    return file;
}

// The preview file of a report rendered through the preview actions.
QString makePreviewFile(const PreviewRequest& request, QString& message) {
    const auto& render = previewActions().render;
    if (!render) {
        message = frame::nichtVerfuegbarText("render", QStringLiteral("Die Berichtsausgabe ist nicht verfügbar."));
        return {};
    }
    PreviewPages made;
    try {
        made = render(request.crepfile, request.cfor, request.cobjekt);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        return {};
    }
    message = made.error;
    return writePreviewFile(made.pages.get(), message);
}

// Opening: the preview file made under the waiting window, the reason shown when there is
// none, else the modal screen.
bool openPreview(const PreviewRequest& request, PreviewValues& values, QString* coutfile,
                 const std::function<void(RepView&)>& beforeShow, const std::function<QString(QString&)>& makeFile) {
    QString message, file;
    const bool handedIn = isTiffName(request.crepfile);
    if (handedIn) {
        file = QFileInfo(request.crepfile).isFile() ? request.crepfile : QString();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ui::Fortschritt wait;
        wait.setCaption(QStringLiteral("Bitte warten"));
        wait.setCaption2(QStringLiteral("Vorschau wird erstellt"));
        wait.setVisibleForced(true);
        wait.repaint();
        file = makeFile(message);
        QApplication::restoreOverrideCursor();
    }
    if (file.isEmpty()) {
        if (handedIn && message.isEmpty())
            message = QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(request.crepfile);
        if (message.isEmpty())
            message = QStringLiteral("Bitte prüfen Sie, ob die Abfrage ein Ergebnis ergibt");
        frame::basemsgbox(QStringLiteral("Vorschau konnte nicht erstellt werden\n") + message, frame::IconExclamation,
                          QStringLiteral("Nicht möglich"));
        return false;
    }
    values.ngedruckt = 1;
    if (coutfile)
        *coutfile = file;
    RepView view(request, file, !handedIn, values);
    if (beforeShow)
        QTimer::singleShot(0, &view, [&] { beforeShow(view); });
    // Sized to the screen's free area first: a desktop without a window manager that maximizes
    // would otherwise show the preview at its small size hint.
    if (const QScreen* screen = QApplication::primaryScreen())
        view.setGeometry(screen->availableGeometry());
    view.showMaximized();
    view.exec();
    return true;
}

}  // namespace

RepView::RepView(const PreviewRequest& request, const QString& cfile, bool ownFile, PreviewValues& values,
                 QWidget* parent)
    : QDialog(parent), request_(request), cfile_(cfile), ownFile_(ownFile), values_(values) {
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(this);
    layout->addWidget(bar_);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    strip_ = new ThumbnailStrip(this);
    strip_->setFixedWidth(kStripWidth);
    image_ = new ui::BaseImageExt(this);
    body->addWidget(strip_);
    body->addWidget(image_, 1);

    controls_ = new PageControls(bar_, image_, [this] { pageShown(); });
    controls_->addPageButtons();
    bar_->addSeparator();
    controls_->addZoomBox(QStringLiteral("Zoom in Prozent"));
    controls_->addFits();
    bar_->addSeparator();
    connect(addToolAction(bar_, QStringLiteral("Drucken"), QStringLiteral("Drucken")), &QAction::triggered, this,
            &RepView::printReport);
    connect(addToolAction(bar_, QStringLiteral("PDF"), QStringLiteral("Als PDF-Speichern")), &QAction::triggered, this,
            &RepView::savePdf);
    connect(addToolAction(bar_, QStringLiteral("E-Mail"), QStringLiteral("per Email versenden")), &QAction::triggered,
            this, &RepView::sendMail);

    connect(strip_, &ThumbnailStrip::pageClicked, this, &RepView::showPage);
}

RepView::~RepView() = default;

QAction* RepView::action(const QString& tooltip) const { return findToolAction({bar_}, tooltip); }

QLineEdit* RepView::zoomBox() const { return controls_->zoomBox(); }
QLineEdit* RepView::pageBox() const { return controls_->pageBox(); }

int RepView::npage() const { return image_->page(); }

bool RepView::tender() const { return !ownFile_; }

void RepView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    image_->setImage(cfile_);
    image_->setZoom(100);
    pages_ = std::make_unique<ImagePageSource>(cfile_);
    strip_->load(*pages_);
    values_.npagetotal = image_->pagecount();
    controls_->refresh();
}

void RepView::showPage(int page) { controls_->showPage(page); }

void RepView::pageShown() {
    const int page = npage();
    if (page >= 1 && page <= strip_->count())
        strip_->setCurrentRow(page - 1);
    setWindowTitle(QFileInfo(request_.crepfile).fileName() + QStringLiteral(" - Seite ") + QString::number(page));
}

void RepView::printReport() {
    const PreviewActions& actions = previewActions();
    const int before = values_.ngedruckt;
    values_.ngedruckt = 0;
    values_.nkopie = 0;
    values_.ckopie.clear();
    values_.npagecount = image_->pagecount();
    values_.npagetotal = image_->pagecount();
    if (tender()) {
        if (actions.gaeblv)
            actions.gaeblv(request_.cfor, 1, {}, false);
        else
            reportNotAvailable("gaeblv", QStringLiteral("Der Ausdruck des Leistungsverzeichnisses"));
        values_.ngedruckt = before;
        return;
    }
    if (!actions.print) {
        reportNotAvailable("print", QStringLiteral("Das Drucken"));
        values_.ngedruckt = before;
        return;
    }
    const PrintAnswer answer = actions.print(request_.crepfile, request_.cfor, 1, values_.npagecount);
    if (answer.outcome == PrintOutcome::NoData) {
        frame::basemsgbox(QStringLiteral("Daten nicht vorhanden"), frame::ButtonsYesNo | frame::IconQuestion,
                          answer.cursorName);
        values_.ngedruckt = before;
        return;
    }
    if (answer.outcome != PrintOutcome::Printed) {
        // A cancelled printer dialog printed nothing: the preview still counts as shown only.
        values_.ngedruckt = before;
        return;
    }
    values_.ngedruckt = 2;
    values_.ckopie.clear();
    values_.nkopie = 1;
    if (frame::getglobsetting(QStringLiteral("druckvorschau"), QStringLiteral("0")) == QLatin1String("1"))
        accept();
}

void RepView::savePdf() {
    const PreviewActions& actions = previewActions();
    values_.npagetotal = image_->pagecount();
    values_.ctitel = pdfTitle(values_.ctitel);
    if (values_.cnummer.trimmed().isEmpty())
        values_.cnummer = values_.ctitel.trimmed();
    if (tender()) {
        if (!actions.gaeblv) {
            reportNotAvailable("gaeblv", QStringLiteral("Die PDF-Ausgabe des Leistungsverzeichnisses"));
            return;
        }
        const QString file = chooseSaveFile(actions.saveFile, QStringLiteral("Speichern unter"),
                                            QStringLiteral("PDF (*.PDF *.pdf)"), QStringLiteral("LV.PDF"));
        if (!file.isEmpty())
            actions.gaeblv(request_.cfor, 2, file, true);
        return;
    }
    if (!actions.prgReport) {
        reportNotAvailable("prgReport", QStringLiteral("Die PDF-Ausgabe"));
        return;
    }
    actions.prgReport({request_.crepfile,
                       request_.cfor,
                       1,
                       0,
                       {},
                       pdfDefaultFile(frame::appContext().paths.cdefpath, values_.ctitel, values_.cnummer)});
}

void RepView::sendMail() {
    const PreviewActions& actions = previewActions();
    values_.npagetotal = image_->pagecount();
    values_.ctitel = pdfTitle(values_.ctitel);
    const bool canMake = tender() ? bool(actions.gaeblv) : bool(actions.prgReport);
    if (!canMake || !actions.email1) {
        if (canMake)
            reportNotAvailable("email1", QStringLiteral("Das Versenden per E-Mail"));
        else
            reportNotAvailable(tender() ? "gaeblv" : "prgReport", QStringLiteral("Die PDF-Ausgabe"));
        return;
    }
    const QString attachment = mailAttachmentFile(programTempFolder(), values_.ctitel, values_.cnummer);
    os::ensureFolder(QFileInfo(attachment).absolutePath());
    QFile::remove(attachment);
    if (tender())
        actions.gaeblv(request_.cfor, 2, attachment, false);
    else
        actions.prgReport({request_.crepfile, request_.cfor, 1, 4, {}, attachment});
    // The silent output shows nothing: the mail goes only with the file really made.
    if (!QFileInfo(attachment).isFile()) {
        frame::basemsgbox(
            QStringLiteral("Die PDF-Datei %1 konnte nicht erstellt werden.").arg(QDir::toNativeSeparators(attachment)),
            frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return;
    }
    actions.email1({request_.cemail, values_.ctitel, {}, {}, attachment});
}

void RepView::done(int result) {
    // Only the preview's own temporary file goes; a TIFF the caller handed in stays.
    if (ownFile_) {
        QFile::remove(cfile_);
    }
    QDialog::done(result);
}

bool repview(const PreviewRequest& request, PreviewValues& values, QString* coutfile,
             const std::function<void(RepView&)>& beforeShow) {
    return openPreview(request, values, coutfile, beforeShow,
                       [&](QString& message) { return makePreviewFile(request, message); });
}

bool repview(const PreviewRequest& request, const report::PageSource& pages, PreviewValues& values, QString* coutfile,
             const std::function<void(RepView&)>& beforeShow) {
    return openPreview(request, values, coutfile, beforeShow,
                       [&](QString& message) { return writePreviewFile(&pages, message); });
}

}  // namespace mivo::output
