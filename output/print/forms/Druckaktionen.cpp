#include "output/print/forms/Druckaktionen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Services.h"
#include "output/print/DruckbefehlText.h"
#include "output/print/Mailempfaenger.h"
#include "output/print/Nachdruckdienste.h"
#include "output/print/forms/DruckDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::output::print {

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// The entry's first word without full stops, in the program's own temporary folder.
QString maildatei(DruckDialog& dialog, const std::vector<Druckeintrag>& eintraege) {
    QString wort = dialog.stand().gewaehlt ? befehltext::wort(dialog.stand().gewaehlt->text, 0)
                                           : (eintraege.empty() ? t("Ausdruck") : befehltext::wort(eintraege.front().text, 0));
    wort.remove(QLatin1Char('.'));
    const QDir ordner(QDir::temp().filePath(t("Tessavorn")));
    QDir().mkpath(ordner.path());
    return ordner.filePath(wort + t(".pdf"));
}

void faxFehler(const QString& grund, int zeile) {
    frame::basemsgbox(QStringLiteral("Faxen ist fehlgeschlagen\n%1\nZeile: %2").arg(grund).arg(zeile), frame::IconStop, t("Fax"));
}

}  // namespace

void mailAktion(DruckDialog& dialog) {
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
        const QString datei = maildatei(dialog, dialog.eintraege());
        QFile::remove(datei);
        dialog.ausgabe(1, 4, datei, true, m.adrid);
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
    if (!faxTransport().sendJob(datei, ziel->nummer.trimmed(), ziel->name, t("Fax"), fehler))
        faxFehler(fehler, 5);
}

}  // namespace mivo::output::print
