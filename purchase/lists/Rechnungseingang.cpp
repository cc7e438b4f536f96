#include "purchase/lists/Rechnungseingang.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "purchase/lists/Listenzeilen.h"
#include "schema/Fields.h"

#include <map>

namespace mivo::purchase::lists {

namespace F = mivo::fields;
namespace E = F::eingangsrg;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

constexpr int kEingangsrechnungen = 32;  // the type code incoming invoices are filed under
constexpr int kGruppenbreite = 80;

// The number `kos_nr` of the cost centre, trimmed; empty when it has none.
QString kostenstellenNummer(db::Database& database, qint64 kostenstelle) {
    namespace K = F::kostst;
    if (kostenstelle == 0)
        return {};
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::kos_nr, K::kTable, K::kos_nid)
                    .arg(database.falseLiteral()),
                {kostenstelle})
        .toString()
        .trimmed();
}

// Per document the sum of quantity x price over its cost lines of the cost centre; lines of an
// unfinished check (a negated purchase position) do not count.
std::map<qint64, db::Decimal> kostenstellenSummen(db::DataSession& session, const QString& nummer) {
    namespace M = F::materf;
    std::map<qint64, db::Decimal> summen;
    const QString alias = QStringLiteral("curkostenanteil");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} <> 0 AND TRIM({}) = ? "
                                                     u"AND {} >= 0",
                                                     M::maf_nergid, M::maf_nmenge, M::maf_npreis, M::kTable, M::maf_nergid, M::maf_ckostst,
                                                     M::maf_nbdtid)
                                             .arg(session.database().falseLiteral()),
                                         {nummer});
    for (int r = 0; r < c.rowCount(); ++r) {
        db::Decimal& summe = summen[c.value(r, 0).toInt()];
        summe = db::Decimal::add(summe, db::Decimal::mul(c.value(r, 1).toDecimal(), c.value(r, 2).toDecimal()).value_or(db::Decimal()))
                    .value_or(summe);
    }
    session.close(alias);
    return summen;
}

std::map<qint64, db::Decimal> steuersaetze(db::DataSession& session) {
    namespace U = F::umsatzsteuer;
    std::map<qint64, db::Decimal> saetze;
    const QString alias = QStringLiteral("cursteuersaetze");
    const db::Cursor& c = session.select(
        alias, db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1", U::ums_nid, U::ums_nsatz, U::kTable).arg(session.database().falseLiteral()));
    for (int r = 0; r < c.rowCount(); ++r)
        saetze[c.value(r, 0).toInt()] = c.value(r, 1).toDecimal();
    session.close(alias);
    return saetze;
}

db::Decimal zweiStellen(const db::Decimal& d) { return d.rescaled(2).value_or(d); }

// Where the share of a document goes in its row.
struct Betragsspalten {
    int rab, netto, netto2, mwst, brutto;
};

// The document's amounts become its share for the cost centre: the lines' sum as net before
// and after discount, no discount, VAT at the document's rate, gross as their sum.
void anteilSetzen(std::vector<db::Value>& z, const Betragsspalten& s, const db::Decimal& summe, const db::Decimal& satz) {
    const db::Decimal netto = zweiStellen(summe);
    const db::Decimal mwst =
        zweiStellen(db::Decimal::div(db::Decimal::mul(netto, satz).value_or(db::Decimal()), db::Decimal(100)).value_or(db::Decimal()));
    z[std::size_t(s.rab)] = db::Value(zweiStellen(db::Decimal()));
    z[std::size_t(s.netto)] = db::Value(netto);
    z[std::size_t(s.netto2)] = db::Value(netto);
    z[std::size_t(s.mwst)] = db::Value(mwst);
    z[std::size_t(s.brutto)] = db::Value(db::Decimal::add(netto, mwst).value_or(netto));
}

}  // namespace

int rechnungenSuchen(db::DataSession& session, const RechnungseingangAuswahl& auswahl) {
    namespace Ad = F::adresse;
    namespace Ko = F::konten;
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    const bool mitBereich = auswahl.bereich != 0;
    QVariantList params;
    QString sql = db::sqlText(u"SELECT CASE WHEN e.{} = 1 THEN 2 ELSE 1 END AS nart, '' AS cart, COALESCE(a.{}, '') AS {}, "
                              u"COALESCE(a.{}, '') AS {}, COALESCE(a.{}, '') AS {}, COALESCE(k.{}, '') AS {}, e.*",
                              E::erg_nart, Ad::adr_cdeb, Ad::adr_cdeb, Ad::adr_cmatch, Ad::adr_cmatch, Ad::adr_ckdnr, Ad::adr_ckdnr,
                              Ko::kon_ckonto, Ko::kon_ckonto);
    if (mitBereich)
        sql += db::sqlText(u", o.{}, o.{}", K::kat_nwerid, K::kat_ctext);
    sql += db::sqlText(u" FROM {} e LEFT JOIN {} a ON a.{} = e.{} AND a.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} k ON k.{} = e.{} AND e.{} <> 0 AND k.\"row_deleted\" = %1",
                       E::kTable, Ad::kTable, Ad::adr_nid, E::erg_nadrid, Ko::kTable, Ko::kon_nid, E::erg_nkonid, E::erg_nkonid)
               .arg(nein);
    if (mitBereich) {
        // One row per folder of the business unit whose text begins with the chosen folder's.
        sql += db::sqlText(u" JOIN {} z ON z.{} = e.{} AND z.{} = %2 AND z.\"row_deleted\" = %1 "
                           u"JOIN {} o ON o.{} = z.{} AND o.\"row_deleted\" = %1 AND o.{} = ?",
                           Z::kTable, Z::akt_nzuord, E::erg_nid, Z::akt_nstatus, K::kTable, K::kat_nid, Z::akt_nkatid, K::kat_nwerid)
                   .arg(nein)
                   .arg(kEingangsrechnungen);
        params << auswahl.bereich;
        const QString text = auswahl.ordnertext.trimmed();
        if (!text.isEmpty()) {
            sql += db::sqlText(u" AND substr(o.{}, 1, CAST(? AS INTEGER)) = ?", K::kat_ctext);
            params << int(text.size()) << text;
        }
    }
    // Kinds 0 and 1 only: an unfinished check (-10, -11) is no document yet.
    sql += db::sqlText(u" WHERE e.\"row_deleted\" = %1 AND e.{} IN (0, 1)", E::erg_nart).arg(nein);
    if (auswahl.datumFiltern) {
        sql += db::sqlText(u" AND e.{} BETWEEN ? AND ?", E::erg_ddatum);
        params << auswahl.zeitraum.von << auswahl.zeitraum.bis;
    }
    if (auswahl.lieferant != 0) {
        sql += db::sqlText(u" AND e.{} = ?", E::erg_nadrid);
        params << auswahl.lieferant;
    }
    // An empty date is stored as the first day of year 1.
    if (auswahl.zahlung == 2) {
        sql += db::sqlText(u" AND e.{} > ?", E::erg_dbezahlt);
        params << QDate(1, 1, 1);
    } else if (auswahl.zahlung == 3) {
        sql += db::sqlText(u" AND e.{} <= ?", E::erg_dbezahlt);
        params << QDate(1, 1, 1);
    }
    const QString deutsch = db::Database::quote(QString::fromLatin1(db::kGermanCollation));
    // Invoices first; the rows of one folder together, so that each folder's caption heads its rows.
    sql += QStringLiteral(" ORDER BY 1");
    if (mitBereich)
        sql += db::sqlText(u", COALESCE(o.{}, '') COLLATE %1, o.{}", K::kat_ctext, K::kat_nid).arg(deutsch);
    switch (auswahl.sortierung) {
    case 2:
        sql += db::sqlText(u", e.{}", E::erg_ddatum);
        break;
    case 3:
        sql += db::sqlText(u", COALESCE(a.{}, '') COLLATE %1, COALESCE(e.{}, '') COLLATE %1", Ad::adr_cmatch, E::erg_crgnr).arg(deutsch);
        break;
    default:
        sql += db::sqlText(u", e.{}", E::erg_dnetto);
        break;
    }
    sql += db::sqlText(u", e.{}", E::erg_nid);

    // The share may need more places than the stored amounts hold.
    std::vector<db::FieldMeta> typen{textspalte("cart", 200)};
    if (mitBereich)
        typen.push_back(textspalte(K::kat_ctext, 100));
    for (const char* betrag : {E::erg_nrgnetto, E::erg_nrgnetto2, E::erg_nmwst, E::erg_nrgbrutto, E::erg_nrab})
        typen.push_back(betragsspalte(betrag));
    const QString nummer = kostenstellenNummer(database, auswahl.kostenstelle);
    std::map<qint64, db::Decimal> summen, saetze;
    if (!nummer.isEmpty()) {
        summen = kostenstellenSummen(session, nummer);
        saetze = steuersaetze(session);
    }
    const QString roh = t(kListe) + QStringLiteral("_gelesen");
    const db::Cursor& g = session.select(roh, sql, params);
    const auto spalte = [&](const char* name) { return g.fieldIndex(t(name)); };
    const int fArt = spalte("nart"), fCart = spalte("cart"), fId = spalte(E::erg_nid), fUst = spalte(E::erg_nust);
    const int fOrdner = mitBereich ? spalte(K::kat_ctext) : -1;
    const Betragsspalten betraege{spalte(E::erg_nrab), spalte(E::erg_nrgnetto), spalte(E::erg_nrgnetto2), spalte(E::erg_nmwst),
                                  spalte(E::erg_nrgbrutto)};
    db::Cursor& c = zeilenUebernehmen(session, t(kListe), g, typen, nullptr, [&](int r, std::vector<db::Value>& z) {
        const QString gruppe = g.value(r, fArt).toInt() == 2 ? QStringLiteral("Eingangsgutschriften") : QStringLiteral("Eingangsrechnungen");
        z[std::size_t(fCart)] = db::Value(fOrdner >= 0 ? gruppe + QLatin1Char(' ') + g.value(r, fOrdner).toString().trimmed()
                                                       : gruppe.leftJustified(kGruppenbreite));
        // A document without a line of the cost centre has no share in it: it is listed with
        // zero amounts, so the list's totals are the cost centre's.
        if (!nummer.isEmpty()) {
            const auto s = summen.find(g.value(r, fId).toInt());
            anteilSetzen(z, betraege, s != summen.end() ? s->second : db::Decimal(), saetze[g.value(r, fUst).toInt()]);
        }
    });
    session.close(roh);
    return c.rowCount();
}

bool rechnungenDrucken(db::DataSession& session, const RechnungseingangAuswahl& auswahl, output::PrintContext& context,
                       const output::ReportArgs& ausgabe) {
    if (auswahl.datumFiltern) {
        const QString fehler = sales::listen::zeitraumFehler(auswahl.zeitraum);
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation);
            return false;
        }
    }
    rechnungenSuchen(session, auswahl);
    const sales::listen::Zeitraum& z = auswahl.zeitraum;
    context.values.set(QStringLiteral("ctitel"), expr::Value(t(kRechnungseingangTitel)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(sales::listen::cwerk(session.database(), auswahl.bereich)));
    context.values.set(QStringLiteral("nbemerk1"), expr::Value(db::Decimal(auswahl.bemerkungen ? 1 : 0)));
    context.values.set(QStringLiteral("dvon"), expr::Value(z.von));
    context.values.set(QStringLiteral("dbis"), expr::Value(z.bis));
    context.values.set(QStringLiteral("lfilter"), expr::Value(auswahl.datumFiltern));
    listeDrucken(session, t(kListe), kRechnungseingangReport, context, ausgabe);
    return true;
}

}  // namespace mivo::purchase::lists
