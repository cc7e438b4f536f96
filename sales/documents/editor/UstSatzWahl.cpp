/*
 * Picks the VAT rate for a document and resolves rates to revenue accounts and percentages. The
 * function ustSatzWaehlen builds one base query, narrows it to the business unit's folder where
 * rates are filed there, and takes the newest rate already in force. Account numbers are stored as
 * text on the rate, so kontoVon turns them into keys of the account table for both the choice and
 * erloeskontoErmitteln. Everything is read-only and limited to live rows.
 */
#include "sales/documents/editor/UstSatzWahl.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace U = F::umsatzsteuer;
namespace K = F::konten;

namespace {

// Takes a real date or text. Text is cut to its first ten characters, so a timestamp in ISO form
// still parses; anything else gives an invalid date, and the caller skips that rate.
QDate datum(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Rates filed in the business unit's VAT folders (folder type 6) named like the folder.
QString ordnerBedingung(db::Database& db) {
    namespace Kat = F::kategorien;
    namespace Z = F::katzuordnung;
    // The fragment starts with AND and is appended to a finished condition on alias u. Its two
    // placeholders are the business unit and the folder name, in that order.
    return db::sqlText(u" AND u.{} IN (SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = 6 AND k.{} = ? "
                       u"AND TRIM(k.{}) = ? AND ",
                       U::ums_nid, Z::akt_nzuord, Z::kTable, Kat::kTable, Kat::kat_nid, Z::akt_nkatid, Kat::kat_ntyp,
                       Kat::kat_nwerid, Kat::kat_ctext) +
           db::liveRows(db, "z") + QStringLiteral(" AND ") + db::liveRows(db, "k") + QLatin1Char(')');
}

qint64 kontoVon(db::Database& db, const QString& nummer) {
    if (nummer.trimmed().isEmpty())
        return 0;
    // When several accounts share a number, the ordering puts the lowest key first. No match gives
    // 0, which callers treat as "not found".
    return db
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? ORDER BY {}", K::kon_nid, K::kTable, K::kon_ckonto, K::kon_nid),
                {nummer.trimmed()})
        .toLongLong();
}

}  // namespace

UstWahl ustSatzWaehlen(db::Database& database, const UstSuche& suche) {
    const int art = suche.ustArt > 0 ? suche.ustArt : 1;
    const QString basis = db::sqlText(u"SELECT u.{}, u.{}, u.{} FROM {} u WHERE u.{} = ? AND ", U::ums_nid, U::ums_nguel,
                                      U::ums_cerlkto, U::kTable, U::ums_nart) +
                          db::liveRows(database, "u");
    const QString ordnung = db::sqlText(u" ORDER BY u.{}", U::ums_nid);
    const auto waehlen = [&](const QString& sql, const QVariantList& params) {
        QSqlQuery q = database.exec(sql + ordnung, params);
        UstWahl w;
        QDate bester;
        QString konto;
        bool gefunden = false;
        while (q.next()) {
            const QDate ab = datum(q.value(1));
            // Rates without a readable date and rates that start in the future do not qualify; one
            // starting today does.
            if (!ab.isValid() || ab > suche.heute)
                continue;
            // Equal dates: the later row wins, as the rates are listed in key order.
            if (!gefunden || ab >= bester) {
                gefunden = true;
                bester = ab;
                w.ustId = q.value(0).toLongLong();
                konto = q.value(2).toString();
            }
        }
        // The account is looked up once, for the winner, after the loop has finished.
        if (gefunden)
            w.kontoId = kontoVon(database, konto);
        return std::pair{w, gefunden};
    };
    const auto hatKandidaten = [&](const QString& bedingung, const QVariantList& params) {
        // Counts the filed rates regardless of VAT kind and date. If the folder holds rates but
        // none fits, the result is therefore empty and the search does not widen to all rates.
        return database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} u WHERE ", U::kTable) + db::liveRows(database, "u") + bedingung, params)
                   .toInt() > 0;
    };
    if (suche.werk > 0) {
        const QString bedingung = ordnerBedingung(database);
        const QVariantList params{suche.werk, suche.ordnerText.trimmed()};
        // The kind goes first because its placeholder stands in the base query, ahead of the
        // folder condition.
        if (hatKandidaten(bedingung, params))
            return waehlen(basis + bedingung, QVariantList{art} + params).first;
    }
    return waehlen(basis, {art}).first;
}

qint64 erloeskontoErmitteln(db::Database& database, qint64 ustId, int rechnungsart, qint64 bisher) {
    const char* eigenes = nullptr;
    switch (rechnungsart) {
    case 2: eigenes = U::ums_cerlkontoart2; break;
    case 3: eigenes = U::ums_cerlkontoart3; break;
    case 4: eigenes = U::ums_cerlkontoart4; break;
    case 5: eigenes = U::ums_cerlkontoart5; break;
    default: break;
    }
    // Without an account column for the invoice kind, the general one is selected twice, so the
    // second column can be read in either case.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", U::ums_cerlkto, eigenes ? eigenes : U::ums_cerlkto, U::kTable,
                    U::ums_nid) +
            db::liveRows(database),
        {ustId});
    if (!q.next())
        return bisher;
    const QString art = q.value(1).toString().trimmed();
    // An invoice kind whose own account is blank falls back to the rate's general account.
    const QString nummer = art.isEmpty() ? q.value(0).toString().trimmed() : art;
    const qint64 konto = kontoVon(database, nummer);
    return konto != 0 ? konto : bisher;
}

db::Decimal ustProzent(db::Database& database, qint64 ustId) {
    return db::storedDecimal(
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", U::ums_nsatz, U::kTable, U::ums_nid) + db::liveRows(database), {ustId}));
}

}  // namespace mivo::sales
