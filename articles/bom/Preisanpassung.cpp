/*
 * Lists the live lines of one owner for a price adjustment and writes changed purchase prices back
 * into the same line buffer. The listing collects rows and component ids first, fetches the master
 * data in one query and joins the two in memory. The writing finds lines by id and starts one
 * recalculation at the end, so dependent values follow the new prices. Both work on the buffer
 * alone; saving is left to the caller.
 */
#include "articles/bom/Preisanpassung.h"

#include "articles/Rechnen.h"
#include "articles/bom/MatKalkulieren.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Stamm {
    QString nr, kbez;
    Decimal ek;
};

// Number, short name and master price with surcharge of the components.
QHash<qint64, Stamm> stammdaten(db::Database& db, const QVariantList& ids) {
    QHash<qint64, Stamm> out;
    // With no ids the statement would end in `IN ()`, which standard SQL does not accept.
    if (ids.isEmpty())
        return out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", art::art_nid, art::art_nnr,
                                      art::art_ckbez, art::art_nek, art::art_nekzu, art::kTable, art::art_nid)
                                  .arg(db.falseLiteral()) +
                              db::placeholders(ids.size()) + QStringLiteral(")"),
                          ids);
    while (q.next()) {
        const Decimal ek = db::fromVariant(q.value(3)).toDecimal(), zu = db::fromVariant(q.value(4)).toDecimal();
        // The surcharge is a percentage: a price of 12.50 with surcharge 10 gives 12.50 + 125/100
        // = 13.75.
        out.insert(q.value(0).toLongLong(),
                   Stamm{q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), runden(add(ek, div(mul(ek, zu), Decimal(100))), 2)});
    }
    return out;
}

}  // namespace

std::vector<AnpassZeile> anpassZeilen(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer) {
    std::vector<AnpassZeile> out;
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return out;
    const auto i = [l](const char* f) { return l->fieldIndex(n(f)); };
    const int eignerFeld = i(stu::stu_nartid), komponenteFeld = i(stu::stu_nuartid);
    // The first pass only remembers row numbers, which keeps the buffer's order. A component used
    // by several lines may stand in `ids` more than once; the result is keyed by article, so that
    // does no harm.
    std::vector<int> zeilen;
    QVariantList ids;
    for (int r = 0; r < l->rowCount(); ++r) {
        if (l->rowAt(r).deleted || l->value(r, eignerFeld).toInt() != owner)
            continue;
        zeilen.push_back(r);
        if (const qint64 k = l->value(r, komponenteFeld).toInt(); k != 0)
            ids << k;
    }
    const QHash<qint64, Stamm> stamm = stammdaten(session.database(), ids);
    for (const int r : zeilen) {
        AnpassZeile z;
        z.stuid = l->value(r, i(stu::stu_nid)).toInt();
        z.pos = l->value(r, i(stu::stu_cpos)).toString().trimmed();
        // The numeric position stands in for a blank text: 7 is shown as "7", while 0 leaves the
        // position empty.
        if (z.pos.isEmpty() && l->value(r, i(stu::stu_npos)).toInt() != 0)
            z.pos = QString::number(l->value(r, i(stu::stu_npos)).toInt());
        z.menge = l->value(r, i(stu::stu_nmenge)).toDecimal();
        z.ek = l->value(r, i(stu::stu_nek)).toDecimal();
        z.bezeichnung = l->value(r, i(stu::stu_cartbez)).toString().trimmed();
        // Component 0 and an article marked deleted have no entry here, so such a line is listed
        // like a free-text line.
        const auto k = stamm.constFind(l->value(r, komponenteFeld).toInt());
        if (k != stamm.cend()) {
            z.komponente = true;
            z.nr = k->nr;
            z.stammEk = k->ek;
            if (z.bezeichnung.isEmpty())
                z.bezeichnung = k->kbez;
        }
        out.push_back(z);
    }
    return out;
}

// For 80.00 and -10 this is 80 + (-800/100) = 72.00.
Decimal umProzent(const Decimal& ek, const Decimal& prozent) { return runden(add(ek, div(mul(ek, prozent), Decimal(100))), 2); }

int preiseAnpassen(db::DataSession& session, qint64 owner, const std::vector<std::pair<qint64, Decimal>>& preise, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return 0;
    // Remembered so that the same row can be made current again after the recalculation.
    const int aktuell = l->position();
    const int ekFeld = l->fieldIndex(n(stu::stu_nek)), idFeld = l->fieldIndex(n(stu::stu_nid)), eignerFeld = l->fieldIndex(n(stu::stu_nartid));
    int geaendert = 0;
    for (const auto& [stuid, ek] : preise) {
        for (int r = 0; r < l->rowCount(); ++r) {
            if (l->rowAt(r).deleted || l->value(r, idFeld).toInt() != stuid || l->value(r, eignerFeld).toInt() != owner)
                continue;
            // Rounded before comparing: 4.999 against a stored 5.00 is no change and is not
            // counted.
            const Decimal neu = runden(ek, 2);
            if (l->value(r, ekFeld).toDecimal() != neu) {
                l->setValue(r, ekFeld, db::Value::numeric(neu, 2));
                ++geaendert;
            }
            break;
        }
    }
    if (geaendert > 0)
        matKalkulieren(session, MatKalkAufruf{owner, 0, true, eignerMasse(session, puffer.artikel, owner), puffer.stueckliste});
    l->go(aktuell);
    return geaendert;
}

}  // namespace mivo::articles::bom
