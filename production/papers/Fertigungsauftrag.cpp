#include "production/papers/Fertigungsauftrag.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::production::papers {

namespace {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace F = mivo::fields::fertauftrag;
namespace S = mivo::fields::stueckliste;
namespace K = mivo::fields::stueckliste2;

// Fixed-width texts compare padded, i.e. without their trailing blanks.
QString ohneRest(QString t) {
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

}  // namespace

Verknuepfungen verknuepfungen(db::Database& db, qint64 farnid, qint64 nadtid) {
    Verknuepfungen v;
    if (nadtid > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, d.{} FROM {} d LEFT JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", A::auf_cfaufnr, D::adt_npos,
                                          D::kTable, A::kTable, A::auf_nid, D::adt_naufid, D::adt_nid),
                              {nadtid});
        const db::Row row(q);
        if (q.next())
            v.zeilen << row.text(A::auf_cfaufnr).trimmed() + u'/' + row.text(D::adt_npos).trimmed();
    } else {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, d.{}, s.{} FROM {} s LEFT JOIN {} k ON k.{} = s.{} LEFT JOIN {} d ON d.{} = k.{}"
                                          u" LEFT JOIN {} a ON a.{} = d.{} WHERE s.{} = ? AND ",
                                          A::auf_cfaufnr, D::adt_npos, S::stu_cpos, S::kTable, K::kTable, K::st2_nid, S::stu_nst2id, D::kTable,
                                          D::adt_nid, K::st2_nadtid, A::kTable, A::auf_nid, D::adt_naufid, S::stu_nfarid) +
                                  db::liveRows(db, "s") + db::sqlText(u" ORDER BY s.{}", S::stu_nid),
                              {farnid});
        const db::Row row(q);
        while (q.next())
            v.zeilen << row.text(A::auf_cfaufnr).trimmed() + u'/' + row.text(D::adt_npos).trimmed() + u'/' + row.text(S::stu_cpos).trimmed();
    }
    v.mehrere = v.zeilen.size() > 1;
    if (!v.mehrere)
        v.text = v.zeilen.isEmpty() ? QStringLiteral("/") : v.zeilen.front().section(u'/', 0, 1);
    return v;
}

Verknuepfung verknuepfungLesen(db::Database& db, const QString& text) {
    Verknuepfung v;
    if (text.trimmed().isEmpty())
        return v;
    const qsizetype schnitt = text.lastIndexOf(u'/');
    if (schnitt < 0) {
        v.art = Verknuepfung::Ungueltig;
        return v;
    }
    const QString beleg = ohneRest(text.left(schnitt)), pos = ohneRest(text.mid(schnitt + 1));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, d.{}, a.{}, d.{}, d.{} FROM {} a JOIN {} d ON d.{} = a.{} WHERE ", A::auf_cfaufnr,
                                      D::adt_npos, A::auf_nid, D::adt_nid, D::adt_nmenge, A::kTable, D::kTable, D::adt_naufid, A::auf_nid) +
                              db::liveRows(db, "a") + QStringLiteral(" AND ") + db::liveRows(db, "d") +
                              db::sqlText(u" ORDER BY a.{}, d.{}", A::auf_nid, D::adt_nid));
    const db::Row row(q);
    while (q.next())
        if (ohneRest(row.text(A::auf_cfaufnr)) == beleg && ohneRest(row.text(D::adt_npos)) == pos) {
            v.art = Verknuepfung::Gefunden;
            v.aufnid = row.id(A::auf_nid);
            v.adtnid = row.id(D::adt_nid);
            v.menge = db::fromVariant(row.value(D::adt_nmenge)).toDecimal();
            return v;
        }
    v.art = Verknuepfung::NichtGefunden;
    return v;
}

QString nummerFehler(db::Database& db, qint64 farnid, const QString& nummer, bool nurZiffern) {
    const QString nr = ohneRest(nummer);
    if (nr.isEmpty())
        return {};
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    if (nurZiffern && !ziffern.match(nr).hasMatch())
        return QStringLiteral("Nur Ziffern zulässig");
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} <> ? AND ", F::far_nextid, F::kTable, F::far_nid) + db::liveRows(db),
                          {farnid});
    while (q.next())
        if (ohneRest(q.value(0).toString()) == nr)
            return QStringLiteral("Nummer ist bereits vorhanden");
    return {};
}

std::vector<Linienauftrag> auftraegeDerZeile(db::Database& db, qint64 stunid) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", F::far_nid, F::far_nextid, F::far_cbez, F::far_dinfert,
                                      F::far_dfertig, F::kTable, F::far_nstuid) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", F::far_nid),
                          {stunid});
    const db::Row row(q);
    std::vector<Linienauftrag> r;
    while (q.next())
        r.push_back({row.id(F::far_nid), row.text(F::far_nextid).trimmed(), row.text(F::far_cbez).trimmed(), row.value(F::far_dinfert).toDate(),
                     row.value(F::far_dfertig).toDate()});
    return r;
}

}  // namespace mivo::production::papers
