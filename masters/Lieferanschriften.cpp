#include "masters/Lieferanschriften.h"

#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters {

namespace F = mivo::fields;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Zeile {
    QString adresse, ort, land;
    qint64 liaId = 0, liefId = 0;
};

}  // namespace

int lieferanschriftenLaden(db::DataSession& session, qint64 kunde, const QString& suche) {
    qint64 vorher = 0;
    if (db::Cursor* alt = session.cursor(kLieferAnsCursor); alt && !alt->eof() && !alt->bof())
        vorher = alt->value(n(F::lieferans::lia_nliefid)).toInt();

    // The customer's rows as the session sees them, unsaved ones included.
    db::Cursor* lia = session.cursor(n(F::lieferans::kTable));
    if (!lia)
        lia = &session.openTable(n(F::lieferans::kTable), n(F::lieferans::kTable),
                                 db::OpenSpec::byKey(n(F::lieferans::lia_nadrid), kunde));
    const int fKunde = lia->fieldIndex(n(F::lieferans::lia_nadrid));
    const int fLief = lia->fieldIndex(n(F::lieferans::lia_nliefid));
    const int fId = lia->fieldIndex(n(F::lieferans::lia_nid));
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::adr_cort,
                                    F::adresse::adr_cland, F::adresse::kTable, F::adresse::adr_nid);
    const QString filter = suche.trimmed();
    std::vector<Zeile> zeilen;
    for (int r = 0; r < lia->rowCount(); ++r) {
        if (!lia->isVisible(r) || lia->value(r, fKunde).toInt() != kunde)
            continue;
        Zeile z;
        z.liaId = lia->value(r, fId).toInt();
        z.liefId = lia->value(r, fLief).toInt();
        QSqlQuery q = session.database().exec(sql, {z.liefId});
        if (q.next()) {
            z.adresse = q.value(0).toString().trimmed();
            z.ort = q.value(1).toString().trimmed();
            z.land = q.value(2).toString().trimmed();
        }
        if (!filter.isEmpty() && !z.ort.contains(filter, Qt::CaseInsensitive) &&
            !z.land.contains(filter, Qt::CaseInsensitive) && !z.adresse.contains(filter, Qt::CaseInsensitive))
            continue;
        zeilen.push_back(z);
    }

    if (session.isOpen(kLieferAnsCursor))
        session.close(kLieferAnsCursor);
    db::Cursor& c = session.createCursor(kLieferAnsCursor,
                                         {{QStringLiteral("adresse"), db::FieldType::Character, 50},
                                          {QStringLiteral("anschrift"), db::FieldType::Memo},
                                          {QStringLiteral("ort"), db::FieldType::Character, 50},
                                          {QStringLiteral("land"), db::FieldType::Character, 10},
                                          {n(F::lieferans::lia_nid), db::FieldType::Integer},
                                          {n(F::lieferans::lia_nliefid), db::FieldType::Integer}});
    for (const Zeile& z : zeilen) {
        c.append();
        c.setValue(QStringLiteral("adresse"), db::Value(z.adresse));
        c.setValue(QStringLiteral("ort"), db::Value(z.ort));
        c.setValue(QStringLiteral("land"), db::Value(z.land));
        c.setValue(n(F::lieferans::lia_nid), db::Value(z.liaId));
        c.setValue(n(F::lieferans::lia_nliefid), db::Value(z.liefId));
        if (z.liefId > 0) {
            QString block, anrede;
            postanschrift(session, block, anrede, z.liefId);
            c.setValue(QStringLiteral("anschrift"), db::Value::memo(block));
        }
    }
    c.first();
    if (vorher > 0 && filter.isEmpty() && c.rowCount() > 0) {
        if (!c.locate([&](const db::Cursor& k) { return k.value(n(F::lieferans::lia_nliefid)).toInt() == vorher; }))
            c.first();
    }
    return c.rowCount();
}

}  // namespace mivo::masters
