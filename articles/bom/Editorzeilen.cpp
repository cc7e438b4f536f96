/*
 * Keeps the lines of a calculation in two cursors of the session: the edit buffer named by
 * `puffer`, which holds the real records, and `curstueckliste`, a display copy with names and
 * prices resolved. The editing functions read and write the buffer and leave the display copy as
 * it is, so a change shows there after editorListeAufbauen has run again. Sorting and the delete
 * selection work on the display copy, and its `stu_nid` leads back to the buffer line. Most
 * single-line functions act on the buffer's current row, so the caller must position it first.
 * Some functions commit through mivo_tblupdate, others leave their changes pending in the buffer;
 * the position is restored by id where a step may have moved it.
 */
#include "articles/bom/Editorzeilen.h"

#include "articles/ArtikelArt.h"
#include "articles/ArtikelKopie.h"
#include "articles/Rechnen.h"
#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenliste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace grp = mivo::fields::stugrp;
namespace ein = mivo::fields::mengeneinheit;
namespace arl = mivo::fields::artlief;
namespace adr = mivo::fields::adrmatch;
namespace bdt = mivo::fields::bestelldetails;
namespace bes = mivo::fields::bestell;
namespace kat = mivo::fields::kategorien;
namespace akt = mivo::fields::katzuordnung;
using namespace rechnen;
using db::FieldMeta;
using db::FieldType;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Starts with AND, so it can be appended only to a statement that already has a WHERE condition,
// and any ORDER BY has to come after it.
QString lebend(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

// The setting is stored as text and read like user input; text that is not a number counts as the
// default Decimal, just as a missing setting gives "0".
Decimal defkalk3() { return zahlAusEingabe(frame::getglobsetting(QStringLiteral("defkalk3"), QStringLiteral("0")).trimmed()).value_or(Decimal()); }

// The article data a line takes over from its component. `da` tells a found article from the
// defaults; callers that don't check it work with empty texts and zeros, which is how a free-text
// line gets price 0.
struct Komponente {
    bool da = false;
    QString nr, kbez, teil, bem;
    Decimal ek, dick, du, kalk;
    qint64 einid = 0, einid2 = 0, grpid = 0;
};
// Id 0 stands for a line without component and costs no query. The statement does not filter on
// `row_deleted`, so an article marked deleted still delivers its data to the lines that refer to
// it.
Komponente komponente(db::Database& db, qint64 id) {
    Komponente k;
    if (id == 0)
        return k;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", art::art_nnr,
                                      art::art_ckbez, art::art_cteil, art::art_mbem, art::art_nek, art::art_ndick, art::art_ndu,
                                      art::art_nkalk, art::art_neinid, art::art_neinid2, art::art_ngrpid, art::kTable, art::art_nid),
                          {id});
    if (!q.next())
        return k;
    // The index is the position in the SELECT list above, so a new column belongs at the end or
    // all indexes below must move with it. A NULL or unreadable number becomes the default
    // Decimal.
    const auto d = [&](int i) { return Decimal::parse(q.value(i).toString()).value_or(Decimal()); };
    k.da = true;
    k.nr = q.value(0).toString().trimmed();
    k.kbez = q.value(1).toString().trimmed();
    k.teil = q.value(2).toString();
    k.bem = q.value(3).toString();
    k.ek = d(4);
    k.dick = d(5);
    k.du = d(6);
    k.kalk = d(7);
    k.einid = q.value(8).toLongLong();
    k.einid2 = q.value(9).toLongLong();
    k.grpid = q.value(10).toLongLong();
    return k;
}

// The supplier price row of a component and supplier (`artlief1`).
struct Lieferpreis {
    bool da = false;
    Decimal preis;
    db::Value datum;
};
// Finds the price row by supplier id or, with `hauptlieferant`, by the mark `arl_lkz`; in that
// case `lieferant` is ignored. `da` stays false when there is no row, which callers need in order
// to tell "no price known" from a price of 0.
Lieferpreis lieferpreis(db::Database& db, qint64 komponente, qint64 lieferant, bool hauptlieferant = false) {
    Lieferpreis p;
    if (komponente == 0)
        return p;
    QSqlQuery q = hauptlieferant
                      ? db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = %1", arl::arl_npreis, arl::arl_dpreis,
                                            arl::arl_nadrid, arl::kTable, arl::arl_nartid, arl::arl_lkz)
                                        .arg(db.trueLiteral()) +
                                    lebend(db),
                                {komponente})
                      : db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = ?", arl::arl_npreis, arl::arl_dpreis,
                                            arl::arl_nadrid, arl::kTable, arl::arl_nartid, arl::arl_nadrid) +
                                    lebend(db),
                                {komponente, lieferant});
    if (q.next()) {
        p.da = true;
        p.preis = Decimal::parse(q.value(0).toString()).value_or(Decimal());
        p.datum = db::Value(q.value(1).toDate());
    }
    return p;
}
// Without a marked row the scalar is an invalid QVariant, which converts to 0, the value that
// means "no supplier" in `stu_nadrid`.
qint64 hauptlieferant(db::Database& db, qint64 komponente) {
    if (komponente == 0)
        return 0;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1", arl::arl_nadrid, arl::kTable, arl::arl_nartid, arl::arl_lkz)
                         .arg(db.trueLiteral()) +
                         lebend(db),
                     {komponente})
        .toLongLong();
}

// Fits a value to the field definition before writing it to the current row: text is cut to the
// field width, numbers get the field's decimals, other types pass unchanged. A text of 50
// characters for a field of width 40 keeps its first 40. The field must exist in the cursor,
// because the index is used without a check.
void setzen(db::Cursor& c, const char* feld, const db::Value& wert) {
    const int i = c.fieldIndex(n(feld));
    const db::FieldMeta& m = c.fields()[std::size_t(i)];
    if (m.type == db::FieldType::Character && m.width > 0)
        c.setValue(c.position(), i, db::Value(wert.toString().left(m.width)));
    else if (m.type == db::FieldType::Numeric)
        c.setValue(c.position(), i, db::Value::numeric(wert.toDecimal(), m.decimals));
    else
        c.setValue(c.position(), i, wert);
}

// The common guard of the single-line functions: null when the buffer is not open, stands before
// the first or behind the last row, or its current row is marked deleted. A non-null result can
// therefore be read and written at once.
db::Cursor* aktuelleZeile(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    return l && !l->eof() && !l->bof() && !l->isDeleted() ? l : nullptr;
}

}  // namespace

// Builds the statement in pieces, and the order of the pieces is that of the SQL clauses: live
// rows, optional folder filter, sorting. The parameter is added only together with the filter, so
// the number of question marks and values stays equal.
int editorKostenarten(db::DataSession& session, qint64 nwerid) {
    db::Database& db = session.database();
    QString sql = db::sqlText(u"SELECT * FROM {} WHERE \"row_deleted\" = %1", grp::kTable).arg(db.falseLiteral());
    QVariantList params;
    if (nwerid != 0) {
        // The bracket of the subquery stays open here and is closed after the `row_deleted`
        // condition. That condition carries the alias z because two tables are joined.
        sql += db::sqlText(u" AND {} IN (SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = 99 AND k.{} = ?", grp::grp_nid,
                           akt::akt_nzuord, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid, kat::kat_ntyp, kat::kat_nwerid) +
               QStringLiteral(" AND z.\"row_deleted\" = ") + db.falseLiteral() + QLatin1Char(')');
        params << nwerid;
    }
    sql += db::sqlText(u" ORDER BY {}", grp::grp_nid);
    // The previous result is closed first, so the cursor name is free for the new selection.
    session.close(kCurGrp);
    return session.select(kCurGrp, sql, params).rowCount();
}

// The order must match the first eleven fields that editorListeAufbauen creates. The captions are
// not the field names: "Anzahl" heads the field `Menge` and "KAL-Preis/Einzel" the field
// `KALPreis`, so a caption can't be passed to editorSortieren.
QStringList editorSpalten() {
    return {QStringLiteral("Artikel"), QStringLiteral("Länge"),        QStringLiteral("Breite"),           QStringLiteral("Anzahl"),
            QStringLiteral("Einheit"), QStringLiteral("Lieferant"),    QStringLiteral("EK-Preis"),         QStringLiteral("Aufschlag %"),
            QStringLiteral("Gewicht (kg)"), QStringLiteral("KAL-Preis/Einzel"), QStringLiteral("KAL-Preis Gesamt")};
}

// Collects the matching buffer rows, sorts them and writes one display row for each. The buffer is
// read by row number, so its position does not move during the loop; component and supplier price
// are queried per line.
void editorListeAufbauen(db::DataSession& session, qint64 owner, qint64 tag, const Seitenpuffer& puffer) {
    db::Database& db = session.database();
    // Remembers the buffer's current line by id, since the rebuilt list has row numbers of its
    // own. 0 means there was no current line.
    const qint64 vorher = [&] {
        const db::Cursor* l = session.cursor(puffer.stueckliste);
        return l && !l->eof() && !l->bof() ? l->id() : qint64(0);
    }();
    session.close(kCurStueckliste);
    db::Cursor& c = session.createCursor(
        kCurStueckliste,
        {FieldMeta{QStringLiteral("Artikel"), FieldType::Character, 80}, FieldMeta{QStringLiteral("Länge"), FieldType::Numeric, 12, 2},
         FieldMeta{QStringLiteral("Breite"), FieldType::Numeric, 12, 2}, FieldMeta{QStringLiteral("Menge"), FieldType::Numeric, 12, 3},
         FieldMeta{QStringLiteral("Einheit"), FieldType::Character, 20}, FieldMeta{QStringLiteral("Lieferant"), FieldType::Character, 40},
         FieldMeta{QStringLiteral("Preis"), FieldType::Numeric, 14, 4}, FieldMeta{QStringLiteral("Aufschlag"), FieldType::Numeric, 8, 2},
         FieldMeta{QStringLiteral("Gewicht"), FieldType::Numeric, 12, 3}, FieldMeta{QStringLiteral("KALPreis"), FieldType::Numeric, 14, 4},
         FieldMeta{QStringLiteral("KALGesamt"), FieldType::Numeric, 14, 2}, FieldMeta{QStringLiteral("Notiz"), FieldType::Character, 80},
         FieldMeta{QStringLiteral("Preis2"), FieldType::Numeric, 14, 4}, FieldMeta{n(stu::stu_nid), FieldType::Integer},
         FieldMeta{n(stu::stu_nuartid), FieldType::Integer}, FieldMeta{n(stu::stu_nadrid), FieldType::Integer},
         FieldMeta{n(stu::stu_nbeskz), FieldType::Integer}, FieldMeta{QStringLiteral("pos"), FieldType::Character, 20},
         FieldMeta{QStringLiteral("nr"), FieldType::Character, 30}, FieldMeta{QStringLiteral("bezeichnung"), FieldType::Character, 80},
         FieldMeta{QStringLiteral("zgnr"), FieldType::Character, 40}});
    // Without a buffer the function ends here, but the list already exists with all its fields and
    // no rows, so callers find a valid empty cursor.
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return;
    // Names of units, suppliers and components once for all lines.
    QHash<qint64, QString> einheiten, lieferanten;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1", ein::ein_nid, ein::ein_cbez, ein::kTable)
                                  .arg(db.falseLiteral()));
        while (q.next())
            einheiten.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    struct Reihe {
        int row;
        qint64 sort, id;
    };
    std::vector<Reihe> reihen;
    const auto f = [&](const char* feld) { return l->fieldIndex(n(feld)); };
    // Takes live rows of the owner only; kEditorGesamt switches the cost type filter off. Tag 0 is
    // an ordinary value here and selects the lines without cost type.
    for (int r = 0; r < l->rowCount(); ++r)
        if (!l->rowAt(r).deleted && l->value(r, f(stu::stu_nartid)).toInt() == owner &&
            (tag == kEditorGesamt || l->value(r, f(stu::stu_ngrpid)).toInt() == tag))
            reihen.push_back({r, l->value(r, f(stu::stu_nsort)).toInt(), l->value(r, f(stu::stu_nid)).toInt()});
    // The id breaks ties and makes the order definite. Lines with sort/id 2/9, 1/12 and 2/7 come
    // out as 12, 7, 9. A copied line has its source's sort number, so it relies on this rule for
    // its place.
    std::sort(reihen.begin(), reihen.end(), [](const Reihe& a, const Reihe& b) { return a.sort != b.sort ? a.sort < b.sort : a.id < b.id; });
    const bool mitAdressen = db.tableExists(n(adr::kTable));
    for (const Reihe& r : reihen) {
        const auto v = [&](const char* feld) { return l->value(r.row, f(feld)); };
        const qint64 kid = v(stu::stu_nuartid).toInt(), lid = v(stu::stu_nadrid).toInt();
        const Komponente k = komponente(db, kid);
        // Each supplier is looked up once and the result kept, an empty name included. If the
        // address table does not exist, the name stays empty and no query is sent.
        if (lid != 0 && !lieferanten.contains(lid))
            lieferanten.insert(lid, mitAdressen ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adr::adr_cmatch, adr::kTable, adr::adr_nid),
                                                            {lid})
                                                      .toString()
                                                      .trimmed()
                                                : QString());
        const Decimal menge = v(stu::stu_nmenge).toDecimal(), preis = v(stu::stu_npreis).toDecimal();
        // The text typed on the line has priority; the component's short name fills in only when
        // that text is empty or blank.
        QString name = v(stu::stu_cartbez).toString().trimmed();
        if (name.isEmpty())
            name = k.kbez;
        c.append();
        c.setValue(QStringLiteral("Artikel"), db::Value(name));
        c.setValue(QStringLiteral("Länge"), db::Value::numeric(v(stu::stu_nhoch).toDecimal(), 2));
        c.setValue(QStringLiteral("Breite"), db::Value::numeric(v(stu::stu_nbreit).toDecimal(), 2));
        c.setValue(QStringLiteral("Menge"), db::Value::numeric(menge, 3));
        c.setValue(QStringLiteral("Einheit"), db::Value(einheiten.value(v(stu::stu_neinid2).toInt())));
        c.setValue(QStringLiteral("Lieferant"), db::Value(lieferanten.value(lid)));
        c.setValue(QStringLiteral("Preis"), db::Value::numeric(v(stu::stu_nek).toDecimal(), 4));
        c.setValue(QStringLiteral("Aufschlag"), db::Value::numeric(v(stu::stu_nkalk3).toDecimal(), 2));
        c.setValue(QStringLiteral("Gewicht"), db::Value::numeric(v(stu::stu_ngew).toDecimal(), 3));
        c.setValue(QStringLiteral("KALPreis"), db::Value::numeric(preis, 4));
        // The total is formed from the buffer's values and rounded once at the end: 3 × 1.2345 =
        // 3.7035 gives 3.70. Rounding the single price first would give 3 × 1.23 = 3.69.
        c.setValue(QStringLiteral("KALGesamt"), db::Value::numeric(runden(mul(menge, preis), 2), 2));
        // Shows the memo up to its first carriage return or line feed. leftJustified fills short
        // text to 80 characters but does not cut longer text.
        c.setValue(QStringLiteral("Notiz"), db::Value(v(stu::stu_mbem).toString().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).leftJustified(80)));
        // `Preis2` stays unset when the supplier has no price row; editorZeileAbweichend reads the
        // empty value as "nothing to compare", which a 0 would not express.
        if (const Lieferpreis p = lieferpreis(db, kid, lid); p.da)
            c.setValue(QStringLiteral("Preis2"), db::Value::numeric(p.preis, 4));
        c.setValue(n(stu::stu_nid), db::Value(r.id));
        c.setValue(n(stu::stu_nuartid), db::Value(kid));
        c.setValue(n(stu::stu_nadrid), db::Value(lid));
        c.setValue(n(stu::stu_nbeskz), v(stu::stu_nbeskz));
        c.setValue(QStringLiteral("pos"), v(stu::stu_cpos));
        c.setValue(QStringLiteral("nr"), db::Value(k.nr));
        c.setValue(QStringLiteral("bezeichnung"), db::Value(name));
        c.setValue(QStringLiteral("zgnr"), v(stu::stu_cteil));
    }
    // If the former line is not in the list, for example because it belongs to another cost type,
    // the list starts on its first row.
    const int idFeld = c.fieldIndex(n(stu::stu_nid));
    if (!c.locate([&](const db::Cursor& x) { return x.value(x.position(), idFeld).toInt() == vorher; }))
        c.first();
    // The buffer goes back to its former line whether or not the list shows it.
    if (vorher != 0)
        l->locateById(vorher);
}

// Copies the live rows out of the cursor, sorts the copy and creates the cursor anew under the
// same name. References to the old `curstueckliste` must not be used afterwards. Rows marked
// deleted are dropped.
bool editorSortieren(db::DataSession& session, const QString& feld, bool aufsteigend) {
    db::Cursor* c = session.cursor(kCurStueckliste);
    const int spalte = c ? c->fieldIndex(feld) : -1;
    if (spalte < 0)
        return false;
    const qint64 aktuell = c->eof() || c->bof() ? 0 : c->value(n(stu::stu_nid)).toInt();
    std::vector<std::vector<db::Value>> reihen;
    for (int r = 0; r < c->rowCount(); ++r)
        if (!c->rowAt(r).deleted)
            reihen.push_back(c->rowAt(r).values);
    // Descending order tests for "greater" instead of reversing an ascending result, which keeps
    // equal rows in sequence: 5a, 3, 5b becomes 5a, 5b, 3, where a reversal would give 5b, 5a, 3.
    std::stable_sort(reihen.begin(), reihen.end(), [&](const auto& a, const auto& b) {
        const auto o = a[std::size_t(spalte)] <=> b[std::size_t(spalte)];
        return aufsteigend ? o == std::partial_ordering::less : o == std::partial_ordering::greater;
    });
    // The field list has to be copied before the close, because `c` belongs to the cursor that is
    // closed in the next step.
    const std::vector<FieldMeta> felder = c->fields();
    session.close(kCurStueckliste);
    db::Cursor& neu = session.createCursor(kCurStueckliste, felder);
    for (const auto& r : reihen)
        neu.appendAsRead(r);
    const int idFeld = neu.fieldIndex(n(stu::stu_nid));
    if (!neu.locate([&](const db::Cursor& x) { return x.value(x.position(), idFeld).toInt() == aktuell; }))
        neu.first();
    return true;
}

// Compares the line's own purchase price with `Preis2`. With a supplier, 4.20 against 4.50 gives
// true; without a supplier or without a price row the result is false. The cursor must have the
// fields created by editorListeAufbauen.
bool editorZeileAbweichend(const db::Cursor& liste, int row) {
    const db::Value preis2 = liste.value(row, liste.fieldIndex(QStringLiteral("Preis2")));
    return liste.value(row, liste.fieldIndex(n(stu::stu_nadrid))).toInt() != 0 && !preis2.isEmpty() &&
           preis2.toDecimal() != liste.value(row, liste.fieldIndex(QStringLiteral("Preis"))).toDecimal();
}

// The sort number follows the highest one among all live lines of the owner, whatever their cost
// type: 1, 2, 5 leads to 6, and an owner without lines starts at 1. It is determined before the
// new record exists.
qint64 editorNeueZeile(db::DataSession& session, qint64 owner, qint64 tag, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return 0;
    db::Database& db = session.database();
    qint64 hoechste = 0;
    const int eigner = l->fieldIndex(n(stu::stu_nartid)), sort = l->fieldIndex(n(stu::stu_nsort));
    for (int r = 0; r < l->rowCount(); ++r)
        if (!l->rowAt(r).deleted && l->value(r, eigner).toInt() == owner)
            hoechste = std::max<qint64>(hoechste, l->value(r, sort).toInt());
    // Picks the unit of type 4 with the lowest id; if there is none, the line gets unit 0.
    const qint64 stueck =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", ein::ein_nid, ein::kTable, ein::ein_ntyp) + lebend(db) +
                  db::sqlText(u" ORDER BY {}", ein::ein_nid))
            .toLongLong();
    // The assignments below go to the buffer's current row, so they depend on the new record being
    // current after this call.
    const qint64 id = frame::neuer_datensatz(session, puffer.stueckliste, n(stu::stu_nid), false, n(stu::kTable));
    setzen(*l, stu::stu_nartid, db::Value(owner));
    setzen(*l, stu::stu_nkalk1, db::Value(Decimal(1)));
    setzen(*l, stu::stu_nkalk2, db::Value(Decimal(1)));
    setzen(*l, stu::stu_nkalk3, db::Value(defkalk3()));
    setzen(*l, stu::stu_nmenge, db::Value(Decimal(1)));
    // The "Gesamt" tab has a negative tag, which must not be stored as a cost type.
    setzen(*l, stu::stu_ngrpid, db::Value(tag < 0 ? qint64(0) : tag));
    setzen(*l, stu::stu_nsort, db::Value(hoechste + 1));
    setzen(*l, stu::stu_neinid, db::Value(stueck));
    setzen(*l, stu::stu_neinid2, db::Value(stueck));
    const bool ok = frame::mivo_tblupdate(session, puffer.stueckliste, true);
    // Sets the position by id after the commit. This also happens when the commit failed, so a
    // result of 0 does not mean that the buffer went back to the line that was current before.
    l->locateById(id);
    return ok ? id : 0;
}

// Commits the source line, copies its values into a new record and, for laser components,
// duplicates the article too. An ordinary copy is left pending in the buffer; only the laser
// branch commits it.
qint64 editorKopieren(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = aktuelleZeile(session, puffer);
    if (!l)
        return 0;
    const qint64 quelle = l->id();
    frame::mivo_tblupdate(session, puffer.stueckliste);
    // The commit may change the position, so the source is looked up again before its values are
    // read.
    if (!l->locateById(quelle))
        return 0;
    // The values are taken out beforehand because the new record becomes the current row and the
    // source can then no longer be read through the position.
    std::vector<db::Value> werte;
    for (int f = 0; f < l->fieldCount(); ++f)
        werte.push_back(l->value(l->position(), f));
    const qint64 id = frame::neuer_datensatz(session, puffer.stueckliste, n(stu::stu_nid), false, n(stu::kTable));
    // The key is left out so that the copy keeps its new id. The sort number is copied, so the
    // list places source and copy by their ids.
    for (int f = 0; f < l->fieldCount(); ++f)
        if (l->fields()[std::size_t(f)].name != n(stu::stu_nid))
            l->setValue(l->position(), f, werte[std::size_t(f)]);
    const qint64 kid = l->value(n(stu::stu_nuartid)).toInt();
    const int k = kid != 0 ? artikelArt(session, kid) : 0;
    // A laser article gets its own duplicate, so source line and copied line do not share one
    // article. Components of other kinds are simply referred to by both lines.
    if (k == kArtLaserkalkulation || k == kArtLaserteil) {
        KopieAufruf a;
        a.ncopy = kid;
        const qint64 neu = copy_artikel(session, a);
        // Copying the article may move the buffer, hence the lookup by id. When `neu` is 0 that
        // lookup was skipped by the short circuit, so it is done inside the branch before the
        // revert; otherwise the revert could hit another row. The pending copy is discarded and
        // the source becomes current again.
        if (neu == 0 || !l->locateById(id)) {
            if (l->locateById(id))
                l->revert(db::CommitScope::CurrentRow);
            l->locateById(quelle);
            return 0;
        }
        setzen(*l, stu::stu_nuartid, db::Value(neu));
        frame::mivo_tblupdate(session, puffer.stueckliste, true);
    }
    l->locateById(id);
    return id;
}

// Takes its rows from the display copy, so it offers exactly the lines of the tab last built, in
// their present order. Nothing is ticked at the start. Without `curstueckliste` the selection
// exists but is empty.
void editorLoeschliste(db::DataSession& session) {
    session.close(QStringLiteral("curloeschen"));
    db::Cursor& c = session.createCursor(
        QStringLiteral("curloeschen"),
        {FieldMeta{QStringLiteral("auswahl"), FieldType::Logical}, FieldMeta{QStringLiteral("Artikel"), FieldType::Character, 80},
         FieldMeta{QStringLiteral("Länge"), FieldType::Numeric, 12, 2}, FieldMeta{QStringLiteral("Breite"), FieldType::Numeric, 12, 2},
         FieldMeta{QStringLiteral("Menge"), FieldType::Numeric, 12, 3}, FieldMeta{QStringLiteral("Lieferant"), FieldType::Character, 40},
         FieldMeta{n(stu::stu_nid), FieldType::Integer}});
    const db::Cursor* liste = session.cursor(kCurStueckliste);
    if (!liste)
        return;
    for (int r = 0; r < liste->rowCount(); ++r) {
        if (liste->rowAt(r).deleted)
            continue;
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(false));
        // Values are transferred by name because the two cursors have different field positions;
        // each name listed must exist in both.
        for (const char* feld : {"Artikel", "Länge", "Breite", "Menge", "Lieferant", stu::stu_nid})
            c.setValue(QString::fromUtf8(feld), liste->value(r, liste->fieldIndex(QString::fromUtf8(feld))));
    }
    c.first();
}

// Works by id, not by row number, so a deletion can't shift the lines still to be handled. Each
// line is committed separately, and one that fails does not undo the ones before it.
int editorLoeschen(db::DataSession& session, const std::vector<qint64>& ids, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return 0;
    db::Database& db = session.database();
    int geloescht = 0;
    for (qint64 id : ids) {
        // The line must be live in the database as well as present in the buffer. The database is
        // asked first because the buffer may still hold a line that has since been deleted there.
        const bool da = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", stu::kTable, stu::stu_nid) + lebend(db), {id}).isValid();
        if (!da || !l->locateById(id)) {
            frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen %1").arg(id), frame::IconStop, QStringLiteral("Löschen"));
            continue;
        }
        l->markDeleted();
        // Only a successful commit counts, so the result can be smaller than the number of ids
        // even without a message from this function.
        if (frame::mivo_tblupdate(session, puffer.stueckliste))
            ++geloescht;
    }
    // The former current line may be among the deleted ones, so the buffer is put on its first
    // row.
    l->first();
    return geloescht;
}

// Walks through all live lines of the owner, not just those of the visible tab. With supplier
// prices 4.20 → 4.50 on one line, 3.10 unchanged on the second and no price row for the third, the
// count is 1: the third takes the component's price, which is not counted.
int editorEkPreiseAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return 0;
    db::Database& db = session.database();
    const qint64 vorher = l->eof() || l->bof() ? 0 : l->id();
    int gezaehlt = 0;
    const int eigner = l->fieldIndex(n(stu::stu_nartid));
    for (int r = 0; r < l->rowCount(); ++r) {
        if (l->rowAt(r).deleted || l->value(r, eigner).toInt() != owner)
            continue;
        // The named reads and `setzen` work on the current row, so the buffer has to be moved
        // along with the loop.
        l->go(r);
        const qint64 kid = l->value(n(stu::stu_nuartid)).toInt();
        const Decimal alt = l->value(n(stu::stu_nek)).toDecimal();
        if (const Lieferpreis p = lieferpreis(db, kid, l->value(n(stu::stu_nadrid)).toInt()); p.da) {
            if (p.preis != alt) {
                setzen(*l, stu::stu_nek, db::Value(p.preis));
                ++gezaehlt;
            }
        } else {
            // Without component the lookup returns its defaults, which sets the price to 0.
            setzen(*l, stu::stu_nek, db::Value(komponente(db, kid).ek));
        }
    }
    // The article buffer is searched only if it does not already stand on the owner. If the owner
    // is not in it, the stamp is left out. The time comes from the database server, not from the
    // workstation.
    if (gezaehlt > 0)
        if (db::Cursor* a = session.cursor(puffer.artikel); a && (a->id() == owner || a->locateById(owner)))
            a->setValue(n(art::art_dpdatum1), db::Value(db.serverTime()));
    if (vorher != 0)
        l->locateById(vorher);
    return gezaehlt;
}

QString editorEkPreiseMeldung(int angepasst) {
    if (angepasst == 0)
        return QStringLiteral("Es wurde kein Preis angepasst !!");
    if (angepasst == 1)
        return QStringLiteral("Es wurde ein Preis angepasst");
    return QStringLiteral("Es wurden %1 Preise angepasst").arg(angepasst);
}

// Reads the kind from the line, so the caller must have stored it there first. Kinds other than 1,
// 2 and 3 change nothing, and kind 1 leaves the purchase quantity and dimensions as they were. The
// changes stay pending in the buffer.
void editorBestellart(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = aktuelleZeile(session, puffer);
    if (!l)
        return;
    const int art = l->value(n(stu::stu_nbeskz)).toInt();
    if (art == 2 || art == 3) {
        setzen(*l, stu::stu_nbmenge, l->value(n(stu::stu_nmenge)));
        setzen(*l, stu::stu_nbbreit, l->value(n(stu::stu_nbreit)));
        setzen(*l, stu::stu_nbhoch, l->value(n(stu::stu_nhoch)));
        setzen(*l, stu::stu_nbtief, l->value(n(stu::stu_ntief)));
        setzen(*l, stu::stu_lbeskz, db::Value(true));
    } else if (art == 1) {
        setzen(*l, stu::stu_lbeskz, db::Value(false));
    }
}

// The three texts follow the order of the steps 1 to 3 returned by editorFortschritt.
QStringList editorFortschrittTexte(int bestellart) {
    if (bestellart == 3)
        return {QStringLiteral("angefordert"), QStringLiteral("bestellt"), QStringLiteral("Wareneingang")};
    return {QStringLiteral("angefordert"), QStringLiteral("Anfrage"), QStringLiteral("Preis erhalten")};
}

// Follows the link from the line to the purchase position and from there to the order, and derives
// the step from the order's two marks.
int editorFortschritt(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = aktuelleZeile(session, puffer);
    if (!l)
        return 0;
    const qint64 bdtid = l->value(n(stu::stu_nbdtid)).toInt();
    if (bdtid == 0)
        return 0;
    db::Database& db = session.database();
    // An invalid QVariant means "no such position"; a missing table is treated in the same way
    // instead of sending a query that would fail.
    const QVariant besid = db.tableExists(n(bdt::kTable))
                               ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", bdt::bdt_nbesid, bdt::kTable, bdt::bdt_nid) + lebend(db),
                                           {bdtid})
                               : QVariant();
    if (!besid.isValid()) {
        // Clears the link only in the buffer; it reaches the database with the next commit.
        setzen(*l, stu::stu_nbdtid, db::Value(qint64(0)));
        return 0;
    }
    if (!db.tableExists(n(bes::kTable)))
        return 1;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", bes::bes_lbestellt, bes::bes_lerledigt, bes::kTable, bes::bes_nid) +
                              lebend(db),
                          {besid.toLongLong()});
    // The position exists but its order can't be found, so the progress stays at the first step.
    if (!q.next())
        return 1;
    // The completed mark is tested first because it outranks the ordered mark: an order with both
    // marks set gives 3, one with only `bes_lbestellt` gives 2.
    if (q.value(1).toBool())
        return 3;
    return q.value(0).toBool() ? 2 : 1;
}

// Has two stages: thickness and diameter are refreshed on every call, the remaining article data
// only with `geaendert`. Leaving the box without a change therefore keeps prices and texts edited
// on the line, and nothing is committed.
void editorArtikelVerlassen(db::DataSession& session, bool geaendert, const Seitenpuffer& puffer) {
    db::Cursor* l = aktuelleZeile(session, puffer);
    if (!l)
        return;
    db::Database& db = session.database();
    const qint64 kid = l->value(n(stu::stu_nuartid)).toInt();
    const Komponente k = komponente(db, kid);
    setzen(*l, stu::stu_ndick, db::Value(k.dick));
    setzen(*l, stu::stu_ndu, db::Value(k.du));
    if (kid == 0)
        setzen(*l, stu::stu_nkalk3, db::Value(defkalk3()));
    if (!geaendert)
        return;
    const qint64 lieferant = hauptlieferant(db, kid);
    // The main supplier's row serves only for the price date; the purchase price itself comes from
    // the article. With the last argument true the supplier id passed here plays no part in the
    // search.
    const Lieferpreis haupt = lieferpreis(db, kid, lieferant, true);
    setzen(*l, stu::stu_nek, db::Value(k.ek));
    setzen(*l, stu::stu_nadrid, db::Value(lieferant));
    // Written directly as a memo value, without going through `setzen`.
    l->setValue(n(stu::stu_mbem), db::Value::memo(k.bem));
    setzen(*l, stu::stu_cteil, db::Value(k.teil));
    setzen(*l, stu::stu_nkalk3, db::Value(k.kalk));
    setzen(*l, stu::stu_neinid, db::Value(k.einid));
    setzen(*l, stu::stu_neinid2, db::Value(k.einid2));
    setzen(*l, stu::stu_ngrpid, db::Value(k.grpid));
    // Without a price row an empty date is written, so the date of the previous component does not
    // remain on the line.
    l->setValue(n(stu::stu_dpreis), haupt.da ? haupt.datum : db::Value(QDate()));
    frame::mivo_tblupdate(session, puffer.stueckliste);
}

// If the supplier has no price row for the component, or the line has no component, the present
// price stays. The change is not committed here.
void editorLieferantVerlassen(db::DataSession& session, const Seitenpuffer& puffer) {
    db::Cursor* l = aktuelleZeile(session, puffer);
    if (!l)
        return;
    if (const Lieferpreis p = lieferpreis(session.database(), l->value(n(stu::stu_nuartid)).toInt(), l->value(n(stu::stu_nadrid)).toInt());
        p.da)
        setzen(*l, stu::stu_nek, db::Value(p.preis));
}

// Uses the component's second unit, matching the unit column of the list, which reads
// `stu_neinid2`. No component, no unit and a unit without text all lead to "Menge (Stck)".
QString editorMengeLabel(db::Database& db, qint64 kid) {
    const Komponente k = komponente(db, kid);
    QString einheit;
    if (k.einid2 != 0)
        einheit = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ein::ein_cbez, ein::kTable, ein::ein_nid), {k.einid2})
                      .toString()
                      .trimmed();
    return QStringLiteral("Menge (%1)").arg(einheit.isEmpty() ? QStringLiteral("Stck") : einheit);
}

// Decides in two steps: the type of the component's first unit sets a default, then the article's
// own dimension marks may replace it. Without a component or article both fields stay open. The
// LEFT JOIN keeps articles without a unit; their type reads as 0 and closes nothing.
EditorMasse editorMasse(db::Database& db, qint64 kid) {
    EditorMasse m;
    if (kid == 0)
        return m;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT e.{}, a.{}, a.{}, a.{} FROM {} a LEFT JOIN {} e ON e.{} = a.{} WHERE a.{} = ?", ein::ein_ntyp,
                                      art::art_lbreit, art::art_lhoch, art::art_ltief, art::kTable, ein::kTable, ein::ein_nid,
                                      art::art_neinid, art::art_nid),
                          {kid});
    if (!q.next())
        return m;
    const int typ = q.value(0).toInt();
    if (typ == 1)
        m.breite = false;
    else if (typ == 4 || typ == 5)
        m.laenge = m.breite = false;
    // One mark is enough to replace the unit's rule for both dimensions. With unit type 4 and only
    // `art_lhoch` set, length is open and width closed; with only `art_ltief` set, both are
    // closed.
    if (q.value(1).toBool() || q.value(2).toBool() || q.value(3).toBool()) {
        m.laenge = q.value(2).toBool();
        m.breite = q.value(1).toBool();
    }
    return m;
}

}  // namespace mivo::articles::bom
