/*
 * Prepares a mail merge and leads it into one of two ways of editing. serbriefOeffnen() picks and
 * checks the template, writes the data file and a working copy, then either runs the embedded form
 * modally or hands the copy to the office program. In the second case a separate window stays
 * open, waits for the end of editing and files the letters. briefBearbeitungZeigen() uses that
 * same window for a single letter that already exists. The end window outlives the call that
 * created it, so it gets its own setup and deletes itself on closing.
 */
#include "office/forms/SerbriefStart.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "office/documents/Serienbrief.h"
#include "office/documents/Seriendruckvorlage.h"
#include "office/forms/SerbriefForm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// A unique 8-character name with the template's extension in the temporary folder.
QString arbeitskopiePfad(const QString& ordner, const QString& endung) {
    // The 36 characters here and the bound of 36 below belong together: bounded(36) yields 0 to
    // 35, which covers the whole set and never reaches the terminating zero.
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Draws a new name until one is free in the folder, so an existing file is not taken as the
    // working copy.
    for (;;) {
        QString name;
        for (int i = 0; i < 8; ++i)
            name += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(36)]);
        const QString pfad = QDir(ordner).filePath(name + endung);
        if (!QFileInfo::exists(pfad))
            return pfad;
    }
}

}  // namespace

// Nothing is written until the template is chosen, rows are present and the merge fields can be
// read. A cancelled choice returns false silently; the failures after it are told to the user.
bool serbriefOeffnen(const ui::FormSetup& setup, const QList<QVariantMap>& daten, const SerbriefStartDienste& dienste) {
    const frame::AppContext& app = frame::appContext();
    // Letters and templates lie in the writable output folder, else in the program folder.
    const QString ordner = app.paths.documentsRoot.isEmpty() ? app.paths.cdefpath : app.paths.documentsRoot;
    // A missing chooser function gives an empty name and so counts as cancelled.
    const QString vorlage = dienste.vorlageWaehlen ? dienste.vorlageWaehlen(QDir(ordner).filePath(s("serienbriefe"))) : QString();
    if (vorlage.isEmpty())
        return false;
    if (daten.isEmpty()) {
        frame::basemsgbox(documents::kKeineAdressen, frame::IconExclamation, s("mivo"));
        return false;
    }
    const QString temp = app.paths.ctempdir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : app.paths.ctempdir;
    QString fehler;
    // Only DOCX and ODT can be merged; a new name without either becomes a DOCX.
    std::optional<documents::Seriendruckvorlage> v;
    // An existing file is read. Otherwise the suffix decides the kind of the empty document:
    // "brief.odt" starts as ODT, while "brief" and "brief.txt" start as DOCX.
    if (QFileInfo::exists(vorlage))
        v = documents::vorlageLesen(vorlage, fehler);
    else
        v = documents::leereVorlage(QFileInfo(vorlage).suffix().compare(s("odt"), Qt::CaseInsensitive) == 0 ? documents::Vorlagenart::Odt
                                                                                                           : documents::Vorlagenart::Docx);
    if (!v || !documents::seriendruckfelder(*v, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienbrief"));
        return false;
    }
    QString vorlagenpfad = vorlage;
    // Only a new name is completed. With the ending ".docx", "brief" becomes "brief.docx" and
    // "brief.txt" becomes "brief.txt.docx", while "brief.DOCX" stays, as case is ignored.
    if (!QFileInfo::exists(vorlage) && !vorlage.endsWith(v->endung, Qt::CaseInsensitive))
        vorlagenpfad += v->endung;
    frame::setStatusText(s("Daten werden erstellt"));
    const bool datenOk = documents::datendateiSchreiben(daten, QDir(temp).filePath(s("serbrief.xlsx")), fehler);
    // Cleared before the result is checked, so the progress text does not linger behind an error
    // message.
    frame::setStatusText(QString());
    if (!datenOk) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienbrief"));
        return false;
    }
    // Editing happens on this copy; the template file is not written here, not even for a new
    // name.
    const QString kopie = arbeitskopiePfad(temp, v->endung);
    if (!officefile::paketSchreiben(v->paket, kopie, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, s("Serienbrief"));
        return false;
    }
    SerbriefAufruf aufruf{daten, vorlagenpfad, kopie, ordner, app.user.nuserlogin};
    // Without a stored setting the default "0" leads to the desktop mode.
    if (frame::getsetting(s("iexplore2"), s("0")).toString().trimmed() == u"1") {
        frame::setStatusText(s("Anzeige wird vorbereitet"));
        // The constructor already renders the first preview, which can take a while; hence the
        // status text around it.
        SerbriefForm form(setup, std::move(aufruf));
        frame::setStatusText(QString());
        // The form has told its own error by now, so no second message follows.
        if (!form.geoeffnet())
            return false;
        // The dialog result is not looked at: a cancelled form also counts as shown and gives
        // true.
        form.exec();
        return true;
    }
    // Desktop mode: the office program edits the working copy; its end files the letters.
    if (!dienste.oeffnen || !dienste.oeffnen(kopie, fehler)) {
        frame::basemsgbox(s("Ein Ablegen der einzelnen Serienbriefe beim Kunden ist leider nicht möglich, da das Office-Programm "
                            "nicht gestartet werden kann\r") +
                              fehler,
                          frame::IconInformation, s("Ablage nicht möglich"));
        return false;
    }
    ui::FormSetup eigen = setup;
    // The window lives on after this call returns, so its setup does not carry the caller's shared
    // session.
    eigen.sharedSession = nullptr;
    eigen.formName = s("serbrief_ende");
    // Created without a parent and freed by WA_DeleteOnClose. The false and the two zeros mark a
    // merge over many rows without a linked document; the single letter passes true and its two
    // ids.
    auto* fenster = new SerbriefBearbeitung(eigen, {kopie, daten, false, 0, 0, ordner, app.user.nuserlogin});
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return false;
}

// The address is passed as a single row holding nothing but "interne_id", so that the end window
// handles one letter in the same form as a list of rows.
void briefBearbeitungZeigen(const ui::FormSetup& setup, const QString& datei, qint64 adrid, qint64 aufid, qint64 besid) {
    const frame::AppContext& app = frame::appContext();
    const QString ordner = app.paths.documentsRoot.isEmpty() ? app.paths.cdefpath : app.paths.documentsRoot;
    ui::FormSetup eigen = setup;
    eigen.sharedSession = nullptr;
    eigen.formName = s("serbrief_ende");
    QVariantMap adresse;
    adresse.insert(s("interne_id"), adrid);
    auto* fenster = new SerbriefBearbeitung(eigen, {datei, {adresse}, true, aufid, besid, ordner, app.user.nuserlogin});
    // Replaces the title "Serienbrief" set by the constructor.
    fenster->setWindowTitle(s("Schreiben"));
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
}

// The hand-over is copied into ende_, not moved, because beobachter_ reads the file name from the
// same parameter afterwards.
SerbriefBearbeitung::SerbriefBearbeitung(const ui::FormSetup& setup, documents::Officeuebergabe uebergabe, QWidget* parent)
    : ui::StandardForm(setup, parent), ende_(uebergabe), beobachter_(uebergabe.datei) {
    setWindowTitle(s("Serienbrief"));
    // Not modal, so the program stays usable while the document is being edited.
    setModal(false);
    auto* l = new QVBoxLayout(this);
    hinweis = new QLabel(s("Der Serienbrief wird im Office-Programm bearbeitet. Die Briefe werden abgelegt, sobald Sie das "
                           "Dokument schließen oder hier „Bearbeitung beendet“ wählen."),
                         this);
    hinweis->setWordWrap(true);
    fertig = new QPushButton(s("Bearbeitung beendet"), this);
    l->addWidget(hinweis);
    l->addWidget(fertig);
    // The button and the watcher lead to the same slot; whichever comes first files the letters.
    connect(fertig, &QPushButton::clicked, this, &SerbriefBearbeitung::beendet);
    connect(&beobachter_, &documents::OfficeendeBeobachter::beendet, this, &SerbriefBearbeitung::beendet);
}

void SerbriefBearbeitung::beendet() {
    // The button and the watcher can both fire, the second even while the filing is still running
    // if that processes events. The flag turns such a nested call away, and without a bound
    // document there is nothing to file.
    if (laeuft_ || !ende_.gebunden())
        return;
    laeuft_ = true;
    ende_.geschlossen(session(), ende_.uebergabe().datei, QDateTime::currentDateTime());
    laeuft_ = false;
    finish(QDialog::Accepted);
}

}  // namespace mivo::office::forms
