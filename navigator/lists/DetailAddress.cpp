// The address pages of the detail grid: what hangs on the current address, one page per tab,
// and its communication numbers in the footer.
#include "navigator/lists/DetailAddress.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailSourceRows.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace mivo::navigator::lists {

namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

namespace {
// The amounts that documentPage withholds without the sales-price right. PaidOn and Dunning don't
// count as amounts, so an invoice page without the right still shows the payment date and the
// dunning level.
bool isPrice(DocumentValue v) { return v == DocumentValue::Net || v == DocumentValue::Gross || v == DocumentValue::Paid; }

// The column kind for each value. Number falls to the default because the document number is
// treated as text; Subject and Sender do too. A new enum value that isn't text needs its own case
// here, or its column silently becomes a text column.
K kindOf(DocumentValue v) {
    switch (v) {
    case DocumentValue::Date:
    case DocumentValue::Sent:
    case DocumentValue::Due:
    case DocumentValue::PaidOn: return K::Date;
    case DocumentValue::Net:
    case DocumentValue::Gross:
    case DocumentValue::Paid: return K::Number;
    case DocumentValue::Dunning: return K::Integer;
    default: return K::Text;
    }
}
}  // namespace

// Builds the column list first, then one statement for the documents and, if needed, a second for
// their payments, and joins the two in memory by document id. `link` is written into the SQL as a
// field name while `kind` and `id` are bound, so callers must pass a column constant such as
// A::auf_nadrid.
DetailGrid documentPage(const DetailCall& call, int kind, const char* link, qint64 id, const std::vector<DocumentColumn>& columns,
                        bool withVat) {
    namespace A = F::auftrag;
    namespace P = F::person;
    namespace U = F::umsatzsteuer;
    namespace Z = F::zahlungen;
    const bool prices = call.request.salesPrices;
    std::vector<DetailCol> cols;
    // Runs parallel to `cols`: the row loop walks `values` to fill the cells, so a column skipped
    // here must be missing from both. Of the nine invoice columns six remain without the price
    // right, plus the id at the end.
    std::vector<DocumentValue> values;
    for (const DocumentColumn& c : columns) {
        if (isPrice(c.value) && !prices)
            continue;  // without the sales-price right the values are not shown
        // The captions are UTF-8 literals; read as Latin-1, "Fällig" would come out garbled.
        cols.push_back({QString::fromUtf8(c.caption), kindOf(c.value)});
        values.push_back(c.value);
    }
    // The id goes last and has no entry in `values`; the row loop appends it separately after the
    // shown values.
    cols.push_back({QString::fromLatin1(A::auf_nid), K::Integer});
    db::Database* db = call.request.db;
    // Without a database the grid still gets its columns, already filtered by the right, just no
    // rows.
    if (!db)
        return detailGrid(cols, 1);
    const auto wants = [&](DocumentValue v) { return std::find(values.begin(), values.end(), v) != values.end(); };
    // The sender only where the page shows it.
    const bool sender = wants(DocumentValue::Sender);
    // The select list keeps ten columns whatever the page shows, with NULL standing in for the
    // sender, so the indexes s[0] to s[9] below hold for each page. %1 to %3 are filled by a
    // single arg() call, which doesn't scan the inserted text for markers again. Documents of the
    // same day are ordered by descending id.
    const QString text =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, %1, a.{}, u.{}, a.{}, a.{} FROM {} a %2"
                    u"%3 JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = ? "
                    u"WHERE a.\"row_deleted\" = ? AND a.{} = ? AND a.{} = ? ORDER BY a.{} DESC, a.{} DESC",
                    A::auf_cfaufnr, A::auf_deing, A::auf_cbetreff, A::auf_nwertv, A::auf_dsdatum, A::auf_nnetto, U::ums_nsatz,
                    A::auf_nmahn, A::auf_nid, A::kTable, U::kTable, U::ums_nid, A::auf_nust, A::auf_nstatus, link, A::auf_deing, A::auf_nid)
            .arg(sender ? db::sqlText(u"p.{}", P::per_cname) : QStringLiteral("NULL"),
                 sender ? db::sqlText(u"LEFT JOIN {} p ON p.{} = a.{} AND a.{} <> 0 AND p.\"row_deleted\" = ? ", P::kTable, P::per_nid,
                                      A::auf_nsuser, A::auf_nsuser)
                        : QString(),
                 withVat ? QStringLiteral("INNER") : QStringLiteral("LEFT"));
    // The order follows the question marks in the text: the sender join comes before the VAT join,
    // so its flag leads, and it is bound only when that join is present. Then come the flags of
    // the VAT row and the document, the kind and the id.
    QVariantList params = sender ? QVariantList{false} : QVariantList{};
    params << false << false << kind << id;
    // The payments of the page's documents, summed once per document; read apart, so that no
    // engine joins every payment of the tenant to each document.
    QHash<qint64, std::pair<QVariant, QVariant>> payments;
    // The payment date needs this query as well, so the invoice page runs it even when the paid
    // amount is withheld. The inner SELECT repeats the document filter of the main statement; a
    // change to one has to be made in the other.
    if (wants(DocumentValue::Paid) || wants(DocumentValue::PaidOn)) {
        const QString paid = db::sqlText(u"SELECT {}, SUM({}), MAX({}) FROM {} WHERE \"row_deleted\" = ? AND {} IN "
                                         u"(SELECT {} FROM {} WHERE \"row_deleted\" = ? AND {} = ? AND {} = ?) GROUP BY {}",
                                         Z::zah_naufid, Z::zah_nbetrag, Z::zah_ddatum, Z::kTable, Z::zah_naufid, A::auf_nid, A::kTable,
                                         A::auf_nstatus, link, Z::zah_naufid);
        for (const DetailRow& p : detailQuery(*db, paid, {false, false, kind, id}, 3))
            payments.insert(p[0].toLongLong(), {p[1], p[2]});
    }
    const Decimal hundred(qint64(100));
    QHash<QString, Decimal> factors;
    std::vector<DetailRow> rows;
    // The last argument of detailQuery equals the number of selected columns in each call of this
    // file; adjust it together with the SELECT.
    for (const DetailRow& s : detailQuery(*db, text, params, 10)) {
        // A document without payments has no entry, and value() then returns a pair of null
        // variants: the paid amount becomes 0 below and the payment date stays empty.
        const auto paid = payments.value(s[9].toLongLong());
        // The document date read once, for its column and the due date.
        const QDate date = s[1].isNull() ? QDate() : typedValue(s[1], K::Date).toDate();
        DetailRow row;
        for (DocumentValue v : values) {
            switch (v) {
            case DocumentValue::Number: row.push_back(s[0]); break;
            case DocumentValue::Date: row.push_back(date.isValid() ? QVariant(date) : QVariant()); break;
            case DocumentValue::Subject: row.push_back(s[2]); break;
            case DocumentValue::Net: row.push_back(s[3]); break;
            case DocumentValue::Sent: row.push_back(s[4]); break;
            case DocumentValue::Sender: row.push_back(s[5]); break;
            // Due is the document date plus the days in auf_nnetto: 1 March with 14 days gives 15
            // March. Null days convert to 0, so the due date is then the document date; without a
            // valid date the cell stays empty.
            case DocumentValue::Due: row.push_back(date.isValid() ? QVariant(date.addDays(s[6].toInt())) : QVariant()); break;
            // Net times the VAT factor: a rate of 19 gives (100 + 19) / 100 = 1.19, so 200.00 net
            // becomes 238.00. If the division yields no value the factor is 1 and gross equals
            // net.
            case DocumentValue::Gross: {
                // (100 + rate) / 100 once per rate.
                auto f = factors.constFind(s[7].toString());
                if (f == factors.constEnd())
                    f = factors.insert(s[7].toString(),
                                       Decimal::div(detailPlus(hundred, detailNumber(s[7])), hundred).value_or(Decimal(qint64(1))));
                row.push_back(detailMoney(Decimal::mul(detailNumber(s[3]), *f).value_or(Decimal())));
                break;
            }
            // A sum of amounts in cents: 0 without payments.
            case DocumentValue::Paid: row.push_back(paid.first.isNull() ? QVariant(0.0) : paid.first); break;
            case DocumentValue::PaidOn: row.push_back(paid.second); break;
            case DocumentValue::Dunning: row.push_back(s[8]); break;
            }
        }
        row.push_back(s[9]);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    grid.linePrices = DetailPrices::Sales;
    return grid;
}

// `where` is appended as raw SQL after an AND, so a condition with OR at its top level must come
// in parentheses, and its fields need the alias n. Its question marks are bound from `params` in
// order, behind the two deletion flags of the fixed part.
DetailGrid notesPage(const DetailCall& call, const QString& where, const QVariantList& params, bool withContact, bool newestFirst) {
    namespace N = F::notizen;
    namespace R = F::adresse;
    std::vector<DetailCol> cols = {{QStringLiteral("Datum"), K::Date}, {QStringLiteral("User"), K::Text}, {QStringLiteral("Text"), K::Text}};
    if (withContact)
        cols.push_back({QStringLiteral("Anprechpartner"), K::Text});
    cols.push_back({QStringLiteral("nr"), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    // A contact's note (not_nadrid2 set) was written on the contact not_nadrid.
    const QString text = db::sqlText(u"SELECT n.{}, n.{}, n.{}, CASE WHEN COALESCE(n.{}, 0) <> 0 THEN c.{} END FROM {} n "
                                     u"LEFT JOIN {} c ON c.{} = n.{} AND c.\"row_deleted\" = ? WHERE n.\"row_deleted\" = ? AND ",
                                     N::not_datum, N::not_cuserkz, N::not_text, N::not_nadrid2, R::adr_cmatch, N::kTable, R::kTable,
                                     R::adr_nid, N::not_nadrid) +
                         where +
                         (newestFirst ? db::sqlText(u" ORDER BY n.{} DESC, n.{} DESC", N::not_datum, N::not_nid)
                                      : db::sqlText(u" ORDER BY n.{}", N::not_nid));
    // The flags of the contact join and of the note come first, as their question marks stand
    // before the caller's condition.
    QVariantList all = {false, false};
    all += params;
    std::vector<DetailRow> rows;
    // The column "nr" is a running number in display order, not the note's id: with newestFirst
    // the latest note is number 1, and the numbers shift when a note is added.
    qint64 number = 0;
    for (const DetailRow& s : detailQuery(*db, text, all, 4)) {
        DetailRow row = {s[0], s[1], s[2]};
        // The CASE has no ELSE, so a note that isn't a contact's gives null here; it is shown as
        // an empty text.
        if (withContact)
            row.push_back(s[3].isNull() ? QVariant(QString()) : s[3]);
        row.push_back(++number);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    // Set here so that addressPages, which gives 17 to a grid whose height is still 0, leaves the
    // taller note rows alone. Column 2 is the note text, with or without the contact column behind
    // it.
    grid.rowHeight = 100;
    grid.memoColumn = 2;
    return grid;
}

namespace {

// Contacts are address rows whose adr_nadrid points to the current address. An address may point
// to itself, hence the id is bound twice: once to find the contacts, once to leave the address
// itself out.
DetailGrid contactsPage(const DetailCall& call) {
    namespace R = F::adresse;
    const std::vector<DetailCol> cols = {{QStringLiteral("Anrede"), K::Text},         {QStringLiteral("Ansprechpartner"), K::Text},
                                         {QStringLiteral("Position"), K::Text},       {QStringLiteral("Abteilung"), K::Text},
                                         {QStringLiteral("Telefon"), K::Text},        {QStringLiteral("Telefon_privat"), K::Text},
                                         {QStringLiteral("Mobiltelefon"), K::Text},   {QStringLiteral("Fax"), K::Text},
                                         {QStringLiteral("Email"), K::Text},          {QString::fromLatin1(R::adr_nid), K::Integer}};
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const QString text = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = ? AND {} = ? "
                                     u"AND {} <> ? ORDER BY {}",
                                     R::adr_canrede, R::adr_cmatch, R::adr_cposition, R::adr_cabteil, R::adr_ctel1, R::adr_ctel2,
                                     R::adr_ctel3, R::adr_cfax, R::adr_cmail, R::adr_nid, R::kTable, R::adr_nadrid, R::adr_nid, R::adr_nid);
    return detailGrid(cols, 1, detailQuery(*db, text, {false, call.nid, call.nid}, 10));
}

// The contacts' tasks are linked to their firm (auf_nadrid2), so that they show under it; only
// the tasks not yet linked are written, through the save routine. Gives why they were not.
QString linkContactTasks(const DetailCall& call) {
    namespace T = F::aufgaben;
    namespace R = F::adresse;
    db::Database* db = call.request.db;
    // With id 0 the filter below would match contacts whose adr_nadrid is 0 and overwrite existing
    // links of their tasks with 0.
    if (!db || call.nid == 0)
        return {};
    db::DataSession session(*db);
    frame::attachStandardHooks(session, call.request.userId);
    db::OpenSpec spec;
    // COALESCE lets tasks with a null link through, since null <> ? would not be true in SQL. A
    // task that already carries this firm's id is skipped, so opening the page again normally
    // finds nothing to write. The outer condition also takes tasks linked to a different address
    // and moves them to this one.
    spec.where = db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = ?) AND COALESCE({}, 0) <> ?",
                             T::auf_nadrid, R::adr_nid, R::kTable, R::adr_nadrid, R::adr_nid, T::auf_nadrid2);
    spec.params = {call.nid, call.nid, false, call.nid};
    db::Cursor& tasks = session.openTable(QString::fromLatin1(T::kTable), {}, spec);
    bool changed = false;
    for (bool more = tasks.first(); more; more = tasks.next()) {
        tasks.setValue(QString::fromLatin1(T::auf_nadrid2), db::Value(call.nid));
        changed = true;
    }
    // When no task needed a link, the commit is skipped altogether.
    if (!changed)
        return {};
    const db::CommitResult result = session.commitAll();
    return result.ok ? QString() : result.error;
}

// The linking has to run before the query: the query finds the contacts' tasks through
// auf_nadrid2, which the linking fills. Tasks directly on the address are found through auf_nadrid
// and don't depend on it.
DetailGrid activitiesPage(const DetailCall& call) {
    namespace T = F::aufgaben;
    const std::vector<DetailCol> cols = {{QStringLiteral("Nr"), K::Integer},
                                         {QStringLiteral("Datum"), K::Date},
                                         {QStringLiteral("Uhrzeit"), K::Text},
                                         {QStringLiteral("Text"), K::Text},
                                         {QString::fromLatin1(T::auf_lerledigt), K::Logical}};
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1, {}, 0);
    // A failed link is told in the status bar; the page shows what is linked.
    QString linkError;
    // Both ways to fail, a returned error and an exception, end up in linkError, so the list is
    // still read and shown when the link could not be written.
    try {
        linkError = linkContactTasks(call);
    } catch (const std::exception& e) {
        linkError = QString::fromUtf8(e.what());
    }
    // Tasks of one day with one subject are one row.
    const QString text = db::sqlText(u"SELECT MIN({}), {}, MAX({}), {}, MIN(CASE WHEN {} THEN 1 ELSE 0 END) FROM {} "
                                     u"WHERE \"row_deleted\" = ? AND {} < 900 AND ({} = ? OR {} = ?) GROUP BY {}, {} "
                                     u"ORDER BY {} DESC, MIN({}) DESC",
                                     T::auf_nid, T::auf_ddate, T::auf_ctime, T::auf_cbetreff, T::auf_lerledigt, T::kTable, T::auf_ntyp,
                                     T::auf_nadrid, T::auf_nadrid2, T::auf_ddate, T::auf_cbetreff, T::auf_ddate, T::auf_nid);
    std::vector<DetailRow> rows = detailQuery(*db, text, {false, call.nid, call.nid}, 5);
    for (DetailRow& r : rows)
        r[4] = r[4].toInt() != 0;
    // The number is the task the double click opens; the done flag stays hidden.
    DetailGrid grid = detailGrid(cols, 1, std::move(rows), 0);
    if (!linkError.isEmpty())
        grid.status = QStringLiteral("Die Aufgaben der Ansprechpartner wurden nicht der Firma zugeordnet: ") + linkError;
    return grid;
}

// Picks the page by tab number, then adds what the pages share: a default row height and the
// footer of the current list row. Page 1 and any number without a case show the contacts.
std::optional<DetailGrid> addressPages(const DetailCall& call) {
    const qint64 a = call.nid;
    DetailGrid grid;
    using V = DocumentValue;
    namespace A = F::auftrag;
    switch (call.request.page) {
    case 2:
        grid = documentPage(call, 9, A::auf_nadrid, a, {{"Anfrage", V::Number}, {"Eingangsdatum", V::Date}, {"Betreff", V::Subject}});
        break;
    case 3:
        grid = documentPage(call, 10, A::auf_nadrid, a,
                            {{"Angebot", V::Number}, {"Eingangsdatum", V::Date}, {"Betreff", V::Subject}, {"Wert", V::Net},
                             {"Verschickt", V::Sent}, {"Von", V::Sender}});
        break;
    case 4:
        grid = documentPage(call, 11, A::auf_nadrid, a,
                            {{"Auftrag", V::Number}, {"Eingangsdatum", V::Date}, {"Betreff", V::Subject}, {"Auftragswert", V::Net}});
        break;
    case 5:
        // The one page that passes withVat: its VAT join is an inner one, so an invoice without a
        // matching VAT row doesn't appear. The other document pages keep such documents.
        grid = documentPage(call, 13, A::auf_nadrid, a,
                            {{"Rechnung", V::Number}, {"Rechnungsdatum", V::Date}, {"Betreff", V::Subject}, {"Fällig", V::Due},
                             {"Nettosumme", V::Net}, {"Bruttosumme", V::Gross}, {"Zahlbetrag", V::Paid}, {"Zahldatum", V::PaidOn},
                             {"Mahnstufe", V::Dunning}},
                            true);
        break;
    case 6: grid = activitiesPage(call); break;
    case 7: {
        namespace N = F::notizen;
        // The parentheses keep the OR together before the next AND. A note counts if the address
        // is in either field, so the contacts' notes show under the firm; notes that belong to a
        // document (not_naufid set) are left out.
        grid = notesPage(call, db::sqlText(u"(n.{} = ? OR n.{} = ?) AND COALESCE(n.{}, 0) = 0", N::not_nadrid, N::not_nadrid2, N::not_naufid),
                         {a, a}, true, true);
        break;
    }
    default: grid = contactsPage(call); break;
    }
    // 0 means the page chose no height of its own; the notes page without a database also lands
    // here, as it returns before setting one.
    if (grid.rowHeight == 0)
        grid.rowHeight = 17;
    // The footer: the row's numbers with their pictures, its e-mail, and the firm.
    const auto text = [&](const char* column) { return detailRowValue(call, QString::fromLatin1(column)).toString().trimmed(); };
    const char* numbers[] = {"telefon", "telefon_privat", "mobiltelefon", "email"};
    // The order of `numbers` fixes the footer slots: 0 to 2 are phone numbers with the phone
    // picture, 3 is the e-mail with the mail picture. The pictures are set even when the number is
    // empty. Slot 4, the firm, gets no picture here.
    for (int i = 0; i < 4; ++i) {
        grid.footer[std::size_t(i)] = text(numbers[i]);
        grid.footerPictures[std::size_t(i)] = i < 3 ? QStringLiteral("TELEFON.BMP") : QStringLiteral("POSTKLEIN.BMP");
    }
    grid.footer[4] = text("firma");
    return grid;
}
}  // namespace

DetailBlock addressPagesBlock() {
    DetailBlock b;
    b.order = 25;
    b.name = QStringLiteral("Adressseiten");
    // The type code alone isn't enough: the list must also have a text column "telefon". The
    // checks build on each other: a missing list is refused before its columns are searched, and a
    // negative index before it is used on kinds().
    b.serves = [](const DetailCall& c) {
        if (c.typeCode != 1 || !c.request.list)
            return false;
        const int phone = c.request.list->column(QStringLiteral("telefon"));
        return phone >= 0 && c.request.list->kinds()[std::size_t(phone)] == K::Text;
    };
    b.build = addressPages;
    return b;
}

}  // namespace mivo::navigator::lists
