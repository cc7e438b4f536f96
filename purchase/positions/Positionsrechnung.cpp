/*
 * Fills and recalculates the current row of the cursor `bestelldetails`: article data, supplier
 * price, quantity, weight and pack quantity. The document's supplier, kind and currency factor
 * come in as a Belegdaten, read beforehand. A changed pack count runs on into the handling of a
 * changed quantity, a left measure into the recalculation. Each routine that calls out to work on
 * the session or the calculation remembers the row id first and locates it again afterwards,
 * because the next step reads or writes the current row.
 */
#include "purchase/positions/Positionsrechnung.h"

#include "articles/Abmessungen.h"
#include "articles/MengeBerechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "purchase/Positionspreis.h"
#include "purchase/Preissuche.h"
#include "purchase/positions/Mengenregeln.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace L = F::auftragbestell;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Null when the cursor is not open or stands before the first or behind the last row, so one check
// covers every reason for having no row to work on.
db::Cursor* position(db::DataSession& session) {
    db::Cursor* c = session.cursor(n(B::kTable));
    return c && !c->eof() && !c->bof() ? c : nullptr;
}

db::Decimal d(const db::Cursor& c, const char* f) { return c.value(n(f)).toDecimal(); }

// Stores the number with the decimals the field itself declares, so callers need not know its
// scale. The field must exist in the cursor, since its index goes straight into the field list.
void setzen(db::Cursor& c, const char* f, const db::Decimal& v) {
    const int i = c.fieldIndex(n(f));
    c.setValue(n(f), db::Value::numeric(v, c.fields()[std::size_t(i)].decimals));
}

}  // namespace

// A missing or deleted document gives `da` = false with supplier 0, kind 0 and factor 1, so a
// price search can still be made with the result.
Belegdaten belegdaten(db::Database& database, qint64 besid) {
    Belegdaten b;
    const std::optional<QSqlRecord> q =
        database.firstRow(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nadrid, S::bes_nstatus, S::bes_nfaktor,
                                      S::kTable, S::bes_nid)
                              .arg(database.falseLiteral()),
                          {besid});
    if (q) {
        b.da = true;
        b.besid = besid;
        b.lieferant = q->value(0).toLongLong();
        b.art = q->value(1).toInt();
        const db::Decimal faktor = stock::toDecimal(q->value(2));
        if (!faktor.isZero())
            b.faktor = faktor;
    }
    return b;
}

void massEingegeben(db::DataSession& session) {
    if (db::Cursor* c = position(session))
        c->setValue(n(B::bdt_cabmess), db::Value(QString()));
}

// Copies measures, form, weight and both units of the row into the input of the calculation, then
// writes back the weight and hands the resulting quantity to the price calculation.
void positionNeuBerechnen(db::DataSession& session, articles::Kalkulation& kalkulation) {
    db::Cursor* pc = position(session);
    if (!pc)
        return;
    db::Cursor& c = *pc;
    const qint64 id = c.id();
    articles::MengeEingabe e;
    e.nartid = c.value(n(B::bdt_nartid)).toInt();
    e.nbreit = d(c, B::bdt_nbreit);
    e.nhoch = d(c, B::bdt_nhoch);
    e.ntief = d(c, B::bdt_ntief);
    e.ndick = d(c, B::bdt_ndick);
    e.ndu = d(c, B::bdt_ndu);
    e.ndu2 = d(c, B::bdt_ndu2);
    e.nform = c.value(n(B::bdt_nform)).toInt();
    e.ngew = d(c, B::bdt_ngew);
    e.neinid = c.value(n(B::bdt_neinid)).toInt();
    e.neinid2 = c.value(n(B::bdt_neinid2)).toInt();
    e.larteinheit = true;
    e.lman = c.value(n(B::bdt_lman)).toBool();
    const articles::MengeErgebnis m = kalkulation.menge_berechnen(e);
    // Found again by id before anything is written, so the results land on the row the measures
    // came from.
    c.locateById(id);
    // With `lman` set the weight in the row was typed by hand and stays; otherwise it is replaced
    // by the calculated one, rounded to three decimals.
    if (!e.lman)
        setzen(c, B::bdt_ngew, gerundet(m.ngew, 3));
    // A free position with neither article nor price unit that yields quantity 0 counts as one
    // price unit, so its price is calculated with 1 instead of 0. With an article or a unit a
    // calculated 0 is passed on as it is.
    preisBerechnen(c, m.nmenge.isZero() && e.nartid == 0 && e.neinid == 0 ? dezimal(1) : m.nmenge);
}

void massVerlassen(db::DataSession& session, articles::Kalkulation& kalkulation) {
    db::Cursor* c = position(session);
    if (!c)
        return;
    // The id is taken before the dimension texts are rebuilt, as that step works on the whole
    // session and commits. The recalculation reads the current row, so it has to stand on this
    // position again.
    const qint64 id = c->id();
    articles::abmessungen(session);
    c->locateById(id);
    positionNeuBerechnen(session, kalkulation);
}

// Works in two independent halves: the supplier price for the quantity now in the row, which needs
// an article, and then the comparison of that quantity with the stored links, which is also made
// without one.
void mengeGeaendert(db::DataSession& session, const Belegdaten& beleg) {
    db::Cursor* pc = position(session);
    if (!pc)
        return;
    db::Cursor& c = *pc;
    const qint64 id = c.id();
    const db::Decimal menge = d(c, B::bdt_nmenge);
    const qint64 artikel = c.value(n(B::bdt_nartid)).toInt();
    if (artikel != 0) {
        const Lieferantenpreis p = preisSuchen(session.database(), artikel, beleg.lieferant, menge, beleg.faktor);
        // Prices are replaced only if the search found one that is not zero and the quantity per
        // pack is below 1; otherwise all five fields keep their values.
        if (p.gefunden && !p.npreiso.isZero() && d(c, B::bdt_nvpemenge2) < dezimal(1)) {
            setzen(c, B::bdt_npreis2, p.npreis2);
            // A document of kind 1 gets 0 here, while the discount and the other price fields are
            // still taken over.
            setzen(c, B::bdt_npreiso, beleg.art == 1 ? db::Decimal() : p.npreiso);
            setzen(c, B::bdt_nrab, p.nrab);
            setzen(c, B::bdt_ntz, p.ntz);
            c.setValue(n(B::bdt_cartnr), db::Value(p.cartnr));
        }
    }
    // The links as stored, in stored order.
    db::Database& database = session.database();
    // The shares are read from the database, so links that are still unsaved in a cursor are not
    // counted.
    std::vector<db::Decimal> anteile;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", L::aub_nmenge, L::kTable,
                                            L::aub_nbdtid, L::aub_nid)
                                    .arg(database.falseLiteral()),
                                {id});
    while (q.next())
        anteile.push_back(stock::toDecimal(q.value(0)));
    const db::Decimal rest = zusatzVerknuepfung(anteile, menge);
    // A rest of zero or less adds no link, so calling this again with an unchanged quantity does
    // not need to pile up rows. The new link carries the position, the document and the rest with
    // three decimals.
    if (rest.sign() > 0)
        stock::insertRow(session, L::kTable,
                         {{L::aub_nbdtid, db::Value(id)}, {L::aub_nbesid, db::Value(beleg.besid)}, {L::aub_nmenge, db::Value::numeric(rest, 3)}});
    c.locateById(id);
}

// Differs from the price step in mengeGeaendert: it takes the document-currency values, also
// writes the two surcharges and the price's unit count, and looks neither at the pack quantity nor
// at the document kind. All checks come before the first write, so a false result leaves the row
// untouched.
bool preisAktualisieren(db::DataSession& session, const Belegdaten& beleg) {
    db::Cursor* pc = position(session);
    if (!pc)
        return false;
    db::Cursor& c = *pc;
    const qint64 artikel = c.value(n(B::bdt_nartid)).toInt();
    if (artikel == 0)
        return false;
    const Lieferantenpreis p = preisSuchen(session.database(), artikel, beleg.lieferant, d(c, B::bdt_nmenge), beleg.faktor);
    if (!p.gefunden || p.npreiso.isZero())
        return false;
    setzen(c, B::bdt_npreis2, p.npreis2w);
    setzen(c, B::bdt_npreiso, p.npreisow);
    setzen(c, B::bdt_ntza, p.ntzaw);
    setzen(c, B::bdt_ntzb, p.ntzbw);
    setzen(c, B::bdt_nrab, p.nrab);
    setzen(c, B::bdt_ntz, p.ntz);
    c.setValue(n(B::bdt_cartnr), db::Value(p.cartnr));
    // A count of 0 or below is stored as 1, so the price always refers to at least one unit.
    c.setValue(n(B::bdt_nvpe), db::Value(p.nvpe <= 0 ? 1 : p.nvpe));
    return true;
}

// Two reads, the second only if the first yields nothing, so the list never mixes the article's
// own units with the general ones.
std::vector<Packungseinheit> verpackungsListe(db::Database& database, qint64 artikel) {
    namespace V = F::verpackungseinheiten;
    namespace AV = F::artikel_vpe;
    const QString no = database.falseLiteral();
    std::vector<Packungseinheit> out;
    // The inner join drops an article's unit whose general packing unit is deleted; if that
    // removes them all, the general list is offered instead.
    database.read(db::sqlText(u"SELECT a.{}, v.{}, a.{} FROM {} a JOIN {} v ON v.{} = a.{} AND v.\"row_deleted\" = %1 "
                              u"WHERE a.{} = ? AND a.{} > 0 AND a.{} > 0 AND a.\"row_deleted\" = %1 ORDER BY a.{}, a.{}",
                              AV::avp_nid, V::vpe_cbez, AV::avp_nmenge, AV::kTable, V::kTable, V::vpe_nid, AV::avp_nvpeid, AV::avp_nartid, AV::avp_nvpeid,
                              AV::avp_nmenge, AV::avp_nmenge, AV::avp_nid)
                      .arg(no),
                  {artikel}, [&](QSqlQuery& q) {
                      while (q.next()) {
                          const db::Decimal menge = stock::toDecimal(q.value(2));
                          // The quantity is part of the label, because one packing unit can occur
                          // several times for an article with different quantities.
                          out.push_back({q.value(1).toString().trimmed() + QStringLiteral("(") + mengeText(menge) + QStringLiteral(")"),
                                         q.value(0).toLongLong(), menge});
                      }
                  });
    if (!out.empty())
        return out;
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}, {}", V::vpe_nid, V::vpe_cbez, V::kTable, V::vpe_cbez,
                              V::vpe_nid)
                      .arg(no),
                  {}, [&](QSqlQuery& v) {
                      // The minus sign tells a general unit from an article's own one in a single
                      // number: the general unit with id 7 gets the value -7, while an own unit
                      // with id 7 keeps 7.
                      while (v.next())
                          out.push_back({v.value(1).toString().trimmed(), -v.value(0).toLongLong(), {}});
                  });
    return out;
}

// Derives the quantity from the pack fields, writes it into the row and then lets mengeGeaendert
// react as if it had been typed.
bool verpackungAnwenden(db::DataSession& session, const Belegdaten& beleg) {
    db::Cursor* pc = position(session);
    if (!pc)
        return false;
    db::Cursor& c = *pc;
    const qint64 id = c.id();
    db::Database& database = session.database();
    namespace E = F::mengeneinheit;
    const qint64 artikel = c.value(n(B::bdt_nartid)).toInt();
    // The type of the article's second unit decides how packs are turned into a quantity; type 0
    // is treated like type 4, the piece.
    const int einheitTyp = database
                               .scalar(db::sqlText(u"SELECT e.{} FROM {} a JOIN {} e ON e.{} = a.{} WHERE a.{} = ?", E::ein_ntyp, R::kTable, E::kTable,
                                                   E::ein_nid, R::art_neinid2, R::art_nid),
                                       {artikel})
                               .toInt();
    const std::optional<db::Decimal> menge =
        packungsMenge(d(c, B::bdt_nvpemenge), d(c, B::bdt_nvpemenge2), c.value(n(B::bdt_nvpeid)).toInt(), einheitTyp == 4 || einheitTyp == 0);
    // No value means that the pack fields do not fix the quantity; nothing has been written at
    // this point.
    if (!menge)
        return false;
    // Takes the piece unit with the lowest id, so the choice stays the same when several units
    // have type 4. If there is none, the position keeps its unit.
    const qint64 stueck = database
                              .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND \"row_deleted\" = %1 ORDER BY {}", E::ein_nid, E::kTable, E::ein_ntyp,
                                                  E::ein_nid)
                                          .arg(database.falseLiteral()))
                              .toLongLong();
    // Has to be written before mengeGeaendert runs, which reads the quantity from the row and not
    // from a parameter.
    setzen(c, B::bdt_nmenge, *menge);
    if (stueck != 0)
        c.setValue(n(B::bdt_neinid2), db::Value(stueck));
    mengeGeaendert(session, beleg);
    c.locateById(id);
    return true;
}

// Loads the article first and writes to the position only once it is found, so a false result
// leaves the position as it was.
bool artikelEintragen(db::DataSession& session, qint64 artikel, const Belegdaten& beleg) {
    db::Cursor* pc = position(session);
    if (!pc || artikel <= 0)
        return false;
    db::Cursor& c = *pc;
    const qint64 id = c.id();
    // Reuses the session's article cursor if there is one; otherwise it is opened without rows and
    // filled by the requery below.
    db::Cursor& a = session.isOpen(n(R::kTable)) ? *session.cursor(n(R::kTable)) : session.openTable(n(R::kTable), n(R::kTable), db::OpenSpec::none());
    if (!a.locateById(artikel)) {
        // A cursor with unsaved article changes is not requeried, because that would replace its
        // rows; the call then ends with false even if the article is stored.
        if (a.hasPendingChanges() || !a.requery(db::OpenSpec::byKey(n(R::art_nid), artikel)) || !a.first())
            return false;
    }
    c.setValue(n(B::bdt_nartid), db::Value(artikel));
    c.setValue(n(B::bdt_cprodukt), db::Value(a.value(n(R::art_ckbez)).toString()));
    for (const auto& [von, nach] : {std::pair{R::art_nbreit, B::bdt_nbreit}, std::pair{R::art_nhoch, B::bdt_nhoch}, std::pair{R::art_ntief, B::bdt_ntief},
                                    std::pair{R::art_ndick, B::bdt_ndick}, std::pair{R::art_ndu, B::bdt_ndu}, std::pair{R::art_ndu2, B::bdt_ndu2},
                                    std::pair{R::art_ngew, B::bdt_ngew}})
        setzen(c, nach, d(a, von));
    c.setValue(n(B::bdt_nform), db::Value(qint64(a.value(n(R::art_nform)).toInt())));
    c.setValue(n(B::bdt_cwerks), db::Value(a.value(n(R::art_cwerks)).toString()));
    c.setValue(n(B::bdt_cdin), db::Value(a.value(n(R::art_cdin)).toString()));
    // An article without a unit (0) does not clear the unit already in the position; the same
    // holds for the second unit below.
    if (const qint64 preiseinheit = a.value(n(R::art_neinid)).toInt())
        c.setValue(n(B::bdt_neinid), db::Value(preiseinheit));
    if (const qint64 einheit = a.value(n(R::art_neinid2)).toInt())
        c.setValue(n(B::bdt_neinid2), db::Value(einheit));
    // The search uses the quantity already in the position, so a quantity entered before the
    // article decides which price applies.
    const Lieferantenpreis p = preisSuchen(session.database(), artikel, beleg.lieferant, d(c, B::bdt_nmenge), beleg.faktor);
    // The supplier's own description goes first; if it is blank, the article's short name becomes
    // the position text.
    const QString text = p.mbez.trimmed().isEmpty() ? a.value(n(R::art_ckbez)).toString() : p.mbez;
    c.setValue(n(B::bdt_mpos), db::Value::memo(text));
    // Article number and additional information are taken over even when no price was found, so
    // those of a previous article do not remain.
    c.setValue(n(B::bdt_cartnr), db::Value(p.cartnr));
    c.setValue(n(B::bdt_mzinfo), db::Value::memo(p.mzinfo));
    if (p.gefunden && !p.npreiso.isZero()) {
        setzen(c, B::bdt_npreis2, p.npreis2w);
        setzen(c, B::bdt_npreiso, beleg.art == 1 ? db::Decimal() : p.npreisow);
        setzen(c, B::bdt_ntza, p.ntzaw);
        setzen(c, B::bdt_ntzb, p.ntzbw);
        setzen(c, B::bdt_nrab, p.nrab);
        setzen(c, B::bdt_ntz, p.ntz);
        c.setValue(n(B::bdt_nvpe), db::Value(p.nvpe <= 0 ? 1 : p.nvpe));
    } else {
        // Without a supplier price the article's current purchase price, per unit.
        setzen(c, B::bdt_npreis2, d(a, R::art_nek));
        c.setValue(n(B::bdt_nvpe), db::Value(1));
    }
    // Emptied first, because only an empty dimension text is rebuilt; otherwise the text of the
    // previous article would stay.
    c.setValue(n(B::bdt_cabmess), db::Value(QString()));
    c.locateById(id);
    articles::abmessungen(session, {}, {}, true);
    c.locateById(id);
    return true;
}

}  // namespace mivo::purchase::positions
