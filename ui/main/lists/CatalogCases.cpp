// The small catalogue tables: their column sets, and the nesting jobs with their release rule.
#include "ui/main/lists/ListCases.h"

#include <initializer_list>
#include <utility>

namespace mivo::lists {

namespace {

using Columns = std::initializer_list<std::pair<const char*, const char*>>;  // field, name ("" = the field's)

void columns(ListQuery& q, Columns list) {
    for (const auto& [field, name] : list)
        q.field(q.table(), QString::fromUtf8(field), QString::fromUtf8(name));
}

ListCase fixed(Columns list) {
    std::vector<std::pair<const char*, const char*>> copy(list);
    return [copy](ListQuery& q, const ListRequest&, CaseState&) {
        for (const auto& [field, name] : copy)
            q.field(q.table(), QString::fromUtf8(field), QString::fromUtf8(name));
    };
}

void texts(ListQuery& q, const ListRequest&, CaseState&) {
    columns(q, {{"txt_nid", ""}, {"txt_cbez", ""}});
    q.column(QStringLiteral("text"), sql(QStringLiteral("substr(%1, 1, 80)").arg(q.ref(q.table(), QStringLiteral("txt_mtxt")))),
             ColumnKind::Text);
}

void markings(ListQuery& q, const ListRequest&, CaseState&) {
    columns(q, {{"ken_cbez", ""}, {"ken_ncolor", "Farbe"}, {"ken_ncolor", "intern_color"}, {"ken_nid", "intern_nkenid"}});
}

// Without the right to see every nesting job only released ones are listed; the other
// conditions of the list (node, picker) stay.
void nestingJobs(ListQuery& q, const ListRequest& r, CaseState&) {
    q.join(false, QStringLiteral("artikel"), {},
           sql(q.ref(q.table(), QStringLiteral("sch_nartid")) + QStringLiteral(" = \"artikel\".\"art_nid\"")));
    columns(q, {{"sch_cnr", ""}, {"sch_cbetreff", ""}, {"sch_deing", ""}, {"sch_ndick", ""}});
    q.field(QStringLiteral("artikel"), QStringLiteral("art_ckbez"), QStringLiteral("basismaterial"));
    columns(q, {{"sch_lsperre", ""}});
    if (!r.allNestingJobs)
        q.where(q.isTrue(q.ref(q.table(), QStringLiteral("sch_lfrei"))));
}

}  // namespace

std::vector<std::pair<QString, ListCase>> catalogCases() {
    std::vector<std::pair<QString, ListCase>> out;
    auto registerCase = [&](const QString& table, ListCase c) { out.emplace_back(table, std::move(c)); };
    registerCase(QStringLiteral("umsatzsteuer"), fixed({{"ums_nid", ""}, {"ums_cbez", ""}, {"ums_nsatz", ""}, {"ums_nguel", ""}}));
    registerCase(QStringLiteral("lagerplatz"), fixed({{"lpl_nid", ""}, {"lpl_cbez", ""}, {"lpl_cbez2", ""}}));
    registerCase(QStringLiteral("oberfläche"), fixed({{"obf_nid", ""}, {"obf_cbez", ""}}));
    registerCase(QStringLiteral("feiertag"), fixed({{"fei_ddate", ""}, {"fei_cbez", ""}}));
    registerCase(QStringLiteral("arbeitszeit"), fixed({{"aze_nid", ""}, {"aze_cbez", ""}}));
    registerCase(QStringLiteral("kostst"), fixed({{"kos_nr", ""}, {"kos_cbez", ""}}));
    registerCase(QStringLiteral("skonto"), fixed({{"sko_nid", "Nr"}, {"sko_cbez", ""}}));
    registerCase(QStringLiteral("versandart"), fixed({{"vsd_nid", "Nr"}, {"vsd_cbez", ""}}));
    registerCase(QStringLiteral("lieferbedingungen"), fixed({{"lbd_nid", "Nr"}, {"lbd_cbez", ""}}));
    registerCase(QStringLiteral("anordnungen"), fixed({{"ano_nid", ""}, {"ano_cbez", ""}, {"ano_ddatum", ""}, {"ano_manhang", "intern_anhang"}}));
    registerCase(QStringLiteral("texte"), texts);
    registerCase(QStringLiteral("kennzeichen"), markings);
    registerCase(QStringLiteral("schachtel"), nestingJobs);
    return out;
}

}  // namespace mivo::lists
