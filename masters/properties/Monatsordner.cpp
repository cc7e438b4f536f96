/*
 * Creates a folder's twelve month folders by copying its row into a second, initially empty cursor
 * on the same table. Each copy then gets its own key, caption, position and parent, and a single
 * commit at the end saves them together. Until that commit the new rows exist only in the buffer,
 * so free keys are looked for both in the database and among those already handed out.
 */
#include "masters/properties/Monatsordner.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QLocale>

namespace mivo::masters::properties {

namespace K = mivo::fields::kategorien;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QString monatsordnerAnlegen(db::Database& db, qint64 folderId, int user) {
    db::DataSession session(db);
    frame::attachStandardHooks(session, user);
    db::Cursor& ordner = session.openTable(n(K::kTable), QStringLiteral("ordner"), db::OpenSpec::byKey(n(K::kat_nid), folderId));
    if (ordner.eof())
        return QStringLiteral("Kategorie nicht gefunden");
    const QString key = ordner.value(n(K::kat_ckey)).toString().trimmed();
    db::Cursor& neu = session.openTable(n(K::kTable), QStringLiteral("monate"), db::OpenSpec::none());
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Keys hold "_", a LIKE wildcard: the pattern escapes it.
    const QString beginnt =
        db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} LIKE ? ESCAPE '!' AND ", K::kTable, K::kat_ckey) + db::liveRows(db);
    QStringList vergeben;
    for (int m = 1; m <= 12; ++m) {
        const QString ziffern = QString::number(m);
        QString kandidat = key + ziffern;
        // A candidate counts as taken when a key merely begins with it. With "K12" in the table,
        // "K1" is taken for January and "K11" is tried next; if that is used, November finds "K11"
        // in vergeben and moves on to "K1111".
        const auto belegt = [&](const QString& k) {
            for (const QString& v : vergeben)
                if (v.startsWith(k))
                    return true;
            QString muster = k;
            // The escape character must be doubled first, or the ones added for "%" and "_" would
            // be doubled too. "A_1" becomes "A!_1".
            muster.replace(QLatin1Char('!'), QStringLiteral("!!")).replace(QLatin1Char('%'), QStringLiteral("!%")).replace(QLatin1Char('_'), QStringLiteral("!_"));
            return db.scalar(beginnt, {muster + QLatin1Char('%')}).toInt() > 0;
        };
        while (belegt(kandidat))
            kandidat += ziffern;
        vergeben << kandidat;
        neu.appendWithDefaults();
        // All fields except the row id are copied first; the four assignments after the loop then
        // replace what differs per month, so they must stay behind it.
        for (const db::FieldMeta& f : ordner.fields()) {
            if (f.name == QLatin1String(K::kat_nid))
                continue;
            neu.setValue(f.name, ordner.value(f.name));
        }
        neu.setValue(n(K::kat_cparent), db::Value(key));
        neu.setValue(n(K::kat_ckey), db::Value(kandidat));
        neu.setValue(n(K::kat_ctext), db::Value(deutsch.standaloneMonthName(m)));
        neu.setValue(n(K::kat_npos), db::Value(m));
    }
    const db::CommitResult r = session.commit(neu);
    return r.ok ? QString() : r.error;
}

}  // namespace mivo::masters::properties
