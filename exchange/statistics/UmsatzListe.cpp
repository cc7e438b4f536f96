/*
 * Lists the offer and order positions of a period by employee and prints them as a report. The
 * links between positions are read first, because they decide which offers still count as offers
 * and whom an order counts for, namely the employee of the offer behind it. Offers (`nart` 1) and
 * orders (`nart` 2) are then collected separately, joined into one list, sorted and freed of
 * duplicates. Printing builds on that finished list and adds only the column names and the title.
 */
#include "exchange/statistics/UmsatzListe.h"

#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/report/Rows.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace P = F::person;
namespace Z = F::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
QString qf(const char* alias, const char* field) { return QLatin1String(alias) + QLatin1Char('.') + db::Database::quote(n(field)); }
QString qt(const char* table) { return db::Database::quote(n(table)); }

constexpr int kBenutzergruppen = 8;

// A link between an offer's position and the order's position it became; the date a position
// counts by (the offer's or the order's).
constexpr const char kAuftragsposition[] = "auftragspos";
constexpr const char kAngebotsposition[] = "angebotspos";
constexpr const char kDatum[] = "datum";

// `nid` is the order's position, `angId` the offer's, and `nsuser` the employee of the offer's
// document, whichever side the link is stored on.
struct Verweis {
    qint64 nid, angId, nsuser;
};

}  // namespace

// Starts from the persons entered as employee on at least one undeleted document. For a login
// above 2 with a plant set, the list narrows to people who share a group with that login; a login
// without any group still gets the full list.
std::vector<Mitarbeiter> umsatzMitarbeiter(db::Database& d, int nuserlogin, qint64 aktWerk) {
    const QString f = d.falseLiteral();
    QString sql = QStringLiteral("SELECT p.%1, p.%2 FROM %3 p WHERE p.\"row_deleted\" = %4 AND p.%1 IN (SELECT %5 FROM %6 WHERE \"row_deleted\" = %4)")
                      .arg(db::Database::quote(n(P::per_nid)), db::Database::quote(n(P::per_cname)), qt(P::kTable), f,
                           db::Database::quote(n(A::auf_nsuser)), qt(A::kTable));
    QVariantList p;
    if (nuserlogin > 2 && aktWerk > 0) {
        const QString ordner = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = %5 AND \"row_deleted\" = %6")
                                   .arg(db::Database::quote(n(Z::akt_nkatid)), qt(Z::kTable), db::Database::quote(n(Z::akt_nzuord)),
                                        db::Database::quote(n(Z::akt_nstatus)))
                                   .arg(kBenutzergruppen)
                                   .arg(f);
        // Asked beforehand because the IN below would match nobody for a login without groups and
        // so empty the list.
        if (d.scalar(ordner, {nuserlogin}).isValid()) {
            sql += QStringLiteral(" AND p.%1 IN (SELECT %2 FROM %3 WHERE %4 = %5 AND \"row_deleted\" = %6 AND %7 IN (%8))")
                       .arg(db::Database::quote(n(P::per_nid)), db::Database::quote(n(Z::akt_nzuord)), qt(Z::kTable),
                            db::Database::quote(n(Z::akt_nstatus)))
                       .arg(kBenutzergruppen)
                       .arg(f, db::Database::quote(n(Z::akt_nkatid)), ordner);
            // The text of `ordner` now sits inside `sql` with its one placeholder, so its value
            // must be bound a second time here.
            p << nuserlogin;
        }
    }
    sql += QStringLiteral(" ORDER BY p.%1, p.%2").arg(db::Database::quote(n(P::per_cname)), db::Database::quote(n(P::per_nid)));
    std::vector<Mitarbeiter> out;
    QSqlQuery q = d.exec(sql, p);
    // Bound to the query once; after each next() it reads the record the query then stands on.
    const db::Row row(q);
    while (q.next())
        out.push_back({row.id(P::per_nid), row.text(P::per_cname).trimmed(), true});
    return out;
}

// A range inside one calendar week is titled by the week, even if it covers a single day. Week 6
// in 2025 gives nine blanks and then "6.KW 2025", as the number is padded to ten places. Comparing
// the week's year as well keeps week 6 of two different years apart; such a range shows both
// dates.
QString umsatzlistenTitel(const QDate& von, const QDate& bis) {
    int jv = 0, jb = 0;
    const int wv = von.weekNumber(&jv), wb = bis.weekNumber(&jb);
    if (wv == wb && jv == jb)
        return QStringLiteral("Umsatzliste ") + QString::number(wv).rightJustified(10) + QStringLiteral(".KW ") + QString::number(von.year());
    const QString form = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("Umsatzliste ") + von.toString(form) + QLatin1Char('-') + bis.toString(form);
}

// Both ends of the period are included and `kunde` 0 means all customers. With no person selected
// the result is empty, since offers and orders both need a match in `personen`.
std::vector<UmsatzlistenZeile> umsatzlistenZeilen(db::Database& d, const UmsatzlistenAuswahl& auswahl) {
    const QString f = d.falseLiteral();
    // The links between positions: who a position counts for.
    std::vector<Verweis> verweise;
    QSet<qint64> uebernommen;
    {
        // A link can be stored on either side: the offer's position names the order's in
        // `adt_nadtid2`, or the order's names the offer's in `adt_nadtid1`. Both halves return
        // order position, offer position and the offer's employee, in this order. The column names
        // of a UNION come from its first half, which is why only that half carries the aliases.
        // UNION ALL keeps a pair stored on both sides twice; the merge at the end relies on its
        // key to remove it.
        QSqlQuery q = d.exec(QStringLiteral("SELECT %1%14, %2%15, %3 FROM %4 d JOIN %5 a ON %6 = %7 AND a.\"row_deleted\" = %8 WHERE d.\"row_deleted\" = %8 AND %1 <> 0 "
                                            "UNION ALL SELECT %2, %9, %10 FROM %4 d JOIN %4 op ON %11 = %9 AND op.\"row_deleted\" = %8 "
                                            "JOIN %5 o ON %12 = %13 AND o.\"row_deleted\" = %8 WHERE d.\"row_deleted\" = %8 AND %9 <> 0")
                                 .arg(qf("d", D::adt_nadtid2), qf("d", D::adt_nid), qf("a", A::auf_nsuser), qt(D::kTable), qt(A::kTable),
                                      qf("a", A::auf_nid), qf("d", D::adt_naufid), f, qf("d", D::adt_nadtid1))
                                 .arg(qf("o", A::auf_nsuser), qf("op", D::adt_nid), qf("o", A::auf_nid), qf("op", D::adt_naufid),
                                      db::sqlText(u" AS {}", kAuftragsposition), db::sqlText(u" AS {}", kAngebotsposition)));
        const db::Row row(q);
        while (q.next()) {
            verweise.push_back({row.id(kAuftragsposition), row.id(kAngebotsposition), row.id(A::auf_nsuser)});
            // Collected regardless of the period: an offer position whose order falls outside the
            // selected dates appears neither as offer nor as order.
            uebernommen.insert(row.id(kAngebotsposition));
        }
    }
    QHash<qint64, QString> namen;
    {
        // Deleted persons are read too, so that old documents still show the name of their
        // employee.
        QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {}", P::per_nid, P::per_cname, P::kTable));
        const db::Row row(q);
        while (q.next())
            namen.insert(row.id(P::per_nid), row.text(P::per_cname).trimmed());
    }
    // The pointers lead into `verweise`, which must not grow or be reordered from here on.
    QHash<qint64, std::vector<const Verweis*>> nachZiel;
    for (const Verweis& v : verweise)
        nachZiel[v.nid].push_back(&v);

    // Runs one query for one document status and hands each row to `jede`. The inner joins drop
    // positions whose document or customer address is deleted or not found.
    auto positionen = [&](int art, const char* datumsfeld, const std::function<void(const db::Row&)>& jede) {
        // Offers and orders are dated by different fields; the alias `datum` lets `zeile` read
        // either one under the same name.
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, c.%6, %7, %8, %9, %10, %11%23, %12, %13 FROM %14 d JOIN %15 a ON %16 = %2 AND "
                                     "a.\"row_deleted\" = %17 JOIN %18 c ON c.%19 = %20 AND c.\"row_deleted\" = %17 "
                                     "WHERE d.\"row_deleted\" = %17 AND %21 = ? AND %22 >= ? AND %22 <= ?")
                          .arg(qf("d", D::adt_nid), qf("d", D::adt_naufid), qf("a", A::auf_cfaufnr), qf("d", D::adt_npos), qf("d", D::adt_crnr),
                               db::Database::quote(n(F::adresse::adr_cmatch)), qf("d", D::adt_nmenge), qf("d", D::adt_mpos), qf("d", D::adt_nvk))
                          .arg(qf("a", A::auf_nsuser), qf("a", datumsfeld), qf("a", A::auf_mbem), qf("d", D::adt_nadtid1), qt(D::kTable), qt(A::kTable),
                               qf("a", A::auf_nid), f, qt(F::adresse::kTable), db::Database::quote(n(F::adresse::adr_nid)))
                          .arg(qf("a", A::auf_nadrid), qf("a", A::auf_nstatus), qf("a", datumsfeld), db::sqlText(u" AS {}", kDatum));
        // The values follow the order of the placeholders, so the customer's, appended to the text
        // last, must also be bound last.
        QVariantList p{art, auswahl.von, auswahl.bis};
        if (art == 10)
            sql += QStringLiteral(" AND %1 = %2 AND %3 = %2").arg(qf("a", A::auf_lber), f, qf("d", D::adt_laktiv));
        if (auswahl.kunde != 0) {
            sql += QStringLiteral(" AND %1 = ?").arg(qf("a", A::auf_nadrid));
            p << auswahl.kunde;
        }
        QSqlQuery q = d.exec(sql, p);
        const db::Row row(q);
        while (q.next())
            jede(row);
    };
    auto zeile = [&](const db::Row& row, int art, qint64 person) {
        UmsatzlistenZeile z;
        z.nart = art;
        z.adtNid = row.id(D::adt_nid);
        z.aufNid = row.id(D::adt_naufid);
        // Number "4711 " and position "3" become "4711/3", filled with blanks to 30 characters;
        // longer texts are not cut.
        z.angebotpos = (row.text(A::auf_cfaufnr).trimmed() + QLatin1Char('/') + row.text(D::adt_npos).trimmed()).leftJustified(30);
        z.crnr = row.text(D::adt_crnr);
        z.kunde = row.text(F::adresse::adr_cmatch);
        z.menge = db::storedDecimal(row.value(D::adt_nmenge));
        z.text = row.text(D::adt_mpos);
        z.preis = db::storedDecimal(row.value(D::adt_nvk));
        // Rounded once, after multiplying: 3 pieces at 1.335 make 4.005 before rounding, not three
        // times a rounded price.
        z.gesamt = sales::rounded(sales::times(z.preis, z.menge), 2);
        // An unknown person yields an empty name, and such rows sort first within their kind.
        z.mitarbeiter = namen.value(person);
        z.datum = row.value(kDatum).toDate();
        z.bemerkung = row.text(A::auf_mbem);
        z.adtNadtid1 = art == 1 ? 0 : row.id(D::adt_nadtid1);
        return z;
    };
    std::vector<UmsatzlistenZeile> angebote, auftraege;
    positionen(10, A::auf_dsdatum, [&](const db::Row& row) {
        const qint64 person = row.id(A::auf_nsuser);
        // An offer counts for the employee of its own document, and only while no link leads from
        // it to an order.
        if (auswahl.personen.contains(person) && !uebernommen.contains(row.id(D::adt_nid)))
            angebote.push_back(zeile(row, 1, person));
    });
    positionen(11, A::auf_deing, [&](const db::Row& row) {
        // Order positions without a link find an empty list here and produce no row. One that is
        // linked to offers of two selected employees yields two rows, each with the full amount.
        for (const Verweis* v : nachZiel.value(row.id(D::adt_nid)))
            if (auswahl.personen.contains(v->nsuser))
                auftraege.push_back(zeile(row, 2, v->nsuser));
    });
    QSet<qint64> ausAngeboten;
    for (const UmsatzlistenZeile& z : auftraege)
        ausAngeboten.insert(z.adtNadtid1);
    std::vector<UmsatzlistenZeile> alle;
    for (UmsatzlistenZeile& z : angebote)
        if (!ausAngeboten.contains(z.adtNid))
            alle.push_back(std::move(z));
    for (UmsatzlistenZeile& z : auftraege)
        alle.push_back(std::move(z));
    // Offers come before orders, then employees by name, then the newest date first. The stable
    // sort leaves ties in the order they were collected.
    std::stable_sort(alle.begin(), alle.end(), [](const UmsatzlistenZeile& a, const UmsatzlistenZeile& b) {
        if (a.nart != b.nart)
            return a.nart < b.nart;
        if (a.mitarbeiter != b.mitarbeiter)
            return a.mitarbeiter < b.mitarbeiter;
        return a.datum > b.datum;
    });
    // Identical rows (one link reached twice) merged.
    QSet<QString> gesehen;
    std::erase_if(alle, [&](const UmsatzlistenZeile& z) {
        // Position 500 reached twice for Meyer gives "2/500/Meyer" both times, and the first row
        // stays; for another name the key differs and both rows remain. The name is inserted last,
        // so a percent sign in it cannot be taken for a placeholder.
        const QString key = QStringLiteral("%1/%2/%3").arg(z.nart).arg(z.adtNid).arg(z.mitarbeiter);
        if (gesehen.contains(key))
            return true;
        gesehen.insert(key);
        return false;
    });
    return alle;
}

void umsatzlisteDrucken(db::Database& database, const UmsatzlistenAuswahl& auswahl, output::PrintContext& context) {
    const std::vector<UmsatzlistenZeile> zeilen = umsatzlistenZeilen(database, auswahl);
    // The values added below must keep the sequence of these columns. The date column is named
    // after the offer's field, but for orders it holds the date from `auf_deing`.
    report::Rows rows(QStringLiteral("curalle"),
                      {QStringLiteral("nart"), n(A::auf_nid), n(D::adt_nid), n(D::adt_nadtid1), n(D::adt_crnr), QStringLiteral("angebotpos"),
                       n(F::adresse::adr_cmatch), n(D::adt_nmenge), n(D::adt_mpos), n(D::adt_nvk), QStringLiteral("gesamt"), n(P::per_cname),
                       n(A::auf_dsdatum), n(A::auf_mbem)});
    using V = expr::Value;
    for (const UmsatzlistenZeile& z : zeilen)
        rows.addRow({V(z.nart), V(z.aufNid), V(z.adtNid), V(z.adtNadtid1), V(z.crnr), V(z.angebotpos), V(z.kunde), V(z.menge), V(z.text),
                     V(z.preis), V(z.gesamt), V(z.mitarbeiter), V(z.datum), V(z.bemerkung)});
    // Set before the report runs, so that it can find the title among the context's values.
    context.values.set(QStringLiteral("ctitel"), V(umsatzlistenTitel(auswahl.von, auswahl.bis)));
    output::ReportData data;
    // The report data only points to `rows` and the database, so both have to exist until
    // prg_report returns.
    data.rows = &rows;
    data.database = &database;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\umsatzliste");
    output::prg_report(context, data, args);
}

}  // namespace mivo::exchange::statistics
