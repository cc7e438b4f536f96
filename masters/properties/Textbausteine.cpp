/*
 * Picks the text blocks that belong in a new document and says which controls apply to which kind
 * of block. `gettext` finds the ids of the matching blocks, fetches the wording of each through
 * `bausteinRohtext`, which prefers a translation, and merges it with `platzhalterMischen` before
 * joining the results. `textFlaggen` doubles as the list of column names that `gettext` accepts.
 * The remaining functions are rules on the kind number, of which `mahnstufeBelegt` also asks the
 * database.
 */
#include "masters/properties/Textbausteine.h"

#include "frame/core/AppEvents.h"
#include "masters/properties/Platzhalter.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Scope.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters::properties {

namespace X = mivo::fields::texte;
namespace L = mivo::fields::textelng;

const QStringList& textartNamen() {
    static const QStringList namen{QStringLiteral("Vortext"),
                                   QStringLiteral("Endtext"),
                                   QStringLiteral("Zusatztext Bestellung"),
                                   QStringLiteral("Vortext Mahnung"),
                                   QStringLiteral("Nachtext Mahnung"),
                                   QStringLiteral("Vortext Lieferanmahnung"),
                                   QStringLiteral("Nachtext Lieferanmahnung"),
                                   QStringLiteral("Preisstellung"),
                                   QStringLiteral("Textbaustein")};
    return namen;
}

// Kinds count from 1 and the list from 0, so kind 4 gives entry 3, "Vortext Mahnung". Numbers
// outside 1 to 9, such as 0 or 90, give an empty string.
QString textartName(int art) { return art >= 1 && art <= textartNamen().size() ? textartNamen().at(art - 1) : QString(); }

bool zeigtFlaggen(int art) { return art == 1 || art == 2 || art == 8 || (art >= 10 && art <= 15) || art == 90; }
// Derived from `zeigtFlaggen`, so a kind added there gets the invoice chooser too unless it is
// excluded here.
bool zeigtRechnungsart(int art) { return zeigtFlaggen(art) && art != 90; }
bool zeigtMahnstufe(int art) { return art == 4 || art == 5; }
bool zeigtMahngebuehr(int art) { return art == 4; }

const QStringList& textFlaggen() {
    static const QStringList flaggen{QString::fromLatin1(X::txt_lang), QString::fromLatin1(X::txt_lauf), QString::fromLatin1(X::txt_llie),
                                     QString::fromLatin1(X::txt_lreg), QString::fromLatin1(X::txt_lgut), QString::fromLatin1(X::txt_lbes),
                                     QString::fromLatin1(X::txt_lpa),  QString::fromLatin1(X::txt_lrs),  QString::fromLatin1(X::txt_lbsl)};
    return flaggen;
}

// `eigeneId` keeps a block from colliding with itself when it is saved again under its old level.
// Kinds without a dunning level return false without a query.
bool mahnstufeBelegt(db::Database& db, int art, int stufe, qint64 eigeneId) {
    if (!zeigtMahnstufe(art))
        return false;
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} <> ? AND ", X::kTable, X::txt_ntyp, X::txt_ntyp2,
                                 X::txt_nid) +
                         db::liveRows(db),
                     {art, stufe, eigeneId})
               .toInt() > 0;
}

QString bausteinRohtext(db::Database& db, qint64 txtid, qint64 sprache) {
    if (sprache != 0) {
        const QString uebersetzt =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", L::tes_mtxt, L::kTable, L::tes_ntxtid, L::tes_nsprid) +
                          db::liveRows(db),
                      {txtid, sprache})
                .toString();
        // Trimming serves only the test: a translation of nothing but blanks counts as missing and
        // the base text is used, while a real one is returned with its blanks intact.
        if (!uebersetzt.trimmed().isEmpty())
            return uebersetzt;
    }
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", X::txt_mtxt, X::kTable, X::txt_nid) + db::liveRows(db), {txtid})
        .toString();
}

QString gettext(db::Database& db, const TextAnfrage& anfrage, const expr::Scope* felder) {
    // The flag becomes a column name in the SQL below and cannot be bound as a parameter, so only
    // the names in `textFlaggen` get through.
    if (!textFlaggen().contains(anfrage.flagge))
        return {};
    QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", X::txt_nid, X::kTable, X::txt_ntyp) + db.quote(anfrage.flagge) +
                  QStringLiteral(" = ") + db.trueLiteral() + db::sqlText(u" AND ({} = 0 OR {} = ?)", X::txt_nperid, X::txt_nperid);
    // The parameters must stay in the order of the question marks: kind and user here, then the
    // two invoice values if their condition is added.
    QVariantList params{anfrage.art, anfrage.user};
    // Invoice blocks match on both numbers together. A request for 1 and 2 finds blocks with 0/0
    // and with 1/2, but not one with 1/0.
    if (anfrage.flagge == QLatin1String(X::txt_lreg)) {
        sql += db::sqlText(u" AND (({} = 0 AND {} = 0) OR ({} = ? AND {} = ?))", X::txt_nrgtyp, X::txt_nrgtyp2, X::txt_nrgtyp,
                           X::txt_nrgtyp2);
        params << anfrage.rgtyp << anfrage.rgtyp2;
    }
    sql += QStringLiteral(" AND ") + db::liveRows(db) + db::sqlText(u" ORDER BY {}", X::txt_nid);
    // Asked at every opening of a document: the statement is kept prepared.
    const QList<qint64> ids = db.read(sql, params, [](QSqlQuery& q) {
        // The ids are collected completely before any text is fetched, so the queries in
        // `bausteinRohtext` do not run while this result is being read.
        QList<qint64> gefunden;
        while (q.next())
            gefunden << q.value(0).toLongLong();
        return gefunden;
    });
    // Stands in for the scope when the caller passes none, so the merge below has one to work with
    // either way.
    expr::Variables leer;
    const expr::Scope& scope = felder ? *felder : leer;
    QStringList teile;
    for (const qint64 id : ids) {
        const Mischung m = platzhalterMischen(bausteinRohtext(db, id, anfrage.sprache), scope);
        // A failed merge does not drop the block: its text is still used below, and the others
        // follow as usual.
        if (!m.ok())
            frame::setStatusTextOnce(QStringLiteral("Textbaustein %1 wurde ungemischt übernommen: %2").arg(id).arg(m.fehler));
        const QString t = m.text.trimmed();
        // Blocks left empty are skipped so that the join does not produce blank lines for them.
        if (!t.isEmpty())
            teile << t;
    }
    return teile.join(QStringLiteral("\r\n"));
}

}  // namespace mivo::masters::properties
