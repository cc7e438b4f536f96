// The project pages of the detail grid.
#include "navigator/lists/DetailProject.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailAddress.h"
#include "navigator/lists/DetailSourceRows.h"
#include "navigator/lists/TypeCodes.h"

#include <QDateTime>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;

// A project is itself a row of the document table, so its text is fetched there by the entry's id.
// The result has at most the rows carrying that id, and none if the project is marked deleted.
DetailGrid description(const DetailCall& call) {
    namespace A = F::auftrag;
    const std::vector<DetailCol> cols = {{QStringLiteral("Projekt"), K::Text},
                                         {QStringLiteral("Bezeichnung"), K::Text},
                                         {QStringLiteral("Beschreibung"), K::Text},
                                         {QString::fromLatin1(A::auf_nid), K::Integer}};
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const QString text = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = ? AND {} = ?", A::auf_cfaufnr,
                                     A::auf_cbetreff, A::auf_cdoc, A::auf_nid, A::kTable, A::auf_nid);
    // The 4 is the number of columns in the select list and has to agree with the column list
    // above, whose last entry is the hidden id.
    return detailGrid(cols, 1, detailQuery(*db, text, {false, call.nid}, 4));
}

// Today's bookings of work steps and breaks on the project or on its documents.
DetailGrid workers(const DetailCall& call) {
    namespace I = F::istzeit;
    namespace P = F::person;
    namespace A = F::auftrag;
    const std::vector<DetailCol> cols = {{QStringLiteral("Name"), K::Text},
                                         {QStringLiteral("Vorname"), K::Text},
                                         {QStringLiteral("Beginn"), K::DateTime},
                                         {QStringLiteral("Ende"), K::DateTime},
                                         {QStringLiteral("nr"), K::Integer}};
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    // The date comes from the request's shared helper, so the page agrees with other detail pages
    // about what today is.
    const QDate today = detailToday(call);
    // An end is shown for bookings of kind 2, for other kinds the CASE yields null and the cell
    // stays empty. The fixed 0 fills the hidden number column, so rows here cannot be told apart
    // by it. The subquery adds the bookings on documents linked to the project to those made on
    // the project itself.
    const QString text = db::sqlText(u"SELECT p.{}, p.{}, i.{}, CASE WHEN i.{} = 2 THEN i.{} END, 0 FROM {} i "
                                     u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = ? "
                                     u"WHERE i.\"row_deleted\" = ? AND i.{} < 7 AND i.{} >= ? AND i.{} < ? "
                                     u"AND (i.{} = ? OR i.{} IN (SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ?)) "
                                     u"ORDER BY i.{}, i.{}",
                                     P::per_cnachname, P::per_cvorname, I::ist_tbeginn, I::ist_nart, I::ist_ddatum, I::kTable, P::kTable,
                                     P::per_nid, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum, I::ist_naufid, I::ist_naufid,
                                     A::auf_nid, A::kTable, A::auf_nprojekt, I::ist_tbeginn, I::ist_nid);
    // The project's id is bound twice, first for bookings on the project and then for its linked
    // documents. The two stamps before it enclose today from midnight up to, but not including,
    // the next midnight.
    return detailGrid(cols, 1,
                      detailQuery(*db, text,
                                  {false, false, QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0)), call.nid,
                                   call.nid, false},
                                  5));
}

std::optional<DetailGrid> projectPages(const DetailCall& call) {
    using V = DocumentValue;
    namespace A = F::auftrag;
    namespace N = F::notizen;
    const qint64 p = call.nid;
    DetailGrid grid;
    // Offers and invoices go through the same page builder and are found by the same project link,
    // differing in document kind and columns. Pages 0 and 1 reach the description through the
    // default branch.
    switch (call.request.page) {
    case 2:
        grid = documentPage(call, 10, A::auf_nprojekt, p,
                            {{"Angebot", V::Number}, {"Eingangsdatum", V::Date}, {"Wert", V::Net}, {"Verschickt", V::Sent}, {"Von", V::Sender}});
        break;
    case 3:
        grid = documentPage(call, 13, A::auf_nprojekt, p, {{"Rechnung", V::Number}, {"Rechnungsdatum", V::Date}, {"Summe", V::Net}});
        break;
    case 4: grid = notesPage(call, db::sqlText(u"n.{} = ?", N::not_naufid), {p}, false, false); break;
    case 5: grid = workers(call); break;
    default: grid = description(call); break;
    }
    grid.rowHeight = 17;
    // The description and the notes: a multi-line text in every row, its cells selectable.
    if (call.request.page <= 1 || call.request.page == 4) {
        grid.rowHeight = 200;
        // Column 2 is Beschreibung on the description page. The columns before it are the
        // project's number and title.
        grid.memoColumn = 2;
        grid.cellSelection = true;
    } else {
        // Sets the marker explicitly for the table pages, whose rows are one line high and have no
        // text column to spread.
        grid.memoColumn = -1;
    }
    return grid;
}
}  // namespace

DetailBlock projectPagesBlock() {
    DetailBlock b;
    b.order = 27;
    b.name = QStringLiteral("Projektseiten");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {777, 778, 779, -777}); };
    b.build = projectPages;
    return b;
}

}  // namespace mivo::navigator::lists
