#include "articles/bom/Beschichtungszeilen.h"

#include "articles/Rechnen.h"
#include "articles/bom/Beschichtungen.h"
#include "articles/bom/Zeilenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace stb = mivo::fields::stbeschichtungen;
namespace bes = mivo::fields::beschichtung;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Beschichtung {
    QString name;
    int art = 0;
    Decimal preis;
};

}  // namespace

int beschichtungszeilenAbgleichen(db::DataSession& session, qint64 owner, qint64 stuid, const Decimal& flaeche,
                                  const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || stuid == 0 || !l->locateById(stuid))
        return 0;
    db::Database& db = session.database();
    const Decimal menge = l->value(n(stu::stu_nmenge)).toDecimal();
    // Every kind sizes its coating line by the coated line, as the roll-up prices it: the
    // finished weight winning for kind 1, the area for 2 and 3, the plain weight otherwise.
    const Decimal rohgewicht = l->value(n(stu::stu_ngew)).toDecimal();
    const Decimal gew = gewicht(rohgewicht, l->value(n(stu::stu_ngew2)).toDecimal());
    const db::Value pos = l->value(n(stu::stu_cpos)), sort = l->value(n(stu::stu_nsort));

    // The coatings of the line: its single coating and its coating rows.
    QVariantList ids;
    if (const qint64 einzeln = l->value(n(stu::stu_nbesid)).toInt())
        ids << einzeln;
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stb::stb_nbesid, stb::kTable,
                                      stb::stb_nstuid)
                              .arg(db.falseLiteral()),
                          {stuid});
    while (r.next())
        if (r.value(0).toLongLong() != 0)
            ids << r.value(0).toLongLong();
    QHash<qint64, Beschichtung> gewollt;  // the coating's article -> the coating
    if (!ids.isEmpty()) {
        QSqlQuery k = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} <> 0 AND {} IN (", bes::bes_nartid,
                                          bes::bes_cbez, bes::bes_nart, bes::bes_npreis, bes::kTable, bes::bes_nartid, bes::bes_nid)
                                  .arg(db.falseLiteral()) +
                                  db::placeholders(ids.size()) + QStringLiteral(")"),
                              ids);
        while (k.next())
            gewollt.insert(k.value(0).toLongLong(),
                           {k.value(1).toString().trimmed(), k.value(2).toInt(), db::fromVariant(k.value(3)).toDecimal()});
    }

    const int bezug = l->fieldIndex(n(stu::stu_nstuid)), komponente = l->fieldIndex(n(stu::stu_nuartid));
    const int eigner = l->fieldIndex(n(stu::stu_nartid));
    QHash<qint64, int> vorhanden;  // the coating's article -> its line's row
    for (int z = 0; z < l->rowCount(); ++z) {
        if (l->rowAt(z).deleted || l->value(z, bezug).toInt() != stuid || l->value(z, eigner).toInt() != owner)
            continue;
        const qint64 artikel = l->value(z, komponente).toInt();
        if (!gewollt.contains(artikel) || vorhanden.contains(artikel)) {
            // Only coating lines are read here: a line that works on this one with another
            // component is an outside-work line of its own and stays.
            bool istBeschichtung = false;
            if (!gewollt.contains(artikel))
                istBeschichtung = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1", bes::kTable, bes::bes_nartid)
                                                .arg(db.falseLiteral()),
                                            {artikel})
                                      .isValid();
            if (istBeschichtung || vorhanden.contains(artikel)) {
                l->go(z);
                l->markDeleted();
            }
            continue;
        }
        vorhanden.insert(artikel, z);
    }
    for (auto it = gewollt.cbegin(); it != gewollt.cend(); ++it) {
        int z = vorhanden.value(it.key(), -1);
        if (z < 0) {
            l->appendWithDefaults();
            z = l->position();
            l->setValue(n(stu::stu_nartid), db::Value(owner));
            l->setValue(n(stu::stu_nuartid), db::Value(it.key()));
            l->setValue(n(stu::stu_nstuid), db::Value(stuid));
            l->setValue(n(stu::stu_nkalk1), db::Value::numeric(Decimal(1), 4));
        }
        l->go(z);
        const Beschichtung& b = it.value();
        const Decimal basis = mengeJeEinheit(b.art, gew, flaeche, rohgewicht);
        l->setValue(n(stu::stu_cpos), pos);
        l->setValue(n(stu::stu_nsort), sort);
        l->setValue(n(stu::stu_cartbez), db::Value(b.name.left(50)));
        l->setValue(n(stu::stu_nek), db::Value::numeric(runden(b.preis, 2), 2));
        l->setValue(n(stu::stu_nmenge), db::Value::numeric(runden(mul(menge, basis), 3), 3));
    }
    l->locateById(stuid);
    return int(gewollt.size());
}

}  // namespace mivo::articles::bom
