#include "frame/data/NumberRanges.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/CopyContext.h"
#include "navigator/entries/CopyServices.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::navigator::entries {

namespace F = mivo::fields;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The article that replaces a retired one, followed along its chain; a chain that comes back
// to an article already passed stops there.
qint64 currentRevisionOf(db::Database& db, qint64 article) {
    namespace R = F::artikel;
    QSet<qint64> passed{article};
    qint64 current = article;
    for (;;) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_lerledigt, R::art_nersatz, R::kTable, R::art_nid), {current});
        if (!q.next() || !q.value(0).toBool())
            return current;
        const qint64 next = q.value(1).toLongLong();
        if (next == 0 || passed.contains(next))
            return current;
        passed.insert(next);
        current = next;
    }
}

class DependentCopier {
public:
    explicit DependentCopier(EntryContext& e) : e_(e) {}

    void line(const DependentLine& l) {
        const QSet<QString> skip = dependentFieldsNotCopied(l.table, e_.request.settings);
        const bool purchase = l.table.contains(QStringLiteral("bestelldetails"));
        // Exactly the sales positions: the labour-leasing worker rows `auftragdetail2` share the
        // prefix but are no positions and have no calculation to copy.
        const bool sales = l.table == s(F::auftragdetail::kTable);
        qint64 supplier = 0;
        if (purchase) {
            namespace B = F::bestell;
            supplier = e_.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::bes_nadrid, B::kTable, B::bes_nid), {e_.copy}).toLongLong();
        }
        const std::vector<CopiedRow> rows =
            copyRows(e_.session, l.table, l.fkField, e_.source, skip, {{l.fkField, e_.copy}}, [&](const db::Cursor& source, db::Cursor& copy) {
                if (!l.numberField.isEmpty())
                    copy.setValue(l.numberField, db::fromVariant(frame::neue_nummer2(e_.db, l.table, e_.request.werid)));
                if (sales) {
                    namespace P = F::auftragdetail;
                    copy.setValue(s(P::adt_ncpyid), source.value(s(P::adt_nid)));
                    copy.setValue(s(P::adt_naufid), db::fromVariant(e_.copy));
                    if (source.value(s(P::adt_npogid)).toInt() != 0)
                        grouped_ = true;
                }
                if (purchase)
                    replacementArticle(copy, supplier);
            });
        QHash<qint64, qint64>& map = e_.altneu[l.table];
        for (const CopiedRow& row : rows) {
            map.insert(row.oldId, row.newId);
            if (l.table.contains(QStringLiteral("adresse"))) {
                namespace K = F::kommunikation;
                copyRows(e_.session, s(K::kTable), s(K::kom_nadrid), row.oldId, {}, {{s(K::kom_nadrid), row.newId}});
            }
            // A worker row of a labour-leasing document brings its surcharges per wage type.
            if (l.table == s(F::auftragdetail2::kTable)) {
                namespace Z = F::stundenzuschlaege;
                copyRows(e_.session, s(Z::kTable), s(Z::std_nadtid), row.oldId, {}, {{s(Z::std_nadtid), row.newId}});
            }
            if (purchase)
                purchaseLinks(row);
            if (sales) {
                copyServices().posKopieren(e_.session, row.newId, row.oldId, e_.answers.calculation);
                positionFollowers(row);
                positions_.push_back(row);
            }
        }
    }

    void relink() {
        namespace P = F::auftragdetail;
        if (grouped_) {
            const QHash<qint64, qint64> groups = e_.altneu.value(s(F::posgruppen::kTable));
            QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1", P::adt_nid,
                                                 P::adt_npogid, P::kTable, P::adt_naufid, P::adt_npogid)
                                         .arg(e_.db.falseLiteral()),
                                     {e_.copy});
            std::vector<std::pair<qint64, qint64>> changes;
            while (q.next())
                if (groups.contains(q.value(1).toLongLong()))
                    changes.emplace_back(q.value(0).toLongLong(), groups.value(q.value(1).toLongLong()));
            for (const auto& [position, group] : changes)
                updateRow(e_.session, s(P::kTable), position, {{s(P::adt_npogid), group}});
        }
        // Outside-service links between the copied positions follow them; one to a position
        // of another document is dropped.
        namespace Z = F::adtzusatz;
        const QHash<qint64, qint64> copied = e_.altneu.value(s(P::kTable));
        if (positions_.empty())
            return;
        // One read for the links of all the copy's positions, not one per position.
        QSet<qint64> mine;
        for (const CopiedRow& row : positions_)
            mine.insert(row.newId);
        QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT z.{}, z.{}, z.{} FROM {} z JOIN {} p ON p.{} = z.{} WHERE p.{} = ? AND z.{} <> 0 "
                                             u"AND z.\"row_deleted\" = %1",
                                             Z::adz_nid, Z::adz_nadtid2, Z::adz_nadtid, Z::kTable, P::kTable, P::adt_nid, Z::adz_nadtid,
                                             P::adt_naufid, Z::adz_nadtid2)
                                     .arg(e_.db.falseLiteral()),
                                 {e_.copy});
        std::vector<std::pair<qint64, qint64>> changes;
        while (q.next())
            if (mine.contains(q.value(2).toLongLong()))
                changes.emplace_back(q.value(0).toLongLong(), copied.value(q.value(1).toLongLong(), 0));
        for (const auto& [side, target] : changes)
            updateRow(e_.session, s(Z::kTable), side, {{s(Z::adz_nadtid2), target}});
    }

private:
    // What hangs on a source position and goes with it: its order bills of material and time
    // bookings when the user said so, and with "aktivinureigene" a copy of its position links.
    void positionFollowers(const CopiedRow& row) {
        if (e_.answers.moveBoms) {
            namespace S = F::stueckliste2;
            for (qint64 id : idsWhere(e_.db, s(S::kTable), s(S::st2_nadtid), row.oldId))
                updateRow(e_.session, s(S::kTable), id, {{s(S::st2_naufid), e_.copy}, {s(S::st2_nadtid), row.newId}});
        }
        if (e_.answers.moveTimes) {
            namespace I = F::istzeit;
            namespace J = F::istzeit2;
            for (qint64 id : idsWhere(e_.db, s(I::kTable), s(I::ist_nadtid), row.oldId))
                updateRow(e_.session, s(I::kTable), id, {{s(I::ist_naufid), e_.copy}, {s(I::ist_nadtid), row.newId}});
            for (qint64 id : idsWhere(e_.db, s(J::kTable), s(J::ist_nadtid), row.oldId))
                updateRow(e_.session, s(J::kTable), id, {{s(J::ist_naufid), e_.copy}, {s(J::ist_nadtid), row.newId}});
        }
        if (e_.request.settings.aktivinureigene) {
            namespace Z = F::poszuordnung;
            copyRows(e_.session, s(Z::kTable), s(Z::poz_nposid), row.oldId, {}, {{s(Z::poz_nposid), row.newId}});
        }
    }

    void replacementArticle(db::Cursor& copy, qint64 supplier) {
        namespace D = F::bestelldetails;
        const qint64 article = copy.value(s(D::bdt_nartid)).toInt();
        if (article == 0)
            return;
        const qint64 current = currentRevisionOf(e_.db, article);
        const SupplierPrice price = copyServices().preisSuchen(e_.session, current, supplier);
        copy.setValue(s(D::bdt_nartid), db::fromVariant(current));
        copy.setValue(s(D::bdt_cartnr), db::fromVariant(price.cartnr));
        copy.setValue(s(D::bdt_cprodukt), db::fromVariant(price.ckbez));
    }

    void purchaseLinks(const CopiedRow& row) {
        namespace A = F::auftragbestell;
        namespace D = F::bestelldetails;
        namespace U = F::stueckliste;
        copyRows(e_.session, s(A::kTable), s(A::aub_nbdtid), row.oldId, {}, {{s(A::aub_nbdtid), row.newId}, {s(A::aub_nbesid), e_.copy}});
        const qint64 line = e_.db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::bdt_nstuid, D::kTable, D::bdt_nid), {row.newId}).toLongLong();
        if (line == 0)
            return;
        QSqlQuery q = e_.db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", U::stu_manfragen, U::kTable, U::stu_nid)
                                     .arg(e_.db.falseLiteral()),
                                 {line});
        if (!q.next())
            return;
        const QString requests = q.value(0).toString();
        updateRow(e_.session, s(U::kTable), line, {{s(U::stu_manfragen), requests + QLatin1Char('\\') + QString::number(row.newId)}});
    }

    EntryContext& e_;
    bool grouped_ = false;
    std::vector<CopiedRow> positions_;
};

}  // namespace

std::vector<qint64> idsWhere(db::Database& db, const QString& table, const QString& field, qint64 value) {
    const QString key = keyFieldOf(table);
    QSqlQuery q = db.exec(sqlNames(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", {key, table, field, key}).arg(db.falseLiteral()),
                          {value});
    std::vector<qint64> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

void copyDependents(EntryContext& entry, const std::vector<DependentLine>& lines) {
    DependentCopier copier(entry);
    for (const DependentLine& l : lines)
        copier.line(l);
    copier.relink();
}

}  // namespace mivo::navigator::entries
