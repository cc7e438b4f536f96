/*
 * Opens or appends a position in the caller's session for the short editor, saves it, and serves
 * two small list dialogs. position4Oeffnen puts the document and the position under the editor's
 * aliases and prefills a new row; position4Ok takes the position from the same alias, commits it
 * and then hands its id to the article form, so opening has to come first in the same session. The
 * two list functions work on a cursor the caller supplies and run no query of their own.
 */
#include "sales/positions/editor/KleinePositionsdialoge.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOptionen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace O = F::auftrag;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// The plant of the document's only folder of its kind, when that folder names one.
void werkSetzen(db::Database& database, qint64 aufid, int art) {
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = ? AND z.\"row_deleted\" = %1 "
                    u"AND k.\"row_deleted\" = %1",
                    K::kat_nwerid, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus)
            .arg(database.falseLiteral()),
        {aufid, art});
    // The rows are counted as well as read, because one folder decides and two do not: with two
    // folders the current plant stays as it is, even if both name the same one.
    int ordner = 0;
    qint64 werk = 0;
    while (q.next()) {
        ++ordner;
        werk = q.value(0).toLongLong();
    }
    if (ordner == 1 && werk != 0)
        frame::appContext().nav.akt_nwerid = werk;
}

}  // namespace

QString position4Nummer(db::Database& database, qint64 naufid) {
    const QVariant groesste = database.scalar(
        db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", P::adt_npos, P::kTable, P::adt_naufid)
            .arg(database.falseLiteral()),
        {naufid});
    // Read as a number: its leading digits ("012.001" counts as 12).
    const QString text = groesste.toString().trimmed();
    // Counting stops at the first character that is no digit. "012.001" gives 3 digits, read as
    // 12, so the next number is "13"; without positions the text is empty, reads as 0 and gives
    // "01".
    qsizetype ziffern = 0;
    while (ziffern < text.size() && text.at(ziffern).isDigit())
        ++ziffern;
    const qint64 naechste = text.left(ziffern).toLongLong() + 1;
    return QStringLiteral("%1").arg(naechste, 2, 10, QLatin1Char('0'));
}

bool position4Oeffnen(db::DataSession& session, const Position4Aufruf& aufruf) {
    db::Database& database = session.database();
    db::Cursor& pos = session.openTable(n(P::kTable), n(PositionEdit::kPosition), db::OpenSpec::byKey(n(P::adt_nid), aufruf.nid));
    db::Cursor& beleg = session.openTable(n(O::kTable), n(PositionEdit::kBeleg), db::OpenSpec::byKey(n(O::auf_nid), aufruf.naufid));
    beleg.first();
    // pos.first() is asked only for an existing position, since with nid 0 the position cursor is
    // expected to be empty.
    if (beleg.eof() || (aufruf.nid != 0 && !pos.first())) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::ButtonsOk | frame::IconStop);
        return false;
    }
    werkSetzen(database, aufruf.naufid, int(beleg.value(n(O::auf_nstatus)).toInt()));
    if (aufruf.nid != 0)
        return pos.locateById(aufruf.nid);
    // The source's values are collected before the new row is appended, so the helper cursor can
    // be closed again first. If the source row does not exist the list stays empty and the new
    // position starts from the defaults alone.
    std::vector<std::pair<QString, db::Value>> quelle;
    if (aufruf.nadtid != 0) {
        db::Cursor& q = session.openTable(n(P::kTable), QStringLiteral("position4_quelle"),
                                          db::OpenSpec::byKey(n(P::adt_nid), aufruf.nadtid));
        q.first();
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
            if (!nichtKopierteFelder().contains(q.fields()[std::size_t(i)].name))
                quelle.emplace_back(q.fields()[std::size_t(i)].name, q.value(q.position(), i));
        session.close(QStringLiteral("position4_quelle"));
    }
    const QString nummer = position4Nummer(database, aufruf.naufid);
    pos.appendWithDefaults();
    // The source's fields go in first. Document id, number and the document's dates, commission,
    // week and year follow, so they win over anything taken from the source.
    for (const auto& [feld, wert] : quelle)
        pos.setValue(feld, wert);
    pos.setValue(n(P::adt_naufid), db::Value(aufruf.naufid));
    pos.setValue(n(P::adt_npos), db::Value(nummer));
    for (const auto& [von, nach] : {std::pair{O::auf_dldate, P::adt_dldate}, std::pair{O::auf_ckonr, P::adt_ckonr},
                                    std::pair{O::auf_nkw, P::adt_nkw}, std::pair{O::auf_njahr, P::adt_njahr},
                                    std::pair{O::auf_dfert, P::adt_dfert}})
        pos.setValue(n(nach), beleg.value(n(von)));
    return true;
}

bool position4Ok(db::DataSession& session, const Position4Aufruf& aufruf) {
    db::Cursor& pos = session.openTable(n(P::kTable), n(PositionEdit::kPosition));
    const qint64 adtid = pos.id();
    // The commit comes before the article form because the new article is bound to the position's
    // id, which must belong to a stored row by then.
    if (const db::CommitResult r = session.commitAll(); !r.ok) {
        frame::basemsgbox(r.error, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    try {
        NeuerArtikelAufruf a;
        a.art = 3;
        a.quelle = aufruf.ncopy;
        a.adtid = adtid;
        articles::dienst(positionDienste().artikelNeu, "artikel")(a);
    } catch (const articles::DienstFehlt& f) {
        // A missing article form is reported but still ends in true: the position is already
        // committed and only its calculation article was not made.
        frame::basemsgbox(f.text(), frame::ButtonsOk | frame::IconExclamation);
    }
    return true;
}

bool vorschlagszeileOeffnen(db::Cursor& liste, qint64 nid) {
    if (nid == 0) {
        liste.append();
        return true;
    }
    const int feld = liste.fieldIndex(QStringLiteral("interne_id"));
    // A list without the column `interne_id` counts as "row not found", and the search is not
    // started.
    return feld >= 0 && liste.locate([&](const db::Cursor& c) { return c.value(c.position(), feld).toInt() == nid; });
}

std::vector<int> weitereposZeilen(const db::Cursor& liste, const QString& suchtext) {
    std::vector<int> zeilen;
    const QString text = suchtext.trimmed();
    for (int r = 0; r < liste.rowCount(); ++r) {
        if (!liste.isVisible(r))
            continue;
        // An empty search text makes the row a hit at once and skips the column loop. Otherwise
        // the loop ends at the first text column that contains the text; numbers and dates are not
        // searched. The results are row indexes of the cursor, and rows hidden in it are left out.
        bool treffer = text.isEmpty();
        for (int f = 0; !treffer && f < liste.fieldCount(); ++f) {
            const db::FieldType typ = liste.fields()[std::size_t(f)].type;
            if (typ == db::FieldType::Character || typ == db::FieldType::Memo)
                treffer = liste.value(r, f).toString().contains(text, Qt::CaseInsensitive);
        }
        if (treffer)
            zeilen.push_back(r);
    }
    return zeilen;
}

}  // namespace mivo::sales
