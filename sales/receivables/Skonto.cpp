/*
 * Reads payment terms and their translated texts, and prepares the translation rows for editing.
 * Two paths reach a translation: the form's path goes through the session's buffered cursor and
 * may append a row there, while the document's path queries the database directly and so does not
 * look at rows still buffered. Both leave saving to the session's owner.
 */
#include "sales/receivables/Skonto.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::skonto {

namespace F = mivo::fields;
namespace K = F::skonto;
namespace L = F::skontolng;
namespace S = F::sprachen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

std::vector<Sprache> sprachen(db::Database& database) {
    std::vector<Sprache> out;
    // The order by key decides which language comes first, and zahlungstext treats that first one
    // as the base language.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", S::spr_nid,
                                            S::spr_clang, S::kTable, S::spr_nid)
                                    .arg(database.falseLiteral()));
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

bool textFehlt(const db::Cursor& skonto) { return skonto.value(n(K::sko_mbem)).toString().trimmed().isEmpty(); }

bool sprachzeile(db::DataSession& session, qint64 skoid, qint64 sprid, bool anlegen) {
    const QString alias = n(L::kTable);
    db::Cursor* c = session.cursor(alias);
    if (!c) {
        db::OpenSpec spec;
        spec.keyFields = {n(L::sks_nskoid)};
        spec.params = {skoid};
        c = &session.openTable(alias, alias, spec);
    }
    const QString term = n(L::sks_nskoid);
    const QString language = n(L::sks_nsprid);
    // A cursor that was already open is used as it stands, so the search compares the term as well
    // as the language.
    if (c->locate([&](const db::Cursor& row) {
            return row.value(term).toInt() == skoid && row.value(language).toInt() == sprid;
        }))
        return true;
    if (!anlegen)
        return false;
    c->append();
    c->setValue(term, db::Value(skoid));
    c->setValue(language, db::Value(sprid));
    return true;
}

QString zahlungstext(db::Database& database, qint64 skoid, qint64 sprid) {
    const QString lebend = database.falseLiteral();
    const QVariant basis = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::sko_mbem, K::kTable, K::sko_nid).arg(lebend),
        {skoid});
    const std::vector<Sprache> alle = sprachen(database);
    // With languages 1, 2 and 5, a document in 0 or 1 takes the base text, while 5 goes on to look
    // for a translation.
    if (sprid == 0 || alle.empty() || sprid == alle.front().id)
        return basis.toString();
    const QVariant uebersetzt = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}", L::sks_mtxt, L::kTable,
                    L::sks_nskoid, L::sks_nsprid, L::sks_nid)
            .arg(lebend),
        {skoid, sprid});
    // Trimming serves the test only; the text itself is returned as stored. A missing row reads as
    // an empty string and so falls back to the base text too.
    return uebersetzt.toString().trimmed().isEmpty() ? basis.toString() : uebersetzt.toString();
}

}  // namespace mivo::sales::skonto
