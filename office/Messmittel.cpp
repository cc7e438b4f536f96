/*
 * Keeps the block of article lines at the end of a task's long text in step with the task's
 * article links. The lines are collected first, then the old block is cut off and a new one
 * appended. The result goes into the session's buffered task row if there is one, otherwise
 * straight into the table. In both cases it is written only when the text differs.
 */
#include "office/Messmittel.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::office {

namespace T = mivo::fields::aufgaben;
namespace R = mivo::fields::artikel_aufgaben;
namespace A = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
const QString kKopf = QStringLiteral("Messmittel:");
}  // namespace

QString messmittelText(const QString& langtext, const QStringList& artikel) {
    QString text = langtext;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // Searching from the end leaves an earlier line with the same heading alone. Everything below
    // the heading found is cut, including text a user typed there.
    for (int i = zeilen.size() - 1; i >= 0; --i)
        if (zeilen.at(i).trimmed() == kKopf) {
            zeilen = zeilen.mid(0, i);
            break;
        }
    // Also removes the blank line that separated the old block. Exactly one is added again below,
    // so repeated runs give the same text instead of gathering blank lines.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    if (!artikel.isEmpty()) {
        if (!zeilen.isEmpty())
            zeilen << QString();
        zeilen << kKopf << artikel;
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

QStringList messmittelArtikel(db::DataSession& session, qint64 aufgabe) {
    std::vector<qint64> ids;
    if (db::Cursor* c = session.cursor(n(kMessmittelAlias))) {
        for (int row = 0; row < c->rowCount(); ++row) {
            // The open cursor may hold links of other tasks and hidden rows, so both are filtered
            // out here. This branch keeps the buffer's row order, while the query below orders by
            // link id.
            if (!c->isVisible(row) || c->value(row, c->fieldIndex(n(R::ara_naufid))).toInt() != aufgabe)
                continue;
            ids.push_back(c->value(row, c->fieldIndex(n(R::ara_nartid))).toInt());
        }
    } else {
        db::Database& db = session.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", R::ara_nartid, R::kTable, R::ara_naufid) +
                                  db::liveRows(db) + db::sqlText(u" ORDER BY {}", R::ara_nid),
                              {aufgabe});
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    QStringList out;
    QSet<qint64> schon;
    db::Database& db = session.database();
    for (qint64 id : ids) {
        // An article linked twice is listed once, at the place of its first link. Ids without an
        // article row produce no line.
        if (id <= 0 || schon.contains(id))
            continue;
        schon.insert(id);
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable, A::art_nid), {id});
        // The outer trim removes the joining blank when the number or the name is empty: "4711"
        // with no name gives "4711".
        if (q.next())
            out << (q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()).trimmed();
    }
    return out;
}

void messmittel(db::DataSession& session, qint64 aufgabe) {
    if (aufgabe <= 0)
        return;
    const QStringList artikel = messmittelArtikel(session, aufgabe);
    // locateById() also moves the cursor to the task's row. Once that row is found the method
    // returns even if nothing changed, so the table is not written past the editor's buffer.
    if (db::Cursor* c = session.cursor(n(T::kTable)); c && c->table() && c->locateById(aufgabe)) {
        const QString neu = messmittelText(c->value(n(T::auf_mmemo)).toString(), artikel);
        if (neu != c->value(n(T::auf_mmemo)).toString())
            c->setValue(n(T::auf_mmemo), db::Value(neu));
        return;
    }
    db::Database& db = session.database();
    const QString alt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", T::auf_mmemo, T::kTable, T::auf_nid), {aufgabe}).toString();
    const QString neu = messmittelText(alt, artikel);
    if (neu != alt)
        session.updateWhere(n(T::kTable), {{n(T::auf_mmemo), neu}}, db::sqlText(u"{} = ?", T::auf_nid), {aufgabe});
}

}  // namespace mivo::office
