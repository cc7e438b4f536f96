/*
 * Fills the print values with a document's header fields and describes the positions' columns to
 * the report engine. `belegkopf` has two sources for the same field list: a row handed in by the
 * caller, or a single prepared select on `auf_nid`. Both paths write every listed name, even when
 * no row is found, and both finish by emptying the deduction values. `registerBelegpositionen`
 * runs no query itself; it only registers table, columns and key under `kBelegpositionen`.
 */
#include "sales/print/Belegtexte.h"

#include "sales/print/Abschlagsabzuege.h"
#include "sales/print/DrucklaufDaten.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::print {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

namespace {

QStringList namen(std::initializer_list<const char*> felder) {
    QStringList l;
    for (const char* f : felder)
        l << QString::fromLatin1(f);
    return l;
}

}  // namespace

// A name added to `felder` must exist in the table's metadata, since both paths dereference the
// lookup result. The list is built once and its order sets the order of the selected columns.
void belegkopf(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const report::Rows* gelesen) {
    // One prepared read per record: every record of a list print runs it.
    static const QStringList felder = namen({A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_dldate,
                                              A::auf_dversand, A::auf_ckonr, A::auf_mans, A::auf_cbetreff, A::auf_mvort,
                                              A::auf_mendt, A::auf_nrgtyp, A::auf_narnr, A::auf_crnr, A::auf_cdoc, A::auf_dbdate,
                                              A::auf_dadatum2, A::auf_nrab2, A::auf_lfestpreis});
    const db::TableMeta& meta = session.tableMeta(QString::fromLatin1(A::kTable));
    if (gelesen) {
        // A `gelesen` without rows still sets every name, to an empty value, so nothing set
        // earlier under these names remains in `kontext`.
        for (const QString& f : felder) {
            const QString& name = meta.field(f)->name;
            kontext.print.values.set(name, gelesen->count() > 0 ? feld(*gelesen, 0, name) : expr::Value(QString()));
        }
        abschlagswerteLeeren(kontext);
        return;
    }
    db::Database& database = session.database();
    std::vector<db::FieldMeta> spalten;
    QStringList auswahl;
    for (const QString& f : felder) {
        spalten.push_back(*meta.field(f));
        auswahl << db::readColumn(database.engine(), spalten.back());
    }
    // A document marked deleted yields no row here and is treated like one that does not exist.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                            .arg(auswahl.join(QStringLiteral(", ")), db::Database::quote(meta.name),
                                 db::Database::quote(QString::fromLatin1(A::auf_nid)), database.falseLiteral());
    std::vector<db::Value> werte;
    database.read(sql, {naufid}, [&](QSqlQuery& q) {
        if (q.next())
            db::ColumnReader(spalten).read(q, werte);
    });
    // `werte` is filled in the order of `spalten`, so one index serves both. It stays empty when
    // the read found no row; each field then gets an empty value.
    for (std::size_t c = 0; c < spalten.size(); ++c)
        kontext.print.values.set(spalten[c].name, werte.empty() ? expr::Value(QString()) : expr::Value::fromDb(werte[c]));
    abschlagswerteLeeren(kontext);
}

void registerBelegpositionen() {
    // `adt_naufid`, `adt_lintpos`, `adt_lstorno` and `adt_labzugpos` are listed because the run's
    // condition filters on them.
    report::registerRowSource(kBelegpositionen,
                              {QString::fromLatin1(D::kTable),
                               namen({D::adt_nid, D::adt_naufid, D::adt_npos, D::adt_cprodukt, D::adt_mpos, D::adt_nmenge,
                                      D::adt_nvk, D::adt_lintpos, D::adt_lstorno, D::adt_labzugpos, D::adt_lober,
                                      D::adt_lzwischen2, D::adt_ckonr, D::adt_dldate}),
                               namen({D::adt_nid})});
}

}  // namespace mivo::sales::print
