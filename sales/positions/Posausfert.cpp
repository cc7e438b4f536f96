/*
 * Turns time bookings made on a document's source positions into new hour positions of that
 * document. zeitZeilen reads the bookings, sichtbareZeilen filters them for display, and
 * zeitenUebernehmen inserts a position for each row whose `auswahl` is set and whose employee
 * article is found. The link adt_nistid closes the circle: it is written with the new position,
 * and the next zeitZeilen finds it there and marks the booking as billed. Rows are handed on as
 * pointers into the list of zeitZeilen, so that list has to stay in place until the take-over is
 * done.
 */
#include "sales/positions/Posausfert.h"

#include "articles/Mengeneinheiten.h"
#include "frame/core/Constants.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "sales/positions/Positionsnummern.h"
#include "sales/positions/Verkaufspreis.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace I = F::istzeit;
namespace T = F::tagplan;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
// Text that does not parse as a number counts as 0, so an empty field does not stop the reading.
db::Decimal zahl(const QVariant& v) { return db::Decimal::parse(v.toString().trimmed()).value_or(db::Decimal()); }

// What a new position takes from the employee's article: key, name and the price that applies in
// the document's price group.
struct MitarbeiterArtikel {
    qint64 id = 0;
    QString name;
    db::Decimal preis;
};

// Finds the article whose number equals the personnel number, both trimmed; the lowest key wins
// among duplicates. An empty personnel number yields nothing, since it would otherwise match any
// article without a number. The article's own price art_nvk holds unless gruppenpreis returns one
// for the group.
std::optional<MitarbeiterArtikel> artikelZu(db::Database& db, const QString& persnr, qint64 preisgruppe) {
    namespace A = F::artikel;
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = ", A::art_nid, A::art_cname,
                                      A::art_nvk, A::kTable, A::art_nnr) +
                              db.falseLiteral() + QStringLiteral(" ORDER BY ") + db::Database::quote(n(A::art_nid)),
                          {persnr.trimmed()});
    if (persnr.trimmed().isEmpty() || !r.next())
        return std::nullopt;
    MitarbeiterArtikel a{r.value(0).toLongLong(), r.value(1).toString(), zahl(r.value(2))};
    if (const std::optional<db::Decimal> gruppe = gruppenpreis(db, preisgruppe, a.id))
        a.preis = *gruppe;
    return a;
}

}  // namespace

std::vector<ZeitZeile> zeitZeilen(db::DataSession& session, qint64 naufid) {
    namespace Pe = F::person;
    namespace Ab = F::arbeitsschritte;
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    // The inner SELECT gathers the source positions the document points to; with IN, a source used
    // by two of its positions still yields each booking once. A booking has to agree with both its
    // day plan and that plan's position. Employee and day plan are required, but the work step
    // comes by LEFT JOIN, so a booking without one stays in the list with an empty text. The names
    // fill the {} in order, so a changed column has to move in the SQL, in this list and in the
    // value() indexes below.
    const QString sql =
        db::sqlText(u"SELECT q.{}, pe.{}, ab.{}, i.{}, i.{}, i.{}, t.{}, t.{}, i.{}, t.{}, q.{}, pe.{}, pe.{}, i.{} FROM {} q"
                    " JOIN {} t ON t.{} = q.{} AND t.\"row_deleted\" = %1"
                    " JOIN {} i ON i.{} = t.{} AND i.{} = q.{} AND i.\"row_deleted\" = %1"
                    " JOIN {} pe ON pe.{} = i.{} AND pe.\"row_deleted\" = %1"
                    " LEFT JOIN {} ab ON ab.{} = i.{} AND ab.\"row_deleted\" = %1"
                    " WHERE q.\"row_deleted\" = %1 AND i.{} BETWEEN 1 AND 6 AND q.{} IN"
                    " (SELECT d.{} FROM {} d WHERE d.{} = ? AND d.{} > 0 AND d.\"row_deleted\" = %1)"
                    " ORDER BY i.{} DESC, q.{}, i.{}",
                    P::adt_npos, Pe::per_cname, Ab::arb_cbez, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, T::tag_nist, T::tag_nsoll2,
                    I::ist_nte, T::tag_nid, P::adt_nid, Pe::per_cnummer, Pe::per_nid, I::ist_nid, P::kTable,  //
                    T::kTable, T::tag_nadtid, P::adt_nid,                                                      //
                    I::kTable, I::ist_ntagid, T::tag_nid, I::ist_nadtid, P::adt_nid,                           //
                    Pe::kTable, Pe::per_nid, I::ist_nperid,                                                    //
                    Ab::kTable, Ab::arb_nid, I::ist_narbid,                                                    //
                    I::ist_nart, P::adt_nid,                                                                   //
                    P::adt_nadtid2, P::kTable, P::adt_naufid, P::adt_nadtid2,                                  //
                    I::ist_ddatum, P::adt_npos, I::ist_nid)
            .arg(live);
    std::vector<ZeitZeile> out;
    QSqlQuery r = db.exec(sql, {naufid});
    while (r.next()) {
        ZeitZeile z;
        z.pos = r.value(0).toString().trimmed();
        z.name = r.value(1).toString().trimmed();
        z.arbeitsschritt = r.value(2).toString().trimmed();
        const int art = r.value(3).toInt();
        z.status = frame::aplantext(art).left(30);
        z.beginn = r.value(4).toDateTime();
        // Other kinds leave `ende` invalid, which zeitenUebernehmen later takes as "no date to
        // write".
        if (art == 2)
            z.ende = r.value(5).toDateTime();
        z.gefertigt = zahl(r.value(6));
        z.sollzeit = zahl(r.value(7));
        z.istzeit = zahl(r.value(8));
        z.tagid = r.value(9).toLongLong();
        z.adtid = r.value(10).toLongLong();
        z.persnr = r.value(11).toString().trimmed();
        z.perid = r.value(12).toLongLong();
        z.istid = r.value(13).toLongLong();
        out.push_back(std::move(z));
    }
    // Counts live positions of any document, so a booking billed in another order is marked too.
    // Deleting the billing position clears the mark at the next reading.
    for (ZeitZeile& z : out)
        z.berechnet = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::kTable, P::adt_nistid) + live,
                                {z.istid})
                          .toInt() > 0;
    return out;
}

// The result points into `zeilen` and copies nothing: a tick set on the original row shows here as
// well, but the pointers die when that vector grows or goes away.
std::vector<const ZeitZeile*> sichtbareZeilen(const std::vector<ZeitZeile>& zeilen, bool berechneteAusblenden) {
    std::vector<const ZeitZeile*> out;
    for (const ZeitZeile& z : zeilen)
        if (!berechneteAusblenden || !z.berechnet)
            out.push_back(&z);
    return out;
}

std::vector<qint64> zeitenUebernehmen(db::DataSession& session, qint64 naufid, const std::vector<const ZeitZeile*>& zeilen) {
    std::vector<const ZeitZeile*> gewaehlt;
    // Rows passed in without a tick are dropped here, so the caller may hand over the whole
    // visible list.
    for (const ZeitZeile* z : zeilen)
        if (z->auswahl)
            gewaehlt.push_back(z);
    if (gewaehlt.empty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Auswahl getroffen"), frame::IconQuestion, QStringLiteral("Keine Auswahl"));
        return {};
    }
    namespace A = F::auftrag;
    db::Database& db = session.database();
    // Both stay 0 when the document is not found; the LEFT JOIN keeps the price group of a
    // document without an address and leaves the step at 0.
    qint64 preisgruppe = 0, kundenSchritt = 0;
    {
        QSqlQuery r = db.exec(db::sqlText(u"SELECT a.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{} WHERE a.{} = ?", A::auf_npgpid,
                                          F::adresse::adr_nschritte, A::kTable, F::adresse::kTable, F::adresse::adr_nid, A::auf_nadrid,
                                          A::auf_nid),
                              {naufid});
        if (r.next()) {
            preisgruppe = r.value(0).toLongLong();
            kundenSchritt = r.value(1).toLongLong();
        }
    }
    const int schritt = positionsSchritt(kundenSchritt, frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")));
    const qint64 stunde = articles::ersteEinheit(db, articles::EinheitStunden);
    std::vector<qint64> neu;
    try {
        db::DataSession::ServerTimeScope zeit(session);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        for (const ZeitZeile* z : gewaehlt) {
            const std::optional<MitarbeiterArtikel> artikel = artikelZu(db, z->persnr, preisgruppe);
            if (!artikel) {
                frame::basemsgbox(QStringLiteral("Artikel für Personal-Nummer ") + z->persnr + QStringLiteral(" wurde nicht gefunden"),
                                  frame::IconStop);
                // A skipped row uses up no number, because the number is drawn only after this
                // check. The result can therefore be shorter than the selection and must not be
                // matched to it by index.
                continue;
            }
            // Read inside the transaction, so that every new position counts the one before.
            const QString nummer = naechsteHauptnummer(dokumentNummern(db, naufid), schritt);
            const QString preis = artikel->preis.toString();
            // The booked hours become the quantity, and list and base price start out equal. An
            // article name "Montage" + line break + "Werkstatt" with the step "Bohren" gives a
            // position text of three lines, while adt_cprodukt takes just "Montage".
            QVariantMap werte{{n(P::adt_naufid), naufid},
                              {n(P::adt_nmenge), z->istzeit.toString()},
                              {n(P::adt_npos), nummer},
                              {n(P::adt_mpos), artikel->name + QLatin1Char('\n') + z->arbeitsschritt},
                              {n(P::adt_cprodukt), artikel->name.section(QLatin1Char('\n'), 0, 0).trimmed()},
                              {n(P::adt_nartid), artikel->id},
                              {n(P::adt_nvk), preis},
                              {n(P::adt_nvko), preis},
                              {n(P::adt_neinid), stunde},
                              {n(P::adt_nistid), z->istid}};
            if (z->ende.isValid())
                werte.insert(n(P::adt_dldate), z->ende.date());
            neu.push_back(session.insertRow(n(P::kTable), werte));
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // An error leaves the block before the commit, so the keys gathered in `neu` are dropped
        // and the caller gets an empty list.
        frame::detailmsgbox(QStringLiteral("Die Zeiten wurden nicht übernommen."), QString::fromStdString(e.what()), frame::IconStop);
        return {};
    }
    return neu;
}

}  // namespace mivo::sales
