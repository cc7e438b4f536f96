#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::app {

// The print dialog over the session's rows of type `typ` (sort order `order`, record `nid`),
// shown modally when it opens.
void druckdialogZeigen(db::DataSession& session, int typ, const QString& order, qint64 nid);

// The print dialog `ausdruck` as the subsystem of the navigator's and the article form's
// print commands, and the printer choices of the print run.
void registerPrintForms();

// The fax outbox of the global setting "faxserver" as the fax transport, once the tenant's
// settings are read (after the login); without the setting no fax output is offered.
void registerFaxOutbox();

}  // namespace mivo::app
