/*
 * Looks for bookings that speak against deleting a position and, if there are some, lets the user
 * decide. loeschBefunde runs one existence query after another and gathers a message line for each
 * hit; loeschenBestaetigt joins these lines into one question. The queries go to the database
 * directly, so unsaved changes in a session's buffers are not seen, and nothing is deleted here.
 */
#include "sales/positions/editor/LoeschPruefung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;

namespace {

// Appended to a WHERE that already has a condition, hence the leading AND. The table name
// qualifies the column because the joined queries have a `row_deleted` in both tables.
QString lebend(db::Database& db, const char* table) {
    return db::sqlText(u" AND {}.", table) + db::Database::quote(QStringLiteral("row_deleted")) + QStringLiteral(" = ") +
           db.falseLiteral();
}

// The queries select the constant 1, so a hit yields a valid value and no hit an invalid one;
// LIMIT 1 lets the search end at the first row.
bool gibt(db::Database& db, const QString& sql, qint64 adtid) {
    return db.scalar(sql + QStringLiteral(" LIMIT 1"), {adtid}).isValid();
}

bool gebucht(db::Database& db, const char* table, const char* feld, qint64 adtid) {
    return gibt(db, db::sqlText(u"SELECT 1 FROM {} WHERE {}.{} = ?", table, table, feld) + lebend(db, table), adtid);
}

// A purchase position of a purchase order (kind 0), or a purchase link to one.
bool bestellt(db::Database& db, qint64 adtid) {
    namespace B = F::bestell;
    namespace D = F::bestelldetails;
    namespace L = F::auftragbestell;
    // Shared by both queries: the order itself must be of kind 0 and not deleted, so a live
    // purchase position under a deleted order is no finding.
    const QString offen = db::sqlText(u" AND {}.{} = 0", B::kTable, B::bes_nstatus) + lebend(db, B::kTable);
    return gibt(db,
                db::sqlText(u"SELECT 1 FROM {} JOIN {} ON {}.{} = {}.{} WHERE {}.{} = ?", D::kTable, B::kTable, B::kTable,
                            B::bes_nid, D::kTable, D::bdt_nbesid, D::kTable, D::bdt_nadtid) +
                    lebend(db, D::kTable) + offen,
                adtid) ||
           gibt(db,
                db::sqlText(u"SELECT 1 FROM {} JOIN {} ON {}.{} = {}.{} WHERE {}.{} = ?", L::kTable, B::kTable, B::kTable,
                            B::bes_nid, L::kTable, L::aub_nbesid, L::kTable, L::aub_nadtid) +
                    lebend(db, L::kTable) + offen,
                adtid);
}

}  // namespace

QStringList loeschBefunde(db::Database& db, qint64 adtid) {
    QStringList out;
    if (bestellt(db, adtid))
        out << QStringLiteral("Es sind bereits Bestellungen auf diese Position gebucht worden");
    if (gebucht(db, F::materf::kTable, F::materf::maf_nadtid, adtid))
        out << QStringLiteral("Es ist bereits Material auf diese Position gebucht worden");
    if (gebucht(db, F::istzeit::kTable, F::istzeit::ist_nadtid, adtid))
        out << QStringLiteral("Es sind bereits Fertigungszeiten auf diese Position gebucht worden");
    if (gebucht(db, F::lagerbewegungen::kTable, F::lagerbewegungen::lag_nadtid, adtid))
        out << QStringLiteral("Es sind bereits Lagerbewegungen auf diese Position gebucht worden");
    if (gebucht(db, F::tagplan::kTable, F::tagplan::tag_nadtid, adtid))
        out << QStringLiteral("Diese Position ist bereits geplant worden,trotzdem löschen ?");
    return out;
}

bool loeschenBestaetigt(db::Database& db, qint64 adtid, const QString& nummer) {
    const QStringList befunde = loeschBefunde(db, adtid);
    // Without findings the answer is true and no question appears.
    if (befunde.isEmpty())
        return true;
    const QString text = befunde.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\nDies kann zu einer falschen Nachkalkulation führen !\nWollen Sie diese Position trotzdem löschen?");
    // Anything but Yes, including a closed message box, counts as a refusal.
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion,
                             QStringLiteral("Löschen Pos. ") + nummer.trimmed()) == frame::ResultYes;
}

}  // namespace mivo::sales
