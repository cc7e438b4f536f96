// The small catalogue tables: their column sets, and the nesting jobs with their release rule.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCases.h"

#include <initializer_list>
#include <utility>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

using Columns = std::initializer_list<std::pair<const char*, const char*>>;  // field, name ("" = the field's)

// Appends fields of the listed table in the order given, so successive calls, and joined fields
// between them, fix the column order of the list.
void columns(ListQuery& q, Columns list) {
    for (const auto& [field, name] : list)
        q.field(q.table(), QString::fromUtf8(field), QString::fromUtf8(name));
}

ListCase fixed(Columns list) {
    // The array behind an initializer_list ends with the call that made it, while the returned
    // case runs later; the lambda therefore owns a copy. The copy holds bare pointers, so the
    // names must be string constants.
    std::vector<std::pair<const char*, const char*>> copy(list);
    return [copy](ListQuery& q, const ListRequest&, CaseState&) {
        for (const auto& [field, name] : copy)
            q.field(q.table(), QString::fromUtf8(field), QString::fromUtf8(name));
    };
}

void texts(ListQuery& q, const ListRequest&, CaseState&) {
    columns(q, {{F::texte::txt_nid, ""}, {F::texte::txt_cbez, ""}});
    // Fetches just the first 80 characters of the memo for the list. As a computed expression it
    // has no field name of its own and needs the name "text".
    q.column(QStringLiteral("text"), sql(QStringLiteral("substr(%1, 1, 80)").arg(q.ref(q.table(), F::texte::txt_mtxt))),
             ColumnKind::Text);
}

void markings(ListQuery& q, const ListRequest&, CaseState&) {
    // The colour field is listed twice under different names, once as "Farbe" and once as
    // "intern_color", so both names must stay when one of them is changed.
    columns(q, {{F::kennzeichen::ken_cbez, ""}, {F::kennzeichen::ken_ncolor, "Farbe"},
                {F::kennzeichen::ken_ncolor, "intern_color"}, {F::kennzeichen::ken_nid, "intern_nkenid"}});
}

// Without the right to see every nesting job only released ones are listed; the other
// conditions of the list (node, picker) stay.
void nestingJobs(ListQuery& q, const ListRequest& r, CaseState&) {
    // An outer join (false = not inner): a job without a matching article stays in the list, with
    // an empty "basismaterial". The joined table goes by its own name, which the ON condition
    // spells out.
    q.join(false, QStringLiteral("artikel"), {},
           sql(q.ref(q.table(), F::schachtel::sch_nartid) + db::sqlText(u" = \"artikel\".{}", F::artikel::art_nid)));
    columns(q, {{F::schachtel::sch_cnr, ""}, {F::schachtel::sch_cbetreff, ""}, {F::schachtel::sch_deing, ""},
                {F::schachtel::sch_ndick, ""}});
    q.field(QStringLiteral("artikel"), F::artikel::art_ckbez, QStringLiteral("basismaterial"));
    // Added in a separate call so that it follows the joined material column.
    columns(q, {{F::schachtel::sch_lsperre, ""}});
    if (!r.allNestingJobs)
        q.where(q.isTrue(q.ref(q.table(), F::schachtel::sch_lfrei)));
}

}  // namespace

// Pairs each table name with the function that adds its columns. Tables that need no more than
// their own fields use fixed(); those with an expression, a join or a condition have a function of
// their own.
std::vector<std::pair<QString, ListCase>> catalogCases() {
    std::vector<std::pair<QString, ListCase>> out;
    auto registerCase = [&](const QString& table, ListCase c) { out.emplace_back(table, std::move(c)); };
    registerCase(QStringLiteral("umsatzsteuer"), fixed({{F::umsatzsteuer::ums_nid, ""}, {F::umsatzsteuer::ums_cbez, ""},
                                                        {F::umsatzsteuer::ums_nsatz, ""},
                                                        {F::umsatzsteuer::ums_nguel, ""}}));
    registerCase(QStringLiteral("lagerplatz"), fixed({{F::lagerplatz::lpl_nid, ""}, {F::lagerplatz::lpl_cbez, ""},
                                                      {F::lagerplatz::lpl_cbez2, ""}}));
    // The key is the table name with its umlaut, unlike the "oe"-free spelling "oberflaeche" of
    // the field namespace; the two are not interchangeable.
    registerCase(QStringLiteral("oberfläche"), fixed({{F::oberflaeche::obf_nid, ""}, {F::oberflaeche::obf_cbez, ""}}));
    registerCase(QStringLiteral("feiertag"), fixed({{F::feiertag::fei_ddate, ""}, {F::feiertag::fei_cbez, ""}}));
    registerCase(QStringLiteral("arbeitszeit"), fixed({{F::arbeitszeit::aze_nid, ""}, {F::arbeitszeit::aze_cbez, ""}}));
    registerCase(QStringLiteral("kostst"), fixed({{F::kostst::kos_nr, ""}, {F::kostst::kos_cbez, ""}}));
    registerCase(QStringLiteral("werk"), fixed({{F::werk::wer_nid, ""}, {F::werk::wer_cbez, ""}, {F::werk::wer_ckbez, ""}}));
    registerCase(QStringLiteral("waehrung"), fixed({{F::waehrung::wae_nid, ""}, {F::waehrung::wae_ckbez, ""},
                                                    {F::waehrung::wae_cbez, ""}, {F::waehrung::wae_nfaktor, ""}}));
    // This table and the next two show their id under the name "Nr" instead of the field's name.
    registerCase(QStringLiteral("skonto"), fixed({{F::skonto::sko_nid, "Nr"}, {F::skonto::sko_cbez, ""}}));
    registerCase(QStringLiteral("versandart"), fixed({{F::versandart::vsd_nid, "Nr"}, {F::versandart::vsd_cbez, ""}}));
    registerCase(QStringLiteral("lieferbedingungen"), fixed({{F::lieferbedingungen::lbd_nid, "Nr"},
                                                             {F::lieferbedingungen::lbd_cbez, ""}}));
    // The memo is renamed to "intern_anhang", the name under which a row's attached files are
    // known to the attachment functions.
    registerCase(QStringLiteral("anordnungen"), fixed({{F::anordnungen::ano_nid, ""}, {F::anordnungen::ano_cbez, ""},
                                                       {F::anordnungen::ano_ddatum, ""},
                                                       {F::anordnungen::ano_manhang, "intern_anhang"}}));
    // These three cases are passed as plain functions, whose parameters match those of the lambda
    // from fixed().
    registerCase(QStringLiteral("texte"), texts);
    registerCase(QStringLiteral("kennzeichen"), markings);
    registerCase(QStringLiteral("schachtel"), nestingJobs);
    return out;
}

}  // namespace mivo::navigator::lists
