/*
 * Reads the documents of a print run ahead in growing windows and derives the inputs of the value
 * calculation from them. `daten` decides for each request whether the rows held may still serve,
 * and otherwise lets `lesen` fetch a new window starting at that document. `lesen` fills `daten_`
 * with one query for headers and one for positions, and notes the connection's write count in
 * `stand_`. Every later decision compares against that count, so a write in between makes the rows
 * stale. `eigenerKopf` is the exception: it renews one header and moves `stand_` on. `wertkopf`
 * and `wertsummen` work purely on rows already read.
 */
#include "sales/print/Belegvorrat.h"

#include "sales/print/DrucklaufDaten.h"
#include "platform/db/ColumnReader.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/ZaehlendePosition.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::print {

namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace X = F::adtzusatz;
namespace AZ = F::auftragzusatz;
namespace U = F::umsatzsteuer;
namespace W = F::waehrung;

// Documents one read takes at most; the lists are padded to a power of two, so that a few
// statement texts serve every window.
constexpr std::size_t kBreite = 64;

// The terms follow the order of `meta.fields`, which is also the order in which a `ColumnReader`
// on the same fields reads them; further columns of a select must come after them.
QString spaltenListe(const db::Database& database, const db::TableMeta& meta, const char* alias) {
    QStringList terms;
    for (const db::FieldMeta& f : meta.fields)
        terms << QString::fromLatin1(alias) + QLatin1Char('.') + db::readColumn(database.engine(), f);
    return terms.join(QStringLiteral(", "));
}

QStringList namen(const db::TableMeta& meta) {
    QStringList names;
    for (const db::FieldMeta& f : meta.fields)
        names << f.name;
    return names;
}

// `?, ?, ...` for `n` values, with the list padded by its last id.
QString platzhalter(std::size_t n) {
    QStringList marks;
    for (std::size_t i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Smallest power of two not below `n`: 3 gives 4, 5 gives 8, 64 stays 64. With at most 64
// documents a window, only seven list lengths occur.
std::size_t gepolstert(std::size_t n) {
    std::size_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Takes the first `n` values, so `werte` must hold at least that many.
std::vector<expr::Value> zeile(const std::vector<db::Value>& werte, std::size_t n) {
    std::vector<expr::Value> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(expr::Value::fromDb(werte[i]));
    return out;
}

}  // namespace

expr::Value Belegdaten::feld(const char* name) const { return print::feld(kopf, 0, QString::fromLatin1(name)); }

// Null and values that are neither date nor date-time give an invalid QDate.
QDate Belegdaten::datum(const expr::Value& v) {
    if (v.isDate())
        return v.asDate();
    if (v.isDateTime())
        return v.asDateTime().date();
    return {};
}

QString Belegdaten::text(const expr::Value& v) { return v.isNull() ? QString() : v.toDisplay().trimmed(); }

// Without a VAT row the rate is a default decimal. `ustLebend` is not looked at, so the rate of a
// deleted VAT key counts here too.
sales::Wertkopf wertkopf(const Belegdaten& d) {
    sales::Wertkopf k;
    k.festpreis = d.feld(A::auf_lfestpreis).asBool();
    k.nwert = d.feld(A::auf_nwert).asDecimal();
    k.nrab2 = d.feld(A::auf_nrab2).asDecimal();
    k.nabsrg = d.feld(A::auf_nabsrg).asDecimal();
    k.satz = d.ustSatz.value_or(db::Decimal());
    // Keeps a stored null apart from a stored zero: null becomes an invalid QVariant, zero a valid
    // one with its text. The plain `nwert` above does not carry that difference.
    const auto gespeichert = [&](const char* name) {
        const expr::Value v = d.feld(name);
        return v.isNull() ? QVariant() : QVariant(v.asDecimal().toString());
    };
    k.gespeichertWert = gespeichert(A::auf_nwert);
    k.gespeichertWertv = gespeichert(A::auf_nwertv);
    return k;
}

// Looks up each column's index once instead of per row. The positions must therefore carry all
// these columns, as `lesen` provides them; a missing one would turn -1 into a huge index.
sales::Wertsummen wertsummen(const Belegdaten& d) {
    const report::Rows& p = d.positionen;
    const auto spalte = [&](const char* name) { return std::size_t(p.columns().indexOf(QString::fromLatin1(name))); };
    const std::size_t aktiv = spalte(D::adt_laktiv), storno = spalte(D::adt_lstorno), intern = spalte(D::adt_lintpos),
                      zwischen = spalte(D::adt_lzwischen2), ober = spalte(D::adt_lober), vk = spalte(D::adt_nvk),
                      menge = spalte(D::adt_nmenge), gew = spalte(D::adt_ngew), qm = spalte(D::adt_nqm);
    const bool mitOhne = sales::mitOhneBerechnung();
    sales::Wertsummen s;
    for (int r = 0; r < p.count(); ++r) {
        const auto& z = p.row(r);
        const sales::PositionsArt art{z[aktiv].asBool(), z[storno].asBool(), z[intern].asBool(), z[zwischen].asBool(),
                                      z[ober].asBool()};
        // A position that does not count adds neither a line nor weight nor area. `r` still
        // advances over it, which keeps `ohneRabatt` aligned with the rows.
        if (!sales::zaehlt(art, mitOhne))
            continue;
        s.zeilen.push_back({z[vk].asDecimal(), z[menge].asDecimal(), d.ohneRabatt[std::size_t(r)]});
        s.gewicht = sales::plus(s.gewicht, z[gew].asDecimal());
        s.qm = sales::plus(s.qm, z[qm].asDecimal());
    }
    return s;
}

Belegvorrat::Belegvorrat(db::DataSession& session, std::vector<qint64> reihenfolge)
    : session_(session), reihenfolge_(std::move(reihenfolge)) {
    // `emplace` keeps the first place when a document occurs more than once in the run.
    for (std::size_t i = 0; i < reihenfolge_.size(); ++i)
        platz_.emplace(reihenfolge_[i], i);
}

// Asked anew on every `daten` call, since edits or the display of deleted rows can begin between
// two records.
bool Belegvorrat::nutzbar() const {
    return !session_.deletedVisible() && !hatGepufferte(session_, QString::fromLatin1(A::kTable));
}

// The width falls back to 1 as well, so a run that writes between records does not read up to 64
// documents each time only to discard them.
void Belegvorrat::vergessen() {
    daten_.clear();
    breite_ = 1;
}

// The pointer stays valid until a later call drops the window, so a caller must finish with one
// document before asking for another. `eigenerKopf` replaces the header inside the same entry.
const Belegdaten* Belegvorrat::daten(qint64 id) {
    if (!nutzbar())
        return nullptr;
    if (session_.database().writeCount() != stand_)
        vergessen();
    if (auto it = daten_.find(id); it != daten_.end())
        return &it->second;
    // The window from this document on; the documents before it were printed already.
    std::vector<qint64> ids{id};
    // Documents that repeat within the window are taken once. For ten different documents the
    // reads cover 1, then 2 to 3, then 4 to 7, then 8 to 10. An id that is not in the run is read
    // alone.
    if (auto p = platz_.find(id); p != platz_.end())
        for (std::size_t i = p->second + 1; i < reihenfolge_.size() && ids.size() < breite_; ++i)
            if (std::find(ids.begin(), ids.end(), reihenfolge_[i]) == ids.end())
                ids.push_back(reihenfolge_[i]);
    daten_.clear();
    lesen(ids, false);
    breite_ = std::min(kBreite, breite_ * 2);
    return &daten_.at(id);
}

void Belegvorrat::eigenerKopf(qint64 id, quint64 vorher) {
    db::Database& database = session_.database();
    // Example: rows read at count 7, the totals written from `vorher` 7, count now 8: the header
    // is read again and `stand_` becomes 8, so the window keeps serving. Had another write come
    // first, `vorher` would be 8 against `stand_` 7, and the stale count stays for `daten` to
    // notice.
    if (database.writeCount() == vorher || vorher != stand_ || !daten_.contains(id))
        return;  // nothing written, or others wrote before: the next daten() reads anew
    lesen({id}, true);
}

// `ids` must not be empty, since the padding repeats its last entry. With `nurKopf` the positions
// and their discount flags stay as they were read.
void Belegvorrat::lesen(const std::vector<qint64>& ids, bool nurKopf) {
    db::Database& database = session_.database();
    const db::TableMeta& auf = session_.tableMeta(QString::fromLatin1(A::kTable));
    const db::TableMeta& pos = session_.tableMeta(QString::fromLatin1(D::kTable));
    const std::size_t n = gepolstert(ids.size());
    QVariantList params;
    // Three ids become a, b, c, c. A repeated id in an IN list returns no row twice.
    for (std::size_t i = 0; i < n; ++i)
        params << ids[std::min(i, ids.size() - 1)];
    const QString in = platzhalter(n);
    const QString lebend = database.falseLiteral();

    // Every id gets an entry before the query runs. A document without a live row thus ends with
    // an empty `kopf`, `daten` can rely on `at(id)`, and asking again costs no further read.
    for (qint64 id : ids) {
        Belegdaten& d = daten_[id];
        d.kopf = report::Rows(QString::fromLatin1(A::kTable), namen(auf));
        if (!nurKopf) {
            d.positionen = report::Rows(QString::fromLatin1(D::kTable), namen(pos));
            d.ohneRabatt.clear();
        }
        d.ustSatz.reset();
        d.ustLebend = false;
        d.waehrung.clear();
        d.rgtyp2 = 0;
    }

    // The VAT join has no condition on deleted rows, unlike the currency join, so a document keeps
    // its rate after the key was deleted. `.arg` applies only to the `sqlText` part; the column
    // list in front is not searched for place markers.
    const QString kopfSql =
        QStringLiteral("SELECT ") + spaltenListe(database, auf, "a") +
        db::sqlText(u", u.{}, u.\"row_deleted\", w.{}, (SELECT z.{} FROM {} z WHERE z.{} = a.{} AND z.\"row_deleted\" = %1"
                    u" ORDER BY z.{} LIMIT 1) FROM {} a LEFT JOIN {} u ON u.{} = a.{} LEFT JOIN {} w ON w.{} = a.{}"
                    u" AND w.\"row_deleted\" = %1 WHERE a.{} IN (%2) AND a.\"row_deleted\" = %1",
                    U::ums_nsatz, W::wae_ckbez, AZ::afz_nrgtyp2, AZ::kTable, AZ::afz_naufid, A::auf_nid, AZ::afz_nid, A::kTable,
                    U::kTable, U::ums_nid, A::auf_nust, W::kTable, W::wae_nid, A::auf_nwaeid, A::auf_nid)
            .arg(lebend, in);
    const std::size_t kn = auf.fields.size();
    const int key = auf.fieldIndex(QString::fromLatin1(A::auf_nid));
    database.read(kopfSql, params, [&](QSqlQuery& q) {
        db::ColumnReader reader(auf.fields);
        std::vector<db::Value> werte;
        while (q.next()) {
            werte.clear();
            reader.read(q, werte);
            auto it = daten_.find(werte[std::size_t(key)].toInt());
            // The first row per document wins, should the joins return several; `kopf` was emptied
            // above, so a count above zero means it was filled in this read.
            if (it == daten_.end() || it->second.kopf.count() > 0)
                continue;
            Belegdaten& d = it->second;
            d.kopf.addRow(zeile(werte, kn));
            // Behind the header's own columns follow rate, deleted flag of the VAT row, currency
            // and kind of invoice. A null deleted flag means the left join found no VAT row, and
            // `ustSatz` stays unset. A missing `auftragzusatz` row gives null, which becomes 0.
            const int e = int(kn);
            if (!q.value(e + 1).isNull()) {
                d.ustSatz = db::storedDecimal(q.value(e));
                d.ustLebend = !db::storedBool(q.value(e + 1));
            }
            d.waehrung = q.value(e + 2).toString().trimmed();
            d.rgtyp2 = q.value(e + 3).toInt();
        }
    });
    // Set before the early return, so that after a header-only read the positions kept from before
    // count as current too.
    stand_ = database.writeCount();
    if (nurKopf)
        return;

    // Sorting by document and then key gives each document its positions in key order. The
    // discount flag is the one column behind the position's own, at index `pn`.
    const QString posSql =
        QStringLiteral("SELECT ") + spaltenListe(database, pos, "d") +
        db::sqlText(u", EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.{} = %3 AND z.\"row_deleted\" = %1)"
                    u" FROM {} d WHERE d.{} IN (%2) AND d.\"row_deleted\" = %1 ORDER BY d.{}, d.{}",
                    X::kTable, X::adz_nadtid, D::adt_nid, X::adz_lkeinrabatt, D::kTable, D::adt_naufid, D::adt_naufid, D::adt_nid)
            .arg(lebend, in, database.trueLiteral());
    const std::size_t pn = pos.fields.size();
    const int beleg = pos.fieldIndex(QString::fromLatin1(D::adt_naufid));
    database.read(posSql, params, [&](QSqlQuery& q) {
        db::ColumnReader reader(pos.fields);
        std::vector<db::Value> werte;
        while (q.next()) {
            werte.clear();
            reader.read(q, werte);
            auto it = daten_.find(werte[std::size_t(beleg)].toInt());
            if (it == daten_.end())
                continue;
            // Row and flag are added together; `wertsummen` relies on both having the same index.
            it->second.positionen.addRow(zeile(werte, pn));
            it->second.ohneRabatt.push_back(db::storedBool(q.value(int(pn))));
        }
    });
}

}  // namespace mivo::sales::print
