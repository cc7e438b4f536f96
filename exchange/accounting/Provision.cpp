#include "exchange/accounting/Provision.h"

#include "frame/data/NumberRanges.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/receivables/Listenmuster.h"
#include "schema/Fields.h"

#include <QCollator>
#include <QDir>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
namespace A = F::auftrag;
using db::Decimal;

namespace {

constexpr int kRechnung = 13, kGutschrift = 51;
// The customer's and the representative's short names, both of the address table.
constexpr const char kKunde[] = "kunde";
constexpr const char kVertreter[] = "vertreter";

struct Slot {
    const char* vertreter;
    const char* prozent;
    const char* stempel;
};
constexpr Slot kSlots[] = {{A::auf_nvtrid1, A::auf_nprv1, A::auf_tprv1},
                           {A::auf_nvtrid2, A::auf_nprv2, A::auf_tprv2},
                           {A::auf_nvtrid3, A::auf_nprv3, A::auf_tprv3},
                           {A::auf_nvtrid4, A::auf_nprv4, A::auf_tprv4},
                           {A::auf_nvtrid5, A::auf_nprv5, A::auf_tprv5}};

QDate datum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace

ProvisionAuswahl provisionVorschlag(const QDate& heute) {
    const QDate bezug = heute.addDays(3);
    const QDate erster(bezug.year(), bezug.month(), 1);
    ProvisionAuswahl a;
    a.von = erster.addMonths(-1);
    a.bis = erster.addDays(-1);
    a.datum = heute;
    return a;
}

std::optional<QString> provisionFehler(const ProvisionAuswahl& a) {
    if (!a.von.isValid() || !a.bis.isValid())
        return QStringLiteral("Bitte geben Sie einen vollständigen Zeitraum ein.");
    if (a.bis < a.von)
        return QStringLiteral("Das Ende des Zeitraums liegt vor seinem Beginn.");
    if (!a.datum.isValid())
        return QStringLiteral("Bitte geben Sie das Datum der Abrechnung ein.");
    return std::nullopt;
}

std::vector<Provisionszeile> provisionszeilen(db::Database& database, const ProvisionAuswahl& auswahl) {
    namespace Ad = F::adresse;
    namespace An = F::anschrift;
    namespace Z = F::katzuordnung;
    namespace K = F::kategorien;
    const QString nein = database.falseLiteral();
    std::vector<Provisionszeile> zeilen;
    for (int k = 1; k <= 5; ++k) {
        const Slot& slot = kSlots[k - 1];
        // One postal block per representative (the first), so that a second block never doubles a line.
        QString sql = db::sqlText(
            u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, COALESCE(kd.{}, '') AS {}, a.{}, a.{}, v.{} AS {}, an.{} FROM {} a"
            u" LEFT JOIN {} kd ON kd.{} = a.{} AND kd.\"row_deleted\" = %1"
            u" JOIN {} v ON v.{} = a.{} AND v.\"row_deleted\" = %1"
            u" JOIN {} an ON an.{} = (SELECT MIN(x.{}) FROM {} x WHERE x.{} = v.{} AND x.{} = 0 AND x.\"row_deleted\" = %1)"
            u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (13, 51) AND a.{} BETWEEN ? AND ? AND a.{} <> 0 AND a.{} < ?",
            A::auf_nid, slot.vertreter, slot.prozent, A::auf_cfaufnr, A::auf_nwert, Ad::adr_cmatch, kKunde, A::auf_nstatus, A::auf_deing,
            Ad::adr_cmatch, kVertreter, An::ans_mans, A::kTable, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Ad::kTable, Ad::adr_nid, slot.vertreter,
            An::kTable, An::ans_nid, An::ans_nid, An::kTable, An::ans_nadrid, Ad::adr_nid, An::ans_nstans, A::auf_nstatus,
            A::auf_deing, slot.vertreter, slot.stempel)
                          .arg(nein);
        // The empty stamp is stored as the first moment of year 1.
        QVariantList params{auswahl.von, auswahl.bis, QDateTime(QDate(1, 1, 2), QTime(0, 0))};
        if (auswahl.nurBezahlte)
            sql += db::sqlText(u" AND a.{} = %1", A::auf_lber).arg(database.trueLiteral());
        if (auswahl.vertreter != 0) {
            sql += db::sqlText(u" AND a.{} = ?", slot.vertreter);
            params << auswahl.vertreter;
        }
        if (auswahl.werk != 0) {
            // Filed under its own kind in a folder of the plant: EXISTS, so two such folders give the line once.
            sql += db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} kt ON kt.{} = z.{} AND kt.\"row_deleted\" = %1"
                               u" WHERE z.{} = a.{} AND z.{} = a.{} AND kt.{} = ? AND z.\"row_deleted\" = %1)",
                               Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::auf_nid, Z::akt_nstatus, A::auf_nstatus,
                               K::kat_nwerid)
                       .arg(nein);
            params << auswahl.werk;
        }
        database.read(sql, params, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                Provisionszeile z;
                z.art = k;
                z.nid = row.id(A::auf_nid);
                z.vtrid = row.id(slot.vertreter);
                z.prvsatz = db::storedDecimal(row.value(slot.prozent));
                z.rgnr = row.text(A::auf_cfaufnr).trimmed();
                z.nwert = db::storedDecimal(row.value(A::auf_nwert));
                z.kunde = row.text(kKunde).trimmed();
                z.status = row.value(A::auf_nstatus).toInt();
                z.deing = datum(row.value(A::auf_deing));
                z.vertreter = row.text(kVertreter).trimmed();
                z.anschrift = row.text(An::ans_mans);
                const Decimal produkt = Decimal::mul(z.nwert, z.prvsatz).value_or(Decimal());
                Decimal summe = Decimal::div(produkt, Decimal(100)).value_or(Decimal()).rescaled(2).value_or(Decimal());
                if (z.status == kGutschrift)
                    summe = -summe;
                z.provissumme = summe;
                zeilen.push_back(std::move(z));
            }
        });
    }
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Provisionszeile& a, const Provisionszeile& b) {
        if (a.vtrid != b.vtrid)
            return a.vtrid < b.vtrid;
        if (a.deing != b.deing)
            return a.deing < b.deing;
        if (const int c = deutsch.compare(a.kunde, b.kunde); c != 0)
            return c < 0;
        if (const int c = deutsch.compare(a.rgnr, b.rgnr); c != 0)
            return c < 0;
        return std::pair(a.nid, a.art) < std::pair(b.nid, b.art);
    });
    return zeilen;
}

namespace {

report::Rows bericht(const std::vector<const Provisionszeile*>& zeilen, bool mitWerk, qint64 werk) {
    QStringList spalten{QStringLiteral("art"),       QStringLiteral("nid"),        QStringLiteral("vtrid"),    QStringLiteral("prvsatz"),
                        QStringLiteral("rgnr2"),     QString::fromLatin1(A::auf_nwert), QStringLiteral("Kunde"),
                        QString::fromLatin1(A::auf_nstatus), QString::fromLatin1(A::auf_deing), QStringLiteral("vertreter"),
                        QStringLiteral("anschrift"), QStringLiteral("provissumme")};
    if (mitWerk)
        spalten << QString::fromLatin1(F::kategorien::kat_nwerid);
    report::Rows rows(QStringLiteral("curbericht"), spalten);
    for (const Provisionszeile* z : zeilen) {
        std::vector<expr::Value> v{expr::Value(z->art),      expr::Value(z->nid),      expr::Value(z->vtrid),    expr::Value(z->prvsatz),
                                   expr::Value(z->rgnr),     expr::Value(z->nwert),    expr::Value(z->kunde),    expr::Value(z->status),
                                   expr::Value(z->deing),    expr::Value(z->vertreter), expr::Value(z->anschrift),
                                   expr::Value(z->provissumme)};
        if (mitWerk)
            v.emplace_back(werk);
        rows.addRow(std::move(v));
    }
    return rows;
}

}  // namespace

Provisionslauf provisionAbrechnen(db::DataSession& session, output::PrintContext& druck, const std::vector<Provisionszeile>& zeilen,
                                  const ProvisionAuswahl& auswahl, const ProvisionAusgabe& ausgabe, const QString& programmordner,
                                  int benutzer, const QDateTime& jetzt) {
    namespace G = F::aufgaben;
    db::Database& database = session.database();
    Provisionslauf lauf;
    if (output::resolveLayout(druck, QString::fromLatin1(kProvisionBericht)).isEmpty()) {
        lauf.fehler = QStringLiteral("Der Bericht %1 fehlt; es wurde keine Abrechnung erstellt.")
                          .arg(QDir::toNativeSeparators(output::layoutPath(druck, QString::fromLatin1(kProvisionBericht))));
        return lauf;
    }
    std::map<qint64, std::vector<const Provisionszeile*>> jeVertreter;  // ascending ids
    for (const Provisionszeile& z : zeilen)
        jeVertreter[z.vtrid].push_back(&z);
    const QString cwerk = sales::listen::cwerk(database, auswahl.werk);
    // The TIFF copies run in a context of their own, apart from the set the statements form.
    output::PrintContext ablage;
    ablage.programFolder = druck.programFolder;
    ablage.firm = druck.firm;
    ablage.firmLogin = druck.firmLogin;
    ablage.ldarfnichtpreis = druck.ldarfnichtpreis;
    ablage.globalSetting = druck.globalSetting;
    for (output::PrintContext* c : {&druck, &ablage}) {
        c->values.set(QStringLiteral("cwerk"), cwerk);
        c->values.set(QStringLiteral("rgdate"), auswahl.datum);
    }
    std::size_t nummer = 0;
    for (const auto& [vertreter, eigene] : jeVertreter) {
        Provisionsabrechnung a;
        a.vertreter = vertreter;
        frame::NeueNummer n;
        n.ckey = QStringLiteral("Provision");
        n.ddatum = auswahl.datum;
        n.lentguelt = true;
        a.nummer = frame::neue_nummer(database, n);
        druck.values.set(QStringLiteral("rgnr"), a.nummer);
        ablage.values.set(QStringLiteral("rgnr"), a.nummer);
        const report::Rows rows = bericht(eigene, auswahl.werk != 0, auswahl.werk);
        output::ReportData daten;
        daten.rows = &rows;
        daten.database = &database;
        output::ReportArgs args = ausgabe.args;
        args.creport = QString::fromLatin1(kProvisionBericht);
        // The statements of one run form one set: one file, one preview, one print job.
        druck.lfirstreportinset = nummer == 0;
        druck.lnopreview = ++nummer < jeVertreter.size();
        output::prg_report(druck, daten, args);
        // The copy filed with the representative's address: written only, never opened.
        const QString ordner = QDir(programmordner).filePath(QStringLiteral("Anhänge/ADR%1").arg(vertreter));
        QDir().mkpath(ordner);
        const QString datei =
            QDir(ordner).filePath(ausgabe.titel.trimmed() + jetzt.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".TIF"));
        output::ReportArgs tiff;
        tiff.creport = args.creport;
        tiff.nformat = 3;
        tiff.noutput = 4;
        tiff.coutfile = datei;
        if (output::prg_report(ablage, daten, tiff))
            a.kopie = datei;
        // The tasks subsystem has no save of its own in this tree yet: the activity goes in as a
        // plain row through the pipeline, as the print run's filed copies write theirs.
        a.aufgabe = session.insertRow(QString::fromLatin1(G::kTable),
                                      {{QString::fromLatin1(G::auf_nadrid), vertreter},
                                       {QString::fromLatin1(G::auf_ddate), jetzt.date()},
                                       {QString::fromLatin1(G::auf_nprio), 2},
                                       {QString::fromLatin1(G::auf_ntyp), 101},
                                       {QString::fromLatin1(G::auf_ctime), jetzt.toString(QStringLiteral("HH:mm"))},
                                       {QString::fromLatin1(G::auf_cbetreff), QStringLiteral("Provisionsabrechnung")},
                                       {QString::fromLatin1(G::auf_mmemo), QString()},
                                       {QString::fromLatin1(G::auf_manhang), a.kopie},
                                       {QString::fromLatin1(G::auf_nuser), benutzer}});
        lauf.abrechnungen.push_back(std::move(a));
    }
    druck.lfirstreportinset = true;
    druck.lnopreview = false;
    return lauf;
}

bool provisionBuchen(db::DataSession& session, const std::vector<Provisionszeile>& zeilen, const QDateTime& zeitpunkt, QString* fehler) {
    std::map<qint64, std::set<int>> jeBeleg;
    for (const Provisionszeile& z : zeilen)
        jeBeleg[z.nid].insert(z.art);
    try {
        db::Transaction tx(session.database());
        for (const auto& [nid, plaetze] : jeBeleg) {
            QVariantMap werte;
            for (int k : plaetze)
                werte.insert(QString::fromLatin1(kSlots[k - 1].stempel), zeitpunkt);
            session.updateWhere(QString::fromLatin1(A::kTable), werte, db::sqlText(u"{} = ?", A::auf_nid), {nid});
        }
        tx.commit();
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = e.message();
        return false;
    }
    return true;
}

}  // namespace mivo::exchange::accounting
