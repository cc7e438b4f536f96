/*
 * Builds one SELECT on the task table for the four lists of entries linked to a document, and
 * turns its rows into display values. The list number decides which column holds the document's id
 * and which types are admitted. Captions come from a separate function that has to be asked with
 * the same number.
 */
#include "office/Uwvl.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

namespace mivo::office {

namespace {
namespace AF = mivo::fields::aufgaben;

QDateTime zeitpunkt(const QVariant& v) {
    const QDateTime t = v.toDateTime();
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}
}  // namespace

std::vector<UwvlZeile> uwvlListe(db::Database& db, qint64 nid, int nparam, int nmsgtype, int nuser) {
    // Both sales lists use the same link column; an unknown list number falls through to it too
    // and is then filtered like the sales follow-ups.
    const char* verweis = nparam == kUwvlEinkauf ? AF::auf_nbesid : nparam == kUwvlEingangsrechnung ? AF::auf_nergid : AF::auf_naufid;
    QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", AF::auf_nid, AF::auf_ddate,
                              AF::auf_ctime, AF::auf_cbetreff, AF::auf_lnotify, AF::auf_tnotify, AF::kTable, verweis)
                      .arg(db.falseLiteral());
    // Values are bound by position, so each one has to be appended in the same order as its
    // question mark: document, type, owner.
    QVariantList werte{nid};
    if (nparam == kUwvlAufgaben) {
        sql += db::sqlText(u" AND {} IN (0, 1)", AF::auf_ntyp);
    } else {
        sql += db::sqlText(u" AND {} = ? AND {} = %1", AF::auf_ntyp, AF::auf_lnotify).arg(db.trueLiteral());
        werte << nmsgtype;
    }
    // An owner of 0 means no restriction.
    if (nuser != 0) {
        sql += db::sqlText(u" AND {} = ?", AF::auf_nuser);
        werte << nuser;
    }
    sql += db::sqlText(u" ORDER BY {}", AF::auf_nid);
    QSqlQuery q = db.exec(sql, werte);
    std::vector<UwvlZeile> zeilen;
    while (q.next()) {
        UwvlZeile z;
        z.id = q.value(0).toLongLong();
        z.datum = q.value(1).toDate();
        // An invalid date reports year 0, so this test clears it along with the stored empty date
        // of year 1.
        if (z.datum.year() <= 1)
            z.datum = QDate();
        z.zeit = q.value(2).toString().left(5);
        z.betreff = q.value(3).toString().trimmed();
        if (q.value(4).toBool())
            z.erinnerung = zeitpunkt(q.value(5));
        zeilen.push_back(z);
    }
    return zeilen;
}

QStringList uwvlSpalten(int nparam) {
    if (nparam == kUwvlAufgaben)
        return {QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("betreff"), QStringLiteral("Erinnerung")};
    return {QStringLiteral("wiedervorlage"), QStringLiteral("betreff")};
}

}  // namespace mivo::office
