/*
 * Adds yearly maintenance positions to marked orders and locks positions whose text contains a
 * given year. Both start with the same question for a year and write in one transaction. Adding
 * reads the existing positions under the order's lock and inserts only what is missing. Locking
 * first searches without a transaction, lets the caller's pick list change the ticks, and only
 * then writes the flag for the rows still ticked.
 */
#include "navigator/entries/Massen.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::navigator::entries {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace Z = mivo::fields::adtzusatz;

namespace {

const QString kMivo = QStringLiteral("mivo");
QString n(const char* f) { return QString::fromUtf8(f); }
// Usable only after a WHERE condition and with a single table, since the column carries no alias;
// the join in positionenSperren writes its own condition.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }

// The year typed; nullopt (after saying why) for an empty answer or one that is no year.
std::optional<int> jahrFragen(int vorgabe) {
    // Each caller passes its own proposal: the current year for adding positions, the previous one
    // for locking them.
    const std::optional<QString> a =
        frame::inputOrCancel(kMivo, QStringLiteral("Bitte tragen Sie ein Jahr ein:"), QString::number(vorgabe));
    if (!a || a->trimmed().isEmpty())
        return std::nullopt;
    // Exactly four digits, so "24" is refused instead of being searched or written as a year.
    static const QRegularExpression jahr(QStringLiteral("^\\d{4}$"));
    if (!jahr.match(a->trimmed()).hasMatch()) {
        frame::basemsgbox(QStringLiteral("„%1“ ist kein Jahr. Bitte geben Sie das Jahr vierstellig ein; es wurde nichts geändert.")
                              .arg(a->trimmed()),
                          frame::IconExclamation, kMivo);
        return std::nullopt;
    }
    return a->trimmed().toInt();
}

// The leading whole number of a position number ("012.1" -> 12), 0 for none.
int zahlwert(const QString& pos) {
    // Leading blanks are allowed, but a number starting with a letter, such as "A12", counts as 0
    // and does not influence the next number.
    static const QRegularExpression ziffern(QStringLiteral("^\\s*(\\d+)"));
    const auto m = ziffern.match(pos);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

int wartungspositionen(const Massenlauf& lauf, const std::vector<qint64>& ids) {
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Aufträge aus, bei denen die Positionen für die Wartungsaufträge ergänzt werden sollen!"),
                          frame::IconExclamation, kMivo);
        return 0;
    }
    const std::optional<int> jahr = jahrFragen(QDate::currentDate().year());
    if (!jahr)
        return 0;
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    int neu = 0;
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            lauf.zeigen(QStringLiteral("Auftrag %1 von %2 wird geprüft...").arg(k + 1).arg(ids.size()));
            const qint64 auftrag = ids[k];
            // Under the order's lock: a second run at the same time sees the first one's rows.
            lauf.db.holdRow(n(A::kTable), n(A::auf_nid), auftrag);
            // Texts and highest number must be read after holdRow; read before it, two runs could
            // both miss a position and add it twice.
            QStringList texte;
            int hoechste = 0;
            QSqlQuery q = lauf.db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_cprodukt, D::adt_npos, D::kTable, D::adt_naufid) +
                                           lebt(lauf.db),
                                       {auftrag});
            while (q.next()) {
                texte << q.value(0).toString().trimmed();
                // The highest number wins regardless of the row order, because the query does not
                // sort.
                hoechste = std::max(hoechste, zahlwert(q.value(1).toString()));
            }
            for (const char* wort : {"Wartung", "Fehlerbehebung", "Entwicklung"}) {
                const QString text = QStringLiteral("%1 %2").arg(*jahr).arg(QString::fromUtf8(wort));
                // Compared as whole, trimmed, case-sensitive text: "2025 Wartung Server" does not
                // count as "2025 Wartung", so the position is still added.
                if (texte.contains(text))
                    continue;
                // Numbering continues after the highest existing one and moves on only for
                // inserted rows. With "010" and "012.1" present the new positions get "013", "014"
                // and "015"; an order without positions starts at "001". Beyond 999 the number
                // grows to four digits.
                session.insertRow(n(D::kTable), {{n(D::adt_naufid), auftrag},
                                                 {n(D::adt_cprodukt), text},
                                                 {n(D::adt_npos), QStringLiteral("%1").arg(++hoechste, 3, 10, QLatin1Char('0'))}});
                texte << text;
                ++neu;
            }
        }
        // If one order fails, the positions already inserted for the earlier orders are not
        // committed either.
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Es wurden keine Positionen ergänzt: %1").arg(frame::userErrorMessage(e)), frame::IconStop, kMivo);
        return 0;
    }
    lauf.zeigen({});
    return neu;
}

int positionenSperren(const Massenlauf& lauf, const std::vector<qint64>& ids, const ErgebnisListe& ergebnis) {
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Aufträge aus, bei denen die Positionen gesperrt werden sollen!"),
                          frame::IconExclamation, kMivo);
        return 0;
    }
    const std::optional<int> jahr = jahrFragen(QDate::currentDate().year() - 1);
    if (!jahr)
        return 0;
    std::vector<ErgebnisZeile> zeilen;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        lauf.zeigen(QStringLiteral("Auftrag %1 von %2 wird geprüft...").arg(k + 1).arg(ids.size()));
        // The order is joined only for its subject, which the pick list shows next to the
        // position. Deleted positions are left out.
        QSqlQuery q = lauf.db.exec(db::sqlText(u"SELECT a.{}, d.{}, d.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", A::auf_cbetreff,
                                               D::adt_npos, D::adt_cprodukt, D::adt_nid, D::kTable, A::kTable, A::auf_nid, D::adt_naufid,
                                               D::adt_naufid) +
                                       QStringLiteral(" AND d.\"row_deleted\" = %1 ORDER BY d.%2").arg(lauf.db.falseLiteral(), db::Database::quote(n(D::adt_nid))),
                                   {ids[k]});
        // The year may stand anywhere in the text. All hits start ticked, and the shortened texts
        // are for display only; the full id identifies the position later.
        while (q.next())
            if (q.value(2).toString().contains(QString::number(*jahr), Qt::CaseInsensitive))
                zeilen.push_back({true, q.value(0).toString().trimmed().left(50), q.value(1).toString().trimmed().left(10),
                                  q.value(2).toString().trimmed().left(50), q.value(3).toLongLong()});
    }
    lauf.zeigen({});
    if (zeilen.empty()) {
        frame::basemsgbox(QStringLiteral("Es wurden keine Positionen gefunden!"), frame::IconInformation, kMivo);
        return 0;
    }
    // Checked only after the search, so a run without hits reports that first, even when no pick
    // list is available.
    if (!ergebnis) {
        frame::nichtVerfuegbar("ergebnis", QStringLiteral("Die Auswahlliste ist nicht verfügbar; es wurde nichts gesperrt."),
                               frame::IconExclamation, kMivo);
        return 0;
    }
    // The list is handed over by reference and the ticks come back in `zeilen`; false means
    // cancelled and nothing has been written yet.
    if (!ergebnis(zeilen))
        return 0;
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    int gesperrt = 0;
    try {
        // Opened after the pick list has closed, so no transaction is held while the user is
        // choosing.
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        // Counts the ticked rows beforehand, so the progress text shows the total to be locked and
        // not the number of hits.
        const int anzahl = int(std::count_if(zeilen.begin(), zeilen.end(), [](const ErgebnisZeile& z) { return z.auswahl; }));
        for (const ErgebnisZeile& z : zeilen) {
            if (!z.auswahl)
                continue;
            lauf.zeigen(QStringLiteral("Position %1 von %2 wird als gesperrt gekennzeichnet...").arg(gesperrt + 1).arg(anzahl));
            // The lock flag sits in a separate table keyed by the position's id. A position
            // without a row there gets one now; an existing row keeps its other fields.
            if (session.updateWhere(n(Z::kTable), {{n(Z::adz_lgesperrt), true}}, db::sqlText(u"{} = ?", Z::adz_nadtid), {z.id}) == 0)
                session.insertRow(n(Z::kTable), {{n(Z::adz_nadtid), z.id}, {n(Z::adz_lgesperrt), true}});
            ++gesperrt;
        }
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Es wurde nichts gesperrt: %1").arg(frame::userErrorMessage(e)), frame::IconStop, kMivo);
        return 0;
    }
    lauf.zeigen({});
    // If every tick was removed, the run ends without a message and returns 0.
    if (gesperrt > 0)
        frame::basemsgbox(gesperrt == 1 ? QStringLiteral("Es wurde 1 Position als gesperrt gekennzeichnet!")
                                        : QStringLiteral("Es wurden %1 Positionen als gesperrt gekennzeichnet!").arg(gesperrt),
                          frame::IconInformation, kMivo);
    return gesperrt;
}

}  // namespace mivo::navigator::entries
