#pragma once

#include <QString>

namespace mivo::office::projects {

class Projekt;

// Takes one entry of the mail and fax archive (`sales::outside::eingangsquelle()`) into the
// opened project: its files into the project's document folder ("Mails" or "Fax") and onto the
// attachment list, the positions, value and address of an order mail, the sender looked up
// among the communication entries (a mail address in any case, a fax number in its search
// form), the subject, and the link of the entry to the project; then the project is stored
// with its provisional number. A project that carries the entry already is asked about first.
// False when the opening is to fail: the user declined, the entry could not be read, a file
// could not be stored or an order body was broken (told in German). Nothing is written then,
// neither files nor rows.
bool eintragUebernehmen(Projekt& projekt, const QString& entryId);

}  // namespace mivo::office::projects
