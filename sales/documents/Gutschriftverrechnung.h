#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// Whether OK offers to set the credit note off against its invoice: it has a predecessor that
// is an open invoice, the user has right 41 on the folder key, it was not set off before
// (no "VR" booking) and global setting "Gutschrift nicht verrechnen" is not "1".
bool verrechnungMoeglich(db::DataSession& session, qint64 gutschrift, const QString& ckey);

// The set-off of a credit note (kind 51) after the user's Yes: a "GU" booking on the invoice and
// a "VR" mark on the credit note, at most the invoice's open amount (the rest stays open on the
// credit note), the credit note done on "Erledigt ?", the invoice done when nothing remains open.
// All in one transaction (the caller's when one is open). False when not offered or declined.
bool gutschriftVerrechnen(db::DataSession& session, qint64 gutschrift, const QString& ckey);

}  // namespace mivo::sales
