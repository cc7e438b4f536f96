/*
 * Collects rules for an article: number check, weight release, area, replacement in bills of
 * material and the list of its uses. The first three are plain calculations, while the last two
 * read bill lines not marked as deleted. The replacement reads the lines first, sorts out those
 * that must stay, updates the rest in one transaction and returns counts and names, from which
 * `zyklusMeldung` makes the message. The list of uses runs one query for article bills and one for
 * order bills through the same reader.
 */
#include "articles/ArtikelBeschreibungRegeln.h"

#include "articles/Rechnen.h"
#include "articles/StuecklistenZyklus.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <vector>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace stu = mivo::fields::stueckliste;
namespace st2 = mivo::fields::stueckliste2;
namespace auf = mivo::fields::auftrag;
using namespace rechnen;

namespace {

// Where an article is used, from an article's bill or an order's: the user's number, revision,
// name and id.
constexpr const char kNummer[] = "nummer";
constexpr const char kRevision[] = "revision";
constexpr const char kBezeichnung[] = "bezeichnung";
constexpr const char kEigner[] = "eigner";

QString n(const char* name) { return QString::fromUtf8(name); }

// Parses the text form first, which avoids the rounding of a double. The way through double serves
// values whose text does not parse; null, or a failure of both ways, gives zero.
Decimal zahlAus(const QVariant& v) {
    if (v.isNull())
        return Decimal();
    if (const auto d = Decimal::parse(v.toString()))
        return *d;
    return Decimal::fromDouble(v.toDouble()).value_or(Decimal());
}

}  // namespace

bool eanGueltig(const QString& ean) {
    const QString t = ean.trimmed();
    // The digits are weighted from the right, 1 for the check digit and then 3 and 1 in turn, so
    // numbers of different lengths need no special case. 12345670 gives 0 + 21 + 6 + 15 + 4 + 9 +
    // 2 + 3 = 60, a multiple of 10, and is valid.
    int summe = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(t.size() - 1 - i);
        // A character that is not a digit counts as 0 but keeps its place in the weighting.
        const int ziffer = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        summe += ziffer * (i % 2 == 0 ? 1 : 3);
    }
    return summe % 10 == 0;
}

// A manual weight turns both switches on. Otherwise exactly one is on: the first when there is
// neither a bill of material nor a locked purchase price, else the second.
GewichtFreigabe gewichtFreigabe(bool hatStueckliste, bool ekPreisGesperrt, bool gewichtManuell) {
    if (gewichtManuell)
        return {true, true};
    const bool frei = !hatStueckliste && !ekPreisGesperrt;
    return {frei, !frei};
}

Decimal flaecheQm(const Decimal& laengeMm, const Decimal& breiteMm) {
    const Decimal tausend(1000);
    // Converts both sides to metres and rounds the product, not the sides: 2500 mm by 1250 mm is
    // 2.5 * 1.25 = 3.125 square metres.
    return runden(mul(div(laengeMm, tausend), div(breiteMm, tausend)), 4);
}

ErsatzErgebnis ersatzInStuecklisten(db::DataSession& session, qint64 artikel, qint64 ersatz,
                                    bool revidierteNichtAnpassen) {
    ErsatzErgebnis e;
    // No replacement, or the article itself, ends the call before the database is used.
    if (ersatz == 0 || ersatz == artikel)
        return e;
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    try {
        db::Transaction tx(db);
        QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_cwerks, A::art_cteil,
                                          A::kTable, A::art_nid),
                              {ersatz});
        const db::Row ersatzArtikel(r);
        const QString werks = r.next() ? ersatzArtikel.text(A::art_cwerks) : QString();
        // `next` has already moved to the row, so `isValid` asks for the same outcome; a second
        // `next` would step past it.
        const QString teil = r.isValid() ? ersatzArtikel.text(A::art_cteil) : QString();

        // Owners of the lines as they are now; a line without owner belongs to an order bill.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT s.{}, COALESCE(s.{}, 0) AS {}, COALESCE(o.{}, 0) AS {}, COALESCE(o.{}, %1) AS {}, o.{}, o.{} "
                        u"FROM {} s LEFT JOIN {} o ON o.{} = s.{} AND o.\"row_deleted\" = %1 "
                        u"WHERE s.{} = ? AND s.\"row_deleted\" = %1 ORDER BY s.{}",
                        stu::stu_nid, stu::stu_nartid, stu::stu_nartid, A::art_nadtid, A::art_nadtid, A::art_lerledigt, A::art_lerledigt,
                        A::art_nnr, A::art_ckbez,
                        stu::kTable, A::kTable, A::art_nid, stu::stu_nartid, stu::stu_nuartid, stu::stu_nid)
                .arg(live),
            {artikel});
        struct Zeile {
            qint64 id, besitzer, position;
            bool erledigt;
            QString name;
        };
        // The lines are read completely before the first update, so the result set is not being
        // walked while its table changes.
        std::vector<Zeile> alle;
        const db::Row row(q);
        while (q.next())
            alle.push_back({row.id(stu::stu_nid), row.id(stu::stu_nartid), row.id(A::art_nadtid), row.value(A::art_lerledigt).toBool(),
                            (row.text(A::art_nnr).trimmed() + QLatin1Char(' ') + row.text(A::art_ckbez).trimmed()).trimmed()});
        QList<qint64> zeilen;
        // The order of the checks decides the count: a line is sorted out under the first reason
        // that applies, so one that is both tied to a position and completed counts as
        // `positionsgebunden`.
        for (const Zeile& z : alle) {
            if (z.position != 0) {
                ++e.positionsgebunden;
                continue;
            }
            if (revidierteNichtAnpassen && z.erledigt) {
                ++e.erledigt;
                continue;
            }
            // The replacement must not enter a bill that it contains itself. If the line belongs
            // to article 7 and the bill of replacement 9 contains 7, the update would close the
            // loop 7, 9, 7. Lines without an owning article skip this check, and a bill with
            // several such lines is named once.
            if (z.besitzer != 0 && (z.besitzer == ersatz || stuecklisteEnthaelt(db, ersatz, z.besitzer))) {
                if (!e.zyklen.contains(z.name))
                    e.zyklen << z.name;
                continue;
            }
            zeilen << z.id;
        }
        // The line holds its own copies of `stu_cwerks` and `stu_cteil`, so they have to change
        // together with the article id.
        const QVariantMap werte{{n(stu::stu_nuartid), ersatz},
                                {n(stu::stu_cwerks), werks},
                                {n(stu::stu_cteil), teil},
                                {n(stu::stu_lneurev), true}};
        // Each line is updated by its own id, so the lines sorted out above stay untouched.
        for (const qint64 zeile : zeilen)
            e.ersetzt += session.updateWhere(n(stu::kTable), werte, db::sqlText(u"{} = ?", stu::stu_nid), {zeile});
        tx.commit();
    } catch (...) {
        frame::reportError(QStringLiteral("Der Artikel konnte nicht in den Stücklisten ersetzt werden."),
                           std::current_exception(), QStringLiteral("ersatzInStuecklisten"));
        // An exception leaves before `commit`, so a fresh result with just the error mark is
        // returned; the counts collected so far would describe replacements that were not
        // committed.
        ErsatzErgebnis fehler;
        fehler.fehler = true;
        return fehler;
    }
    return e;
}

QString zyklusMeldung(const ErsatzErgebnis& ergebnis) {
    // An empty text tells the caller that there is nothing to report.
    if (ergebnis.zyklen.isEmpty())
        return {};
    return QStringLiteral("In folgenden Stücklisten wurde der Artikel nicht ersetzt, weil der Ersatzartikel "
                          "den Artikel der Stückliste selbst enthält:\n") +
           ergebnis.zyklen.join(QLatin1Char('\n'));
}

QList<Verwendung> verwendungsnachweis(db::Database& db, qint64 artikel, bool details) {
    const QString f = db.falseLiteral();
    // Leaves out owners that are tied to a position or completed, so the list shows current bills
    // of independent articles.
    const QString artikelSql =
        db::sqlText(u"SELECT a.{} AS {}, a.{} AS {}, a.{} AS {}, s.{}, s.{}, a.{} AS {} FROM {} s JOIN {} a ON a.{} = s.{} "
                    u"WHERE s.{} = ? AND s.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1 "
                    u"AND COALESCE(a.{}, 0) = 0 AND COALESCE(a.{}, %1) = %1 ORDER BY a.{}, s.{}",
                    A::art_nnr, kNummer, A::art_crev, kRevision, A::art_ckbez, kBezeichnung, stu::stu_cpos, stu::stu_nmenge, A::art_nid,
                    kEigner, stu::kTable,
                    A::kTable, A::art_nid, stu::stu_nartid, stu::stu_nuartid, A::art_nadtid, A::art_lerledigt,
                    A::art_nnr, stu::stu_nid)
            .arg(f);
    // Uses the same aliases as the query above. The order is joined with LEFT JOIN, so a bill
    // whose order is missing or deleted still appears, with an empty number; the revision is empty
    // throughout.
    const QString auftragSql =
        db::sqlText(u"SELECT COALESCE(o.{}, '') AS {}, '' AS {}, h.{} AS {}, s.{}, s.{}, h.{} AS {} FROM {} s JOIN {} h ON h.{} = s.{} "
                    u"LEFT JOIN {} o ON o.{} = h.{} AND o.\"row_deleted\" = %1 "
                    u"WHERE s.{} = ? AND s.\"row_deleted\" = %1 AND h.\"row_deleted\" = %1 ORDER BY h.{}, s.{}",
                    auf::auf_cfaufnr, kNummer, kRevision, st2::st2_cbez, kBezeichnung, stu::stu_cpos, stu::stu_nmenge, st2::st2_nid, kEigner,
                    stu::kTable,
                    st2::kTable, st2::st2_nid, stu::stu_nst2id, auf::kTable, auf::auf_nid, st2::st2_naufid,
                    stu::stu_nuartid, st2::st2_nid, stu::stu_nid)
            .arg(f);
    QList<Verwendung> liste;
    const auto lesen = [&](const QString& sql, int typ) {
        QSqlQuery q = db.exec(sql, {artikel});
        const db::Row row(q);
        while (q.next()) {
            Verwendung v;
            v.nr = row.text(kNummer).trimmed();
            v.revision = row.text(kRevision).trimmed();
            v.bezeichnung = row.text(kBezeichnung).trimmed();
            // Without details, position and quantity keep their defaults, which lets lines of one
            // parent compare equal. An article on positions 10 and 20 of a bill gives two entries
            // with details and one without.
            if (details) {
                v.pos = row.text(stu::stu_cpos).trimmed();
                v.menge = zahlAus(row.value(stu::stu_nmenge));
            }
            v.typ = typ;
            // The id is an article's for type 1 and a `stueckliste2` row's for type 2, so it has
            // to be read together with `typ`.
            v.id = row.id(kEigner);
            // A union without duplicates: without details a parent counts once.
            if (!liste.contains(v))
                liste << v;
        }
    };
    lesen(artikelSql, 1);
    lesen(auftragSql, 2);
    return liste;
}

}  // namespace mivo::articles
