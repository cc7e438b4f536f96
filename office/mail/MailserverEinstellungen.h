#pragma once

#include "office/mail/ImapKonto.h"

namespace mivo::db {
class Database;
}

namespace mivo::office::mail {

// The workstation's mail server account (path "imap" of the per-workstation settings), the
// password protected by the tenant's secret like the SMTP one.
ImapZugang mailserverLaden(db::Database* tenant);
bool mailserverSpeichern(db::Database* tenant, const ImapZugang& z, QString* fehler = nullptr);

}  // namespace mivo::office::mail
