#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"
#include "stock/StockRecords.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

// The arguments of one posting (lagbuchen), with the defaults an omitted argument takes.
struct Buchung {
    qint64 nbdtid = 0;           // purchase position; negative: negated delivery-note id
    qint64 nartid = 0;           // article (0: "kein Artikel eingegeben")
    db::Decimal nmenge;          // signed: receipt > 0, issue < 0
    qint64 nplaid = 0;           // place; 0 or no live place: chosen by the routine
    QDate ddatum;                // movement date; invalid: today
    QString clsnr;               // posting text
    bool lnorevert = false;      // do not reverse earlier postings of the position
    qint64 nadtid = 0;           // sales position
    db::Decimal nb, nh;          // width, length in mm
    QString cser;                // charge or serial number (blanks around are ignored)
    bool lxres = false;          // post as reservation
    QDate dresdatum;             // reserved until
    db::Decimal ndick;           // thickness in mm
    qint64 nalaid2 = 0;          // fixed parcel; 0: none
    bool lstuckliste = false;    // accepted, without effect
    std::optional<db::Decimal> nek;  // price; none: from the parcel or the article
    bool lbestandsbuchung = false;   // a stock posting proper: never a reservation by rule
    qint64 narbid = 0;           // work step
    qint64 nperid = 0;           // posting person; 0: the logged-in user
    qint64 nteiid = 0;           // partial delivery
    std::optional<QString> cdetails;  // the parcel's details text, when the caller has one
    // Besides the routine's own arguments, for a writer that keeps the postings of one key apart
    // from the others of its purchase position: the reversal takes only the earlier rows of
    // exactly this purchase position, partial delivery and sales position (0 a value like any
    // other), where the routine by itself takes every sales position of a purchase position
    // posted without one and every partial delivery of one posted without a partial delivery.
    bool genauerSchluessel = false;
    // Reverses the earlier rows and posts nothing: no place chosen, no parcel, no movement row.
    bool nurStornieren = false;
};

enum class PostingStatus {
    Posted,            // went through, no text
    PostedWithNotice,  // went through on a done, finished or post-costed order: cerror is the notice
    Refused,           // cerror says why; what the routine writes on refusal (error row, reversals) stays
};

struct PostingResult {
    PostingStatus status = PostingStatus::Posted;
    QString cerror;
    qint64 movementId = 0;  // the posting's movement row; 0 when none was written
    bool wentThrough() const { return status != PostingStatus::Refused; }
};

// Posts one stock change in one transaction, under the lock of the article's row (and of the
// articles of earlier rows it reverses): reversal of earlier postings of the position, the
// reservation rule, parcel search and FIFO/LIFO draining, the parcel by atomic increments, the
// movement row, the article's totals recomputed, the notice on done orders. A step that cannot
// be done whole (an earlier posting that cannot be reversed on its parcel, a drained parcel
// gone) rolls the whole call back and is refused with its text; so is a database error.
PostingResult lagbuchen(StockContext& context, const Buchung& buchung);
// What a caller posting the positions of one sales document in one transaction reads once for
// all of them: the document as orderOfPosition answers it for each of its live positions, its
// prepayment lock once asked, and, as read inside that transaction under the articles' locks,
// its articles, the places holding their parcels and their parcels without dimensions and
// charge (those a document position posts on). A posting takes them from here instead of
// reading them. What a posting may have changed leaves: an article whose row it wrote, the
// places and parcels of every article it posted on, and all of it when a posting fails on an
// error.
struct DocumentState {
    std::optional<OrderOfPosition> order;
    std::optional<bool> prepaymentLocked;
    std::map<qint64, Article> articles;
    std::map<qint64, ArticlePlaces> places;
    std::map<qint64, std::vector<Parcel>> plainParcels;  // in key order
};
// Reads `plainParcels` for the articles in `state.articles`, once they are locked.
void readDocumentParcels(db::DataSession& session, qint64 documentId, DocumentState& state);

// The same in the caller's session (its hooks, user and server time), for callers posting
// position after position in one transaction. `document`: the state
// of the sales document of `buchung.nadtid`, kept across its positions. `noEarlierRows`: the
// caller has read, under the lock of the position's article, that the position has no live
// earlier rows, so there is none to lock or to read again.
PostingResult lagbuchen(StockContext& context, db::DataSession& session, const Buchung& buchung,
                        DocumentState* document = nullptr, bool noEarlierRows = false);

}  // namespace mivo::stock
