/*
 * Turns the parts table of a WS-Cad database into purchase orders. `wscadLesen` finds the name of
 * the parts table and reads its rows into memory, where the supplier list and the search work on
 * them. `wscadBestellen` then writes the orders and looks up addresses and units, where only a
 * single clear match counts. Suppliers are matched by their trimmed names, so the names in the
 * order request must be trimmed as `wscadLieferanten` gives them.
 */
#include "exchange/cad/Wscad.h"

#include "frame/data/NumberRanges.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::exchange::cad {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace ADR = F::adresse;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;
namespace E = F::mengeneinheit;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr qint64 kErsatzeinheit = 2;
constexpr int kLieferantenordnerTyp = 1, kLieferantenordnerArt = 2;

QString text(const QVariantMap& z, const char* spalte) { return z.value(QString::fromLatin1(spalte)).toString(); }
// A missing column, a null and a text that is no number all give an unset value. A stored 0 stays
// 0, which lets the order tell it from a missing quantity.
std::optional<double> zahl(const QVariantMap& z, const char* spalte) {
    const QVariant v = z.value(QString::fromLatin1(spalte));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && !v.isNull() && ok ? std::optional<double>(d) : std::nullopt;
}

// The first row with "0" in `type`, `dbtype` and `alias` and a filled `fieldname` names the parts
// table, so the order of the rows decides when several fit.
std::optional<QString> teiletabelle(const QString& datei, QString& grund) {
    const auto zeilen = mdbTabelle(datei, QStringLiteral("WSCADTRANSLATE2"), grund);
    if (!zeilen)
        return std::nullopt;
    for (const QVariantMap& z : *zeilen) {
        auto null = [&](const char* spalte) {
            const QVariant v = z.value(QString::fromLatin1(spalte));
            // Comparing as text accepts the JSON number 0 and the string "0" alike; a missing
            // column does not count as 0.
            return v.isValid() && v.toString().trimmed() == QLatin1String("0");
        };
        if (null("type") && null("dbtype") && null("alias") && !text(z, "fieldname").trimmed().isEmpty())
            return text(z, "fieldname").trimmed();
    }
    grund = QStringLiteral("Die Tabelle WSCADTRANSLATE2 nennt keine Teiletabelle.");
    return std::nullopt;
}

db::Decimal dezimal(double d) { return db::Decimal::fromDouble(d).value_or(db::Decimal()); }

// A blank search text matches everything, so a search with four blank fields returns all parts
// without a remark.
bool enthaelt(const QString& spalte, const QString& suche) {
    return suche.trimmed().isEmpty() || spalte.contains(suche.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

WscadDatei wscadLesen(const QString& datei, bool ersatzTabelle) {
    WscadDatei w;
    QString grund;
    std::optional<QString> tabelle = teiletabelle(datei, grund);
    // When "mat" may stand in, the reason found so far is not reported. If "mat" cannot be read
    // either, the second read supplies the reason.
    if (!tabelle && !ersatzTabelle) {
        w.grund = grund;
        return w;
    }
    w.tabelle = tabelle.value_or(QStringLiteral("mat"));
    const auto zeilen = mdbTabelle(datei, w.tabelle, grund);
    if (!zeilen) {
        w.grund = grund;
        return w;
    }
    for (const QVariantMap& z : *zeilen) {
        WscadTeil t;
        t.bauteilname = text(z, "bauteilname");
        t.hersteller = text(z, "hersteller");
        t.artikel = text(z, "artikel");
        t.einheit = text(z, "einheit");
        t.lieferant = text(z, "lieferant");
        t.memofeld = text(z, "memofeld");
        t.anzahl = zahl(z, "anzahl");
        t.preis = zahl(z, "preis");
        w.teile.push_back(std::move(t));
    }
    // Set after the last row, so a true value means the list is complete. An empty table counts as
    // read too.
    w.gelesen = true;
    return w;
}

// Names are compared after trimming but with their case: "Abc" and "Abc " are one supplier, "Abc"
// and "ABC" are two.
QStringList wscadLieferanten(const std::vector<WscadTeil>& teile) {
    QStringList namen;
    for (const WscadTeil& t : teile)
        if (!namen.contains(t.lieferant.trimmed()))
            namen << t.lieferant.trimmed();
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::vector<WscadTeil> wscadSuchen(const std::vector<WscadTeil>& teile, const WscadSuche& suche) {
    std::vector<WscadTeil> treffer;
    for (const WscadTeil& t : teile)
        if (t.memofeld.isEmpty() && enthaelt(t.bauteilname, suche.artikel) && enthaelt(t.artikel, suche.nummer) &&
            enthaelt(t.hersteller, suche.hersteller) && enthaelt(t.lieferant, suche.lieferant))
            treffer.push_back(t);
    return treffer;
}

// Searches in two steps: a single hit among all live addresses is taken at once, and only several
// hits are narrowed down to the supplier folders. A blank name returns 0 before the search, since
// its pattern would match every short name.
qint64 wscadLieferantenadresse(db::Database& db, const QString& name) {
    if (name.trimmed().isEmpty())
        return 0;
    QString muster = name.trimmed();
    // The backslash has to be escaped first, or the ones added for % and _ would be doubled.
    // "A_5%" becomes "A\_5\%" and is then searched as plain text.
    muster.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
    muster = QLatin1Char('%') + muster + QLatin1Char('%');
    const QString alle = db::sqlText(u"SELECT {} FROM {} WHERE UPPER({}) LIKE UPPER(?) ESCAPE '\\' AND ", ADR::adr_nid, ADR::kTable, ADR::adr_cmatch) +
                         db::liveRows(db) + db::sqlText(u" ORDER BY {}", ADR::adr_nid);
    std::vector<qint64> ids;
    for (QSqlQuery q = db.exec(alle, {muster}); q.next();)
        ids.push_back(q.value(0).toLongLong());
    if (ids.size() == 1)
        return ids.front();
    if (ids.empty())
        return 0;
    // The folder condition belongs before the sorting, so the ORDER BY is cut off the first query
    // and appended again at the end. The name pattern stays the first parameter, followed by
    // folder type and kind. Through IN an address filed in two such folders still counts once.
    const QString imOrdner =
        alle.left(alle.lastIndexOf(QStringLiteral(" ORDER BY"))) +
        db::sqlText(u" AND {} IN (SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = ? AND k.{} = ?) ORDER BY {}", ADR::adr_nid,
                    Z::akt_nzuord, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, K::kat_ntyp, K::kat_nart, ADR::adr_nid);
    ids.clear();
    for (QSqlQuery q = db.exec(imOrdner, {muster, kLieferantenordnerTyp, kLieferantenordnerArt}); q.next();)
        ids.push_back(q.value(0).toLongLong());
    return ids.size() == 1 ? ids.front() : 0;
}

// Both sides are trimmed, so "m " finds "m". All hits are collected because a second one has to
// lead to the substitute unit.
qint64 wscadEinheit(db::Database& db, const QString& einheit) {
    std::vector<qint64> ids;
    for (QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND ", E::ein_nid, E::kTable, E::ein_cbez) + db::liveRows(db),
                               {einheit.trimmed()});
         q.next();)
        ids.push_back(q.value(0).toLongLong());
    return ids.size() == 1 ? ids.front() : kErsatzeinheit;
}

// Writes one order per name in `lieferanten`, even when no part carries that name. Numbers, order
// heads, filing and positions share one transaction, so a failure at the last position also undoes
// the first order.
WscadBestellungen wscadBestellen(db::DataSession& s, const WscadAuftrag& a) {
    WscadBestellungen e;
    db::Database& db = s.database();
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // Turns a failed commit into an exception, so that each save ends in the one catch block
        // below.
        auto speichern = [&](db::Cursor& c) {
            if (const db::CommitResult r = s.commit(c); !r.ok)
                throw db::DbError(db::DbErrorKind::Other, r.conflicts.empty() ? r.error : r.conflictText());
        };
        for (const QString& lieferant : a.lieferanten) {
            const qint64 adresse = wscadLieferantenadresse(db, lieferant);
            frame::neuer_datensatz(s, n(B::kTable), n(B::bes_nid));
            // The cursor is fetched after `neuer_datensatz`, so the values set below go into the
            // new record.
            db::Cursor& k = *s.cursor(n(B::kTable));
            frame::NeueNummer nummer;
            nummer.ckey = a.schluessel;
            nummer.ddatum = QDate::currentDate();
            nummer.lentguelt = true;
            k.setValue(n(B::bes_dbdate), Value(QDate::currentDate()));
            k.setValue(n(B::bes_nextid), Value(frame::neue_nummer(db, nummer)));
            k.setValue(n(B::bes_nadrid), Value(adresse));
            k.setValue(n(B::bes_naufid), Value(a.projekt));
            k.setValue(n(B::bes_caufnr), Value(a.projektnr));
            k.setValue(n(B::bes_nbearb), Value(a.bearbeiter));
            // Without a clear address the order keeps the supplier's name as text, or nothing in
            // it would tell whom it is for.
            if (adresse == 0)
                k.setValue(n(B::bes_mans), Value::memo(lieferant));
            speichern(k);
            // The id is taken once the head is saved; the filing row and the positions refer to
            // it.
            const qint64 besid = k.id();
            e.ids.push_back(besid);
            if (a.ordner != 0)
                s.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), a.ordner}, {n(Z::akt_nstatus), 12}, {n(Z::akt_nzuord), besid}});
            int pos = 0;
            for (const WscadTeil& t : a.teile) {
                if (t.lieferant.trimmed() != lieferant)
                    continue;
                frame::neuer_datensatz(s, n(D::kTable), n(D::bdt_nid));
                db::Cursor& d = *s.cursor(n(D::kTable));
                const qint64 einheit = wscadEinheit(db, t.einheit);
                d.setValue(n(D::bdt_nbesid), Value(besid));
                // Positions start again for each order and are padded to three digits: 1 gives
                // "001", 12 gives "012".
                d.setValue(n(D::bdt_npos), Value(QStringLiteral("%1").arg(++pos, 3, 10, QLatin1Char('0'))));
                d.setValue(n(D::bdt_mpos), Value::memo(t.bauteilname.trimmed() + QLatin1Char('\r') + t.hersteller.trimmed()));
                d.setValue(n(D::bdt_mtext), Value::memo(t.artikel.trimmed()));
                d.setValue(n(D::bdt_mtext2), Value::memo(t.artikel.trimmed()));
                d.setValue(n(D::bdt_nartid), Value(qint64(0)));
                // A part without a quantity is ordered once, while a stored 0 stays 0. A missing
                // price below becomes 0.
                d.setValue(n(D::bdt_nmenge), Value(dezimal(t.anzahl.value_or(1.0))));
                d.setValue(n(D::bdt_neinid), Value(einheit));
                d.setValue(n(D::bdt_neinid2), Value(einheit));
                // Without prices both columns keep what the new record came with.
                if (a.preise) {
                    d.setValue(n(D::bdt_npreis), Value(dezimal(t.preis.value_or(0.0))));
                    d.setValue(n(D::bdt_npreis2), Value(dezimal(t.preis.value_or(0.0))));
                }
                speichern(d);
            }
        }
        tx.commit();
    } catch (const std::exception& x) {
        // The session's cursors may still hold unsaved changes, which are dropped here. The ids go
        // too, because their orders were not kept.
        s.revertAll();
        e.ids.clear();
        e.fehler = QString::fromUtf8(x.what());
    }
    return e;
}

}  // namespace mivo::exchange::cad
