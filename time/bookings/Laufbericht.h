#pragma once

#include <QString>
#include <QStringList>

namespace mivo::time::bookings {

// What a run over committed bookings did. A booking another workstation changed since it was
// read is left as that workstation saved it; its conflict is named here.
struct Laufbericht {
    bool ergebnis = true;  // the routine's own result (false: nothing was done)
    int geaendert = 0;     // bookings committed
    QStringList konflikte;  // German conflict texts, one per booking left alone
    QStringList fehler;     // other failed commits
};

}  // namespace mivo::time::bookings
