#pragma once

#include "navigator/lists/DetailBlocks.h"

#include <vector>

namespace mivo::navigator::lists {

// The pages of an address (list 1 with a phone column): contacts, inquiries, offers, orders,
// invoices with their payments, activities (the contacts' tasks linked to the firm first),
// notes; the footer shows the row's numbers, e-mail and firm.
DetailBlock addressPagesBlock();

// What a document page shows of each document.
enum class DocumentValue { Number, Date, Subject, Net, Sent, Sender, Due, Gross, Paid, PaidOn, Dunning };
struct DocumentColumn {
    const char* caption;
    DocumentValue value;
};
// The documents of one kind whose `link` field is `id`, newest first, with the hidden id;
// the value columns (net, gross, paid) only with the sales-price right. `withVat`: only the
// documents with a VAT row.
DetailGrid documentPage(const DetailCall& call, int kind, const char* link, qint64 id, const std::vector<DocumentColumn>& columns,
                        bool withVat = false);
// The notes of `where` (bound by `params`), newest first when `newestFirst`, with the contact's
// match code of a contact's note when `withContact`.
DetailGrid notesPage(const DetailCall& call, const QString& where, const QVariantList& params, bool withContact, bool newestFirst);

}  // namespace mivo::navigator::lists
