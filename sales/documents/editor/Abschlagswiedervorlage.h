#pragma once

#include <QDate>

namespace mivo::sales {

class SalesDocument;

// `createwvl(kind, due date)`: the follow-up task of a down-payment slot of the document (kinds
// 191 to 196) for the logged-in user. An existing one is edited on Yes to "Es ist bereits eine
// Wiedervorlage vorhanden, möchten Sie diese bearbeiten?", No makes another. The follow-up
// dialog gives remind flag, time and subject; a new task is made only with the reminder ticked,
// an edited one loses its reminders when it is unticked. Task and reminder are written in one
// transaction of their own. False when nothing was written (cancelled, not ticked, or the
// dialog is not available: "wiedervorlage nicht verfügbar").
bool createwvl(SalesDocument& doc, int art, const QDate& faellig);

}  // namespace mivo::sales
