#pragma once

#include "exchange/accounting/KhkEingang.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

// A supplier the master-record check refuses (a row of `fehler`).
struct KhkEingangsFehler {
    QString name1, name2, fehler;
    int nid = 0;  // running number
};

struct KhkEingangsLauf {
    std::vector<KhkEingangsRechnung> rechnungen;  // the list; only rows with `buchen` are booked
    bool storno = false;
    QString programmordner;  // base of the exchange folder and of `dasifibu`
    QDateTime zeitpunkt;     // of the stamps and the backup names
};

struct KhkEingangsErgebnis {
    // The run got past its first checks: the form closes (also when the booking file could not
    // be opened). False: the form stays open and OK may be pressed again.
    bool geschlossen = false;
    bool gebucht = false;  // bookings written and the invoices stamped (or their stamps cleared)
    std::vector<KhkEingangsFehler> fehler;  // for `fehlermeldungen`, when the run stopped on them
    std::vector<qint64> gestempelt;
};

// `erg_buchen_khk`'s OK: under the tenant's hand-over lock, the supplier master file, then the
// bookings (REK40, REE40, KKS40) appended to the booking file, the stamp `erg_tgebucht` of the
// booked invoices through the commit pipeline in one transaction (cleared in a cancellation
// run), the booking file's backup. Every record is formed before the first file is touched,
// so a refused supplier or a payment condition that does not fit writes nothing. A failing stamp
// takes the run's bookings out of the file again. Messages go through the message service.
KhkEingangsErgebnis khkEingangUebergeben(db::DataSession& session, const KhkEingangsLauf& lauf);

// A creditor account the accounting package can use: it begins with a digit and is not zero.
bool khkKreditorBrauchbar(const QString& kreditor);

}  // namespace mivo::exchange::accounting
