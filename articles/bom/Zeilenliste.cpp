/*
 * Builds the in-memory lists that the bill-of-material pages show, and tends the current line of
 * the buffer behind them. Top-level lines come from the session's line buffer, so unsaved edits
 * appear; sub-lines come from the stored records or from exploding the component's own bill. Both
 * line lists begin with the same columns, take component data from one batched lookup and get
 * their order status once all rows are in, and `summen` can total either. Their cursors are
 * created before the input is checked, so callers find an empty list when there is nothing to
 * show.
 */
#include "articles/bom/Zeilenliste.h"

#include "articles/Rechnen.h"
#include "articles/bom/Aufloesung.h"
#include "articles/bom/Bestellstatus.h"
#include "articles/bom/Zeilenregeln.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace arl = mivo::fields::artlief;
namespace grp = mivo::fields::stugrp;
namespace kat = mivo::fields::kategorien;
namespace akt = mivo::fields::katzuordnung;
namespace bdt = mivo::fields::bestelldetails;
namespace adt = mivo::fields::auftragdetail;
using namespace rechnen;
using db::FieldType;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kKostenartFolder = 99;
// Ids per query, which limits the number of bound values: 1200 ids are read in blocks of 500, 500
// and 200.
constexpr int kBlock = 500;

db::FieldMeta feld(const QString& name, FieldType t, int width = 0, int decimals = 0, const QString& caption = {}) {
    return db::FieldMeta{name, t, width, decimals, caption, {}};
}
db::FieldMeta zahl(const QString& name, int decimals, const QString& caption = {}) {
    return feld(name, FieldType::Numeric, 16, decimals, caption);
}
db::FieldMeta ganz(const char* name) { return feld(n(name), FieldType::Integer, 12); }
db::FieldMeta text(const QString& name, int width, const QString& caption = {}) { return feld(name, FieldType::Character, width, 0, caption); }

struct Komponente {
    QString nr, kbez;
    int fert = 0;
    Decimal ek;
};

// Components and their supplier prices for a set of ids, each read once.
struct Stammdaten {
    QHash<qint64, Komponente> komponenten;
    QHash<QPair<qint64, qint64>, Decimal> lieferpreise;  // (component, supplier) -> the first price

    // The component of a line; none for no component or one not read.
    const Komponente* komponente(qint64 id) const {
        // Id 0 stands for no component. The pointer goes into the hash, so it must not be kept
        // across another `lesen`, which may move the entries.
        const auto it = komponenten.constFind(id);
        return id != 0 && it != komponenten.cend() ? &*it : nullptr;
    }

    // Reads the components, and on request their supplier prices, block by block, and adds them to
    // what is already held. Deleted records are left out, so a line that refers to one is shown as
    // if it had no component.
    void lesen(db::Database& db, const QSet<qint64>& ids, bool mitPreisen) {
        const QList<qint64> alle(ids.begin(), ids.end());
        for (qsizetype von = 0; von < alle.size(); von += kBlock) {
            QVariantList p;
            for (qsizetype i = von; i < std::min(alle.size(), von + kBlock); ++i)
                p << alle[i];
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", art::art_nid,
                                              art::art_nnr, art::art_ckbez, art::art_nfert, art::art_nek, art::kTable, art::art_nid)
                                          .arg(db.falseLiteral()) +
                                      db::placeholders(p.size()) + QStringLiteral(")"),
                                  p);
            while (q.next())
                komponenten.insert(q.value(0).toLongLong(), Komponente{q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                                                                       db::fromVariant(q.value(4)).toDecimal()});
            if (!mitPreisen)
                continue;
            QSqlQuery l = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", arl::arl_nartid,
                                              arl::arl_nadrid, arl::arl_npreis, arl::kTable, arl::arl_nartid)
                                          .arg(db.falseLiteral()) +
                                      db::placeholders(p.size()) + QStringLiteral(") ORDER BY ") + n(arl::arl_nid),
                                  p);
            while (l.next()) {
                const QPair<qint64, qint64> k{l.value(0).toLongLong(), l.value(1).toLongLong()};
                // The rows come in order of `arl_nid`, so the price kept for a component and
                // supplier is the one with the lowest id, and later duplicates are ignored.
                if (!lieferpreise.contains(k))
                    lieferpreise.insert(k, db::fromVariant(l.value(2)).toDecimal());
            }
        }
    }
};

// The line's fields by index in a cursor of the line table's layout.
struct Quelle {
    // Looks up the field indexes once so that the row loops need no search by name. `stufe` may be
    // missing from the cursor; its index is then negative and has to be tested before use.
    explicit Quelle(const db::Cursor& c) {
        const auto i = [&c](const char* f) { return c.fieldIndex(n(f)); };
        nid = i(stu::stu_nid), nartid = i(stu::stu_nartid), nstuid2 = i(stu::stu_nstuid2), cpos = i(stu::stu_cpos);
        nuartid = i(stu::stu_nuartid), cartbez = i(stu::stu_cartbez), nmenge = i(stu::stu_nmenge), npreis = i(stu::stu_npreis);
        nkalk4 = i(stu::stu_nkalk4), nkalk1 = i(stu::stu_nkalk1), cteil = i(stu::stu_cteil), nhoch = i(stu::stu_nhoch);
        nbreit = i(stu::stu_nbreit), ndick = i(stu::stu_ndick), nek = i(stu::stu_nek), nadrid = i(stu::stu_nadrid);
        nbdtid = i(stu::stu_nbdtid), nadtid2 = i(stu::stu_nadtid2), lbeskz = i(stu::stu_lbeskz), lerledigt = i(stu::stu_lerledigt);
        ngrpid = i(stu::stu_ngrpid), nsort = i(stu::stu_nsort), nqm = i(stu::stu_nqm), ngew = i(stu::stu_ngew);
        ngew2 = i(stu::stu_ngew2), manfragen = i(stu::stu_manfragen), nbaugr = i(stu::stu_nbaugr), stufe = c.fieldIndex(QStringLiteral("stufe"));
    }
    int nid, nartid, nstuid2, cpos, nuartid, cartbez, nmenge, npreis, nkalk4, nkalk1, cteil, nhoch, nbreit, ndick, nek, nadrid, nbdtid,
        nadtid2, lbeskz, lerledigt, ngrpid, nsort, nqm, ngew, ngew2, manfragen, nbaugr, stufe;
};

// The line's price with its surcharges, from its values by field index.
template <class Wert>
Decimal preisMitZuschlaegen(const Wert& v, const Quelle& q) {
    // Reads through an accessor so that one formula serves both row values taken directly from the
    // buffer and values fetched through a cursor. The line's quantity is not passed in; callers
    // multiply by it.
    return aufrollen(v(q.npreis).toDecimal(), v(q.nkalk4).toDecimal(), v(q.nkalk1).toDecimal(), Decimal(1)).S;
}

// The line's text: its own, else the component's short name.
QString bezeichnung(const db::Value& eigen, const Komponente* k) {
    QString bez = eigen.toString().trimmed();
    if (bez.isEmpty() && k)
        bez = k->kbez.trimmed();
    return bez;
}

const QString kBild1 = QStringLiteral("image1");

// The columns both line grids begin with: position to drawing number.
std::vector<db::FieldMeta> kopfspalten(std::vector<db::FieldMeta> weitere) {
    // The order here is a contract with `kopfwerte`, which appends its values by position: a
    // column added in one must be added at the same place in the other.
    std::vector<db::FieldMeta> f{
        text(QStringLiteral("pos"), 20, QStringLiteral("Pos")),          text(QStringLiteral("nr"), 20, QStringLiteral("Nr.")),
        text(QStringLiteral("bezeichnung"), 80, QStringLiteral("Bezeichnung")), zahl(QStringLiteral("menge"), 3, QStringLiteral("Menge")),
        zahl(QStringLiteral("preis"), 2, QStringLiteral("Preis")),       zahl(QStringLiteral("gesamt"), 2, QStringLiteral("Gesamt")),
        text(QStringLiteral("pa"), 10, QStringLiteral("PA")),            text(QStringLiteral("bs"), 10, QStringLiteral("BS")),
        text(QStringLiteral("zgnr"), 30, QStringLiteral("Zg.-Nr."))};
    f.insert(f.end(), std::make_move_iterator(weitere.begin()), std::make_move_iterator(weitere.end()));
    return f;
}

// The values of those columns for one line.
void kopfwerte(std::vector<db::Value>& w, const db::Value& pos, const Komponente* k, const QString& bez, const Decimal& menge,
               const Decimal& preis, const db::Value& teil) {
    w.push_back(db::Value(pos.toString()));
    w.push_back(db::Value(k ? k->nr : QString(20, u' ')));
    w.push_back(db::Value(bez));
    w.push_back(db::Value::numeric(menge, 3));
    w.push_back(db::Value::numeric(preis, 2));
    // The total uses the price as passed in, before it is stored with two decimals: 100 × 1.234
    // gives 123.40, not 123.00.
    w.push_back(db::Value::numeric(runden(mul(menge, preis), 2), 2));
    w.push_back(db::Value(kBild1));
    w.push_back(db::Value(kBild1));
    w.push_back(teil);
}

}  // namespace

// With `nwerid` 0 every undeleted cost type is listed. Otherwise the list holds those assigned to
// the category named `kategorie` or, if that yields none, to the category with this `nwerid`, plus
// those that the owner's stored lines use.
int kostenartenAufbauen(db::DataSession& session, qint64 owner, qint64 nwerid, const QString& kategorie) {
    db::Database& db = session.database();
    const QString f = db.falseLiteral();
    QString wo;
    QVariantList p;
    if (nwerid != 0) {
        const QString ordner = db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = %1 AND z.\"row_deleted\" = %2 "
                                           u"AND k.\"row_deleted\" = %2 AND ",
                                           akt::akt_nzuord, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid, kat::kat_ntyp)
                                   .arg(kKostenartFolder)
                                   .arg(f);
        QVariantList ids;
        QSqlQuery q = db.exec(ordner + db::sqlText(u"TRIM(k.{}) = ?", kat::kat_ctext), {kategorie.trimmed()});
        while (q.next())
            ids << q.value(0).toLongLong();
        if (ids.isEmpty()) {
            QSqlQuery w = db.exec(ordner + db::sqlText(u"k.{} = ?", kat::kat_nwerid), {nwerid});
            while (w.next())
                ids << w.value(0).toLongLong();
        }
        // With no assigned cost type the list becomes IN (NULL), which matches nothing and keeps
        // the statement valid.
        wo = db::sqlText(u"{} IN (", grp::grp_nid) + (ids.isEmpty() ? QStringLiteral("NULL") : db::placeholders(ids.size())) +
             QStringLiteral(") OR ");
        // The ids go in first and the owner is added after them, in the order of the placeholders.
        p = ids;
    }
    wo += db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1)", grp::grp_nid, stu::stu_ngrpid, stu::kTable,
                      stu::stu_nartid)
              .arg(f);
    p << owner;
    // Replaces the condition built above; as it has no placeholder, the select below is given no
    // values either.
    if (nwerid == 0)
        wo = QStringLiteral("1 = 1");
    db::Cursor& c = session.select(kCurGrp,
                                   db::sqlText(u"SELECT * FROM {} WHERE \"row_deleted\" = %1 AND (", grp::kTable).arg(f) + wo +
                                       QStringLiteral(") ORDER BY ") + n(grp::grp_nid),
                                   nwerid == 0 ? QVariantList{} : p);
    // Counted before the total row is added, so the result is the number of cost types alone.
    const int anzahl = c.rowCount();
    if (anzahl > kKostenartSeiten) {
        // The extra row carries the id `kGesamt` and the text "Gesamt"; its other fields get the
        // empty value of their type, so that there is one value per field.
        std::vector<db::Value> gesamt;
        for (const db::FieldMeta& m : c.fields())
            gesamt.push_back(m.name == n(grp::grp_nid)    ? db::Value(kGesamt)
                             : m.name == n(grp::grp_cbez) ? db::Value(QStringLiteral("Gesamt"))
                                                          : db::Value::empty(m.type));
        c.appendAsRead(gesamt);
    }
    c.first();
    return anzahl;
}

// Lists the owner's top-level lines of one cost type, or of all with `grpid` ≤ 0. It works in
// three steps: pick and sort the buffer rows, read the components they need, then write one list
// row per line. The values pushed must follow the column order given to `createCursor`: first the
// nine of `kopfspalten`, then the list's own.
void zeilenlisteAufbauen(db::DataSession& session, qint64 owner, qint64 grpid, bool ekVerborgen, const Seitenpuffer& puffer) {
    db::Cursor& ziel = session.createCursor(
        kCurStueckliste,
        kopfspalten({zahl(QStringLiteral("länge"), 1, QStringLiteral("Länge")),
         zahl(QStringLiteral("breite"), 1, QStringLiteral("Breite")), zahl(QStringLiteral("stärke"), 1, QStringLiteral("Stärke")),
         zahl(QStringLiteral("preis1"), 2), zahl(QStringLiteral("preis2"), 2), text(n(stu::stu_cpos), 20), ganz(stu::stu_nid),
         ganz(stu::stu_nuartid), ganz(stu::stu_nadrid), ganz(stu::stu_nbdtid), ganz(stu::stu_nadtid2),
         feld(n(stu::stu_lbeskz), FieldType::Logical), ganz(art::art_nfert), feld(n(stu::stu_lerledigt), FieldType::Logical),
         ganz(stu::stu_ngrpid), ganz(stu::stu_nsort), zahl(QStringLiteral("qm"), 7), zahl(QStringLiteral("gewicht"), 3),
         feld(n(stu::stu_manfragen), FieldType::Memo)}));
    const db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return;
    const Quelle q(*l);
    struct Platz {
        qint64 sort, id;
        int zeile;
    };
    std::vector<Platz> plaetze;
    QSet<qint64> ids;
    for (int r = 0; r < l->rowCount(); ++r) {
        const db::CursorRow& row = l->rowAt(r);
        // Lines with a parent (`stu_nstuid2` > 0) are sub-lines and belong to
        // `unterzeilenAufbauen`.
        if (row.deleted || row.values[std::size_t(q.nartid)].toInt() != owner || row.values[std::size_t(q.nstuid2)].toInt() > 0)
            continue;
        if (grpid > 0 && row.values[std::size_t(q.ngrpid)].toInt() != grpid)
            continue;
        plaetze.push_back({row.values[std::size_t(q.nsort)].toInt(), row.values[std::size_t(q.nid)].toInt(), r});
        if (const qint64 k = row.values[std::size_t(q.nuartid)].toInt())
            ids.insert(k);
    }
    // Imported lines can share one sort number, so the id decides between equals and keeps the
    // order the same on each rebuild.
    std::sort(plaetze.begin(), plaetze.end(),
              [](const Platz& a, const Platz& b) { return a.sort != b.sort ? a.sort < b.sort : a.id < b.id; });
    std::vector<int> zeilen;
    zeilen.reserve(plaetze.size());
    for (const Platz& p : plaetze)
        zeilen.push_back(p.zeile);
    Stammdaten stamm;
    stamm.lesen(session.database(), ids, true);
    std::vector<db::Value> w;
    for (int r : zeilen) {
        const std::vector<db::Value>& werte = l->rowAt(r).values;
        const auto v = [&](int f) -> const db::Value& { return werte[std::size_t(f)]; };
        const qint64 id = v(q.nuartid).toInt();
        const Komponente* k = stamm.komponente(id);
        const Decimal menge = v(q.nmenge).toDecimal();
        Decimal preis = preisMitZuschlaegen(v, q);
        Decimal preis1 = v(q.nek).toDecimal();
        Decimal preis2 = preis1;
        // The price of the line's supplier for this component, or the component's own `art_nek`
        // when there is none. A line without a component keeps its own `stu_nek` in both columns.
        if (k)
            preis2 = stamm.lieferpreise.value({id, v(q.nadrid).toInt()}, k->ek);
        // Done before `kopfwerte`, so that the total worked out there is 0 too and does not give
        // the price away.
        if (ekVerborgen)
            preis = preis1 = preis2 = Decimal();
        w.clear();
        w.reserve(std::size_t(ziel.fieldCount()));
        kopfwerte(w, v(q.cpos), k, bezeichnung(v(q.cartbez), k), menge, preis, v(q.cteil));
        w.push_back(v(q.nhoch));
        w.push_back(v(q.nbreit));
        w.push_back(v(q.ndick));
        w.push_back(db::Value::numeric(preis1, 2));
        w.push_back(db::Value::numeric(preis2, 2));
        for (int f : {q.cpos, q.nid, q.nuartid, q.nadrid, q.nbdtid, q.nadtid2, q.lbeskz})
            w.push_back(v(f));
        w.push_back(db::Value(qint64(k ? k->fert : 0)));
        for (int f : {q.lerledigt, q.ngrpid, q.nsort, q.nqm})
            w.push_back(v(f));
        w.push_back(db::Value::numeric(gewicht(v(q.ngew).toDecimal(), v(q.ngew2).toDecimal()), 3));
        w.push_back(v(q.manfragen));
        ziel.appendAsRead(w);
    }
    bestellStatus(session, kCurStueckliste);
    ziel.first();
}

// Lists what the line `stuid` consists of. Stored sub-lines are taken when `kalkulation` is set
// and there are some, or when the line has no component; otherwise the component's bill is
// exploded for the line's quantity. False, with an empty list, when the line is not in the buffer
// or nothing was found. The buffer's current row moves to `stuid`.
bool unterzeilenAufbauen(db::DataSession& session, qint64 owner, qint64 stuid, bool kalkulation, bool ekVerborgen,
                         const Seitenpuffer& puffer) {
    db::Cursor& ziel = session.createCursor(
        kCurStueckliste2,
        kopfspalten({ganz(stu::stu_nid), ganz(stu::stu_nuartid), ganz(stu::stu_nbaugr), feld(QStringLiteral("uartid"), FieldType::Integer, 12),
                     feld(n(stu::stu_lbeskz), FieldType::Logical), ganz(stu::stu_nbdtid), zahl(QStringLiteral("qm"), 7),
                     zahl(QStringLiteral("gewicht"), 3), feld(n(stu::stu_manfragen), FieldType::Memo)}));
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (stuid == 0 || !l || !l->locateById(stuid))
        return false;
    const qint64 komponente = l->value(n(stu::stu_nuartid)).toInt();
    const Decimal menge = l->value(n(stu::stu_nmenge)).toDecimal();
    db::Database& db = session.database();
    db::Cursor* quelle = &session.select(kCurStckl2,
                                         db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                                     stu::kTable, stu::stu_nstuid2, stu::stu_nartid, stu::stu_nsort, stu::stu_nid)
                                             .arg(db.falseLiteral()),
                                         {stuid, owner});
    bool gespeichert = true;
    if ((quelle->rowCount() == 0 || !kalkulation) && komponente != 0) {
        RekursionAufruf a;
        a.artikel = komponente;
        a.menge = menge;
        a.ohneZeiten = true;
        rekursion(session, a);
        // The explosion leaves its result under the same name, `kCurStckl2`, so the cursor is
        // fetched again and the earlier pointer is not used any more.
        quelle = session.cursor(kCurStckl2);
        gespeichert = false;
    }
    l->locateById(stuid);
    if (!quelle || quelle->rowCount() == 0)
        return false;
    // The indexes are taken only now, because the two possible sources can differ in their fields.
    const Quelle q(*quelle);
    QSet<qint64> ids;
    for (int r = 0; r < quelle->rowCount(); ++r)
        if (const qint64 k = quelle->value(r, q.nuartid).toInt())
            ids.insert(k);
    Stammdaten stamm;
    stamm.lesen(db, ids, false);
    std::vector<int> folge(std::size_t(quelle->rowCount()));
    for (int r = 0; r < quelle->rowCount(); ++r)
        folge[std::size_t(r)] = r;
    // Row numbers are sorted, not the cursor itself. The sort is stable, so rows with equal sort
    // numbers keep the order of the source.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](int a, int b) { return quelle->value(a, q.nsort).toInt() < quelle->value(b, q.nsort).toInt(); });
    std::vector<db::Value> w;
    for (int r : folge) {
        const auto v = [&](int f) { return quelle->value(r, f); };
        const Komponente* k = stamm.komponente(v(q.nuartid).toInt());
        // Stored sub-lines lie directly below the line and count as level 1, as do rows of a
        // source without the column.
        const int stufe = gespeichert || q.stufe < 0 ? 1 : int(v(q.stufe).toInt());
        // Level 2 and "Blech" give "----Blech"; the text is padded with blanks or cut to 80
        // characters, the width of the column.
        const QString bez = (QStringLiteral("--").repeated(stufe) + bezeichnung(v(q.cartbez), k)).leftJustified(80, u' ', true);
        const Decimal preis = ekVerborgen ? Decimal() : preisMitZuschlaegen(v, q);
        w.clear();
        kopfwerte(w, v(q.cpos), k, bez, v(q.nmenge).toDecimal(), preis, v(q.cteil));
        w.push_back(v(q.nid));
        w.push_back(v(q.nuartid));
        w.push_back(gespeichert ? v(q.nartid) : v(q.nbaugr));
        w.push_back(db::Value(komponente));
        w.push_back(v(q.lbeskz));
        w.push_back(v(q.nbdtid));
        w.push_back(v(q.nqm));
        w.push_back(db::Value::numeric(gewicht(v(q.ngew).toDecimal(), v(q.ngew2).toDecimal()), 3));
        w.push_back(v(q.manfragen));
        ziel.appendAsRead(w);
    }
    bestellStatus(session, kCurStueckliste2);
    ziel.first();
    return true;
}

// Adds up a line list by column name. Price, weight and area are per unit and are multiplied by
// the quantity: 3 pieces of weight 2.5 add 7.5. `teile` is the sum of the quantities, not the
// number of rows. On a list built with hidden prices `material` is 0.
Summen summen(const db::Cursor& c) {
    Summen s;
    const int m = c.fieldIndex(QStringLiteral("menge")), p = c.fieldIndex(QStringLiteral("preis"));
    const int g = c.fieldIndex(QStringLiteral("gewicht")), q = c.fieldIndex(QStringLiteral("qm"));
    for (int r = 0; r < c.rowCount(); ++r) {
        const Decimal menge = c.value(r, m).toDecimal();
        s.material = add(s.material, mul(menge, c.value(r, p).toDecimal()));
        s.teile = add(s.teile, menge);
        s.gewicht = add(s.gewicht, mul(menge, c.value(r, g).toDecimal()));
        s.flaeche = add(s.flaeche, mul(menge, c.value(r, q).toDecimal()));
    }
    return s;
}

// Checks the current line's references `stu_nbdtid` and `stu_nadtid2` and sets each to 0 whose
// record is gone or marked deleted. Only the buffer changes; after true the line still has to be
// committed, for example through `zeileVerlassen`.
bool toteVerweiseLoesen(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || l->eof() || l->bof())
        return false;
    db::Database& db = session.database();
    bool geloest = false;
    const auto pruefen = [&](const char* feld, const char* tabelle, const char* schluessel) {
        const qint64 id = l->value(n(feld)).toInt();
        if (id == 0)
            return;
        // The table test comes first, since the query would fail on a table that does not exist; a
        // missing table counts as a missing record.
        const bool da = db.tableExists(n(tabelle)) &&
                        db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1", tabelle, schluessel)
                                      .arg(db.falseLiteral()),
                                  {id})
                            .isValid();
        if (!da) {
            l->setValue(n(feld), db::Value(qint64(0)));
            geloest = true;
        }
    };
    pruefen(stu::stu_nbdtid, bdt::kTable, bdt::bdt_nid);
    pruefen(stu::stu_nadtid2, adt::kTable, adt::adt_nid);
    return geloest;
}

// Commits the buffer when the current line has changes. No buffer, no current line or no change
// counts as success, and `ergebnis` is then left untouched, so it has a meaning only after a real
// commit.
bool zeileVerlassen(db::DataSession& session, const Seitenpuffer& puffer, db::CommitResult* ergebnis) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || l->eof() || l->bof() || !l->rowHasChanges(l->position()))
        return true;
    return frame::mivo_tblupdate(session, puffer.stueckliste, false, false, {}, ergebnis);
}

// Maps the cost type's `grp_nart` to a number and a label: 3 gives 36 and "Fremdleistung", 4 gives
// 37 and "Maschine". Other values, and a cost type that is not found, whose empty result reads as
// 0, return the default-built value.
Komponentenart komponentenart(db::DataSession& session, qint64 grpid) {
    Komponentenart k;
    if (grpid == 0)
        return k;
    db::Database& db = session.database();
    const int a = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nart, grp::kTable, grp::grp_nid)
                                .arg(db.falseLiteral()),
                            {grpid})
                      .toInt();
    if (a == 3)
        k = {36, QStringLiteral("Fremdleistung")};
    else if (a == 4)
        k = {37, QStringLiteral("Maschine")};
    return k;
}

}  // namespace mivo::articles::bom
