/*
 * Decides whether a document is blocked until its prepayment has arrived. The payment term is
 * tested first, then the document and its origins are searched for a paid record, and only a
 * document that fails both tests is blocked and, on request, reported.
 */
#include "sales/documents/Vorkasse.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlRecord>

#include <optional>
#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace K = mivo::fields::skonto;
namespace Z = mivo::fields::auftragzusatz;

namespace {

struct Kopf {
    QString nummer;
    qint64 skonto = 0;
    qint64 dach = 0;
};

std::optional<Kopf> kopf(db::Database& database, qint64 naufid) {
    const std::optional<QSqlRecord> r =
        database.firstRow(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_nskonid,
                                      A::auf_ndach, A::kTable, A::auf_nid) +
                              db::liveRows(database),
                          {naufid});
    // No live row gives nullopt, which lets the caller tell a missing document from one without a
    // term or origin, where the fields are 0.
    if (!r)
        return std::nullopt;
    return Kopf{r->value(0).toString().trimmed(), r->value(1).toLongLong(), r->value(2).toLongLong()};
}

bool verlangtVorkasse(db::Database& database, qint64 skoid) {
    if (skoid == 0)
        return false;
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", K::sko_lvorkasse, K::kTable, K::sko_nid) +
                    db::liveRows(database),
                {skoid})
        .toBool();
}

// One paid side record is enough, even if others of the same document are still open.
bool bezahlt(db::Database& database, qint64 naufid) {
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", Z::kTable, Z::afz_naufid,
                                   Z::afz_nvbezahlt) +
                           db::liveRows(database),
                       {naufid, kVorkasseBezahlt})
               .toInt() > 0;
}

}  // namespace

QString vorkasseMeldung(const QString& nummer) {
    return QStringLiteral("Der Auftrag \"%1\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!")
        .arg(nummer.trimmed());
}

bool auftragDurchVorkasseGesperrt(db::Database& database, qint64 naufid, bool melden) {
    const std::optional<Kopf> beleg = kopf(database, naufid);
    // Only the term of the document asked about counts; the terms of its origins are not looked
    // at.
    if (!beleg || !verlangtVorkasse(database, beleg->skonto))
        return false;
    // Up the chain of origins; each document once, so a cycle in the links ends.
    std::set<qint64> gesehen;
    // For an invoice 30 made from delivery note 20 made from order 10, the loop tests 30, 20 and
    // 10, and a payment recorded on 10 unlocks 30. It ends without a payment at an origin of 0, a
    // missing document or a key already seen.
    for (qint64 id = naufid; id != 0 && gesehen.insert(id).second;) {
        if (bezahlt(database, id))
            return false;
        const std::optional<Kopf> k = id == naufid ? beleg : kopf(database, id);
        id = k ? k->dach : 0;
    }
    if (melden)
        frame::basemsgbox(vorkasseMeldung(beleg->nummer), frame::IconStop, QStringLiteral("Vorkasse"));
    return true;
}

}  // namespace mivo::sales
