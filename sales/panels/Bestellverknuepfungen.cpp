/*
 * Fills a cursor with the purchase documents or purchase positions that serve a sales document and
 * answers how its rows are to be drawn and searched. bestellungenAufbauen picks the view;
 * belegZeilen or detailZeilen put their own SELECT behind the common WITH clause of
 * mitBestellungen, read the rows by column number and have them sorted, and the details view ends
 * with a row of sums. The column tables and the enums of column places must stay in step, since
 * rows are filled and later judged by place. The search and the row colouring work on the finished
 * cursor, without another query.
 */
#include "sales/panels/Bestellverknuepfungen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TextMatch.h"
#include "platform/db/Value.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <span>

namespace mivo::sales::panels {

namespace {

namespace B = mivo::fields::bestell;
namespace D = mivo::fields::bestelldetails;
namespace L = mivo::fields::auftragbestell;
namespace P = mivo::fields::auftragdetail;
namespace R = mivo::fields::adresse;
namespace Z = mivo::fields::zeugnis;
using db::FieldType;

constexpr int kLagerAnforderung = 4;  // bes_nstatus of a stock request

// One column of a view. The cursor's fields (felder) and the grid's columns (bestellspalten) are
// both made from these entries, so the two agree in order and naming.
struct Spaltenart {
    const char* feld;
    const char* caption;
    const char* tooltip;
    Bestellspalte::Art art;
    bool sichtbar;
    FieldType typ;
    int breite;
    int stellen;
};

// The documents view: one row per purchase document.
const Spaltenart kBelege[] = {
    {"VS", "Vs", "", Bestellspalte::Kugel, true, FieldType::Logical, 1, 0},
    {"WE", "We", "", Bestellspalte::Kugel, true, FieldType::Logical, 1, 0},
    {"nr", "Nr", "", Bestellspalte::Text, true, FieldType::Character, 20, 0},
    {"Lieferant", "Lieferant", "", Bestellspalte::Text, true, FieldType::Character, 80, 0},
    {"Bestelldatum", "Bestelldatum", "", Bestellspalte::Text, true, FieldType::Date, 8, 0},
    {"Betreff", "Betreff", "", Bestellspalte::Text, true, FieldType::Character, 80, 0},
    {"terminart", "Terminart", "", Bestellspalte::Text, true, FieldType::Character, 1, 0},
    {"Liefertermin", "Liefertermin", "", Bestellspalte::Text, true, FieldType::Date, 8, 0},
    {"bestellt", "Bestellt", "", Bestellspalte::Text, true, FieldType::Character, 4, 0},
    {"wareneingang", "Wareneingang", "", Bestellspalte::Text, true, FieldType::Character, 4, 0},
    {"berechnet", "Berechnet", "", Bestellspalte::Text, true, FieldType::Character, 4, 0},
    {B::bes_nid, "ID", "", Bestellspalte::Text, false, FieldType::Integer, 10, 0},
    {B::bes_lerledigt, "Bes_lerledigt", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
    {B::bes_lbestellt, "Bes_lbestellt", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
    {D::bdt_lstorno, "Bdt_lstorno", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
};

// The details view: one row per purchase position serving the document, and one per link
// of a share of a purchase position to a sales position.
const Spaltenart kDetails[] = {
    {"nr", "Nr", "", Bestellspalte::Text, true, FieldType::Character, 20, 0},
    {D::bdt_lha, "HA", "Hautpauftrag", Bestellspalte::Haken, true, FieldType::Logical, 1, 0},
    {D::bdt_lna, "NA", "Nachtrag", Bestellspalte::Haken, true, FieldType::Logical, 1, 0},
    {D::bdt_lgs, "GS", "Gelber Schein", Bestellspalte::Haken, true, FieldType::Logical, 1, 0},
    {D::bdt_lfr, "FR", "Brandschutz", Bestellspalte::Haken, true, FieldType::Logical, 1, 0},
    {"pos", "Pos", "", Bestellspalte::Text, true, FieldType::Character, 10, 0},
    {"Lieferant", "Lieferant", "", Bestellspalte::Text, true, FieldType::Character, 80, 0},
    {"Bestelldatum", "Bestelldatum", "", Bestellspalte::Text, true, FieldType::Date, 8, 0},
    {"terminart", "Terminart", "", Bestellspalte::Text, true, FieldType::Character, 1, 0},
    {"Liefertermin", "Liefertermin", "", Bestellspalte::Text, true, FieldType::Date, 8, 0},
    {"geliefert_am", "Geliefert_am", "", Bestellspalte::Text, true, FieldType::Date, 8, 0},
    {"Bestellmenge", "Bestellmenge", "", Bestellspalte::Text, true, FieldType::Numeric, 14, 3},
    {"Liefermenge", "Liefermenge", "", Bestellspalte::Text, true, FieldType::Numeric, 14, 3},
    {"berechnet", "Berechnet", "", Bestellspalte::Text, true, FieldType::Numeric, 14, 3},
    {"bezeichnung", "Bezeichnung", "", Bestellspalte::Text, true, FieldType::Character, 80, 0},
    {"Abmessungen", "Abmessungen", "", Bestellspalte::Text, true, FieldType::Character, 30, 0},
    {"bestellnr", "Bestellnr", "", Bestellspalte::Text, true, FieldType::Character, 20, 0},
    {"Einzelpreis", "Einzelpreis", "", Bestellspalte::Text, true, FieldType::Numeric, 14, 2},
    {"Gesamtpreis", "Gesamtpreis", "", Bestellspalte::Text, true, FieldType::Numeric, 18, 2},
    {"offen", "Offen", "", Bestellspalte::Text, true, FieldType::Numeric, 18, 2},
    {"offen_rechnung", "offen (Rechnung)", "", Bestellspalte::Text, true, FieldType::Numeric, 18, 2},
    {"zeugnisnr", "Zeugnisnr", "", Bestellspalte::Text, true, FieldType::Character, 20, 0},
    {"zeugnisart", "Zeugnisart", "", Bestellspalte::Text, true, FieldType::Character, 20, 0},
    {"bemerkungen", "Bemerkungen", "", Bestellspalte::Text, true, FieldType::Memo, 0, 0},
    {B::bes_nid, "ID", "", Bestellspalte::Text, true, FieldType::Integer, 10, 0},
    {B::bes_lerledigt, "Bes_lerledigt", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
    {B::bes_lbestellt, "Bes_lbestellt", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
    {D::bdt_nid, "ID", "", Bestellspalte::Text, false, FieldType::Integer, 10, 0},
    {L::aub_nid, "ID", "", Bestellspalte::Text, false, FieldType::Integer, 10, 0},
    {D::bdt_nadtid, "Bdt_nadtid", "", Bestellspalte::Text, false, FieldType::Integer, 10, 0},
    {D::bdt_lstorno, "Bdt_lstorno", "", Bestellspalte::Text, false, FieldType::Logical, 1, 0},
};

// Column places in the details rows.
enum DetailSpalte {
    // One place per entry of kDetails, in the same order; a column added to only one of them
    // shifts every later value into the wrong field. dAnzahl closes the list and gives the row its
    // width. dStorno has to stay the last real column, because bestellzeileStorniert reads the
    // last one.
    dNr, dHa, dNa, dGs, dFr, dPos, dLieferant, dBestelldatum, dTerminart, dLiefertermin, dGeliefert, dBestellmenge,
    dLiefermenge, dBerechnet, dBezeichnung, dAbmessungen, dBestellnr, dEinzelpreis, dGesamtpreis, dOffen, dOffenRechnung,
    dZeugnisnr, dZeugnisart, dBemerkungen, dBesNid, dErledigt, dBestellt, dBdtNid, dAubNid, dNadtid, dStorno, dAnzahl
};
// The same pairing for kBelege, again with the cancelled flag last. The total must also differ
// from dAnzahl, as the number of fields is what tells the two views apart later on.
enum BelegSpalte {
    bVs, bWe, bNr, bLieferant, bBestelldatum, bBetreff, bTerminart, bLiefertermin, bBestellt, bWareneingang, bBerechnet,
    bBesNid, bErledigt, bBestelltFlag, bStorno, bAnzahl
};

// Takes the length from the array type, so a new table entry needs no count adjusted here.
template <std::size_t N>
std::span<const Spaltenart> spalten(const Spaltenart (&a)[N]) {
    return {a, N};
}
std::span<const Spaltenart> spaltenarten(bool details) { return details ? spalten(kDetails) : spalten(kBelege); }

std::vector<db::FieldMeta> felder(bool details) {
    std::vector<db::FieldMeta> out;
    for (const Spaltenart& s : spaltenarten(details)) {
        db::FieldMeta f;
        // Lower case here as in bestellspalten, so that a grid column and its cursor field carry
        // the same name.
        f.name = QString::fromLatin1(s.feld).toLower();
        f.type = s.typ;
        f.width = s.breite;
        f.decimals = s.stellen;
        f.caption = QString::fromUtf8(s.caption);
        out.push_back(std::move(f));
    }
    return out;
}

QString n(const char* name) { return QString::fromUtf8(name); }

// "Ja" padded to the width of "Nein".
QString jaNein(bool ja) { return ja ? QStringLiteral("Ja  ") : QStringLiteral("Nein"); }

// Cuts at the first line break of either kind or at the width, whichever comes first: "Blech"
// followed by a break and "verzinkt" gives "Blech", and a single line of 100 characters at width
// 80 keeps 80 before trailing blanks go.
QString ersteZeile(const QString& text, int breite) {
    qsizetype ende = text.size();
    for (const QChar c : {QChar(u'\r'), QChar(u'\n')})
        if (const qsizetype i = text.indexOf(c); i >= 0)
            ende = std::min(ende, i);
    return db::rightTrimmed(text.left(std::min<qsizetype>(ende, breite)));
}

// Reads the columns of a result row by their type.
struct Leser {
    // Held by reference: the query must outlive the reader, and each call reads the row the query
    // stands on at that moment.
    const QSqlQuery& q;
    db::Value text(int i) const { return db::Value(db::rightTrimmed(q.value(i).toString())); }
    db::Value memo(int i) const { return db::Value::memo(q.value(i).toString()); }
    db::Value logisch(int i) const { return db::Value(db::storedBool(q.value(i))); }
    db::Value ganz(int i) const { return db::Value(q.value(i).toLongLong()); }
    db::Value datum(int i) const {
        // The description is the same for every date column, so it is built once and reused for
        // all rows.
        static const db::FieldMeta meta{QString(), FieldType::Date, 8, 0, {}, {}};
        return db::fromStorage(meta, q.value(i));
    }
    db::Decimal zahl(int i) const { return db::storedDecimal(q.value(i)); }
};

// The kind filter of the option group.
struct Artfilter {
    // The values of bes_nstatus that pass. They become the IN list of the query and its last
    // parameters in mitBestellungen.
    std::vector<int> arten;
    bool nurOffene = false;        // purchase documents not done
    // Limits the details view only: Lieferung keeps positions with less delivered than ordered,
    // Abruf those with less called off than ordered. The documents view ignores it.
    enum { Alle, Lieferung, Abruf } positionen = Alle;
};
Artfilter artfilter(Bestellauswahl a) {
    switch (a) {
    // The only choice that also lists finished documents and complete positions. Stock requests
    // appear here as well as under their own choice.
    case Bestellauswahl::Bestellungen: return {{0, kLagerAnforderung}, false, Artfilter::Alle};
    case Bestellauswahl::Materialanforderungen: return {{10}, true, Artfilter::Lieferung};
    case Bestellauswahl::Abrufbestellungen: return {{5}, true, Artfilter::Abruf};
    case Bestellauswahl::Lageranforderungen: return {{kLagerAnforderung}, true, Artfilter::Lieferung};
    case Bestellauswahl::Werkvertraege: return {{3}, true, Artfilter::Lieferung};
    }
    return {};
}

// The common part of every view: the shown positions `pos`, the purchase documents that serve
// them or the document `ids`, and those of them that pass the kind filter, with their
// supplier, `bes`. The parameters are appended in the order the text needs them.
QString mitBestellungen(db::Database& database, const Bestellansicht& a, const Artfilter& f, QVariantList& params,
                        const QString& weitere = {}) {
    // Starts with AND, so it can only follow a condition that is already there.
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    QString pos = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::adt_nid, P::kTable, P::adt_naufid) + lebend;
    // Parameters are bound by place, so each one is appended in the order its question mark
    // appears in the finished text: document, then the single position if one is chosen, then the
    // document twice for the two whole-document branches, then the kinds.
    params << a.naufid;
    if (a.nposid != 0) {
        pos += db::sqlText(u" AND {} = ?", P::adt_nid);
        params << a.nposid;
    }
    // Two ways lead from a position to a purchase document: the position named in the purchase
    // position itself, or a link row. UNION drops duplicates, so a document found both ways is in
    // the list once.
    QString ids = db::sqlText(u"SELECT {} FROM {} WHERE {} IN (SELECT nadtid FROM pos)", D::bdt_nbesid, D::kTable, D::bdt_nadtid) +
                  lebend +
                  db::sqlText(u" UNION SELECT {} FROM {} WHERE {} IN (SELECT nadtid FROM pos)", L::aub_nbesid, L::kTable, L::aub_nadtid) +
                  lebend;
    // A purchase document assigned to the document as a whole does not serve one position.
    if (a.nposid == 0) {
        ids += db::sqlText(u" UNION SELECT {} FROM {} WHERE {} = ?", B::bes_nid, B::kTable, B::bes_naufid) + lebend +
               db::sqlText(u" UNION SELECT {} FROM {} WHERE {} = ?", L::aub_nbesid, L::kTable, L::aub_naufid) + lebend;
        params << a.naufid << a.naufid;
    }
    // The LEFT JOIN keeps a purchase document whose supplier has no address row; its supplier then
    // shows empty. The column names are filled in first, then %1 and %2 by arg, which is why the
    // literal for false can be used twice.
    QString bes = db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, r.{}, b.{} FROM {} b LEFT JOIN {} r ON r.{} = b.{}",
                              B::bes_nid, B::bes_nextid, B::bes_dbdate, B::bes_dldate3, B::bes_dldate, B::bes_lbestellt,
                              B::bes_lerledigt, B::bes_lueber, B::bes_nstatus, B::bes_naufid, R::adr_cmatch, B::bes_cbetreff,
                              B::kTable, R::kTable, R::adr_nid, B::bes_nadrid) +
                  db::sqlText(u" WHERE b.{} IN (SELECT nbesid FROM ids) AND b.\"row_deleted\" = %1 AND b.{} = %1 AND b.{} IN (%2)",
                              B::bes_nid, B::bes_lohne, B::bes_nstatus)
                      .arg(database.falseLiteral(), db::placeholders(qsizetype(f.arten.size())));
    // These belong to the IN list of bes, which stands after pos and ids in the text.
    for (int art : f.arten)
        params << art;
    if (f.nurOffene)
        bes += db::sqlText(u" AND b.{} = ", B::bes_lerledigt) + database.falseLiteral();
    // All parts go in with one arg call, so a percent sign followed by a digit inside an inserted
    // part is not taken for another place marker. The caller's extra table expression brings its
    // own leading comma, and the blank at the end lets the caller append its SELECT directly.
    return QStringLiteral("WITH pos (nadtid) AS (%1), ids (nbesid) AS (%2), bes AS (%3)%4 ").arg(pos, ids, bes, weitere);
}

using Zeile = std::vector<db::Value>;

// The order of the rows, taken once per row: the newest purchase document first (plain text
// order on either engine), then its positions by number, a position's own row before its links.
struct Ordnung {
    // Compared as text and descending, so "B20" stands before "B10", and "B9" before both.
    QString nr;
    qint64 besid = 0;
    QString pos;
    qint64 bdtid = 0;
    // 0 for a position's own row, which puts it ahead of link rows with their positive ids.
    qint64 aubid = 0;
    bool operator<(const Ordnung& o) const {
        if (const int c = QString::compare(nr, o.nr); c != 0)
            return c > 0;
        if (besid != o.besid)
            return besid < o.besid;
        if (const int c = QString::compare(pos, o.pos); c != 0)
            return c < 0;
        return bdtid != o.bdtid ? bdtid < o.bdtid : aubid < o.aubid;
    }
};
// Sorts row numbers instead of the rows, then moves each row once into its place. The two lists
// must have been filled in step: entry i of ordnung is the key of row i.
std::vector<Zeile> geordnet(std::vector<Zeile> zeilen, const std::vector<Ordnung>& ordnung) {
    std::vector<std::size_t> folge(zeilen.size());
    for (std::size_t i = 0; i < folge.size(); ++i)
        folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) { return ordnung[a] < ordnung[b]; });
    std::vector<Zeile> out;
    out.reserve(zeilen.size());
    for (std::size_t i : folge)
        out.push_back(std::move(zeilen[i]));
    return out;
}

// Builds the documents view. The positions are counted per document in a grouped subquery, so
// joining them does not multiply the rows; a document without positions is kept by the LEFT JOIN
// and gets 0 for both counts.
std::vector<Zeile> belegZeilen(db::DataSession& session, const Bestellansicht& a) {
    db::Database& database = session.database();
    QVariantList params;
    const QString sql =
        mitBestellungen(database, a, artfilter(a.auswahl), params) +
        db::sqlText(u"SELECT bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, bes.{}, "
                    u"COALESCE(p.anzahl, 0), COALESCE(p.storniert, 0) FROM bes LEFT JOIN (SELECT {} AS nbesid, COUNT(*) AS anzahl, "
                    u"SUM(CASE WHEN {} = %1 THEN 1 ELSE 0 END) AS storniert FROM {} WHERE {} IN (SELECT {} FROM bes) "
                    u"AND \"row_deleted\" = %2 GROUP BY {}) p ON p.nbesid = bes.{}",
                    B::bes_lbestellt, B::bes_lerledigt, B::bes_nextid, R::adr_cmatch, B::bes_dbdate, B::bes_cbetreff,
                    B::bes_dldate3, B::bes_dldate, B::bes_lueber, B::bes_nid, D::bdt_nbesid, D::bdt_lstorno, D::kTable,
                    D::bdt_nbesid, B::bes_nid, D::bdt_nbesid, B::bes_nid)
            .arg(database.trueLiteral(), database.falseLiteral());
    QSqlQuery q = database.exec(sql, params);
    const Leser l{q};
    std::vector<Zeile> zeilen;
    std::vector<Ordnung> ordnung;
    while (q.next()) {
        Zeile z(bAnzahl);
        const bool bestellt = l.logisch(0).toBool(), erledigt = l.logisch(1).toBool();
        // bes_dldate3 takes precedence: when it is filled it is shown as the delivery date and
        // marked "B", otherwise bes_dldate is shown with a blank mark.
        const db::Value bestaetigt = l.datum(6);
        z[bVs] = db::Value(bestellt);
        z[bWe] = db::Value(erledigt);
        z[bNr] = l.text(2);
        z[bLieferant] = l.text(3);
        z[bBestelldatum] = l.datum(4);
        z[bBetreff] = l.text(5);
        z[bTerminart] = db::Value(bestaetigt.isEmpty() ? QStringLiteral(" ") : QStringLiteral("B"));
        z[bLiefertermin] = bestaetigt.isEmpty() ? l.datum(7) : bestaetigt;
        z[bBestellt] = db::Value(jaNein(bestellt));
        z[bWareneingang] = db::Value(jaNein(erledigt));
        z[bBerechnet] = db::Value(jaNein(l.logisch(8).toBool()));
        z[bBesNid] = l.ganz(9);
        z[bErledigt] = db::Value(erledigt);
        z[bBestelltFlag] = db::Value(bestellt);
        // Struck through once every position of it is cancelled.
        const qint64 anzahl = q.value(10).toLongLong();
        // With 3 of 3 positions cancelled the flag is set, with 2 of 3 it is not. The test for
        // more than 0 keeps a document without positions from counting as cancelled, since 0
        // equals 0.
        z[bStorno] = db::Value(anzahl > 0 && q.value(11).toLongLong() == anzahl);
        // One row per document, so number and id settle the order and the position keys stay
        // empty. The key has to be taken before the row is moved away.
        ordnung.push_back({z[bNr].toString(), z[bBesNid].toInt(), {}, 0, 0});
        zeilen.push_back(std::move(z));
    }
    return geordnet(std::move(zeilen), ordnung);
}

// The sums are gathered while the rows are read and travel with them, so the row of sums and the
// totals handed to the caller come from the same reading.
struct Detailergebnis {
    std::vector<Zeile> zeilen;
    Bestellsummen summen;
};

// Builds the details view from one query with two halves joined by UNION ALL: positions that serve
// the document themselves, and links of shares to its positions. Both halves draw on the same WITH
// clause, so the chosen kinds and the chosen position apply to each.
Detailergebnis detailZeilen(db::DataSession& session, const Bestellansicht& a) {
    db::Database& database = session.database();
    const QString falsch = database.falseLiteral();
    const Artfilter f = artfilter(a.auswahl);
    QVariantList params;
    // One certificate per purchase position (the first filed).
    QString sql = mitBestellungen(database, a, f, params,
                                  db::sqlText(u", zeu (nbdtid, nid) AS (SELECT {}, MIN({}) FROM {} WHERE {} <> 0 AND \"row_deleted\" = %1 GROUP BY {})",
                                              Z::zeu_nbdtid, Z::zeu_nid, Z::kTable, Z::zeu_nbdtid, Z::zeu_nbdtid)
                                      .arg(falsch));
    // Direct rows and link rows share their columns but the three quantities and the link id.
    const auto auswahl = [&](const QString& mengen, const QString& linkId) {
        // This list fixes the column numbers 0 to 28 that the loop below reads. The three
        // quantities land on 12 to 14 and the link id on 26, in both halves alike; a column put in
        // here moves every number after it.
        return db::sqlText(u"SELECT bes.{}, d.{}, d.{}, d.{}, d.{}, d.{}, bes.{}, bes.{}, bes.{}, d.{}, d.{}, d.{}, ", B::bes_nextid,
                           D::bdt_lha, D::bdt_lna, D::bdt_lgs, D::bdt_lfr, D::bdt_npos, B::bes_nstatus, R::adr_cmatch, B::bes_dbdate,
                           D::bdt_dldate4, D::bdt_dldate, D::bdt_dldate2) +
               mengen + QStringLiteral(", ") +
               db::sqlText(u"d.{}, d.{}, d.{}, d.{}, z.{}, z.{}, z.{}, bes.{}, bes.{}, bes.{}, d.{}, ", D::bdt_mpos, D::bdt_cabmess,
                           D::bdt_cartnr, D::bdt_npreis, Z::zeu_cnr, Z::zeu_cart, Z::zeu_mbem, B::bes_nid, B::bes_lerledigt,
                           B::bes_lbestellt, D::bdt_nid) +
               linkId + db::sqlText(u", d.{}, d.{}", D::bdt_nadtid, D::bdt_lstorno);
    };
    // LEFT JOINs, so that a position without a certificate still appears. Going through zeu, which
    // has one id per position, keeps a position with several certificates from showing up several
    // times.
    const QString zeugnis = db::sqlText(u" LEFT JOIN zeu ON zeu.nbdtid = d.{} LEFT JOIN {} z ON z.{} = zeu.nid", D::bdt_nid, Z::kTable, Z::zeu_nid);
    // Both limits compare fields of the purchase position d and begin with AND, so either half can
    // append them to its WHERE clause.
    const QString lieferOffen = db::sqlText(u" AND d.{} < d.{}", D::bdt_nmenge2, D::bdt_nmenge);
    const QString abrufOffen = db::sqlText(u" AND d.{} < d.{}", D::bdt_nabruf, D::bdt_nmenge);

    // A purchase position serves the document through its own link to one of the shown
    // positions, or, without one, when its purchase document is assigned to the document, or
    // a link of the document without a position covers it or its whole purchase document (as
    // "Bestellung hinzufügen" makes them). "diverse" ones show only as links.
    sql += auswahl(db::sqlText(u"d.{}, d.{}, d.{}", D::bdt_nmenge, D::bdt_nmenge2, D::bdt_nueber), QStringLiteral("0")) +
           db::sqlText(u" FROM bes JOIN {} d ON d.{} = bes.{}", D::kTable, D::bdt_nbesid, B::bes_nid) + zeugnis +
           db::sqlText(u" WHERE d.\"row_deleted\" = %1 AND d.{} <> ? AND (d.{} IN (SELECT nadtid FROM pos) OR (d.{} = 0 AND (bes.{} = ? "
                       u"OR EXISTS (SELECT 1 FROM {} l WHERE l.{} = bes.{} AND l.{} IN (0, d.{}) AND l.{} = 0 AND l.{} = ? "
                       u"AND l.\"row_deleted\" = %1))))",
                       D::bdt_caufnr, D::bdt_nadtid, D::bdt_nadtid, B::bes_naufid, L::kTable, L::aub_nbesid, B::bes_nid,
                       L::aub_nbdtid, D::bdt_nid, L::aub_nadtid, L::aub_naufid)
               .arg(falsch);
    // In the order of the question marks of the first half: the excluded text, the document for
    // bes_naufid, the document for the link. The certificate expression and the second half have
    // none, so nothing more is appended after this.
    params << QStringLiteral("diverse") << a.naufid << a.naufid;
    // Has to be appended before UNION ALL, or the condition would fall to the other half.
    if (f.positionen == Artfilter::Lieferung)
        sql += lieferOffen;
    else if (f.positionen == Artfilter::Abruf)
        sql += abrufOffen;

    // Each link of a share of a purchase position to a shown position.
    sql += QStringLiteral(" UNION ALL ") +
           auswahl(db::sqlText(u"l.{}, l.{}, l.{}", L::aub_nmenge, L::aub_nmenge2, L::aub_nueber), db::sqlText(u"l.{}", L::aub_nid)) +
           db::sqlText(u" FROM {} l JOIN {} d ON d.{} = l.{} JOIN bes ON bes.{} = d.{}", L::kTable, D::kTable, D::bdt_nid, L::aub_nbdtid,
                       B::bes_nid, D::bdt_nbesid) +
           zeugnis +
           db::sqlText(u" WHERE l.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1 AND l.{} > 0 AND l.{} IN (SELECT nadtid FROM pos)",
                       L::aub_nadtid, L::aub_nadtid)
               .arg(falsch);
    // For links the share itself must be open too. Of a position of 100 with 60 delivered, a link
    // of 40 with all 40 delivered is left out, while one of 60 with 20 delivered stays. For
    // call-offs the position alone decides.
    if (f.positionen == Artfilter::Lieferung)
        sql += lieferOffen + db::sqlText(u" AND l.{} < l.{}", L::aub_nmenge2, L::aub_nmenge);
    else if (f.positionen == Artfilter::Abruf)
        sql += abrufOffen;

    QSqlQuery q = database.exec(sql, params);
    const Leser l{q};
    Detailergebnis e;
    std::vector<Ordnung> ordnung;
    const int bezeichnungBreite = kDetails[dBezeichnung].breite;
    while (q.next()) {
        Zeile z(dAnzahl);
        z[dNr] = l.text(0);
        z[dHa] = l.logisch(1);
        z[dNa] = l.logisch(2);
        z[dGs] = l.logisch(3);
        z[dFr] = l.logisch(4);
        z[dPos] = l.text(5);
        // Stock requests name the warehouse in place of a supplier, whatever address the document
        // carries.
        z[dLieferant] = q.value(6).toInt() == kLagerAnforderung ? db::Value(QStringLiteral("vom Lager")) : l.text(7);
        z[dBestelldatum] = l.datum(8);
        const db::Value bestaetigt = l.datum(9);
        z[dTerminart] = db::Value(bestaetigt.isEmpty() ? QStringLiteral(" ") : QStringLiteral("B"));
        z[dLiefertermin] = bestaetigt.isEmpty() ? l.datum(10) : bestaetigt;
        z[dGeliefert] = l.datum(11);
        // Ordered, delivered and invoiced: of the position in its own row, of the share in a link
        // row. The amounts below follow from these, so a link row is valued by its share alone.
        const db::Decimal menge = l.zahl(12), geliefert = l.zahl(13), berechnet = l.zahl(14);
        z[dBestellmenge] = db::Value::numeric(menge, 3);
        z[dLiefermenge] = db::Value::numeric(geliefert, 3);
        z[dBerechnet] = db::Value::numeric(berechnet, 3);
        z[dBezeichnung] = db::Value(ersteZeile(q.value(15).toString(), bezeichnungBreite));
        z[dAbmessungen] = l.text(16);
        z[dBestellnr] = l.text(17);
        // Without the right to see purchase prices the price is taken as 0 here, at the source, so
        // the unit price, the row amounts and the sums all become 0 while the quantities stay
        // visible.
        const db::Decimal preis = a.ohneEkPreise ? db::Decimal() : l.zahl(18);
        // With 10 ordered, 4 delivered and 6 invoiced at 2.50, the total is 25.00, the open amount
        // 6 × 2.50 = 15.00 and the amount still to be invoiced 4 × 2.50 = 10.00. More delivered
        // than ordered makes the open amount negative.
        const db::Decimal gesamt = rounded(times(menge, preis));
        const db::Decimal offen = rounded(times(minus(menge, geliefert), preis));
        const db::Decimal offenRechnung = rounded(times(minus(menge, berechnet), preis));
        z[dEinzelpreis] = db::Value::numeric(preis, 2);
        z[dGesamtpreis] = db::Value::numeric(gesamt, 2);
        z[dOffen] = db::Value::numeric(offen, 2);
        z[dOffenRechnung] = db::Value::numeric(offenRechnung, 2);
        // Adds the amounts already rounded per row, not the exact products, so the sums match the
        // row amounts.
        e.summen.gesamt = plus(e.summen.gesamt, gesamt);
        e.summen.offen = plus(e.summen.offen, offen);
        e.summen.offenRechnung = plus(e.summen.offenRechnung, offenRechnung);
        z[dZeugnisnr] = l.text(19);
        z[dZeugnisart] = l.text(20);
        z[dBemerkungen] = l.memo(21);
        z[dBesNid] = l.ganz(22);
        z[dErledigt] = l.logisch(23);
        z[dBestellt] = l.logisch(24);
        z[dBdtNid] = l.ganz(25);
        z[dAubNid] = l.ganz(26);
        z[dNadtid] = l.ganz(27);
        z[dStorno] = l.logisch(28);
        // Read from the row before the next line moves it away.
        ordnung.push_back({z[dNr].toString(), z[dBesNid].toInt(), z[dPos].toString(), z[dBdtNid].toInt(), z[dAubNid].toInt()});
        e.zeilen.push_back(std::move(z));
    }
    e.zeilen = geordnet(std::move(e.zeilen), ordnung);
    return e;
}

// Writes by the column places of the details view, so it needs that view's fields; the fields of
// the documents view would be too short.
Zeile summenzeile(const std::vector<db::FieldMeta>& felder, const Bestellsummen& s) {
    Zeile z;
    z.reserve(felder.size());
    // Only the caption and the sums: every other column shows nothing.
    for (const db::FieldMeta& f : felder)
        z.push_back(db::Value::null(f.type));
    z[dBezeichnung] = db::Value(QStringLiteral("Gesamtsumme"));
    z[dGesamtpreis] = db::Value::numeric(s.gesamt, 2);
    z[dOffen] = db::Value::numeric(s.offen, 2);
    z[dOffenRechnung] = db::Value::numeric(s.offenRechnung, 2);
    return z;
}

// The cursor carries no mark of its view; its number of fields has to tell.
bool zeigtDetails(const db::Cursor& c) { return c.fieldCount() == dAnzahl; }

}  // namespace

QStringList bestellauswahlTexte() {
    return {QStringLiteral("Bestellungen"), QStringLiteral("Materialanforderungen"), QStringLiteral("Abrufbestellungen"),
            QStringLiteral("Lageranforderungen"), QStringLiteral("Werkverträge")};
}

// Every choice but the first uses the wording for a material request, call-off orders and
// contracts included.
QString bestellungOeffnenText(Bestellauswahl auswahl) {
    return auswahl == Bestellauswahl::Bestellungen ? QStringLiteral("Bestellung öffnen") : QStringLiteral("Materialanforderung öffnen");
}

// Both lists are built on the first call and live until the program ends, so the reference handed
// out stays valid.
const std::vector<Bestellspalte>& bestellspalten(bool details) {
    static const auto bauen = [](bool d) {
        std::vector<Bestellspalte> out;
        for (const Spaltenart& s : spaltenarten(d))
            out.push_back({QString::fromLatin1(s.feld).toLower(), QString::fromUtf8(s.caption), QString::fromUtf8(s.tooltip), s.art, s.sichtbar});
        return out;
    };
    static const std::vector<Bestellspalte> belege = bauen(false), details_ = bauen(true);
    return details ? details_ : belege;
}

std::optional<Bestellsummen> bestellungenAufbauen(db::DataSession& session, const Bestellansicht& ansicht) {
    const std::vector<db::FieldMeta> meta = felder(ansicht.details);
    std::vector<Zeile> zeilen;
    // Stays empty for the documents view, which has no sums; the details view returns a value even
    // when there are no rows.
    std::optional<Bestellsummen> summen;
    // A document not saved yet has no purchase documents; id 0 would find every unassigned one.
    if (ansicht.naufid == 0) {
        // The details view of an unsaved document still gets its row of sums, with zeros, so it
        // looks like that of a document without purchases.
        if (ansicht.details) {
            zeilen.push_back(summenzeile(meta, {}));
            summen = Bestellsummen{};
        }
    } else if (ansicht.details) {
        Detailergebnis e = detailZeilen(session, ansicht);
        zeilen = std::move(e.zeilen);
        // Added after the sorting, which would otherwise place it among the positions by its empty
        // number.
        zeilen.push_back(summenzeile(meta, e.summen));
        summen = e.summen;
    } else {
        zeilen = belegZeilen(session, ansicht);
    }
    // Read first, so that a failing read leaves the shown rows as they were.
    db::Cursor& c = session.createCursor(n(kCurbestell), meta);
    for (Zeile& z : zeilen) {
        c.append();
        // The whole row is put in at once, so it must hold one value per field in the order of
        // felder; both row builders size their rows by the enums for that reason.
        c.rowAt(c.position()).values = std::move(z);
    }
    // Appending left the cursor on the last row.
    c.first();
    return summen;
}

// Hides the rows in which no text column contains the text, ignoring case. Each search judges all
// rows again, so a shorter text brings rows back, and an empty one shows everything.
void bestellungenSuchen(db::Cursor& c, const QString& text) {
    const QString gesucht = db::foldCase(db::rightTrimmed(text));
    std::vector<int> zeichen;
    // Dates, amounts and the memo of remarks are not searched. The "Ja" and "Nein" columns of the
    // documents view are text, so searching for "nein" finds rows by them. The row of sums is
    // treated like the others: it stays only if its caption matches, and its amounts are not
    // computed again.
    for (int i = 0; i < c.fieldCount(); ++i)
        if (c.fields()[std::size_t(i)].type == FieldType::Character)
            zeichen.push_back(i);
    for (int r = 0; r < c.rowCount(); ++r) {
        bool passt = gesucht.isEmpty();
        for (std::size_t k = 0; !passt && k < zeichen.size(); ++k)
            passt = db::foldCase(c.value(r, zeichen[k]).toString()).contains(gesucht);
        // The cursor's own hiding of rows, as a filter would: nothing is ever written from it.
        c.rowAt(r).deleted = !passt;
    }
    // The row the cursor stood on may be hidden now.
    c.first();
}

// Judges lateness in the documents view and excess delivery in the details view. The day is passed
// in, and a date equal to it does not count as past.
bool bestellzeileRot(const db::Cursor& c, int row, const QDate& heute) {
    const auto datumVorHeute = [&](int spalte) {
        const QDate d = c.value(row, spalte).toDate();
        // An empty date is invalid and would otherwise sort before every real day, turning rows
        // without a date red.
        return d.isValid() && d < heute;
    };
    // A document is late when it is not done and its delivery date has passed; the date is the one
    // shown, so a date marked "B" decides where there is one.
    if (!zeigtDetails(c))
        return !c.value(row, bErledigt).toBool() && datumVorHeute(bLiefertermin);
    // More delivered than ordered, once the delivery lies in the past.
    return c.value(row, dLiefermenge).toDecimal() > c.value(row, dBestellmenge).toDecimal() && datumVorHeute(dGeliefert);
}

bool bestellzeileFett(const db::Cursor& c, int row) {
    // Knows the row of sums by its caption, so this text and the one in summenzeile have to change
    // together.
    return zeigtDetails(c) && c.value(row, dBezeichnung).toString().trimmed() == u"Gesamtsumme";
}

// Works for both views without asking which one is shown, because each ends with the cancelled
// flag.
bool bestellzeileStorniert(const db::Cursor& c, int row) { return c.value(row, c.fieldCount() - 1).toBool(); }

// A view is known once anwenden has stored its captions; the entries of both views share one list
// and are told apart by lansicht.
bool Spaltengedaechtnis::kennt(bool details) const {
    return std::any_of(zeilen_.begin(), zeilen_.end(), [&](const Zeile& z) { return z.lansicht == details; });
}

// Stores what the user shows or hides. Nothing is kept for a view that anwenden has not entered
// yet, and a caption without an entry is passed over, so this never adds entries.
void Spaltengedaechtnis::merken(bool details, const std::vector<Spalte>& spalten) {
    if (!kennt(details))
        return;
    for (const Spalte& s : spalten)
        for (Zeile& z : zeilen_)
            if (z.lansicht == details && z.cname.trimmed().compare(s.caption.trimmed(), Qt::CaseInsensitive) == 0) {
                // Entries are found by caption, not by field name. Where captions repeat, as "ID"
                // does in the details view, the first entry stands for all of them.
                z.lwert = s.sichtbar;
                break;
            }
}

// The first call for a view enters all its captions as visible and returns just that; later calls
// return the stored choice. A caption without an entry, such as a column added since, stays
// visible because the result starts out as true throughout.
std::vector<bool> Spaltengedaechtnis::anwenden(bool details, const QStringList& captions) {
    std::vector<bool> sichtbar(std::size_t(captions.size()), true);
    if (!kennt(details)) {
        for (const QString& c : captions)
            zeilen_.push_back({c, true, details});
        return sichtbar;
    }
    for (qsizetype i = 0; i < captions.size(); ++i)
        for (const Zeile& z : zeilen_)
            if (z.lansicht == details && z.cname.trimmed().compare(captions[i].trimmed(), Qt::CaseInsensitive) == 0) {
                // The result follows the order of the captions passed in, so the caller can apply
                // it by place even if the stored entries are in another order.
                sichtbar[std::size_t(i)] = z.lwert;
                break;
            }
    return sichtbar;
}

}  // namespace mivo::sales::panels
