// The detail block of the sales document lists: the positions of the current document with
// their quantities, dates, prices, status balls and drawings, one column set per document kind.
#include "navigator/lists/DetailSales.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TextMatch.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailSalesParts.h"
#include "navigator/lists/TypeCodes.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace A = F::artikel;
namespace G = F::stugrp;
using K = ColumnKind;
using db::Decimal;

// The source columns, read in this order.
enum Src {
    // The values double as column numbers of the SELECT in readPositions, which copies the result
    // by index. A new source needs the same place in both lists, and sCount must stay last because
    // it is the row width and also marks "no source".
    sNid, sDoc, sPos, sPoslv, sMenge, sDatei, sText, sVerf, sAbruf, sGeliefert, sBeschichtet, sBerechnet, sGefertigt,
    sGefertigt2, sInfert, sArtnr, sProdukt, sLdate, sLdate2, sKonr, sVk, sBeschichtung, sZgnr, sSer, sMaterial, sRnr,
    sFort, sProdmenge, sStorno, sOber, sProdstu, sBestellt, sKomplett, sVf, sPlanok, sQs, sLogi,
    sLf1, sLf2, sLf3, sLf4, sLf5, sGepacktFlag, sGepackt, sProdtyp, sBestand, sKostenart, sRoh, sCount
};
// Columns computed from several sources.
enum Computed { cTick = -1, cNr = -2, cStock = -3, cTotal = -4, cProgress = -5, cStageBall = -6, cStageDone = -7, cStageIn = -8 };

// `from` is either a Src index (0 and up) or one of the negative Computed codes; buildPositions
// tells them apart in its switch.
struct Source {
    int from;
    K kind;
};

// Every column a kind may show, by name.
const QHash<QString, Source>& sources() {
    // Built once on first use. The names are case-sensitive and several may share a source:
    // "Gefertigt" and "gefertigt" both read sGefertigt, "Liefertermin" and "erhalten_am" both read
    // sLdate.
    static const QHash<QString, Source> all = {
        {QString::fromLatin1(Z::adz_lf1), {sLf1, K::Logical}}, {QString::fromLatin1(Z::adz_lf2), {sLf2, K::Logical}},
        {QString::fromLatin1(Z::adz_lf3), {sLf3, K::Logical}}, {QString::fromLatin1(Z::adz_lf4), {sLf4, K::Logical}},
        {QString::fromLatin1(Z::adz_lf5), {sLf5, K::Logical}},
        {"auswahl", {cTick, K::Logical}}, {"nr", {cNr, K::Text}},
        {"p1", {sBestellt, K::Logical}}, {"p2", {sKomplett, K::Logical}}, {"p3", {sVf, K::Logical}}, {"p4", {sPlanok, K::Logical}},
        {"p6", {sQs, K::Logical}}, {"p7", {sGepacktFlag, K::Logical}}, {"p8", {cStock, K::Logical}},
        {"Position", {sPos, K::Text}}, {"poslv", {sPoslv, K::Text}}, {"Menge", {sMenge, K::Number}},
        {"Abbildung", {sDatei, K::Text}}, {"Langtext", {sText, K::Text}}, {QString::fromUtf8("Verfügbar"), {sVerf, K::Number}},
        {"abgerufen", {sAbruf, K::Number}}, {"gepackt", {sGepackt, K::Number}}, {"geliefert", {sGeliefert, K::Number}},
        {"beschichtet", {sBeschichtet, K::Number}}, {"berechnet", {sBerechnet, K::Number}}, {"gefertigt", {sGefertigt, K::Number}},
        {"Gefertigt", {sGefertigt, K::Number}}, {"gelasert", {sGefertigt2, K::Number}}, {"fertigung", {sInfert, K::Number}},
        {"In_Fertigung", {sInfert, K::Number}}, {"Artikelnummer", {sArtnr, K::Text}}, {"Produkt", {sProdukt, K::Text}},
        {"Liefertermin", {sLdate, K::Date}}, {"tats_Liefertermin", {sLdate2, K::Date}}, {"erhalten_am", {sLdate, K::Date}},
        {"Kommission", {sKonr, K::Text}}, {"Preis", {sVk, K::Number}}, {"Gp", {cTotal, K::Number}},
        {QString::fromUtf8("oberfläche"), {sBeschichtung, K::Text}}, {"Basismaterial", {sRoh, K::Text}},
        {"ProdTyp", {sProdtyp, K::Text}}, {"zeichnung", {sZgnr, K::Text}}, {"seriennr", {sSer, K::Text}},
        {"Material", {sMaterial, K::Text}}, {"Werkstoff", {sMaterial, K::Text}}, {"auftrag", {sRnr, K::Text}},
        {"Lieferschein", {sRnr, K::Text}}, {"leistungsstand", {cProgress, K::Text}}, {"Bestand", {sBestand, K::Number}},
        {"Kostenart", {sKostenart, K::Text}}, {"Produktionsmenge", {sProdmenge, K::Number}},
        {QString::fromLatin1(D::adt_nid), {sNid, K::Integer}}, {QString::fromLatin1(D::adt_lstorno), {sStorno, K::Logical}},
        {QString::fromLatin1(D::adt_lober), {sOber, K::Logical}}, {QString::fromLatin1(D::adt_mdatei), {sDatei, K::Text}},
        {"abbildung", {sDatei, K::Text}}, {"intern_lprodstu", {sProdstu, K::Logical}},
    };
    return all;
}

// The shown and hidden columns of a kind. Pieces in braces appear under their condition:
// {balls} free status balls, {pick} tick and document number of the multiple-choice picker,
// {stageballs} and {stagepairs} the production stages, {geliefert} the delivered quantity,
// {price} unit price and line total, {Langtext}, {Verfügbar}, {abgerufen}, {prodgeliefert} and
// {Produktionsmenge} their settings. After "|" the hidden tail.
QString layoutOf(int kind, bool stages) {
    // The hidden columns carry the row id, the cancelled flag and adt_lober along with the shown
    // ones. The id must stay in the tail of each kind, since buildPositions finds the grid's id
    // column through it.
    const QString tail3 = QStringLiteral("| %1 %2 %3").arg(QString::fromLatin1(D::adt_nid), QString::fromLatin1(D::adt_lstorno),
                                                          QString::fromLatin1(D::adt_lober));
    // For the kinds that also keep the adt_mdatei value in a hidden column.
    const QString tail4 = tail3 + u' ' + QString::fromLatin1(D::adt_mdatei);
    switch (kind) {
    case 11:
        // `stages` is true when at least one production stage is tracked. With the switch on but
        // no stage found, kind 11 falls back to the second layout, which has p3 but neither poslv
        // nor a shown Abbildung; it carries "abbildung" hidden instead.
        return stages ? QStringLiteral("{balls} {pick} p1 p2 p4 p6 p7 {stageballs} Position poslv Menge Abbildung {Langtext} "
                                       "{Verfügbar} {abgerufen} gepackt {geliefert} beschichtet berechnet gefertigt {stagepairs} "
                                       "gelasert Artikelnummer Produkt Liefertermin tats_Liefertermin Kommission {price} "
                                       "oberfläche Basismaterial ProdTyp zeichnung seriennr ") + tail3
                      : QStringLiteral("{balls} {pick} p1 p2 p3 p4 p6 p7 Position Menge {Langtext} {Verfügbar} gepackt {abgerufen} "
                                       "{geliefert} beschichtet berechnet gefertigt gelasert Artikelnummer Produkt Liefertermin "
                                       "tats_Liefertermin Kommission {price} oberfläche Basismaterial ProdTyp zeichnung seriennr ") +
                            tail3 + QStringLiteral(" abbildung");
    case 665:
    case 666:
        // No {price} piece here, so these two kinds show no prices whatever the user's right.
        return QStringLiteral("p1 p2 Position Menge fertigung gefertigt gelasert Material Artikelnummer Produkt Liefertermin "
                              "tats_Liefertermin ") + tail4;
    case 114: return QStringLiteral("Position poslv Menge {geliefert} Artikelnummer Produkt Kommission {price} auftrag ") + tail4;
    case 214: return QStringLiteral("Position poslv Menge Artikelnummer Produkt Kommission {price} auftrag ") + tail4;
    case 14: return QStringLiteral("{balls} Position poslv Menge berechnet Artikelnummer Produkt Kommission {price} auftrag ") + tail4;
    case 1414: return QStringLiteral("{balls} Position Menge Artikelnummer Produkt Kommission ") + tail4;
    case 13:
        return QStringLiteral("{balls} Position poslv Menge Artikelnummer Produkt Kommission {price} Lieferschein leistungsstand ") + tail4;
    case 10:
        return QStringLiteral("{balls} p1 p2 Position poslv Menge Abbildung {Langtext} Artikelnummer Produkt Kommission {price} "
                              "erhalten_am ") + tail4;
    case 1111:
        return QStringLiteral("{balls} {pick} Position poslv Menge geliefert beschichtet berechnet gefertigt gelasert Werkstoff "
                              "Artikelnummer Produkt Liefertermin tats_Liefertermin Kommission {price} oberfläche zeichnung "
                              "seriennr ") + tail4;
    case 2011:
        return QStringLiteral("p4 p8 Position Menge {prodgeliefert} {Produktionsmenge} In_Fertigung Gefertigt Artikelnummer Produkt "
                              "Bestand Kostenart Kommission {price} ") + tail4 + QStringLiteral(" intern_lprodstu");
    // Of the kinds salesPositionsBlock serves, 9 and 51 end up here. A kind added there without a
    // case of its own gets this short layout too.
    default: return QStringLiteral("Position Menge Artikelnummer Produkt Kommission {price} ") + tail4;
    }
}

// One column of the grid and where its value comes from.
struct Planned {
    // One entry becomes one grid column. The order of the entries is the order of the names, the
    // kinds and the cells of each row.
    QString name;
    K kind;
    int from;
    qint64 stage = 0;  // the production stage of the stage columns
};

// What the conditions of a kind's pieces read.
struct Conditions {
    std::vector<int> balls;  // the configured free balls, in order
    bool pick = false;
    bool delivered = true;
    bool prices = true;
    bool longText = false;
    bool available = false;
    bool calledOff = false;
    bool revisedProduction = false;
    std::vector<Stage> stages;  // only with the stage switch on
};

// A setting function in the request takes precedence over the program's own settings, in
// localSetting as well. The value comes back trimmed, so callers can compare it with "1" directly.
QString testSetting(const DetailCall& call, const QString& key) {
    return (call.request.setting ? call.request.setting(key, QStringLiteral("0"), {}) : frame::gettestsetting(key)).trimmed();
}

QString localSetting(const DetailCall& call, const QString& key, const QString& fallback) {
    return (call.request.setting ? call.request.setting(key, fallback, {}) : frame::getsetting(key, fallback).toString()).trimmed();
}

// The list is dereferenced without a null test. That holds because the block sets needsEntry, and
// callOf yields an id other than 0 only for an existing list with the row inside it. A missing
// column counts as false.
bool listFlag(const DetailCall& call, const char* column) {
    const ResultSet& list = *call.request.list;
    const int c = list.column(QString::fromLatin1(column));
    return c >= 0 && call.request.row >= 0 && call.request.row < list.rowCount() && list.value(call.request.row, c).toBool();
}

// Turns the layout text into columns: plain words are looked up in sources(), pieces in braces
// expand to none, one or several columns. hiddenTail returns how many columns at the end are
// hidden.
std::vector<Planned> plan(int kind, const Conditions& on, int& hiddenTail) {
    std::vector<Planned> out;
    const QStringList words = layoutOf(kind, !on.stages.empty()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto add = [&](const QString& name) {
        // A word that sources() does not know still becomes a text column. Its source sCount lies
        // outside the row, so its cells are filled from an empty value.
        const Source s = sources().value(name, {sCount, K::Text});
        out.push_back({name, s.kind, s.from});
    };
    hiddenTail = 0;
    bool tail = false;
    for (const QString& w : words) {
        if (w == QLatin1String("|")) {
            tail = true;
            continue;
        }
        // Counts words, not columns. The tail may therefore hold plain words only, as a piece in
        // braces could add no column or two and shift the border between shown and hidden.
        hiddenTail += tail ? 1 : 0;
        if (!w.startsWith(QLatin1Char('{'))) {
            add(w);
            continue;
        }
        const QString piece = w.mid(1, w.size() - 2);
        // A piece whose condition is not met matches no branch of this chain and adds nothing.
        if (piece == QLatin1String("balls")) {
            // The name is put together here and must equal the text of the matching field constant
            // in sources(). Balls 1 and 3 give adz_lf1 and adz_lf3.
            for (int i : on.balls)
                add(QStringLiteral("adz_lf%1").arg(i));
        } else if (piece == QLatin1String("pick") && on.pick) {
            add(QStringLiteral("auswahl"));
            add(QStringLiteral("nr"));
        } else if (piece == QLatin1String("stageballs")) {
            // Stage columns bypass sources(), because their names arise from the tracked stages at
            // run time. The stage id goes along so that the cell can be looked up later.
            for (const Stage& s : on.stages)
                out.push_back({QStringLiteral("nferid%1").arg(s.id), K::Logical, cStageBall, s.id});
        } else if (piece == QLatin1String("stagepairs")) {
            for (const Stage& s : on.stages) {
                // Finished and in-production quantity stand side by side per stage, so two stages
                // give four columns.
                out.push_back({s.column + QStringLiteral("_fertig"), K::Number, cStageDone, s.id});
                out.push_back({QStringLiteral("in_") + s.column, K::Number, cStageIn, s.id});
            }
        } else if ((piece == QLatin1String("geliefert") && on.delivered) ||
                   (piece == QLatin1String("prodgeliefert") && on.delivered && on.revisedProduction)) {
            // Both pieces lead to the same column; the production variant also needs the
            // revised-production setting.
            add(QStringLiteral("geliefert"));
        } else if (piece == QLatin1String("price") && on.prices) {
            add(QStringLiteral("Preis"));
            add(QStringLiteral("Gp"));
        } else if ((piece == QLatin1String("Langtext") && on.longText) || (piece == QString::fromUtf8("Verfügbar") && on.available) ||
                   (piece == QLatin1String("abgerufen") && on.calledOff) ||
                   (piece == QLatin1String("Produktionsmenge") && on.revisedProduction)) {
            add(piece);
        }
    }
    return out;
}

// The positions of the documents, each once, as rows of source columns.
std::vector<std::vector<QVariant>> readPositions(db::Database& db, const std::vector<qint64>& documents, int internal) {
    // One `false` for each of the five row_deleted marks, in the order of the text: the four joins
    // first, then the position itself. The document ids follow for the IN list.
    QVariantList params{false, false, false, false, false};
    for (qint64 id : documents)
        params << id;
    // The column order here must match Src up to sLogi; the second part of the text continues it
    // from sLf1 to sRoh.
    QString text = db::sqlText(
        u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
        u"d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, ",
        D::adt_nid, D::adt_naufid, D::adt_npos, D::adt_cposlv, D::adt_nmenge, D::adt_mdatei, D::adt_mpos, D::adt_nverfuegbar,
        D::adt_nabruf, D::adt_ngeliefert, D::adt_nbeschichtet, D::adt_nberechnet, D::adt_ngefertigt, D::adt_ngefertigt2,
        D::adt_ninfert, D::adt_cartnr, D::adt_cprodukt, D::adt_dldate, D::adt_dldate2, D::adt_ckonr, D::adt_nvk,
        D::adt_cbeschichtung, D::adt_czgnr, D::adt_cser, D::adt_cmaterial, D::adt_crnr, D::adt_nfort, D::adt_nprodmenge,
        D::adt_lstorno, D::adt_lober, D::adt_lprodstu, D::adt_lbestellt, D::adt_lkomplett, D::adt_lvf, D::adt_lplanok,
        D::adt_lqs, D::adt_mlogi);
    // Left joins keep a position that has no extension row, article, group or raw material. The
    // row_deleted tests of the joined tables stand in the ON parts for the same reason: in the
    // WHERE part they would drop the position itself. The article table is joined twice, as `a`
    // for the article and as `r` for the raw material.
    text += db::sqlText(u"z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, a.{}, g.{}, r.{} FROM {} d "
                        u"LEFT JOIN {} z ON z.{} = d.{} AND z.\"row_deleted\" = ? "
                        u"LEFT JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = ? "
                        u"LEFT JOIN {} g ON g.{} = a.{} AND g.\"row_deleted\" = ? "
                        u"LEFT JOIN {} r ON r.{} = d.{} AND r.\"row_deleted\" = ? "
                        u"WHERE d.\"row_deleted\" = ? AND d.{} IN (",
                        Z::adz_lf1, Z::adz_lf2, Z::adz_lf3, Z::adz_lf4, Z::adz_lf5, Z::adz_lgepackt, Z::adz_ngepackt, Z::adz_cprodtyp,
                        A::art_nbestand, G::grp_cbez, A::art_ckbez, D::kTable, Z::kTable, Z::adz_nadtid, D::adt_nid, A::kTable,
                        A::art_nid, D::adt_nartid2, G::kTable, G::grp_nid, A::art_ngrpid, A::kTable, A::art_nid, D::adt_nrohid,
                        D::adt_naufid) +
            db::placeholders(qsizetype(documents.size())) + QLatin1Char(')');
    // 0 reads all positions, 2 those with adt_lintpos set, 3 those without. The mark comes last in
    // the text, so its value is appended last.
    if (internal != 0) {
        text += db::sqlText(u" AND d.{} = ?", D::adt_lintpos);
        params << (internal == 2);
    }
    QSqlQuery q = db.exec(text, params);
    std::vector<std::vector<QVariant>> rows;
    std::set<qint64> seen;  // a doubled extension row never doubles its position
    while (q.next()) {
        // The first row read for a position id is kept, later ones are skipped.
        if (!seen.insert(q.value(sNid).toLongLong()).second)
            continue;
        std::vector<QVariant> row(sCount);
        for (int i = 0; i < sCount; ++i)
            row[std::size_t(i)] = q.value(i);
        rows.push_back(std::move(row));
    }
    // By document (in the order given), then the position number as text, then the id; the
    // keys are taken once per row.
    QHash<qint64, int> rank;
    for (std::size_t i = 0; i < documents.size(); ++i)
        rank.insert(documents[i], int(i));
    // `row` is the index into the unsorted rows, so the sort moves these small keys and not the
    // wide rows.
    struct Key {
        int rank;
        QString position;
        qint64 id;
        std::size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.push_back({rank.value(rows[i][sDoc].toLongLong()), db::rightTrimmed(rows[i][sPos].toString()), rows[i][sNid].toLongLong(), i});
    // Text order puts "10" before "9". The id as last criterion is unique after the check above,
    // so the outcome is fixed although std::sort does not keep the order of equal elements.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        const int c = a.position.compare(b.position);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    // Each index occurs once in the keys, so every row can be moved out; `rows` is not usable
    // afterwards.
    std::vector<std::vector<QVariant>> sorted;
    sorted.reserve(rows.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(rows[k.row]));
    return sorted;
}

// Null counts as zero. A position without a price is therefore treated like one with price 0 in
// the line total and in the red marking.
Decimal dec(const QVariant& v) { return v.isNull() ? Decimal() : db::storedDecimal(v); }

// The documents shown: the current one, or in the multiple-choice picker every ticked one.
std::vector<qint64> documentsOf(const DetailCall& call, bool pick) {
    if (!pick)
        return {call.nid};
    // Keeps the order of ticking and drops zeros and repeats: ticks 5, 0, 5, 8 give 5, 8. Without
    // a usable tick the current document stands in, so the IN list of readPositions is never
    // empty.
    std::vector<qint64> out;
    std::set<qint64> seen;
    for (qint64 id : call.request.ticked)
        if (id != 0 && seen.insert(id).second)
            out.push_back(id);
    if (out.empty())
        out.push_back(call.nid);
    return out;
}

// The document numbers of the list rows, for the picker's `nr` column.
QHash<qint64, QString> listNumbers(const ResultSet& list) {
    // The picker's rows can come from several documents, so the number is looked up by document
    // id. Without an `nr` or id column the result is empty and the cells stay blank.
    QHash<qint64, QString> out;
    const int nr = list.column(QStringLiteral("nr"));
    if (nr < 0 || list.idColumn() < 0)
        return out;
    for (int r = 0; r < list.rowCount(); ++r)
        out.insert(list.id(r), list.value(r, nr).toString());
    return out;
}

// Steps 6 to 10 of the dressing: row styles, red cells, long text, pictures, the tick column.
void dress(DetailGrid& grid, const std::vector<std::vector<QVariant>>& source, int kind) {
    // Row r of the grid and element r of `source` must be the same position, as styles and red
    // cells go by index. The source is needed because flags and prices are tested even where the
    // kind shows no such column.
    const ResultSet& rows = grid.rows;
    grid.rowStyles.reserve(source.size());
    for (const std::vector<QVariant>& s : source) {
        DetailRowStyle style;
        style.darkRed = db::fromVariant(s[sOber]).toBool();
        // Production orders strike what the production proposal list shows, not what is cancelled.
        style.struck = db::fromVariant(s[kind == 2011 ? sProdstu : sStorno]).toBool();
        grid.rowStyles.push_back(style);
    }
    // -1 where the layout has no Menge; the quantity comparison below is then left out.
    const int qty = rows.column(QStringLiteral("Menge"));
    // Stores one flag per row under the column name and does nothing for a column the grid lacks,
    // so callers need not know which columns the kind or the price right left in.
    const auto redWhere = [&](const QString& column, const std::function<bool(std::size_t)>& red) {
        if (rows.column(column) < 0)
            return;
        std::vector<bool> cells(source.size());
        for (std::size_t r = 0; r < source.size(); ++r)
            cells[r] = red(r);
        grid.redCells.insert(column, std::move(cells));
    };
    const auto zeroPrice = [&](std::size_t r) { return dec(source[r][sVk]).isZero(); };
    redWhere(QStringLiteral("Preis"), zeroPrice);
    redWhere(QStringLiteral("Gp"), zeroPrice);
    if (qty >= 0) {
        // Red means less than ordered: 3 of 5 delivered is red, 5 of 5 or 6 of 5 is not. The
        // values are taken from the finished grid cells.
        for (const char* column : {"geliefert", "berechnet"}) {
            const int c = rows.column(QString::fromLatin1(column));
            if (c >= 0)
                redWhere(QString::fromLatin1(column),
                         [&](std::size_t r) { return rows.value(int(r), c).toDouble() < rows.value(int(r), qty).toDouble(); });
        }
    }
    if (kind == 2011)
        for (int c = 0; c < rows.names().size() - grid.hiddenTail; ++c)
            grid.captions.insert(rows.names()[c], properCaption(rows.names()[c]));
    // Long text and drawings belong to these two kinds. Each look also depends on its column being
    // there, as the settings and the stage layout may leave it out.
    if (kind == 10 || kind == 11) {
        if (rows.column(QStringLiteral("Langtext")) >= 0) {
            DetailColumn look;
            look.multiLine = true;
            look.width = 230;
            grid.looks.insert(QStringLiteral("Langtext"), look);
        }
        const int picture = rows.column(QStringLiteral("Abbildung"));
        // The picture look goes to a shown column; a file name in the hidden tail stays plain.
        if (picture >= 0 && picture < rows.names().size() - grid.hiddenTail) {
            const QString program = frame::appContext().paths.cdefpath;
            // With no program path set there is no fallback picture either, rather than a path
            // starting at the root.
            const QString fallback = program.isEmpty() ? QString() : program + QStringLiteral("/notkalk.png");
            if (const std::optional<DrawingLook> d = drawingLook(source, sDatei, sLogi, fallback)) {
                DetailColumn look;
                look.picture = DetailPicture::File;
                look.width = 350;
                grid.looks.insert(QStringLiteral("Abbildung"), look);
                grid.pictureFallback = d->fallback;
                // Applies to the whole grid, not just to rows that have a drawing.
                grid.rowHeight = 200;
            }
        }
    }
    // An empty caption, so the tick column shows no heading text.
    if (rows.column(QStringLiteral("auswahl")) >= 0)
        grid.captions.insert(QStringLiteral("auswahl"), QString());
}

// Runs in a fixed order: gather the conditions, plan the columns, create the empty grid, read the
// positions, fill the cells, dress the rows. Kinds 53 and -3002 leave at once with grids of their
// own builders.
std::optional<DetailGrid> buildPositions(const DetailCall& call) {
    const DetailRequest& r = call.request;
    const int kind = call.typeCode;
    if (kind == 53)
        return templateInvoices(call);
    if (kind == -3002)
        return articleOrderPositions(call);
    // The counterpart of forgetPositionChecksBlock, which serves the types for which checkedKind
    // is false.
    if (checkedKind(kind))
        positionChecks().consider(r.db, call.nid, r.mainWindow);

    Conditions on;
    if (isOneOf(kind, {11, 14, 1414, 13, 10, 1111}))
        for (int i = 1; i <= 5; ++i) {
            // Ball 2 of kind 11 reads x2_11_Position and x2_11_Kurzbezeichnung. It is shown when
            // the first is "T" and the second is not blank.
            const QString key = QStringLiteral("x%1_%2_").arg(i).arg(kind);
            if (call.setting(key + QStringLiteral("Position"), {}, QStringLiteral("Kugeln")).trimmed() == QLatin1String("T") &&
                !call.setting(key + QStringLiteral("Kurzbezeichnung"), {}, QStringLiteral("Kugeln")).trimmed().isEmpty())
                on.balls.push_back(i);
        }
    on.pick = r.multiChoice && (kind == 11 || kind == 1111);
    // The quantity is left out when intern_lprod is set in the current list row. A list without
    // that column keeps it.
    on.delivered = kind == 1111 || !listFlag(call, "intern_lprod");
    on.prices = r.salesPrices;
    on.longText = (kind == 10 || kind == 11) && localSetting(call, QStringLiteral("langtext_vertrieb"), QStringLiteral("0")) == QLatin1String("1");
    on.revisedProduction = testSetting(call, QString::fromUtf8("Änderungen Produktion")) == QLatin1String("1");
    on.available = kind == 11 && on.revisedProduction;
    on.calledOff = kind == 11 && listFlag(call, "intern_abruf");
    const bool stagesOn = kind == 11 && testSetting(call, QStringLiteral("neueFertigungsstufen")) == QLatin1String("1");
    // Without a database the stages stay empty, and plan then picks the layout without stage
    // columns.
    if (stagesOn && r.db)
        on.stages = trackedStages(*r.db);

    int hiddenTail = 0;
    const std::vector<Planned> columns = plan(kind, on, hiddenTail);
    QStringList names;
    std::vector<K> kinds;
    int idColumn = -1;
    for (const Planned& p : columns) {
        // Column numbers depend on the conditions, so the id column is found while the names are
        // gathered.
        if (p.from == sNid)
            idColumn = int(names.size());
        names << p.name;
        kinds.push_back(p.kind);
    }
    DetailGrid grid(ResultSet(names, kinds, idColumn));
    grid.hiddenTail = hiddenTail;
    // Tells the common end in finishDetail that the prices here are sales prices, so that its sums
    // follow the matching right.
    grid.linePrices = DetailPrices::Sales;
    grid.keepCurrent = isOneOf(kind, {11, 14, 1414, 13, 10, 1111, 2011});
    // Follows the switch, not the stages found: stageBalls is on even when no stage is tracked.
    if (stagesOn) {
        grid.stageBalls = true;
        for (const Stage& s : on.stages) {
            grid.stages.insert(s.id, {s.shortName, s.name});
            // Where the column text differs from the stage's name, the headings are built from the
            // name; the column keys stay unchanged.
            if (s.column != s.name) {
                grid.captions.insert(s.column + QStringLiteral("_fertig"), stageCaption(s.name + QStringLiteral("_fertig")));
                grid.captions.insert(QStringLiteral("in_") + s.column, stageCaption(QStringLiteral("in_") + s.name));
            }
        }
    }
    // The grid then has its columns but no rows, and the dressing is skipped.
    if (!r.db)
        return grid;

    const std::vector<qint64> documents = documentsOf(call, on.pick);
    // The filter counts for kind 11 outside the picker, and only with the values 2 and 3; anything
    // else reads all positions.
    const int internal = kind == 11 && !on.pick && (r.filterpos == 2 || r.filterpos == 3) ? r.filterpos : 0;
    const std::vector<std::vector<QVariant>> source = readPositions(*r.db, documents, internal);
    StageProgress progress;
    if (!on.stages.empty() && !source.empty())
        progress = stageProgress(*r.db, documents);
    const QHash<qint64, QString> numbers = on.pick ? listNumbers(*r.list) : QHash<qint64, QString>();

    std::vector<std::vector<QVariant>> out;
    out.reserve(source.size());
    for (const std::vector<QVariant>& s : source) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        const qint64 position = s[sNid].toLongLong();
        // Each planned column adds exactly one cell, so the row keeps the width and order of the
        // names.
        for (const Planned& p : columns) {
            switch (p.from) {
            // The tick starts set for each position.
            case cTick: row.emplace_back(true); break;
            case cNr: row.emplace_back(numbers.value(s[sDoc].toLongLong())); break;
            // An unknown stock is not enough stock. Otherwise stock 5 for quantity 5 counts as
            // covered, stock 4 does not.
            case cStock: row.emplace_back(!s[sBestand].isNull() && dec(s[sBestand]) >= dec(s[sMenge])); break;
            case cTotal: {
                // Calculated in decimals and turned into a double at the end: 3 at 4.15 gives
                // 12.45. A product that cannot be formed gives 0, one that cannot be brought to
                // two places stays as it is.
                const Decimal total = Decimal::mul(dec(s[sMenge]), dec(s[sVk])).value_or(Decimal());
                row.emplace_back(total.rescaled(2).value_or(total).toDouble());
                break;
            }
            case cProgress: row.emplace_back(expr::fn::transformNumber(dec(s[sFort]), QStringLiteral("####.## %")).trimmed()); break;
            // Progress is kept per pair of position and stage; the three stage columns read
            // different parts of the same entry.
            case cStageBall: row.emplace_back(progress.value({position, p.stage}).done); break;
            case cStageDone: row.emplace_back(progress.value({position, p.stage}).finished); break;
            case cStageIn: row.emplace_back(progress.value({position, p.stage}).inProduction); break;
            default: row.push_back(typedValue(p.from >= 0 && p.from < sCount ? s[std::size_t(p.from)] : QVariant(), p.kind)); break;
            }
        }
        out.push_back(std::move(row));
    }
    // Must come before dress, which looks up columns and cells in grid.rows.
    grid.rows.setRows(std::move(out));
    dress(grid, source, kind);
    return grid;
}
}  // namespace

DetailBlock forgetPositionChecksBlock() {
    DetailBlock b;
    b.order = 3;
    b.name = QStringLiteral("Positionsprüfung vergessen");
    // Needs rows like any block: an empty list must not call the grid only to forget.
    b.serves = [](const DetailCall& c) { return !checkedKind(c.typeCode); };
    // Works by its side effect. Returning no grid lets refreshgrid2 go on to the block that fills
    // one.
    b.build = [](const DetailCall& c) -> std::optional<DetailGrid> {
        positionChecks().forget(c.nid);
        return std::nullopt;
    };
    return b;
}

DetailBlock salesPositionsBlock() {
    DetailBlock b;
    b.order = 4;
    b.name = QStringLiteral("Vertriebspositionen");
    b.serves = [](const DetailCall& c) {
        // The article's order positions appear only with the revised-production setting at "1";
        // otherwise this block does not serve the list.
        if (c.typeCode == -3002)
            return testSetting(c, QString::fromUtf8("Änderungen Produktion")) == QLatin1String("1");
        return isOneOf(c.typeCode, {9, 10, 11, 14, 13, 51, 114, 53, 666, 665, 1111, 214, 2011, 1414});
    };
    // Without a current entry there is no document to read. buildPositions and listFlag also rely
    // on this for a list that exists.
    b.needsEntry = true;
    b.build = buildPositions;
    return b;
}

}  // namespace mivo::navigator::lists
