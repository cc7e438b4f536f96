#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// One recipient of the mail action: address (0: none), contact (0: none) and mail addresses.
struct Mailempfaenger {
    qint64 adrid = 0, kontakt = 0;
    QString cmail, cmail2;
};

// The distinct recipients over the marked rows of `curerg`, in list order: by address and
// contact when the list has a contact column, by address, else one per marked entry. The
// address is the contact's mail, else the address's; invoices (13) go only to the invoice
// mail addresses of the contact, else of the main address; orders (11) to the main address's
// order-confirmation address when it has one.
std::vector<Mailempfaenger> mailempfaenger(db::DataSession& session, int typ);

}  // namespace mivo::sales::print
