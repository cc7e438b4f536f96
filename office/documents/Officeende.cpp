/*
 * Notices when the user has closed a document in the office program and then files the letters
 * made from it. OfficeendeBeobachter polls for lock files and emits a signal;
 * Officeende::geschlossen does the filing: it asks for the follow-up, reads the saved document,
 * writes one file per addressee and then has the database entries made for the files written.
 * Files come before entries, so a failed database step has to remove them again. `gebunden_`
 * decides whether a close still leads to filing.
 */
#include "office/documents/Officeende.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/Seriendruckvorlage.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::office::documents {

namespace {

namespace AD = mivo::fields::adresse;

QString n(const char* name) { return QString::fromLatin1(name); }

// One personnel address decides for the whole run, so the search stops at the first hit.
bool personaladresseDabei(db::DataSession& session, const QList<QVariantMap>& daten) {
    for (const QVariantMap& z : daten) {
        const QVariant p = session.database().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(n(AD::adr_lpersonal), n(AD::kTable), n(AD::adr_nid)), {adressId(z)});
        if (p.toBool())
            return true;
    }
    return false;
}

}  // namespace

// Documents are compared by file name without folder or case. A cancelled dialog or a finished run
// unbinds the handler; an unreadable document or a failed database step leaves it bound, so that
// closing the document again repeats the filing.
Laufergebnis Officeende::geschlossen(db::DataSession& session, const QString& name, const QDateTime& jetzt) {
    Laufergebnis r;
    // A saw list made from a template closes without filing.
    if (!gebunden_ || name.trimmed().toLower().startsWith(QStringLiteral("sägeliste")) ||
        QFileInfo(name).fileName().compare(QFileInfo(u_.datei).fileName(), Qt::CaseInsensitive) != 0)
        return r;
    const auto& dialog = serienbriefdienste().wiedervorlage;
    if (!dialog) {
        frame::nichtVerfuegbar("wiedervorlage", kNichtVerfuegbarWiedervorlage, frame::IconExclamation, QStringLiteral("mivo"));
        return r;
    }
    WiedervorlageFrage f;
    f.nstatus = 1;
    f.lnotify = false;
    f.tnotify = jetzt;
    const WiedervorlageAntwort a = dialog(f);
    if (a.labort) {
        gebunden_ = false;
        r.abgebrochen = true;
        return r;
    }
    QString fehler;
    // Read from disk only now, to get the text as the user saved it. The merge fields are prepared
    // for a mail merge; in letter mode the document is already the finished letter.
    std::optional<Seriendruckvorlage> haupt = vorlageLesen(u_.datei, fehler);
    if (!haupt || (!u_.lsbrief && !seriendruckfelder(*haupt, fehler))) {
        frame::basemsgbox(QStringLiteral("Serienbrief kann nicht aktiviert werden") + QStringLiteral("\r") + fehler, frame::IconStop,
                          QStringLiteral("mivo"));
        r.abgebrochen = true;
        return r;
    }
    frame::setStatusText(QStringLiteral("Bitte warten - Einzelbriefe werden erstellt und der Adresse hinzugefügt"));
    QDir().mkpath(QDir(u_.ordner).filePath(QStringLiteral("Anschreiben")));
    // A personnel address among the addressees keeps every address's last contact as it is.
    const bool kontakt = !personaladresseDabei(session, u_.daten) &&
                         frame::basemsgbox(QStringLiteral("Möchten Sie das Feld \"Letzter Kontakt\" in der Adresse aktualisieren?"),
                                           frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes;
    std::vector<AbgelegterBrief> abgelegt;
    QStringList probleme;
    // In letter mode there is one letter, so the first address alone gets it; an empty list stays
    // empty.
    const QList<QVariantMap> empfaenger = u_.lsbrief ? u_.daten.mid(0, 1) : u_.daten;
    for (const QVariantMap& zeile : empfaenger) {
        const qint64 adrid = adressId(zeile);
        const QString pfad = briefpfad(u_.ordner, adrid, jetzt, haupt->endung);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        // An existing file is left as it is and the run goes on with the next addressee. This case
        // is shown at once and so is not gathered in `probleme`.
        if (QFileInfo::exists(pfad)) {
            frame::basemsgbox(QStringLiteral("%1 ist bereits vorhanden").arg(QDir::toNativeSeparators(pfad)), frame::IconStop,
                              QDir::toNativeSeparators(pfad));
            r.uebersprungen << QStringLiteral("ADR%1: bereits vorhanden").arg(adrid);
            continue;
        }
        // A copy for each addressee, since filling changes the document and the next one needs the
        // untouched fields.
        Seriendruckvorlage brief = *haupt;
        if ((!u_.lsbrief && !seriendruckFuellen(brief, zeile, fehler)) || !officefile::paketSchreiben(brief.paket, pfad, fehler)) {
            probleme << QStringLiteral("ADR%1: %2").arg(adrid).arg(fehler);
            r.uebersprungen << probleme.last();
            continue;
        }
        // Reached only for letters on disk; ablageEintragen gets this list, so skipped addressees
        // receive no entry.
        abgelegt.push_back({adrid, pfad});
    }
    frame::setStatusText(QString());
    Eintragswahl wahl{QStringLiteral("Schreiben: ") + a.cbetreff.trimmed(), a.lnotify, a.tnotify, u_.angemeldet, u_.naufid, u_.nbesid};
    try {
        r.eintraege = ablageEintragen(session, abgelegt, wahl, kontakt, jetzt);
    } catch (const db::DbError& e) {
        // The files are outside the database transaction and are removed by hand. Otherwise
        // letters without an entry would remain, and a repeated run could skip them as already
        // present.
        for (const AbgelegterBrief& b : abgelegt)
            QFile::remove(b.pfad);
        frame::detailmsgbox(QStringLiteral("Die Schreiben wurden nicht abgelegt."), e.message(), frame::IconStop, QStringLiteral("mivo"));
        r.abgebrochen = true;
        return r;
    }
    // From here a second close message for the same document files nothing more.
    gebunden_ = false;
    for (const AbgelegterBrief& b : abgelegt)
        r.dateien << b.pfad;
    if (!probleme.isEmpty())
        frame::basemsgbox(QStringLiteral("Nicht abgelegt:\r") + probleme.join(u'\r'), frame::IconExclamation, QStringLiteral("mivo"));
    materialSchritt(session, u_.daten, jetzt.date());
    return r;
}

OfficeendeBeobachter::OfficeendeBeobachter(QString datei, int intervallMs, QObject* parent)
    : QObject(parent), datei_(std::move(datei)) {
    timer_.setInterval(intervallMs);
    connect(&timer_, &QTimer::timeout, this, &OfficeendeBeobachter::pruefen);
    timer_.start();
}

QStringList OfficeendeBeobachter::sperrdateien(const QString& datei) {
    const QFileInfo fi(datei);
    const QDir d = fi.absoluteDir();
    const QString name = fi.fileName();
    // For `brief.docx` these are `.~lock.brief.docx#`, `~$ief.docx` and `~$brief.docx`: Word puts
    // its mark in place of the first two characters of longer names and in front of short ones.
    return {d.filePath(QStringLiteral(".~lock.") + name + u'#'), d.filePath(QStringLiteral("~$") + name.mid(2)),
            d.filePath(QStringLiteral("~$") + name)};
}

void OfficeendeBeobachter::pruefen() {
    if (gemeldet_)
        return;
    bool da = false;
    for (const QString& s : sperrdateien(datei_))
        da = da || QFileInfo::exists(s);
    if (da) {
        gesehen_ = true;
        return;
    }
    // Before the first sighting a missing lock file means that the document is not open yet, so
    // the polling goes on.
    if (gesehen_) {
        // Set before the signal, so that a receiver calling pruefen() again does not trigger a
        // second one.
        gemeldet_ = true;
        timer_.stop();
        emit beendet();
    }
}

}  // namespace mivo::office::documents
