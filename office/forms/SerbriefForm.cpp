/*
 * Shows a mail-merge document as rendered pages and files the finished letters by print, fax or
 * e-mail. The working copy on disk is the shared state: preview, field insertion, saving and runs
 * each read it afresh, so a change counts once it is written there. The constructor builds the
 * widgets first, then reads the fields and renders the first preview into a folder owned by this
 * form. Navigation goes through zeigen(), which alone sets the record number and refreshes the
 * buttons. A run first writes the working copy over the template, then files one letter per record
 * and closes the form unless it was aborted.
 */
#include "office/forms/SerbriefForm.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "office/archive/Officefehler.h"
#include "office/archive/Vorschau.h"
#include "office/documents/Serienbrief.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/SeriendruckHelfer.h"
#include "office/documents/Seriendruckvorlage.h"
#include "output/Services.h"
#include "platform/office/Konverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {

// Decodes the literal as UTF-8, which the umlauts in texts such as "Nächster Datensatz" need.
QString s(const char* text) { return QString::fromUtf8(text); }

QToolButton* bildknopf(QWidget* parent, QStyle::StandardPixmap bild, const QString& tipp) {
    auto* k = new QToolButton(parent);
    k->setIcon(parent->style()->standardIcon(bild));
    k->setToolTip(tipp);
    k->setAutoRaise(true);
    return k;
}

}  // namespace

// Order matters here: zeigen() touches the buttons, the message label, the page layout and the
// preview folder, so all of them must exist before the last line calls it.
SerbriefForm::SerbriefForm(const ui::FormSetup& setup, SerbriefAufruf aufruf, QWidget* parent)
    : ui::StandardForm(setup, parent), a_(std::move(aufruf)) {
    setWindowTitle(s("Serienbrief"));
    // The filter follows the suffix of the suggested name: "brief.docx" gives "Textdokumente
    // (*.docx)". The function is a public member, so it can be replaced after construction.
    speichernWaehlen = [this](const QString& vorschlag) {
        return frame::dateiSpeichern(this, s("Serienvorlage speichern"), vorschlag,
                                     s("Textdokumente (*%1)").arg(QFileInfo(vorschlag).suffix().prepend(u'.')));
    };
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(4, 4, 4, 4);
    auto* leiste = new QHBoxLayout;
    speichern = new QPushButton(s("Serienvorlage speichern"), this);
    abbruch = new QPushButton(s("Abbrechen"), this);
    codes = bildknopf(this, QStyle::SP_FileDialogDetailedView, s("Feldfunktionen ein/aus"));
    zurueckKnopf = bildknopf(this, QStyle::SP_ArrowLeft, s("Vorheriger Datensatz"));
    vor = bildknopf(this, QStyle::SP_ArrowRight, s("Nächster Datensatz"));
    zaehler = new QLabel(this);
    feldKnopf = new QToolButton(this);
    feldKnopf->setText(s("Feld einfügen"));
    // The button has no action of its own, so a click opens the menu at once.
    feldKnopf->setPopupMode(QToolButton::InstantPopup);
    feldMenue = new QMenu(feldKnopf);
    feldKnopf->setMenu(feldMenue);
    email = new QPushButton(s("Als Email versenden"), this);
    druck = new QPushButton(s("Drucken"), this);
    fax = new QPushButton(s("Als Fax versenden"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{speichern, abbruch, codes, zurueckKnopf, zaehler, vor, feldKnopf})
        leiste->addWidget(w);
    leiste->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{email, druck, fax})
        leiste->addWidget(w);
    aussen->addLayout(leiste);
    meldung = new QLabel(this);
    meldung->setWordWrap(true);
    meldung->hide();
    aussen->addWidget(meldung);
    auto* flaeche = new QScrollArea(this);
    flaeche->setWidgetResizable(true);
    flaeche->setAlignment(Qt::AlignHCenter);
    // The pages live in this inner widget. zeigen() empties and refills its layout, while the
    // scroll area around it stays.
    seiten_ = new QWidget(flaeche);
    seitenLayout_ = new QVBoxLayout(seiten_);
    seitenLayout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    flaeche->setWidget(seiten_);
    aussen->addWidget(flaeche, 1);

    // The fax run is offered only where a fax transport is set up.
    fax->setVisible(output::hasFaxTransport());
    connect(speichern, &QPushButton::clicked, this, [this] { vorlageSpeichern(); });
    connect(abbruch, &QPushButton::clicked, this, &SerbriefForm::abbrechen);
    connect(codes, &QToolButton::clicked, this, &SerbriefForm::feldcodes);
    connect(vor, &QToolButton::clicked, this, &SerbriefForm::weiter);
    connect(zurueckKnopf, &QToolButton::clicked, this, &SerbriefForm::zurueck);
    connect(email, &QPushButton::clicked, this, &SerbriefForm::alsEmail);
    connect(druck, &QPushButton::clicked, this, &SerbriefForm::drucken);
    connect(fax, &QPushButton::clicked, this, &SerbriefForm::faxen);

    // A folder of its own: two forms open at once, even on one working copy's name, never share pages.
    QTemporaryDir ordner(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("serbrief-vorschau-XXXXXX")));
    // The QTemporaryDir is a local object and would delete the folder at the end of the
    // constructor; only its path is kept, and the destructor removes the folder.
    ordner.setAutoRemove(false);  // removed with the form
    vorschauOrdner_ = ordner.path();
    documents::seriendruckHelfer().setVorlage(a_.arbeitskopie);
    // An unreadable working copy stops here, before any rendering. A preview that fails to render
    // still counts as opened, because zeigen() then shows a message in place of the pages and
    // returns true. Record 1 comes first; without rows the field codes are shown.
    geoeffnet_ = felderLesen() && zeigen(a_.daten.isEmpty() ? 0 : 1);
}

SerbriefForm::~SerbriefForm() { QDir(vorschauOrdner_).removeRecursively(); }

// Reading the merge fields serves only as a check that the document can be merged. The names found
// are not used; the menu is filled from the data rows instead.
bool SerbriefForm::felderLesen() {
    QString fehler;
    std::optional<documents::Seriendruckvorlage> v = documents::vorlageLesen(a_.arbeitskopie, fehler);
    std::optional<QStringList> namen = v ? documents::seriendruckfelder(*v, fehler) : std::nullopt;
    if (!namen) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienbrief"));
        return false;
    }
    // The fields to insert are the data file's columns: the merge knows no others.
    felder_.clear();
    // Takes the union over all rows, since a later row may have a key the first one lacks. Each
    // row yields its keys sorted and a known key is skipped: rows with {a, c} and {a, b} give a,
    // c, b.
    for (const QVariantMap& z : a_.daten)
        for (auto it = z.begin(); it != z.end(); ++it)
            if (!felder_.contains(it.key()))
                felder_ << it.key();
    feldMenue->clear();
    // The name is captured by value, because the loop reference is gone by the time the user
    // clicks.
    for (const QString& f : felder_)
        feldMenue->addAction(f, this, [this, f] { feldEinfuegen(f); });
    return true;
}

// Builds the PDF for one record, or for the bare field codes when satz is 0. The merge changes
// only the package held in memory, so the working copy keeps its fields. Returns an empty string
// with fehler set on failure. The caller must keep satz within 0 to the number of rows.
QString SerbriefForm::vorschauDatei(int satz, QString& fehler) {
    std::optional<documents::Seriendruckvorlage> v = documents::vorlageLesen(a_.arbeitskopie, fehler);
    if (!v)
        return {};
    // Records count from 1 and rows from 0, so record 1 reads row 0.
    if (satz > 0 && !documents::seriendruckFuellen(*v, a_.daten.at(satz - 1), fehler))
        return {};
    // The record number is part of the name: with the ending ".docx", record 3 is written as
    // "vorschau3.docx".
    const QString datei = QDir(vorschauOrdner_).filePath(QStringLiteral("vorschau%1%2").arg(satz).arg(v->endung));
    if (!officefile::paketSchreiben(v->paket, datei, fehler))
        return {};
    const QString pdf = officefile::konvertieren(datei, QStringLiteral("pdf"), vorschauOrdner_, fehler);
    if (pdf.isEmpty())
        fehler = office::archive::officeFehler(fehler);
    // The filled document was needed only for the conversion and goes whether or not that worked;
    // the PDF stays in the folder for the page images.
    QFile::remove(datei);
    return pdf;
}

// Returns false only for a number outside 0 to the row count, and then leaves the display
// untouched. With three rows, 0 to 3 are accepted.
bool SerbriefForm::zeigen(int satz) {
    if (satz < 0 || satz > a_.daten.size())
        return false;
    QString fehler;
    QStringList bilder;
    const QString pdf = vorschauDatei(satz, fehler);
    if (!pdf.isEmpty()) {
        // Page images of the record shown before are removed first, so that a three-page letter
        // leaves no third page behind a two-page one. The labels on screen hold their pixmaps in
        // memory and do not need the files.
        for (const QString& alt : QDir(vorschauOrdner_).entryList({QStringLiteral("*_seite-*.png")}, QDir::Files))
            QFile::remove(QDir(vorschauOrdner_).filePath(alt));
        bilder = office::archive::pdfSeiten(pdf, vorschauOrdner_, fehler);
    }
    // takeAt() hands over the layout item, and deleting that item does not delete its widget, so
    // both are deleted here. The loop ends when the empty layout returns null.
    while (QLayoutItem* alt = seitenLayout_->takeAt(0)) {
        delete alt->widget();
        delete alt;
    }
    // The old pages are already gone, so the message never stands beside pages of another record.
    if (bilder.isEmpty()) {
        meldung->setText(s("Die Vorschau ist nicht verfügbar: %1").arg(fehler));
        meldung->show();
    } else {
        meldung->hide();
        for (const QString& b : bilder) {
            auto* seite = new QLabel(seiten_);
            seite->setPixmap(QPixmap(b));
            seite->setFrameShape(QFrame::Box);
            seitenLayout_->addWidget(seite);
        }
    }
    // Set even when the preview failed, so the user can still move on to the next record.
    satz_ = satz;
    knoepfe();
    return true;
}

// With three rows, field codes (0) hide the counter and allow only "next"; record 2 shows "2/3"
// with both arrows on; record 3 turns "next" off. "Back" stops at record 1, so the field codes are
// reached by their own button.
void SerbriefForm::knoepfe() {
    const int n = int(a_.daten.size());
    vor->setEnabled(satz_ < n);
    zurueckKnopf->setEnabled(satz_ > 1);
    zaehler->setVisible(satz_ > 0);
    zaehler->setText(QStringLiteral("%1/%2").arg(satz_).arg(n));
}

// From the field codes (0) this leads to record 1, provided there is a row.
void SerbriefForm::weiter() {
    if (satz_ < a_.daten.size())
        zeigen(satz_ + 1);
}

void SerbriefForm::zurueck() {
    if (satz_ > 1)
        zeigen(satz_ - 1);
}

// Switches between field codes and records. Coming back from the codes leads to record 1, not to
// the record shown before; without rows the view stays at 0.
void SerbriefForm::feldcodes() { zeigen(satz_ > 0 ? 0 : (a_.daten.isEmpty() ? 0 : 1)); }

void SerbriefForm::feldEinfuegen(const QString& name) {
    // The helper is reached through a global function, so another form may have pointed it at its
    // own document; it is set again before each insertion.
    documents::seriendruckHelfer().setVorlage(a_.arbeitskopie);
    if (!frame::wordProcessorHelpers().feld_einfuegen(name)) {
        frame::basemsgbox(documents::seriendruckHelfer().fehler(), frame::IconExclamation, s("Feld einfügen"));
        return;
    }
    // Renders the same record again, which reads the changed working copy from disk.
    zeigen(satz_);
}

// An empty chooser function counts as a cancelled dialog. Cancelling returns false without a
// message, a failed read or write tells its reason first.
bool SerbriefForm::vorlageSpeichern() {
    const QString ziel = speichernWaehlen ? speichernWaehlen(a_.vorlage) : QString();
    if (ziel.isEmpty())
        return false;
    QString fehler;
    std::optional<documents::Seriendruckvorlage> v = documents::vorlageLesen(a_.arbeitskopie, fehler);
    if (!v || !officefile::paketSchreiben(v->paket, ziel, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienvorlage speichern"));
        return false;
    }
    // Changed only after the write succeeded. From here on the runs overwrite this file and no
    // longer the template chosen at the start.
    a_.vorlage = ziel;
    return true;
}

// The runs work from the template path, not from the working copy, so what the user sees must be
// written there before a run starts. On false the caller stops and the form stays open.
bool SerbriefForm::vorlageUebernehmen() {
    QString fehler;
    std::optional<documents::Seriendruckvorlage> v = documents::vorlageLesen(a_.arbeitskopie, fehler);
    if (!v || !officefile::paketSchreiben(v->paket, a_.vorlage, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienbrief"));
        return false;
    }
    return true;
}

void SerbriefForm::drucken() {
    // A cancelled printer choice ends the run before anything is written.
    QString drucker;
    // Without a printer chooser the run goes ahead with an empty printer name.
    if (const auto& waehlen = documents::serienbriefdienste().druckerWaehlen) {
        const std::optional<QString> gewaehlt = waehlen();
        if (!gewaehlt)
            return;
        drucker = *gewaehlt;
    }
    if (!vorlageUebernehmen())
        return;
    const documents::Serienlauf lauf{a_.vorlage, a_.daten, a_.ordner, a_.angemeldet, QDateTime::currentDateTime(), drucker};
    const documents::Laufergebnis r = documents::einzelneDok(session(), lauf, documents::Ablageart::Druck);
    // An aborted run leaves the form open and skips the material step, so the user can start
    // again.
    if (r.abgebrochen)
        return;
    // Uses the date fixed when the run was put together, so a run that passes midnight still books
    // under its starting day. Fax and e-mail runs have no such step.
    documents::materialSchritt(session(), a_.daten, lauf.jetzt.date());
    finish(QDialog::Accepted);
}

// The question comes after the template is written. No printer name is passed to the run.
void SerbriefForm::faxen() {
    if (!vorlageUebernehmen())
        return;
    if (frame::basemsgbox(s("Möchten Sie diese Schreiben wirklich jetzt per Fax versenden"), frame::ButtonsYesNo | frame::IconQuestion,
                          s("Faxen")) == frame::ResultYes) {
        const documents::Serienlauf lauf{a_.vorlage, a_.daten, a_.ordner, a_.angemeldet, QDateTime::currentDateTime(), {}};
        if (documents::einzelneDok(session(), lauf, documents::Ablageart::Fax).abgebrochen)
            return;
    }
    finish(QDialog::Accepted);
}

// Files the letters first, then hands them to the mail form as attachments, found through the
// pattern that belongs to this same run.
void SerbriefForm::alsEmail() {
    if (!vorlageUebernehmen())
        return;
    const documents::Serienlauf lauf{a_.vorlage, a_.daten, a_.ordner, a_.angemeldet, QDateTime::currentDateTime(), {}};
    if (documents::einzelneDok(session(), lauf, documents::Ablageart::Email).abgebrochen)
        return;
    QVariantList zeilen;
    for (const QVariantMap& z : a_.daten)
        zeilen << z;
    // This form ends before the mail form opens. The run and the rows are locals by then, so the
    // call below reads no member of the form.
    finish(QDialog::Accepted);
    // email2(canhang, nstatus, nid, chtml, data): mail mode with the letters as attachments.
    nav::openEntryForm({QStringLiteral("email2"), {documents::anhangsmuster(lauf), 0, 0, QString(), zeilen}, false, false});
}

void SerbriefForm::abbrechen() { finish(QDialog::Rejected); }

// Closing by the window's close box deletes the working copy. A file that is already gone is no
// error, and one that cannot be deleted only gives a status text; the window closes either way.
void SerbriefForm::closeBoxRequested() {
    if (QFileInfo::exists(a_.arbeitskopie) && !QFile::remove(a_.arbeitskopie))
        frame::setStatusText(s("temporäre Datei konnte nicht gelöscht werden"));
    ui::StandardForm::closeBoxRequested();
}

}  // namespace mivo::office::forms
