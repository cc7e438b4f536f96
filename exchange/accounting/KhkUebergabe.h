#pragma once

#include "exchange/accounting/KhkDatei.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// The frame both Sage KHK hand-overs run in. Outgoing and incoming bookings pass through the
// same exchange files, so only one hand-over of the tenant may run at a time.

// Runs `lauf` while no other workstation of the tenant hands over to Sage KHK. When one does,
// the user is told and nothing runs: false.
bool khkAlleinUebergeben(db::Database& db, const std::function<void()>& lauf);

// The exchange folder is never created here; a missing one is named and the run must stop
// before any file is touched. True when it is there.
bool khkOrdnerVorhanden(const KhkPfade& pfade);

// Files of an earlier hand-over still in the slot: asks whether the accounting package has
// read them; Yes deletes them, No stops. True when the run may go on (also when none of the
// files exists). A file that cannot be deleted is named and stops the run.
bool khkFruehereDateien(const QStringList& pfade);

// Of a finished run, after the stamps: the booking file's backup copy ("buchung...").
QString khkBuchungenSichern(const QString& programmordner, const QString& buchungen, const QDateTime& zeitpunkt);

}  // namespace mivo::exchange::accounting
