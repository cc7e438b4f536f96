/*
 * Compares the purchase prices found for a bill-of-material line and takes a chosen one over into
 * it. `vergleichStarten` collects the ids of the positions, `vergleichsliste` turns them, or all
 * positions of an article, into a display list with a parallel vector of ids and net prices, and
 * `preisUebernehmen` writes one entry of that vector into the line. List and vector must stay in
 * the same order, since a row is matched to its data by index alone.
 */
#include "articles/prices/Preisvergleich.h"

#include "articles/Rechnen.h"
#include "articles/prices/Lesen.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::articles::prices {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace stu = F::stueckliste;
using db::Decimal;

namespace {
const QString kNichtGefunden = QStringLiteral("Stücklistenpos. nicht gefunden");
// The two units' names, each from its own join of the same table.
constexpr const char kEinheit1[] = "einheit1";
constexpr const char kEinheit2[] = "einheit2";
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

QString belegartText(int status) {
    switch (status) {
    case 0: return QStringLiteral("Bestellung");
    case 1: return QStringLiteral("Preisanfrage");
    case 4: return QStringLiteral("Lageranforderung");
    case 10: return QStringLiteral("Materialanforderung");
    case 11: return QStringLiteral("Materialanfrage");
    default: return {};
    }
}

// When the line is not found, only `fehler` is set. When merely no positions turn up, the
// component and its name are filled in all the same.
VergleichStart vergleichStarten(db::Database& db, qint64 stu_nid, qint64 bdt_nid) {
    VergleichStart start;
    const QString no = db.falseLiteral();
    const auto zeile = db.firstRow(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stu::stu_nuartid, stu::stu_manfragen,
                    stu::kTable, stu::stu_nid)
            .arg(no),
        {stu_nid});
    if (stu_nid == 0 || !zeile) {
        start.fehler = kNichtGefunden;
        return start;
    }
    start.komponente = zeile->value(0).toLongLong();
    const QString anfragen = zeile->value(1).toString();
    QSet<qint64> gesehen;
    // Keeps the order of first appearance and drops 0, which also stands for a null column or a
    // text that is no number.
    const auto dazu = [&](qint64 id) {
        if (id != 0 && !gesehen.contains(id)) {
            gesehen.insert(id);
            start.positionen.push_back(id);
        }
    };
    const auto ids = [&](const QString& sql) {
        db.read(sql, {stu_nid}, [&](QSqlQuery& q) {
            while (q.next())
                dazu(q.value(0).toLongLong());
            return 0;
        });
    };
    ids(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", B::bdt_nid, B::kTable, B::bdt_nstuid, B::bdt_nid)
            .arg(no));
    dazu(bdt_nid);
    namespace stb = F::stubestell;
    ids(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", stb::stb_nbdtid, stb::kTable, stb::stb_nstuid,
                    stb::stb_nbdtid)
            .arg(no));
    // The memo separates ids by backslashes. With 12\15\\x the parts are "12", "15", "" and "x";
    // the first two are added, the others convert to 0 and are dropped.
    for (const QString& teil : anfragen.split(u'\\'))
        dazu(teil.trimmed().toLongLong());
    if (start.positionen.empty())
        start.fehler = QStringLiteral("Keine Details gefunden");
    // Unlike the other queries here, this one does not ask for `row_deleted`, so a deleted
    // component article still gives its name.
    start.kurzname = start.komponente != 0
                         ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::artikel::art_ckbez, F::artikel::kTable,
                                                 F::artikel::art_nid),
                                     {start.komponente})
                               .toString()
                               .trimmed()
                         : QString();
    return start;
}

// `artikel` takes precedence: when it is set, `positionen` is ignored.
Vergleich vergleichsliste(db::Database& db, const std::vector<qint64>& positionen, std::optional<qint64> artikel,
                          bool preiseSichtbar) {
    namespace A = F::adresse;
    namespace E = F::mengeneinheit;
    const QString no = db.falseLiteral();
    // The unit table is joined twice, so its name column needs the two aliases to be read apart by
    // name. The pairing is crosswise: `bdt_npreis` goes with the unit in `bdt_neinid2`,
    // `bdt_npreis2` with the one in `bdt_neinid`. The left joins keep positions whose supplier or
    // unit is missing.
    QString sql = db::sqlText(u"SELECT s.{}, s.{}, a.{}, s.{}, b.{}, s.{}, b.{}, s.{}, e1.{} AS {}, b.{}, e2.{} AS {}, s.{}, b.{}, s.{} "
                              u"FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} e1 ON e1.{} = b.{} AND e1.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} e2 ON e2.{} = b.{} AND e2.\"row_deleted\" = %1 WHERE b.\"row_deleted\" = %1 AND ",
                              S::bes_nstatus, S::bes_nextid, A::adr_cmatch, S::bes_dbdate, B::bdt_dldate2, S::bes_nfracht,
                              B::bdt_npreis, S::bes_nrab, E::ein_cbez, kEinheit1, B::bdt_npreis2, E::ein_cbez, kEinheit2, S::bes_nadrid, B::bdt_nid,
                              S::bes_nid, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, A::kTable, A::adr_nid, S::bes_nadrid,
                              E::kTable, E::ein_nid, B::bdt_neinid2, E::kTable, E::ein_nid, B::bdt_neinid)
                      .arg(no);
    QVariantList params;
    if (artikel) {
        sql += db::sqlText(u"b.{} = ?", B::bdt_nartid);
        params << *artikel;
    } else if (positionen.empty()) {
        // An empty IN list is not valid SQL in common engines; this condition keeps the statement
        // valid and returns no rows.
        sql += QStringLiteral("1 = 0");
    } else {
        sql += db::sqlText(u"b.{} IN (", B::bdt_nid) + db::placeholders(qsizetype(positionen.size())) + u')';
        for (qint64 id : positionen)
            params << id;
    }
    // Gives the later stable sort a fixed starting order, so positions alike in both dates end up
    // by ascending id.
    sql += db::sqlText(u" ORDER BY b.{}", B::bdt_nid);
    Vergleich v;
    v.liste.titel = {QStringLiteral("art"),    QStringLiteral("Nr"),       QStringLiteral("Lieferant"), QStringLiteral("Erstellt"),
                     QStringLiteral("Erhalten"), QStringLiteral("Fracht"), QStringLiteral("Preis1"),    QStringLiteral("Einheit1"),
                     QStringLiteral("Preis2"), QStringLiteral("Einheit2")};
    const Decimal hundert(100);
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            VergleichZeile z;
            z.art = row.value(S::bes_nstatus).toInt();
            z.fracht = dezimal(row.value(S::bes_nfracht));
            // The discount is a percentage of the document: with 10, `netto` is 90 and a price of
            // 50 becomes 50 * 90 / 100 = 45. Freight is not reduced. An empty discount counts as
            // 0.
            const Decimal netto = rechnen::sub(hundert, dezimal(row.value(S::bes_nrab)));
            z.preis1 = rechnen::div(rechnen::mul(dezimal(row.value(B::bdt_npreis)), netto), hundert);
            z.preis2 = rechnen::div(rechnen::mul(dezimal(row.value(B::bdt_npreis2)), netto), hundert);
            z.lieferant = row.id(S::bes_nadrid);
            z.position = row.id(B::bdt_nid);
            z.beleg = row.id(S::bes_nid);
            const Decimal null;
            // The cells must follow the order of `titel`, and the sort below addresses the two
            // dates by their index. Only the shown cells are zeroed for a user without price
            // rights; `z` keeps the real values, so taking over a price works regardless of what
            // is visible.
            v.liste.zeilen.push_back({belegartText(z.art), row.text(S::bes_nextid).trimmed(), row.text(A::adr_cmatch).trimmed(),
                                      row.value(S::bes_dbdate).toDate(), row.value(B::bdt_dldate2).toDate(),
                                      preiseSichtbar ? z.fracht : null, preiseSichtbar ? z.preis1 : null,
                                      row.text(kEinheit1).trimmed(), preiseSichtbar ? z.preis2 : null, row.text(kEinheit2).trimmed()});
            v.liste.positionen.push_back(z.position);
            v.zeilen.push_back(z);
        }
        return 0;
    });
    // Delivery date descending, then document date descending, the hidden rows in step.
    const std::vector<std::size_t> folge = neuesteZuerst(v.liste, 4, 3, false);
    umstellen(v.liste, folge);
    std::vector<VergleichZeile> zeilen;
    zeilen.reserve(folge.size());
    // Uses the same `folge`, whose indexes refer to the order before `umstellen`. Computing it
    // anew from the list already sorted would put the ids and prices beside the wrong rows.
    for (std::size_t i : folge)
        zeilen.push_back(v.zeilen[i]);
    v.zeilen = std::move(zeilen);
    return v;
}

// Both ways share `schreiben` and differ in who saves: the caller's session is only changed in its
// buffer, whereas the session opened here is committed at once.
bool preisUebernehmen(db::Database& db, db::DataSession* aufrufer, qint64 stu_nid, const VergleichZeile& zeile, QString& fehler) {
    // Prices are rounded to two decimals only here: 33.33 less 3 percent is held as 32.3301 and
    // written as 32.33. `stu_nek` receives the second price, `stu_npreis` the first.
    const auto schreiben = [&](db::Cursor& c) {
        c.setValue(n(stu::stu_nadrid), db::Value(zeile.lieferant));
        c.setValue(n(stu::stu_nbdtid), db::Value(zeile.position));
        c.setValue(n(stu::stu_nek), db::Value::numeric(rechnen::runden(zeile.preis2, 2), 2));
        c.setValue(n(stu::stu_npreis), db::Value::numeric(rechnen::runden(zeile.preis1, 2), 2));
    };
    // Standard exceptions from either way end as a message in `fehler`, so the caller has just the
    // return value to test.
    try {
        if (aufrufer) {
            // The caller must already have the table open under its own name. A missing cursor is
            // reported with the same text as a missing line.
            db::Cursor* c = aufrufer->cursor(n(stu::kTable));
            if (!c || !c->locateById(stu_nid)) {
                fehler = kNichtGefunden;
                return false;
            }
            schreiben(*c);
            return true;
        }
        db::DataSession session(db);
        frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
        db::Cursor& c = session.openTable(n(stu::kTable), n(stu::kTable), db::OpenSpec::byKey(n(stu::stu_nid), stu_nid));
        if (!c.locateById(stu_nid)) {
            fehler = kNichtGefunden;
            return false;
        }
        schreiben(c);
        const db::CommitResult result = session.commitAll();
        // Conflicts, where there are any, are reported in place of the general error text.
        if (!result.ok) {
            fehler = result.conflicts.empty() ? result.error : result.conflictText();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        fehler = frame::userErrorMessage(e);
        return false;
    }
}

}  // namespace mivo::articles::prices
