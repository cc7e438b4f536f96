/*
 * Runs a mail merge from checked template to filed letters, one file per address. The steps that
 * can stop the whole run, namely reading the template, finding the needed services and asking the
 * user, come before the first letter is written. After that a failing address is noted and skipped
 * while the rest go on. The database entries follow in one call at the end for the letters that
 * went out, and if it fails the files of this run are deleted, so that files and entries agree.
 */
#include "office/documents/Serienbrief.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/archive/Officefehler.h"
#include "office/archive/Vorschau.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/Seriendruckvorlage.h"
#include "platform/office/Arbeitsmappe.h"
#include "output/Services.h"
#include "platform/db/DbError.h"
#include "platform/office/Konverter.h"
#include "platform/report/TiffPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace mivo::office::documents {

namespace {

// Looks a column up without regard to case, because the keys come as the data source spelled them.
// A missing column gives an empty string, the same as an empty value.
QString spalte(const QVariantMap& zeile, const QString& name) {
    for (auto it = zeile.begin(); it != zeile.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return {};
}

// The letter's pages as a fax image, sent to the number; false with the German reason.
bool faxen(const QString& brief, const QString& nummer, const QString& name, QString& fehler) {
    // The PDF, the page images and the TIFF all lie in this folder, which is deleted on return.
    // The path handed to sendJob is therefore valid only during that call.
    QTemporaryDir ordner;
    if (!ordner.isValid()) {
        fehler = QStringLiteral("Der temporäre Ordner kann nicht angelegt werden.");
        return false;
    }
    const QString pdf = officefile::konvertieren(brief, QStringLiteral("pdf"), ordner.path(), fehler);
    if (pdf.isEmpty()) {
        fehler = office::archive::officeFehler(fehler);
        return false;
    }
    std::vector<QImage> seiten;
    for (const QString& s : office::archive::pdfSeiten(pdf, ordner.path(), fehler, 100))
        seiten.push_back(QImage(s));
    if (seiten.empty())
        return false;
    const QString tiff = QDir(ordner.path()).filePath(QStringLiteral("fax.tif"));
    if (!report::writeTiffPages(tiff, seiten, &fehler))
        return false;
    return output::faxTransport().sendJob(tiff, nummer, name, QStringLiteral("Fax"), fehler);
}

}  // namespace

bool datendateiSchreiben(const QList<QVariantMap>& daten, const QString& datei, QString& fehler) {
    // Rows may differ in their columns, so the header is the union in order of first appearance. A
    // map yields its keys sorted: rows with the keys b, c and then a, b give the header b, c, a.
    QStringList kopf;
    for (const QVariantMap& z : daten)
        for (auto it = z.begin(); it != z.end(); ++it)
            if (!kopf.contains(it.key()))
                kopf << it.key();
    officefile::Arbeitsmappe mappe;
    for (int s = 0; s < kopf.size(); ++s)
        mappe.text(0, s, kopf.at(s));
    for (int z = 0; z < daten.size(); ++z)
        for (int s = 0; s < kopf.size(); ++s)
            if (daten.at(z).contains(kopf.at(s)))
                mappe.wert(z + 1, s, daten.at(z).value(kopf.at(s)));
    return mappe.schreiben(datei, fehler);
}

// Builds the path for address 0 and turns its "ADR0" into the placeholder. The day stamp must be
// formed as in einzelneDok, or the pattern would not lead to the letters filed there.
QString anhangsmuster(const Serienlauf& lauf) {
    return QDir::toNativeSeparators(briefpfad(lauf.ordner, 0, QDateTime(lauf.jetzt.date(), QTime(0, 0)), QFileInfo(lauf.vorlage).suffix().prepend(u'.')))
        .replace(QStringLiteral("ADR0"), QStringLiteral("ADR{adressnr}"));
}

Laufergebnis einzelneDok(db::DataSession& session, const Serienlauf& lauf, Ablageart art) {
    Laufergebnis r;
    frame::setStatusText(QStringLiteral("Bitte warten"));
    QString fehler;
    std::optional<Seriendruckvorlage> vorlage = vorlageLesen(lauf.vorlage, fehler);
    // Every field is read before the first letter: a broken template files nothing.
    if (!vorlage || !seriendruckfelder(*vorlage, fehler)) {
        frame::basemsgbox(QStringLiteral("Serienbrief kann nicht aktiviert werden\r") + fehler, frame::IconStop, QStringLiteral("Serienbrief"));
        r.abgebrochen = true;
        return r;
    }
    const auto& dienste = serienbriefdienste();
    // Checked before any dialog or file, so a print run without a print service leaves nothing
    // behind.
    if (art == Ablageart::Druck && !dienste.drucken) {
        frame::nichtVerfuegbar("drucken", QStringLiteral("Das Drucken ist nicht verfügbar."), frame::IconExclamation, QStringLiteral("mivo"));
        r.abgebrochen = true;
        return r;
    }
    Eintragswahl wahl;
    // The e-mail run writes no entries and so asks for none; wahl keeps its defaults and is not
    // used later.
    if (art != Ablageart::Email) {
        if (!dienste.wiedervorlage) {
            frame::nichtVerfuegbar("wiedervorlage", kNichtVerfuegbarWiedervorlage, frame::IconExclamation, QStringLiteral("mivo"));
            r.abgebrochen = true;
            return r;
        }
        WiedervorlageFrage f;
        f.nstatus = 1;
        f.lnotify = false;
        f.tnotify = lauf.jetzt;
        f.nuserAuf = lauf.angemeldet;
        // The answer counts however the dialog was closed.
        const WiedervorlageAntwort a = dienste.wiedervorlage(f);
        wahl.betreff = (art == Ablageart::Fax ? QStringLiteral("Fax: ") : QStringLiteral("Schreiben: ")) + a.cbetreff.trimmed();
        wahl.erinnern = a.lnotify;
        wahl.zeit = a.tnotify;
        // Without a chosen person the follow-up falls to the logged-in user.
        wahl.person = a.nuserAuf > 0 ? a.nuserAuf : lauf.angemeldet;
    }
    QDir().mkpath(QDir(lauf.ordner).filePath(QStringLiteral("Anschreiben")));
    // The test on the run type comes first, so the e-mail run does not show this question.
    const bool kontakt = art != Ablageart::Email &&
                         frame::basemsgbox(QStringLiteral("Möchten Sie das Feld 'Letzter Kontakt' in der Adresse aktualisieren ??"),
                                           frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Letzter Kontakt")) == frame::ResultYes;
    // Midnight instead of the current time gives all runs of a day the same path for an address,
    // which is what the check for an existing file relies on.
    const QDateTime stempel(lauf.jetzt.date(), QTime(0, 0));
    std::vector<AbgelegterBrief> abgelegt;
    QStringList probleme;
    for (const QVariantMap& zeile : lauf.daten) {
        const qint64 adrid = adressId(zeile);
        const QString fax = spalte(zeile, QStringLiteral("fax")).trimmed();
        if (art == Ablageart::Fax && fax.isEmpty()) {
            frame::setStatusText(QStringLiteral("Keine Fax-Nummer"));
            r.uebersprungen << QStringLiteral("ADR%1: Keine Fax-Nummer").arg(adrid);
            continue;
        }
        const QString pfad = briefpfad(lauf.ordner, adrid, stempel, vorlage->endung);
        // This also catches an address that occurs twice in the same run: the second row finds the
        // file of the first and is skipped, so no letter is overwritten or entered twice.
        if (QFileInfo::exists(pfad)) {
            frame::basemsgbox(QStringLiteral("%1 ist bereits vorhanden").arg(QDir::toNativeSeparators(pfad)), frame::IconStop,
                              QDir::toNativeSeparators(pfad));
            r.uebersprungen << QStringLiteral("ADR%1: bereits vorhanden").arg(adrid);
            continue;
        }
        // Filling works on a fresh copy for each address. With a shared template the first address
        // would use up the placeholders and later letters would carry its data.
        Seriendruckvorlage brief = *vorlage;
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        if (!seriendruckFuellen(brief, zeile, fehler) || !officefile::paketSchreiben(brief.paket, pfad, fehler)) {
            probleme << QStringLiteral("ADR%1: %2").arg(adrid).arg(fehler);
            r.uebersprungen << probleme.last();
            continue;
        }
        // Stays true in the e-mail run, where the letter is only laid down as a file.
        bool raus = true;
        if (art == Ablageart::Fax)
            raus = faxen(pfad, fax, spalte(zeile, QStringLiteral("such")), fehler);
        else if (art == Ablageart::Druck)
            raus = dienste.drucken(pfad, lauf.drucker, fehler);
        if (!raus) {
            // A letter that did not go out is not filed as sent.
            QFile::remove(pfad);
            probleme << QStringLiteral("ADR%1: %2").arg(adrid).arg(fehler);
            r.uebersprungen << probleme.last();
            continue;
        }
        abgelegt.push_back({adrid, pfad});
    }
    frame::setStatusText(QString());
    try {
        if (art != Ablageart::Email)
            r.eintraege = ablageEintragen(session, abgelegt, wahl, kontakt, lauf.jetzt);
    } catch (const db::DbError& e) {
        // The entries are missing now, so the files go too and the run can be repeated without
        // being stopped by existing letters.
        for (const AbgelegterBrief& b : abgelegt)
            QFile::remove(b.pfad);
        frame::detailmsgbox(QStringLiteral("Die Schreiben wurden nicht abgelegt."), e.message(), frame::IconStop, QStringLiteral("Serienbrief"));
        r.abgebrochen = true;
        return r;
    }
    // The list is filled only after the entries have succeeded, so an aborted run reports no filed
    // letters.
    for (const AbgelegterBrief& b : abgelegt)
        r.dateien << b.pfad;
    if (!probleme.isEmpty())
        frame::basemsgbox(QStringLiteral("Nicht abgelegt:\r") + probleme.join(u'\r'), frame::IconExclamation, QStringLiteral("Serienbrief"));
    return r;
}

}  // namespace mivo::office::documents
