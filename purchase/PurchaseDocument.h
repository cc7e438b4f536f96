#pragma once

#include "stock/StockContext.h"

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::purchase {

// The saves of the purchase document form, headless: the form binds to it with its data
// session, whose cursor `bestell` stands on the document (a new document is an appended row).
// Every check runs before anything is written; the final number, the buffered tables of the
// session and the postings of a return are then written in one transaction, or nothing is.
class PurchaseDocument {
public:
    PurchaseDocument(db::DataSession& session, stock::StockContext context, QString ckey);

    // The id once the document was saved by this form (0 before): later saves keep the number.
    qint64 nid() const { return nid_; }
    void setNid(qint64 nid) { nid_ = nid; }
    bool neu() const { return neu_; }
    void setNeu(bool neu) { neu_ = neu; }
    // `lprüfen`: set by the position and state actions; saves of orders and price requests
    // then re-check the purchase states of the document and the sales positions it serves.
    bool pruefen() const { return lpruefen_; }
    void setPruefen(bool pruefen) { lpruefen_ = pruefen; }

    // False when the user stops at the warning about a missing delivery date.
    bool liefertermin();
    // `speichern`: true when saved; false when a check stopped it or the writing failed
    // (nothing of the document written then, the buffers keep the user's changes).
    bool speichern(bool keineMeldungen = false, bool ausOk = false);
    // Before printing and mailing: the save, the stock issue of a return, the minimum order value.
    bool speichern2();
    // OK up to closing: release question, save, minimum order value, document value, the
    // supplier's first rating. False keeps the form open.
    bool ok();

private:
    db::Cursor& bestell();
    bool sichern(bool keineMeldungen, bool ausOk, bool ruecksendungBuchen);
    bool pruefen(bool keineMeldungen, bool ausOk, qint64& auftrag);
    bool nummerZiehen(db::Cursor& c);
    void erstbewertung(qint64 besid);

    db::DataSession& session_;
    stock::StockContext context_;
    QString ckey_;
    qint64 nid_ = 0;
    bool neu_ = true;
    bool lpruefen_ = false;
};

// The stock issue of a return: each link with a share issues its share for its sales position
// (its delivered share becomes the share), a position without links its quantity; each posting
// first reverses the earlier ones, so posting again replaces them. Throws on a refused posting.
void ruecksendungBuchen(db::DataSession& session, stock::StockContext& context, qint64 besid);

// `lieferantenbewertung`: the supplier's score from 100 less the average point deduction of the
// rating texts chosen on the receipts of its orders; 100 without any.
double lieferantenbewertung(db::Database& database, qint64 supplier);

}  // namespace mivo::purchase
