#include "sales/print/forms/Druckaktionen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Services.h"
#include "sales/print/DruckbefehlText.h"
#include "sales/print/Mailempfaenger.h"
#include "sales/print/Nachdruckdienste.h"
#include "sales/print/forms/DruckDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace mivo::sales::print {

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// The entry's first word without full stops, in the given folder.
QString maildatei(DruckDialog& dialog, const std::vector<Druckeintrag>& eintraege, const QDir& ordner) {
    QString wort = dialog.stand().gewaehlt ? befehltext::wort(dialog.stand().gewaehlt->text, 0)
                                           : (eintraege.empty() ? t("Ausdruck") : befehltext::wort(eintraege.front().text, 0));
    wort.remove(QLatin1Char('.'));
    return ordner.filePath(wort + t(".pdf"));
}

// Where the mailed documents are written: a new folder only this user may enter (QTemporaryDir
// makes it 0700), below the program's own temporary folder where it has one. The system's
// temporary folder is shared by every user of the machine.
QString mailordnerBasis() {
    const QString eigener = frame::appContext().paths.ctempdir;
    return !eigener.isEmpty() && QDir().mkpath(eigener) ? eigener : QDir::tempPath();
}

void faxFehler(const QString& grund, int zeile) {
    frame::basemsgbox(QStringLiteral("Faxen ist fehlgeschlagen\n%1\nZeile: %2").arg(grund).arg(zeile), frame::IconStop, t("Fax"));
}

}  // namespace

void mailAktion(DruckDialog& dialog) {
    // The documents live only until their mail is sent; the folder goes with them.
    const QString basis = mailordnerBasis();
    QTemporaryDir ordner(QDir(basis).filePath(t("mail-XXXXXX")));
    if (!ordner.isValid()) {
        frame::basemsgbox(QStringLiteral("Im Ordner %1 kann kein Ordner für die Mail angelegt werden.").arg(QDir::toNativeSeparators(basis)),
                          frame::IconStop, t("Fehler"));
        return;
    }
    dialog.vermerk(true, false);
    // Each recipient's run adds its own certificates to the caller's attachments.
    const QString anhang = dialog.stand().canhang;
    for (const Mailempfaenger& m : mailempfaenger(dialog.session(), dialog.stand().nstatus)) {
        DruckDialogStand& stand = dialog.stand();
        stand.canhang = anhang;
        stand.cmail = m.cmail;
        stand.cmail2 = m.cmail2;
        stand.nadrid = m.adrid;
        dialog.kontext().nAnsp = m.kontakt;
        const QString datei = maildatei(dialog, dialog.eintraege(), QDir(ordner.path()));
        QString erzeugt;
        dialog.ausgabe(1, 4, datei, true, m.adrid, &erzeugt);
        // The mail holds its own copy now (sent, drafted or in the outbox). Only the folder's
        // files go: a file the caller named stays where the caller wants it.
        const QString eigen = QFileInfo(ordner.path()).absoluteFilePath();
        for (const QString& d : erzeugt.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (QFileInfo(d.trimmed()).absolutePath() == eigen)
                QFile::remove(d.trimmed());
        QFile::remove(datei);
    }
    dialog.kontext().nAnsp = 0;
    dialog.stand().canhang = anhang;
}

void faxAktion(DruckDialog& dialog) {
    // Without the number format or the fax dialog nothing is printed for a fax that cannot go.
    Nachdruckdienste& d = nachdruckdienste();
    if (!d.faxnummer) {
        dienstFehlt("faxnummer");
        return;
    }
    if (!d.fax) {
        dienstFehlt("fax");
        return;
    }
    dialog.vermerk(false, true);
    // The program's own temporary folder where it has one, so that parallel runs never share the page file.
    const QString temp = frame::appContext().paths.ctempdir;
    const QString tiff = QDir(temp.isEmpty() ? QDir::tempPath() : temp).filePath(t("fax.tif"));
    QFile::remove(tiff);
    QString erzeugt;
    dialog.ausgabe(3, 4, tiff, false, 0, &erzeugt);
    const QString datei = erzeugt.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (datei.isEmpty() || !QFileInfo::exists(datei)) {
        frame::basemsgbox(t("Abbruch"), frame::IconStop, QStringLiteral(" "));
        return;
    }
    const auto ziel = d.fax(dialog.stand().nadrid, d.faxnummer(dialog.stand().cfax));
    if (!ziel)
        return;
    if (ziel->nummer.trimmed().isEmpty()) {
        faxFehler(t("Es ist keine Faxnummer angegeben."), 4);
        return;
    }
    QString fehler;
    if (!output::faxTransport().sendJob(datei, ziel->nummer.trimmed(), ziel->name, t("Fax"), fehler))
        faxFehler(fehler, 5);
}

}  // namespace mivo::sales::print
