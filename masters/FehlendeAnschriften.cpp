#include "masters/FehlendeAnschriften.h"

#include "frame/dialogs/MessageService.h"
#include "masters/Postanschrift.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <utility>
#include <vector>

namespace mivo::masters {

namespace adr = mivo::fields::adresse;
namespace ans = mivo::fields::anschrift;

int fehlendeAnschriftenErgaenzen(db::Database& db) {
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die Anschriften aktualisieren"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Anschriften")) != frame::ResultYes)
        return 0;
    const Postanschriften bauer(anredenLesen(db), Laendertabelle::ausgeliefert(),
                                PostanschriftEinstellungen::ausGlobalenEinstellungen());
    // Read whole before writing into the table the selection looks at.
    std::vector<std::pair<qint64, PostanschriftErgebnis>> neu;
    {
        QSqlQuery q = db.exec(
            postanschriftSelect(db) +
                db::sqlText(u" WHERE a.\"row_deleted\" = ? AND NOT EXISTS (SELECT 1 FROM {} b WHERE b.{} = a.{} "
                            u"AND b.{} = 0 AND b.\"row_deleted\" = ?) ORDER BY a.{}",
                            ans::kTable, ans::ans_nadrid, adr::adr_nid, ans::ans_nstans, adr::adr_nid),
            {false, false});
        const db::Row row(q);
        PostanschriftAdresse a;
        std::optional<HauptadressNamen> haupt;
        while (q.next()) {
            leseAdresse(row, a, haupt);
            neu.emplace_back(a.nid, bauer.bauen(a, haupt ? &*haupt : nullptr));
        }
    }
    const QString insert = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, 0, ?, ?, ?)", ans::kTable,
                                       ans::ans_nid, ans::ans_nadrid, ans::ans_nstans, ans::ans_mans,
                                       ans::ans_cbranrede, ans::ans_lsbrief);
    for (const auto& [id, block] : neu)
        db.exec(insert, {db.nextId(QString::fromUtf8(ans::kTable), QString::fromUtf8(ans::ans_nid)), id, block.anschrift,
                         block.anrede.left(100), true});
    return int(neu.size());
}

}  // namespace mivo::masters
