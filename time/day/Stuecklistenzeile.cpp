/*
 * Works out where the bill-of-material line of a booked position can be picked and supplies the
 * data for the article's pick list. stuecklistenwahl chooses between an order bill and the article
 * made for the position. In the article case artikelzeilenAnbieten fills the session cursor
 * curauswahl, the user ticks a row, and angekreuzteZeile reads that row's id back. The cursor is
 * the only link between the two, so both need the same session, filling first.
 */
#include "time/day/Stuecklistenzeile.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::time::day {

namespace {

namespace AD = mivo::fields::auftragdetail;
namespace AU = mivo::fields::auftrag;
namespace AR = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace S2 = mivo::fields::stueckliste2;

const QString kAuswahl = QStringLiteral("curauswahl");
const QString kTick = QStringLiteral("auswahl");
const QString kId = QStringLiteral("intern_id");

}  // namespace

// The checks go from position to document to bills, and the first that fails sets the message and
// leaves weg at Keiner. An order bill wins: when one exists the article is not looked up and
// artikel stays 0.
Stuecklistenwahl stuecklistenwahl(db::Database& db, qint64 position) {
    Stuecklistenwahl w;
    if (position <= 0) {
        w.meldung = QStringLiteral("Keine Position zugeordnet");
        return w;
    }
    w.auftrag = db.scalar(db::sqlText(u"SELECT a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} = ?", AU::auf_nid, AD::kTable, AU::kTable,
                                      AU::auf_nid, AD::adt_naufid, AD::adt_nid),
                          {position})
                    .toLongLong();
    if (w.auftrag <= 0) {
        w.meldung = QStringLiteral("Auftrag  nicht gefunden");
        return w;
    }
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", S2::kTable, S2::st2_nadtid), {position}).toInt() > 0) {
        w.weg = Stuecklistenwahl::Weg::Auftrag;
        return w;
    }
    // MIN over no rows gives NULL, which becomes 0 and leads to the question below. With articles
    // 12 and 15 for one position, 12 is taken.
    w.artikel = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ?", AR::art_nid, AR::kTable, AR::art_nadtid), {position}).toLongLong();
    if (w.artikel <= 0) {
        w.meldung = QStringLiteral("Keine Stückliste bei dieser Position");
        w.frage = true;
        return w;
    }
    w.weg = Stuecklistenwahl::Weg::Artikel;
    return w;
}

void artikelzeilenAnbieten(db::DataSession& session, qint64 artikel) {
    using T = db::FieldType;
    db::Cursor& c = session.createCursor(kAuswahl, {{kTick, T::Logical, 1, 0, {}, {}},
                                                    {QStringLiteral("pos"), T::Character, 20, 0, {}, {}},
                                                    {QStringLiteral("artikel"), T::Character, 80, 0, {}, {}},
                                                    {QStringLiteral("menge"), T::Numeric, 12, 3, {}, {}},
                                                    {QStringLiteral("preis"), T::Numeric, 12, 2, {}, {}},
                                                    {kId, T::Integer, 4, 0, {}, {}}});
    // The LEFT JOIN keeps lines whose component id matches no article; an inner join would drop
    // such text lines from the list.
    QSqlQuery q = session.database().exec(
        db::sqlText(u"SELECT s.{}, s.{}, k.{}, s.{}, s.{}, s.{} FROM {} s LEFT JOIN {} k ON k.{} = s.{} WHERE s.{} = ? ORDER BY s.{}, s.{}",
                    S::stu_cpos, S::stu_cartbez, AR::art_ckbez, S::stu_nmenge, S::stu_nek, S::stu_nid, S::kTable, AR::kTable, AR::art_nid,
                    S::stu_nuartid, S::stu_nartid, S::stu_nsort, S::stu_nid),
        {artikel});
    while (q.next()) {
        c.append();
        const QString text = q.value(1).toString().trimmed();
        c.setValue(kTick, db::Value(false));
        c.setValue(QStringLiteral("pos"), db::Value(q.value(0).toString().trimmed()));
        // The line's own text goes before the component's short text, cut to the 80 characters the
        // cursor field is declared with.
        c.setValue(QStringLiteral("artikel"), db::Value((text.isEmpty() ? q.value(2).toString().trimmed() : text).left(80)));
        c.setValue(QStringLiteral("menge"), db::Value::numeric(q.value(3).toDouble(), 3));
        c.setValue(QStringLiteral("preis"), db::Value::numeric(q.value(4).toDouble(), 2));
        c.setValue(kId, db::Value(q.value(5).toLongLong()));
    }
    c.first();
}

qint64 angekreuzteZeile(db::DataSession& session) {
    db::Cursor* c = session.cursor(kAuswahl);
    if (!c)
        return 0;
    // Column 0 is the tick because kTick is the first field in the cursor's definition, so the
    // order there must stay. Hidden rows are passed over.
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->isVisible(r) && c->value(r, 0).toBool())
            return c->value(r, c->fieldIndex(kId)).toInt();
    return 0;
}

QString stuecklistenPos(db::Database& db, qint64 zeile) {
    if (zeile <= 0)
        return {};
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::stu_cpos, S::kTable, S::stu_nid), {zeile}).toString().trimmed();
}

}  // namespace mivo::time::day
