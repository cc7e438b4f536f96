#include "time/payroll/Sbsexport.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "schema/Fields.h"
#include "time/accounts/Monatskonto.h"
#include "time/accounts/Ueberstunden.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace mivo::time::sbs {

namespace sb = fields::sbs;

namespace {

const QString kSection = QStringLiteral("SBS");

QString stunden(double h) { return QString::number(h, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

double r2(double v) { return std::round(v * 100.0) / 100.0; }

std::optional<Monatswerte> monatswerte(db::Database& db, accounts::Monatsrechnung& rechnung, qint64 person, const QDate& monat) {
    const accounts::Zeitraum z = accounts::zeitraumVorschlag(db, monat, person);
    const accounts::Optionen optionen;
    const std::optional<accounts::Monatskonto> k = rechnung.rechnen(person, z.von, z.bis, monat, optionen);
    if (!k)
        return std::nullopt;
    Monatswerte w;
    w.personalNr = k->personalNr.trimmed();
    w.name = (k->vorname.trimmed() + QLatin1Char(' ') + k->nachname.trimmed()).trimmed();
    for (const accounts::Tageszeile& t : k->tage)
        if (t.feiertag)
            w.feiertage += t.gutschrift;
    const accounts::Ueberstunden u = accounts::ueberstundenRechnen(
        *k, accounts::ueberstundenregelnLesen(db, person), accounts::kontostandLesen(db, person, k->zeitraum),
        accounts::genommeneUeberstunden(db, person, k->zeitraum.von, k->zeitraum.bis), optionen);
    // The payout holds the surcharges it pays; they go under their own wage types.
    double zuschlaege = u.zuschlag + u.samstagZuschlag + u.sonntagZuschlag;
    for (const accounts::Bandzuschlag& b : u.baender)
        zuschlaege += b.betrag;
    const double ausbezahlt = std::max(0.0, u.ausbezahlt);
    w.zuschlagAusbezahlt = r2(std::min(ausbezahlt, std::max(0.0, zuschlaege)));
    w.ueberstundenAusbezahlt = r2(ausbezahlt - w.zuschlagAusbezahlt);
    // Holiday credits and paid overtime are part of the account's actual hours; each hour is
    // handed over once.
    w.feiertage = r2(w.feiertage);
    w.normal = r2(std::max(0.0, k->istMonat - w.feiertage - w.ueberstundenAusbezahlt));
    return w;
}

// Written whole under a temporary name, then renamed over the target.
bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    QSaveFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.commit();
}

}  // namespace

Lohnarten Lohnarten::lesen() {
    const auto g = [](const char* key) { return frame::getglobsetting(QString::fromUtf8(key), {}, kSection).trimmed(); };
    return {g("Normalstunden"), g("Feiertage"), g("Überstundenkonto ausbezahlt1"), g("Überstundenkonto ausbezahlt2"),
            g("Zuschlagskonto ausbezahlt1"), g("Zuschlagskonto ausbezahlt2")};
}

QString dateiname(const QDate& monat) { return QStringLiteral("sbs_%1.txt").arg(monat.toString(QStringLiteral("yyyy_MM"))); }

Sbsdatei sbsdateiErstellen(db::Database& db, const QVector<qint64>& personen, const QDate& monat, const Lohnarten& arten) {
    Sbsdatei datei;
    accounts::Monatsrechnung rechnung(db);
    for (const qint64 id : personen) {
        const auto w = monatswerte(db, rechnung, id, monat);
        if (!w)
            continue;
        // The payroll program books by the number alone; a line without one would be lost there.
        if (w->personalNr.isEmpty()) {
            datei.fehler = QStringLiteral("%1 hat keine Personal-Nr. Es wurde keine Datei geschrieben.").arg(w->name);
            return datei;
        }
        const std::pair<const QString&, double> zeilen[] = {
            {arten.normal, w->normal},
            {arten.feiertage, w->feiertage},
            {arten.ueber1, w->ueberstundenAusbezahlt},
            {arten.ueber2, w->ueberstundenAusbezahlt},
            {arten.zuschlag1, w->zuschlagAusbezahlt},
            {arten.zuschlag2, w->zuschlagAusbezahlt},
        };
        for (const auto& [art, h] : zeilen) {
            if (art.isEmpty() || h == 0.0)
                continue;
            QByteArray bytes;
            if (!ini::encodeCp1252(QStringLiteral("%1;%2;%3").arg(w->personalNr, art, stunden(h)), bytes)) {
                datei.fehler = QStringLiteral("Personal-Nr. „%1“ enthält Zeichen, die die SBS-Datei nicht darstellen kann. "
                                              "Es wurde keine Datei geschrieben.")
                                   .arg(w->personalNr);
                return datei;
            }
            datei.inhalt += bytes + QByteArray("\r\n");
        }
        datei.personen << id;
    }
    return datei;
}

bool sbsExportieren(db::Database& db, const QVector<qint64>& personen, const QDate& monat, const QString& ordner) {
    const auto fehler = [](const QString& text) {
        frame::basemsgbox(text, frame::IconStop, QStringLiteral("Fehler"));
        return false;
    };
    if (ordner.trimmed().isEmpty())
        return fehler(QStringLiteral("Es ist kein SBS-Austauschverzeichnis eingestellt (Systemeinstellungen, Seite „Verzeichnisse“). "
                                     "Es wurde keine Datei geschrieben."));
    const QFileInfo dir(ordner);
    if (!dir.isDir())
        return fehler(QStringLiteral("Das SBS-Austauschverzeichnis „%1“ ist nicht vorhanden. Es wurde keine Datei geschrieben.")
                          .arg(ordner));
    const Sbsdatei datei = sbsdateiErstellen(db, personen, monat, Lohnarten::lesen());
    if (!datei.fehler.isEmpty())
        return fehler(datei.fehler);
    if (datei.personen.isEmpty())
        return fehler(QStringLiteral("Keine Zeitenbuchungen in diesem Datumsbereich. Es wurde keine Datei geschrieben."));
    const QString pfad = QDir(ordner).filePath(dateiname(monat));
    // The month handed over before keeps its file until the new rows are stored.
    std::optional<QByteArray> bisher;
    if (QFile alt(pfad); alt.exists()) {
        if (!alt.open(QIODevice::ReadOnly))
            return fehler(QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden. Es wurde keine Datei geschrieben.").arg(pfad));
        bisher = alt.readAll();
    }
    if (!schreiben(pfad, datei.inhalt))
        return fehler(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. Es wurde keine Datei geschrieben.").arg(pfad));

    db::DataSession session(db);
    frame::attachStandardHooks(session, int(frame::appContext().user.nuserlogin));
    const QString tabelle = QString::fromUtf8(sb::kTable);
    const QString n = QString::fromUtf8(sb::sbs_nperid);
    for (const qint64 id : datei.personen) {
        // A month handed over again keeps its one row, with the latest date, user and file.
        const QString alias = QStringLiteral("sbs_%1").arg(id);
        db::Cursor& c = session.openTable(tabelle, alias,
                                          db::OpenSpec{db::sqlText(u"{} = ? AND {} = ? AND {} = ?", sb::sbs_nperid, sb::sbs_nmonth, sb::sbs_nyear),
                                                       {id, monat.month(), monat.year()}});
        if (c.rowCount() == 0) {
            frame::neuer_datensatz(session, alias, QString::fromUtf8(sb::sbs_nid), false, tabelle);
            db::Cursor& neu = *session.cursor(alias);
            neu.setValue(n, db::Value(id));
            neu.setValue(QString::fromUtf8(sb::sbs_nmonth), db::Value(monat.month()));
            neu.setValue(QString::fromUtf8(sb::sbs_nyear), db::Value(monat.year()));
        } else {
            c.go(0);
        }
        db::Cursor& c2 = *session.cursor(alias);
        c2.setValue(QString::fromUtf8(sb::sbs_ddate), db::Value(QDate::currentDate()));
        c2.setValue(QString::fromUtf8(sb::sbs_nuserid), db::Value(qint64(frame::appContext().user.nuserlogin)));
        c2.setValue(QString::fromUtf8(sb::sbs_cfile), db::Value(pfad));
    }
    const db::CommitResult r = session.commitAll();
    if (!r.ok) {
        // The payroll program must not take a month the system does not know as handed over:
        // the file goes, or the one handed over before comes back.
        if (bisher ? !schreiben(pfad, *bisher) : !QFile::remove(pfad)) {
            frame::ErrorLogEntry e;
            e.message = QStringLiteral("Die SBS-Datei „%1“ konnte nicht zurückgesetzt werden.").arg(pfad);
            e.programFile = QStringLiteral("export_sbs");
            frame::appendErrorLog(e);
        }
        return fehler(r.conflicts.empty() ? r.error : r.conflictText());
    }
    return true;
}

}  // namespace mivo::time::sbs
