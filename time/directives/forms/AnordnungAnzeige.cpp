/*
 * Shows the files of one instruction as numbered tabs and records the user's answer. The
 * constructor creates empty pages only; seiteZeigen fills a page the first time it is opened,
 * choosing the viewer by what seitenart reports for the file. So a PDF is converted, or another
 * program started, only when its tab is reached. The OK button leads to beforeSave, which writes
 * the confirmation through bestaetigen.
 */
#include "time/directives/forms/AnordnungAnzeige.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "time/directives/Anordnungen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseImageExt.h"
#include "ui/base/BaseLabel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::time::directives::forms {

namespace {

// Every page of a PDF as an image (pdftoppm, an argument list, never a command line).
QList<QImage> pdfSeiten(const QString& pfad) {
    // An empty list stands for every kind of failure: pdftoppm not installed, no temporary folder,
    // an error exit or more than 30 seconds of work. The caller then shows a hint instead. The
    // wait blocks the window, and "-l 50" ends the conversion after page 50.
    QList<QImage> bilder;
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir ordner;
    if (programm.isEmpty() || !ordner.isValid())
        return bilder;
    const QString ziel = QDir(ordner.path()).filePath(QStringLiteral("seite"));
    QProcess p;
    p.start(programm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-l"), QStringLiteral("50"),
                       QFileInfo(pfad).absoluteFilePath(), ziel});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return bilder;
    }
    // pdftoppm pads the page numbers in its file names with zeros, so sorting by name gives page
    // order. The images are loaded into memory here because the temporary folder is deleted when
    // the function returns.
    QStringList dateien = QDir(ordner.path()).entryList({QStringLiteral("seite*.png")}, QDir::Files, QDir::Name);
    for (const QString& d : dateien)
        bilder << QImage(QDir(ordner.path()).filePath(d));
    return bilder;
}

QWidget* hinweis(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

}  // namespace

Seitenart seitenart(const QString& pfad) {
    if (!QFileInfo::exists(pfad))
        return Seitenart::Fehlt;
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == QLatin1String("txt") || endung == QLatin1String("log") || endung == QLatin1String("csv"))
        return Seitenart::Text;
    if (endung == QLatin1String("htm") || endung == QLatin1String("html"))
        return Seitenart::Html;
    // Tested before the picture formats, since a Qt installation with the PDF image plugin lists
    // pdf there too and the file would then go to the image view.
    if (endung == QLatin1String("pdf"))
        return Seitenart::Pdf;
    if (QImageReader::supportedImageFormats().contains(endung.toLatin1()))
        return Seitenart::Bild;
    return Seitenart::Andere;
}

AnordnungAnzeige::AnordnungAnzeige(const ui::FormSetup& setup, const QStringList& dateien, qint64 nid, QWidget* parent)
    : StandardForm2(setup, parent), dateien_(dateien), nid_(nid) {
    setObjectName(QStringLiteral("anord2"));
    setWindowTitle(QStringLiteral("Betriebliche Anordnung"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    autosperr = false;
    titleLabel()->setText(QStringLiteral("Betriebliche Anordnung "));
    // Set before the first page is filled at the end of the constructor, as that page may already
    // need it. A replacement assigned by the caller therefore takes effect from the second page
    // on.
    extern_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    for (int i = 0; i < dateien_.size(); ++i)
        seiten->addTab(new QWidget(seiten), QString::number(i + 1));
    seiten->setVisible(!dateien_.isEmpty());
    contentLayout()->addWidget(seiten, 1);
    okButton()->setText(QStringLiteral("durchgeführt"));
    okButton()->setToolTip(QString());
    cancelButton()->setText(QStringLiteral("nicht durchgeführt"));
    // Connected only after the tabs exist, because adding the first tab already emits
    // currentChanged. The first page is therefore filled by the explicit call below.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) { seiteZeigen(i); });
    move(0, 0);
    setWindowState(Qt::WindowMaximized);
    if (!dateien_.isEmpty())
        seiteZeigen(0);
}

void AnordnungAnzeige::seiteZeigen(int index) {
    if (index < 0 || index >= dateien_.size())
        return;
    QWidget* seite = seiten->widget(index);
    // The layout doubles as the mark that a page has been filled. Without this check, returning to
    // a tab would start the external program again or convert the PDF anew.
    if (seite->layout())
        return;  // shown once already
    auto* l = new QVBoxLayout(seite);
    const QString pfad = vollerPfad(frame::appContext().paths.cdefpath, dateien_[index]);
    switch (seitenart(pfad)) {
    case Seitenart::Text:
    case Seitenart::Html: {
        auto* b = new QTextBrowser(seite);
        b->setObjectName(QStringLiteral("browser"));
        b->setOpenExternalLinks(true);
        b->setSource(QUrl::fromLocalFile(pfad));
        l->addWidget(b);
        break;
    }
    case Seitenart::Bild: {
        auto* bild = new ui::BaseImageExt(seite);
        bild->setObjectName(QStringLiteral("bild"));
        bild->setImage(pfad);
        l->addWidget(bild);
        break;
    }
    case Seitenart::Pdf: {
        const QList<QImage> bilder = pdfSeiten(pfad);
        if (bilder.isEmpty()) {
            l->addWidget(hinweis(QStringLiteral("Die PDF-Datei %1 kann nicht angezeigt werden.").arg(pfad), seite));
            break;
        }
        auto* flaeche = new QScrollArea(seite);
        flaeche->setObjectName(QStringLiteral("pdf"));
        auto* innen = new QWidget(flaeche);
        auto* spalte = new QVBoxLayout(innen);
        for (const QImage& b : bilder) {
            auto* s = new QLabel(innen);
            s->setPixmap(QPixmap::fromImage(b));
            spalte->addWidget(s, 0, Qt::AlignHCenter);
        }
        // The column is filled before this call because the scroll area sizes the widget from its
        // layout at this moment; labels added later would not enlarge it.
        flaeche->setWidget(innen);
        l->addWidget(flaeche);
        break;
    }
    case Seitenart::Andere:
        if (extern_)
            extern_(QUrl::fromLocalFile(pfad));
        l->addWidget(hinweis(QStringLiteral("„%1“ wird im zugehörigen Programm geöffnet.").arg(QFileInfo(pfad).fileName()), seite));
        break;
    case Seitenart::Fehlt:
        l->addWidget(hinweis(QStringLiteral("Datei nicht vorhanden: %1").arg(pfad), seite));
        break;
    }
}

void AnordnungAnzeige::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    // The whole screen from its top left corner, also where no window manager maximises.
    if (QScreen* s = screen())
        setGeometry(s->geometry());
}

// The confirmation carries the logged-in user and the current time. A database error is shown and
// turned into false, so a failed insert is not reported as a successful save.
bool AnordnungAnzeige::beforeSave() {
    try {
        bestaetigen(session(), nid_, frame::appContext().user.nuserlogin, QDateTime::currentDateTime());
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Bestätigung wurde nicht gespeichert."), QString::fromUtf8(e.what()), frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::time::directives::forms
