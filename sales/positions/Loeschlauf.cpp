/*
 * Deletes sales positions together with the rows that depend on them, and brings deleted ones
 * back. Rows are marked through the data session, not removed, and each marked key goes into a run
 * list that is stored as text in a bin row. Restoring takes the latest bin row of the position,
 * parses that text and unmarks rows from it. Both directions have the source positions rechecked
 * by a check function that is installed from outside and held in one process-wide slot, and both
 * end by refreshing order stock for the affected articles. Deleting a whole order repeats the
 * single deletion per position.
 */
#include "sales/positions/Loeschlauf.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
// Quoted form for names placed in SQL text; the session calls take the plain name from n()
// instead.
QString q(const char* f) { return db::Database::quote(n(f)); }

// A function-local static is built on first use, so the slot can be used during static
// initialisation of other units. It holds an empty function until a check is set.
PositionPruefung& pruefungSlot() {
    static PositionPruefung slot;
    return slot;
}

// Returns the first column of the result in query order; a NULL there comes out as 0.
std::vector<qint64> ids(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<qint64> out;
    QSqlQuery r = db.exec(sql, params);
    while (r.next())
        out.push_back(r.value(0).toLongLong());
    return out;
}

// Keys of the rows of `table` whose `field` is one of `values`, live or (with `geloescht`) marked.
std::vector<qint64> schluessel(db::DataSession& s, const char* table, const char* field, const std::vector<qint64>& values,
                               bool geloescht = false) {
    // An empty list would produce "IN ()", which is not valid standard SQL. Returning early also
    // lets calls be chained: no parent keys simply means no child keys.
    if (values.empty())
        return {};
    db::Database& db = s.database();
    const QString key = s.tableMeta(n(table)).keyField;
    QStringList marks;
    QVariantList params;
    for (const qint64 v : values) {
        marks << QStringLiteral("?");
        params << v;
    }
    return ids(db,
               QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) AND \"row_deleted\" = %5 ORDER BY %1")
                   .arg(db::Database::quote(key), q(table), q(field), marks.join(QLatin1Char(',')),
                        geloescht ? db.trueLiteral() : db.falseLiteral()),
               params);
}

// Marks or unmarks the rows by key through the pipeline, in pages.
void schreiben(db::DataSession& s, const QString& table, const std::vector<qint64>& keys, bool loeschen) {
    const QString key = db::Database::quote(s.tableMeta(table).keyField);
    // Pages keep the number of bound values per statement at 500 or fewer: 1200 keys run as 0-499,
    // 500-999 and 1000-1199. With no keys the loop does not run and nothing is written.
    for (std::size_t from = 0; from < keys.size(); from += 500) {
        const std::size_t to = std::min(keys.size(), from + 500);
        QStringList marks;
        QVariantList params;
        for (std::size_t i = from; i < to; ++i) {
            marks << QStringLiteral("?");
            params << keys[i];
        }
        const QString where = QStringLiteral("%1 IN (%2)").arg(key, marks.join(QLatin1Char(',')));
        if (loeschen)
            s.deleteWhere(table, where, params);
        else
            s.restoreWhere(table, where, params);
    }
}

// The keys are listed only after the write has returned, so a write that throws adds nothing to
// the list.
void loeschen(db::DataSession& s, const char* table, const std::vector<qint64>& keys, Loeschlauf& lauf) {
    schreiben(s, n(table), keys, true);
    for (const qint64 id : keys)
        lauf.zeilen.push_back({n(table), id});
}

// artid2 is the article whose stock is refreshed; quelle2 and quelle3 are the keys of the
// positions this one was made from. 0 stands for none.
struct Position {
    qint64 aufid = 0, artid2 = 0, quelle2 = 0, quelle3 = 0;
    QString npos;
};

// Finds the position only in the requested state, so a caller can tell a live position from a
// marked one by which call returns a value.
std::optional<Position> lesen(db::DataSession& s, qint64 adtid, bool geloescht) {
    db::Database& db = s.database();
    QSqlQuery r = db.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ? AND \"row_deleted\" = %8")
                              .arg(q(P::adt_naufid), q(P::adt_nartid2), q(P::adt_nadtid2), q(P::adt_nadtid3), q(P::adt_npos),
                                   q(P::kTable), q(P::adt_nid), geloescht ? db.trueLiteral() : db.falseLiteral()),
                          {adtid});
    if (!r.next())
        return std::nullopt;
    // NULL columns become 0 here, which the later steps filter out as "no source" or "no article".
    return Position{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong(),
                    r.value(4).toString().trimmed()};
}

// The live positions the position was made from (order and delivery-note source): their
// delivered and invoiced state counts it. Each is rechecked while the position is marked.
void quellenPruefen(db::DataSession& s, qint64 adtid, const Position& pos) {
    std::vector<qint64> quellen;
    // Drops missing sources, a reference to the position itself and repeats: with both sources set
    // to 7, position 7 is checked once.
    for (const qint64 id : {pos.quelle2, pos.quelle3})
        if (id > 0 && id != adtid && std::find(quellen.begin(), quellen.end(), id) == quellen.end())
            quellen.push_back(id);
    if (quellen.empty())
        return;
    db::Database& db = s.database();
    QStringList marks;
    QVariantList params;
    for (const qint64 id : quellen) {
        marks << QStringLiteral("?");
        params << id;
    }
    // The join supplies the status of each source's order. A source that is marked deleted, or
    // whose order row does not exist, is left out and not checked.
    QSqlQuery r = db.exec(QStringLiteral("SELECT p.%1, p.%2, a.%3 FROM %4 p JOIN %5 a ON a.%6 = p.%2 WHERE p.%1 IN (%7)"
                                         " AND p.\"row_deleted\" = %8 ORDER BY p.%1")
                              .arg(q(P::adt_nid), q(P::adt_naufid), q(F::auftrag::auf_nstatus), q(P::kTable),
                                   q(F::auftrag::kTable), q(F::auftrag::auf_nid), marks.join(QLatin1Char(',')),
                                   db.falseLiteral()),
                          params);
    struct Quelle {
        qint64 adt, auf;
        int art;
    };
    std::vector<Quelle> gefunden;
    // The result is read to the end before any check runs, because the check works on the same
    // session.
    while (r.next())
        gefunden.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toInt()});
    if (gefunden.empty())
        return;
    // The check is demanded only at this point, so a position without live sources can be deleted
    // or restored even when none is installed. With live sources an empty slot stops the
    // operation.
    const PositionPruefung& pruefen = positionPruefung();
    if (!pruefen)
        throw LoeschFehler(frame::nichtVerfuegbarText("positionPruefung", QStringLiteral("Die Prüfung der Positionen ist nicht verfügbar.")));
    for (const Quelle& g : gefunden)
        pruefen(s, g.auf, g.adt, g.art);
}

// Sets only the position's own flag column. The row stays live in terms of "row_deleted", so the
// checks can still read it.
void markieren(db::DataSession& s, qint64 adtid, bool wirdGeloescht) {
    s.updateWhere(n(P::kTable), {{n(P::adt_lloesch), wirdGeloescht}}, QStringLiteral("%1 = ?").arg(q(P::adt_nid)), {adtid});
}

// Takes the set by value because it removes 0, the "no article" key. QSet has no defined order, so
// the keys are sorted to make every run visit the articles in the same ascending sequence. The
// settings are read once for all of them.
void bestaende(db::DataSession& s, QSet<qint64> artikel) {
    artikel.remove(0);
    if (artikel.isEmpty())
        return;
    const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
    QList<qint64> sortiert(artikel.begin(), artikel.end());
    std::sort(sortiert.begin(), sortiert.end());
    for (const qint64 a : sortiert)
        stock::auftragsbestand(s, settings, a);
}

// Collects the component articles of the given bill-of-material lines, each once. The query does
// not filter on "row_deleted", so it gives the same answer whether the lines are live or marked.
QSet<qint64> komponenten(db::DataSession& s, const std::vector<qint64>& stuecklistenZeilen) {
    QSet<qint64> out;
    if (stuecklistenZeilen.empty())
        return out;
    db::Database& db = s.database();
    QStringList marks;
    QVariantList params;
    for (const qint64 id : stuecklistenZeilen) {
        marks << QStringLiteral("?");
        params << id;
    }
    for (const qint64 a : ids(db,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                  .arg(q(F::stueckliste::stu_nuartid), q(F::stueckliste::kTable), q(F::stueckliste::stu_nid),
                                       marks.join(QLatin1Char(','))),
                              params))
        out.insert(a);
    return out;
}

// The latest bin row of the position's deletion: its key and what it marked.
std::optional<std::pair<qint64, Loeschlauf>> letzterLauf(db::DataSession& s, qint64 adtid) {
    namespace K = F::papierkorb;
    db::Database& db = s.database();
    // Descending key order puts the newest bin row first, and only that one is read. Bin rows
    // already used by a restore are marked deleted and so are passed over.
    QSqlQuery r = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? AND \"row_deleted\" = %6 ORDER BY %1 DESC")
                              .arg(q(K::pap_nid), q(K::pap_mzeilen), q(K::kTable), q(K::pap_ctable), q(K::pap_nloeid),
                                   db.falseLiteral()),
                          {n(P::kTable), adtid});
    if (!r.next())
        return std::nullopt;
    return std::make_pair(r.value(0).toLongLong(), Loeschlauf::ausText(r.value(1).toString()));
}

}  // namespace

// One row per line as table;key, for example "abc;15". ausText() reads this format back, so the
// two must change together.
QString Loeschlauf::text() const {
    QStringList lines;
    for (const GeloeschteZeile& z : zeilen)
        lines << z.tabelle + QLatin1Char(';') + QString::number(z.id);
    return lines.join(QLatin1Char('\n'));
}

Loeschlauf Loeschlauf::ausText(const QString& text) {
    Loeschlauf out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splits at the last semicolon and tolerates blanks and capitals: " Abc ; 42" becomes
        // table "abc", key 42. Lines without a table name, without a number or with key 0 are
        // skipped, so ";42" and "abc;4x" yield nothing.
        const qsizetype at = line.lastIndexOf(QLatin1Char(';'));
        bool ok = false;
        const qint64 id = at > 0 ? line.mid(at + 1).trimmed().toLongLong(&ok) : 0;
        if (ok && id != 0)
            out.zeilen.push_back({line.left(at).trimmed().toLower(), id});
    }
    return out;
}

std::vector<qint64> Loeschlauf::ids(const QString& tabelle) const {
    std::vector<qint64> out;
    // Compared without regard to case because ausText() lowers the table names while callers pass
    // the schema constants.
    for (const GeloeschteZeile& z : zeilen)
        if (z.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0)
            out.push_back(z.id);
    return out;
}

// Replaces the previous check; passing an empty function uninstalls it. positionPruefung() returns
// a reference to the slot itself, so it reflects later changes.
void setPositionPruefung(PositionPruefung pruefung) { pruefungSlot() = std::move(pruefung); }
const PositionPruefung& positionPruefung() { return pruefungSlot(); }

namespace {
// The lambda looks at the slot when it is called, not when the declaration is built, so a check
// installed later is still seen.
const hooks::Declaration kHooks("sales", {{"positionPruefung", [] { return static_cast<bool>(positionPruefung()); }}});
}  // namespace

// Counts lists, not lines: EXISTS makes a list with three live lines that have stu_nfarid above 0
// count as 1. Lists without such a line do not count.
int fertigungsStuecklisten(db::DataSession& s, qint64 adtid) {
    namespace S2 = F::stueckliste2;
    namespace S = F::stueckliste;
    db::Database& db = s.database();
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 b WHERE b.%2 = ? AND b.\"row_deleted\" = %3 AND EXISTS"
                                    " (SELECT 1 FROM %4 l WHERE l.%5 = b.%6 AND l.%7 > 0 AND l.\"row_deleted\" = %3)")
                         .arg(q(S2::kTable), q(S2::st2_nadtid), db.falseLiteral(), q(S::kTable), q(S::stu_nst2id),
                              q(S2::st2_nid), q(S::stu_nfarid)),
                     {adtid})
        .toInt();
}

// Throws if the position is not live, so a second deletion of the same position fails instead of
// writing another bin row. The returned list equals the one stored in the bin.
Loeschlauf positionLoeschen(db::DataSession& s, qint64 adtid) {
    const std::optional<Position> pos = lesen(s, adtid, false);
    if (!pos)
        throw LoeschFehler(QStringLiteral("Löschen nicht möglich"));
    Loeschlauf lauf;
    // The sources are rechecked while the position still stands, marked as being deleted, so
    // that the recheck leaves it out.
    markieren(s, adtid, true);
    quellenPruefen(s, adtid, *pos);
    // The flag is cleared again before the row is marked deleted, so a later restore does not
    // bring back a position that still counts as being deleted.
    markieren(s, adtid, false);
    loeschen(s, P::kTable, {adtid}, lauf);

    const std::vector<qint64> eine{adtid};
    {
        namespace Z = F::poszuordnung;
        // The position can stand at either end of a link. A link that names it at both ends is
        // found by both queries but must be listed once.
        std::vector<qint64> links = schluessel(s, Z::kTable, Z::poz_nposid, eine);
        for (const qint64 id : schluessel(s, Z::kTable, Z::poz_nposid2, eine))
            if (std::find(links.begin(), links.end(), id) == links.end())
                links.push_back(id);
        loeschen(s, Z::kTable, links, lauf);
    }
    loeschen(s, F::tagplan::kTable, schluessel(s, F::tagplan::kTable, F::tagplan::tag_nadtid, eine), lauf);
    loeschen(s, F::planung::kTable, schluessel(s, F::planung::kTable, F::planung::pla_nadtid, eine), lauf);
    loeschen(s, F::adtzusatz::kTable, schluessel(s, F::adtzusatz::kTable, F::adtzusatz::adz_nadtid, eine), lauf);
    loeschen(s, F::auftragquoten::kTable, schluessel(s, F::auftragquoten::kTable, F::auftragquoten::auq_nadtid, eine), lauf);
    // The keys are kept because the values hang on them and because schluessel() finds only live
    // rows; asked again after the marking, it would return nothing.
    const std::vector<qint64> kalk = schluessel(s, F::kalk_positionen::kTable, F::kalk_positionen::kap_nadtid, eine);
    loeschen(s, F::kalk_werte::kTable, schluessel(s, F::kalk_werte::kTable, F::kalk_werte::kaw_nkapid, kalk), lauf);
    loeschen(s, F::kalk_positionen::kTable, kalk, lauf);

    QSet<qint64> artikel;
    // Articles that belong to this position, then the lines of their bills of material. Both key
    // lists are gathered before anything is marked, for the same reason as above.
    const std::vector<qint64> kalkArtikel = schluessel(s, F::artikel::kTable, F::artikel::art_nadtid, eine);
    const std::vector<qint64> zeilen = schluessel(s, F::stueckliste::kTable, F::stueckliste::stu_nartid, kalkArtikel);
    artikel.unite(komponenten(s, zeilen));
    loeschen(s, F::artikel::kTable, kalkArtikel, lauf);
    loeschen(s, F::stueckliste::kTable, zeilen, lauf);
    loeschen(s, F::sollzeit::kTable, schluessel(s, F::sollzeit::kTable, F::sollzeit::sol_nartid, kalkArtikel), lauf);
    // A position without an article adds 0 here, which bestaende() removes.
    artikel.insert(pos->artid2);
    // Runs after the markings, so the stock refresh works on the state without the position.
    bestaende(s, artikel);

    namespace K = F::papierkorb;
    // Written last, because the text has to hold the complete list. Table name and position key
    // are what letzterLauf() searches by; the bin row itself is not in the list.
    s.insertRow(n(K::kTable), {{n(K::pap_ctable), n(P::kTable)},
                               {n(K::pap_cfeld), n(P::adt_nid)},
                               {n(K::pap_nloeid), adtid},
                               {n(K::pap_cbez), QStringLiteral("Pos. ") + pos->npos},
                               {n(K::pap_nuser), s.userId()},
                               {n(K::pap_ddate), s.serverTime()},
                               {n(K::pap_mzeilen), lauf.text()}});
    return lauf;
}

// Reverses a deletion from its bin row. Throws if the position exists neither live nor marked.
void positionWiederherstellen(db::DataSession& s, qint64 adtid) {
    if (lesen(s, adtid, false))
        return;  // live already: nothing of it is deleted
    const std::optional<Position> pos = lesen(s, adtid, true);
    if (!pos)
        throw LoeschFehler(QStringLiteral("Wiederherstellen nicht möglich"));
    // Without a bin row the list holds just the position, so only that row comes back.
    const auto gefunden = letzterLauf(s, adtid);
    Loeschlauf lauf;
    if (gefunden)
        lauf = gefunden->second;
    else
        lauf.zeilen.push_back({n(P::kTable), adtid});
    // A table that does not occur in the list yields no keys, and schreiben() then does nothing.
    const auto zurueck = [&](const char* table) { schreiben(s, n(table), lauf.ids(n(table)), false); };

    zurueck(F::tagplan::kTable);
    zurueck(F::planung::kTable);
    zurueck(F::adtzusatz::kTable);
    // Uses the key directly, so the position returns even if the stored text does not name it.
    schreiben(s, n(P::kTable), {adtid}, false);
    // Comes after the position is live again, so that the sources are rechecked with it counted
    // in, the reverse of the deletion.
    quellenPruefen(s, adtid, *pos);
    zurueck(F::poszuordnung::kTable);

    const std::vector<qint64> kalkArtikel = lauf.ids(n(F::artikel::kTable));
    zurueck(F::artikel::kTable);
    zurueck(F::stueckliste::kTable);
    zurueck(F::sollzeit::kTable);
    // Stock is refreshed for the components, the position's own restored articles and its article,
    // once the rows are live.
    QSet<qint64> artikel = komponenten(s, lauf.ids(n(F::stueckliste::kTable)));
    for (const qint64 a : kalkArtikel)
        artikel.insert(a);
    artikel.insert(pos->artid2);
    bestaende(s, artikel);
    // Marks the bin row as used. If the position is deleted again, that run writes a new bin row
    // and the old list is not picked up.
    if (gefunden)
        schreiben(s, n(F::papierkorb::kTable), {gefunden->first}, true);
}

}  // namespace mivo::sales

namespace mivo::sales {

// Deletes the live positions of an order in key order and returns one combined list. Each position
// still gets its own bin row and can be restored singly. If one deletion throws, the loop ends
// there and later positions are not touched. An order without live positions gives an empty list.
Loeschlauf belegPositionenLoeschen(db::DataSession& s, qint64 naufid) {
    db::Database& db = s.database();
    const std::vector<qint64> positionen =
        ids(db,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4 ORDER BY %1")
                .arg(q(P::adt_nid), q(P::kTable), q(P::adt_naufid), db.falseLiteral()),
            {naufid});
    Loeschlauf alle;
    for (const qint64 id : positionen) {
        const Loeschlauf eine = positionLoeschen(s, id);
        alle.zeilen.insert(alle.zeilen.end(), eine.zeilen.begin(), eine.zeilen.end());
    }
    return alle;
}

}  // namespace mivo::sales
