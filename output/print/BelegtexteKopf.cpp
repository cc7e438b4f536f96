#include "output/print/Belegtexte.h"

#include "output/print/Abschlagsabzuege.h"

#include "platform/db/DataSession.h"
#include "platform/db/ListCursor.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"

namespace mivo::output::print {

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

void belegkopf(db::DataSession& session, DruckKontext& kontext, qint64 naufid) {
    db::ListSpec spec;
    spec.table = QString::fromLatin1(A::kTable);
    spec.columns = namen({A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_dldate, A::auf_dversand,
                          A::auf_ckonr, A::auf_mans, A::auf_cbetreff, A::auf_mvort, A::auf_mendt, A::auf_nrgtyp, A::auf_narnr,
                          A::auf_crnr, A::auf_cdoc, A::auf_dbdate, A::auf_dadatum2});
    spec.where = QString::fromLatin1(A::auf_nid) + QStringLiteral(" = ?");
    spec.params = {naufid};
    spec.pageSize = 1;
    db::ListCursor list(session.database(), spec);
    list.fetchAll();
    for (int c = 0; c < list.columnCount(); ++c)
        kontext.print.values.set(list.column(c).name,
                                 list.rowCount() > 0 ? expr::Value::fromDb(list.value(0, c)) : expr::Value(QString()));
    abschlagswerteLeeren(kontext);
}

void registerBelegpositionen() {
    report::registerRowSource(kBelegpositionen,
                              {QString::fromLatin1(D::kTable),
                               namen({D::adt_nid, D::adt_naufid, D::adt_npos, D::adt_cprodukt, D::adt_mpos, D::adt_nmenge,
                                      D::adt_nvk, D::adt_lintpos, D::adt_lstorno, D::adt_labzugpos, D::adt_lober,
                                      D::adt_lzwischen2, D::adt_ckonr, D::adt_dldate}),
                               namen({D::adt_nid})});
}

}  // namespace mivo::output::print
