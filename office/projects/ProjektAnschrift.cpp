/*
 * Fills the two address blocks of the project from the blocks stored for its customer. It reads
 * the customer from the project's buffer, so a new customer must be set there first, and it
 * replaces whatever text the blocks held.
 */
#include "office/projects/ProjektAnschrift.h"

#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace N = mivo::fields::anschrift;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The first stored block of the kind that holds any text.
QString block(db::Database& database, qint64 adrid, int art) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", N::ans_mans, N::kTable, N::ans_nadrid,
                                            N::ans_nstans) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", N::ans_nid),
                                {adrid, art});
    // Blank blocks are passed over, so a stored but empty invoice block still leads to the postal
    // one. The text is returned untrimmed.
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            return q.value(0).toString();
    return {};
}

}  // namespace

void anschrift(Projekt& projekt) {
    db::Cursor& a = projekt.auftrag();
    const qint64 kunde = a.value(n(A::auf_nadrid)).toInt();
    QString rechnung, liefer;
    if (kunde > 0) {
        rechnung = block(projekt.database(), kunde, 1);
        if (rechnung.isEmpty())
            rechnung = block(projekt.database(), kunde, 0);
        liefer = block(projekt.database(), kunde, 2);
    }
    a.setValue(n(A::auf_mrans), db::Value::memo(rechnung));
    // With only kinds 0 and 2 stored, `auf_mrans` gets the postal block and `auf_mans` the
    // delivery block.
    a.setValue(n(A::auf_mans), db::Value::memo(liefer.isEmpty() ? rechnung : liefer));
}

}  // namespace mivo::office::projects
