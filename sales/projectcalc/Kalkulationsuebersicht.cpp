/*
 * Turns the bill-of-material lines of one calculation into category sums, an overall sum and
 * report rows. The lines are read from the cursor, while names, units and folders come from the
 * database. It first decides for the whole run whether to group by cost type or by article folder,
 * then passes over the lines once, computing each line's rounded values and adding them to its
 * category and to the total. Lines without a component article count in the sums but get no report
 * row.
 */
#include "sales/projectcalc/Kalkulationsuebersicht.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace S = F::stueckliste;
using namespace articles::rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Builds the condition that leaves out deleted rows. It begins with AND, so the SQL before it must
// already have a WHERE; the cost type query uses "1 = 1" for that. A join passes the alias,
// because the column name alone would be ambiguous.
QString lebend(db::Database& database, const QString& alias = {}) {
    const QString feld = alias.isEmpty() ? QStringLiteral("\"row_deleted\"") : alias + QStringLiteral(".\"row_deleted\"");
    return QStringLiteral(" AND %1 = %2").arg(feld, database.falseLiteral());
}

std::set<qint64> ids(db::Database& database, const QString& sql, const QVariantList& params = {}) {
    std::set<qint64> out;
    QSqlQuery q = database.exec(sql, params);
    while (q.next())
        out.insert(q.value(0).toLongLong());
    return out;
}

// Reads id and name pairs. emplace keeps the entry already there, so with a repeated id the order
// of the query decides which name stays.
std::map<qint64, QString> namen(db::Database& database, const QString& sql, const QVariantList& params = {}) {
    std::map<qint64, QString> out;
    QSqlQuery q = database.exec(sql, params);
    while (q.next())
        out.emplace(q.value(0).toLongLong(), q.value(1).toString().trimmed());  // the first (lowest) wins
    return out;
}

struct Zeile {
    qint64 id = 0, komponente = 0, grpid = 0, einheit = 0;
    int sort = 0;
    Zeileneingabe eingabe;
    QString text, bemerkung;
    Decimal breit, hoch, tief;
};

// Looks up the column positions once, before the row loop, and reads from the buffer, so the sums
// follow what the cursor holds now. The hours flag stays false here because the unit's kind is
// only known after a query; the caller sets it before computing.
std::vector<Zeile> zeilenLesen(const db::Cursor& c, qint64 artnid) {
    const auto f = [&](const char* name) { return c.fieldIndex(n(name)); };
    const int nid = f(S::stu_nid), nart = f(S::stu_nartid), nuart = f(S::stu_nuartid), ngrp = f(S::stu_ngrpid), nein = f(S::stu_neinid2),
              nsort = f(S::stu_nsort), nmenge = f(S::stu_nmenge), nek = f(S::stu_nek), npreis = f(S::stu_npreis), nk1 = f(S::stu_nkalk1),
              nk2 = f(S::stu_nkalk2), ngew = f(S::stu_ngew), nbes = f(S::stu_nbeschichtung), ntext = f(S::stu_cartbez),
              nbem = f(S::stu_mbem), nb = f(S::stu_nbreit), nh = f(S::stu_nhoch), nt = f(S::stu_ntief);
    std::vector<Zeile> out;
    for (int r = 0; r < c.rowCount(); ++r) {
        // The cursor may hold hidden rows or lines of another article; neither may enter the sums.
        if (!c.isVisible(r) || c.value(r, nart).toInt() != artnid)
            continue;
        Zeile z;
        z.id = c.value(r, nid).toInt();
        z.komponente = c.value(r, nuart).toInt();
        z.grpid = c.value(r, ngrp).toInt();
        z.einheit = c.value(r, nein).toInt();
        z.sort = int(c.value(r, nsort).toInt());
        z.eingabe = {c.value(r, nmenge).toDecimal(), c.value(r, nek).toDecimal(), c.value(r, npreis).toDecimal(), c.value(r, nk1).toDecimal(),
                     c.value(r, nk2).toDecimal(), c.value(r, ngew).toDecimal(), c.value(r, nbes).toDecimal(), false};
        z.text = c.value(r, ntext).toString().trimmed();
        z.bemerkung = c.value(r, nbem).toString();
        z.breit = c.value(r, nb).toDecimal();
        z.hoch = c.value(r, nh).toDecimal();
        z.tief = c.value(r, nt).toDecimal();
        out.push_back(std::move(z));
    }
    // Equal sort numbers fall back to the id, so the order of the lines is the same on each run.
    std::stable_sort(out.begin(), out.end(), [](const Zeile& a, const Zeile& b) { return a.sort != b.sort ? a.sort < b.sort : a.id < b.id; });
    return out;
}

}  // namespace

// Rounds at each stage and goes on with the rounded value. With price 0.333, quantity 1 and kalk1
// 3, the first step gives 0.33 and vk becomes 0.99, not 1.00. Moving a rounding step therefore
// changes totals by cents.
Zeilenwerte zeilenwerte(const Zeileneingabe& z) {
    Zeilenwerte w;
    w.ek = runden(mul(z.ek, z.menge), 2);
    w.vkVorZuschlag = runden(mul(z.preis, z.menge), 2);
    w.vk = runden(mul(w.vkVorZuschlag, z.kalk1), 2);
    // Uses the unrounded weight per piece, whereas the weight price below starts from the line
    // weight already rounded to 2 decimals.
    w.beschichtung = runden(mul(mul(z.gewicht, z.beschichtung), z.menge), 2);
    w.gewicht = runden(mul(z.gewicht, z.menge), 2);
    w.gewichtspreis = runden(mul(w.gewicht, z.kalk2), 2);
    w.stunden = z.stunden ? runden(z.menge, 2) : Decimal();
    return w;
}

Kalkulationsuebersicht kalkulationsuebersicht(db::Database& database, const db::Cursor& zeilen, qint64 artnid, qint64 werk) {
    namespace G = F::stugrp;
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    namespace E = F::mengeneinheit;
    namespace R = F::artikel;
    std::vector<Zeile> liste = zeilenLesen(zeilen, artnid);

    const std::set<qint64> stundenEinheiten =
        ids(database, db::sqlText(u"SELECT {} FROM {} WHERE {} = 5", E::ein_nid, E::kTable, E::ein_ntyp) + lebend(database));
    const std::map<qint64, QString> kostenarten =
        namen(database, db::sqlText(u"SELECT {}, {} FROM {} WHERE 1 = 1", G::grp_nid, G::grp_cbez, G::kTable) + lebend(database) +
                            db::sqlText(u" ORDER BY {}", G::grp_nid));
    // Cost types are used only if at least one exists. With a plant given, at least one must also
    // be filed in a type 99 folder of that plant; otherwise the whole overview is grouped by
    // article folder. The two ways are never mixed in one run.
    bool nachKostenart = !kostenarten.empty();
    if (nachKostenart && werk != 0)
        nachKostenart = !ids(database,
                             db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = 99 AND k.{} = ?", Z::akt_nzuord, Z::kTable,
                                         K::kTable, K::kat_nid, Z::akt_nkatid, K::kat_ntyp, K::kat_nwerid) +
                                 lebend(database, QStringLiteral("z")) + lebend(database, QStringLiteral("k")),
                             {werk})
                             .empty();

    // The components' short names and, without cost types, their first article folder.
    std::map<qint64, QString> kurz, ordner;
    // Stays empty when grouping by cost type, and is filled together with the folder names so that
    // id and name belong to the same folder.
    std::map<qint64, qint64> ordnerId;
    QVariantList komponenten;
    for (const Zeile& z : liste)
        if (z.komponente != 0)
            komponenten << z.komponente;
    // An empty list would produce "IN ()", which is not valid SQL in common databases, so both
    // queries are skipped then.
    if (!komponenten.isEmpty()) {
        const QString in = db::placeholders(komponenten.size());
        // Deleted articles are not filtered out here, so a line whose component was deleted still
        // shows its short name.
        kurz = namen(database, db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", R::art_nid, R::art_ckbez, R::kTable, R::art_nid) + in + QLatin1Char(')'),
                     komponenten);
        if (!nachKostenart) {
            QSqlQuery q = database.exec(db::sqlText(u"SELECT z.{}, k.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = 2 AND z.{} IN (",
                                                    Z::akt_nzuord, K::kat_nid, K::kat_ctext, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid,
                                                    K::kat_ntyp, Z::akt_nzuord) +
                                            in + QLatin1Char(')') + lebend(database, QStringLiteral("z")) +
                                            lebend(database, QStringLiteral("k")) + db::sqlText(u" ORDER BY k.{}", K::kat_nid),
                                        komponenten);
            // The rows come ordered by folder id, and only the first one per article is accepted.
            // An article filed in folders 12 and 30 is counted under 12 alone, so its amounts are
            // not doubled.
            while (q.next())
                if (ordnerId.emplace(q.value(0).toLongLong(), q.value(1).toLongLong()).second)
                    ordner.emplace(q.value(0).toLongLong(), q.value(2).toString().trimmed());
        }
    }

    Kalkulationsuebersicht u;
    std::map<qint64, Kategoriesumme> summen;
    std::vector<Berichtszeile> bericht;
    for (Zeile& z : liste) {
        z.eingabe.stunden = z.einheit != 0 && stundenEinheiten.count(z.einheit) > 0;
        const Zeilenwerte w = zeilenwerte(z.eingabe);
        qint64 id = 0;
        QString name = QStringLiteral("sonstiges");
        if (nachKostenart) {
            // A group id of 0, or one whose cost type is deleted or missing, keeps id 0 and the
            // name "sonstiges", so the line still counts.
            if (const auto it = kostenarten.find(z.grpid); z.grpid != 0 && it != kostenarten.end())
                id = z.grpid, name = it->second;
        } else if (const auto it = ordnerId.find(z.komponente); it != ordnerId.end()) {
            id = it->second, name = ordner[z.komponente];
        }
        Kategoriesumme& s = summen[id];
        s.id = id;
        s.kategorie = name;
        // Adds the same rounded line values to the category and to the total, so the printed
        // categories add up exactly to the sum row.
        for (Kategoriesumme* t : {&s, &u.summe}) {
            t->ek = add(t->ek, w.ek);
            t->vk = add(t->vk, w.vk);
            t->gewicht = add(t->gewicht, w.gewicht);
            t->stunden = add(t->stunden, w.stunden);
        }
        // This must stay after the summing: freight lines, for example, are stored with component
        // 0 and still have to raise the sales value.
        if (z.komponente == 0)
            continue;
        Berichtszeile b;
        b.kategorieId = id;
        b.kategorie = name;
        b.menge = z.eingabe.menge;
        b.artikel = kurz[z.komponente];
        b.text = z.text;
        b.breit = z.breit, b.hoch = z.hoch, b.tief = z.tief;
        b.ek = w.ek, b.vk = w.vk, b.gewicht = w.gewicht, b.beschichtung = w.beschichtung;
        // Coating is added here for the report row only; the vk of the categories and of the total
        // does not contain it.
        b.gesamt = add(w.vk, w.beschichtung);
        // Can be negative: a weight price of 80 against a vk of 100 gives -20.
        b.lohnkosten = sub(w.gewichtspreis, w.vk);
        b.gewichtspreis = w.gewichtspreis;
        b.bemerkung = z.bemerkung;
        b.stunden = w.stunden;
        bericht.push_back(std::move(b));
    }
    u.summe.kategorie = QStringLiteral("Summen");
    for (auto& [id, s] : summen)
        u.kategorien.push_back(s);
    // The sort must be stable, because it compares the category id alone and the rows of one
    // category are to keep the order of their lines.
    std::stable_sort(bericht.begin(), bericht.end(), [](const Berichtszeile& a, const Berichtszeile& b) { return a.kategorieId < b.kategorieId; });
    u.bericht = std::move(bericht);
    return u;
}

}  // namespace mivo::sales::projectcalc
