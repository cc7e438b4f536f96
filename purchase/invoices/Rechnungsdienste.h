#pragma once

#include "purchase/Lieferantenzahlung.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::invoices {

// One call of the supplier payment routine (all rows dated `datum`; `zbetrag` 0 settles the
// invoice in full).
using Zahlungsauftrag = Lieferantenzahlung;

// The incoming-invoice form as the archive hand-over sees it.
class Archivform {
public:
    virtual ~Archivform() = default;
    virtual QWidget* fenster() = 0;
    virtual db::DataSession& sitzung() = 0;
    // Saves every buffered change and keeps the form open; false when a check refused it.
    virtual bool zwischenspeichern() = 0;
    virtual qint64 rechnungsId() const = 0;
    // The shown dates of cash-discount step 1 or 2 and the due date; invalid when empty.
    virtual QDate skontodatum(int stufe) const = 0;
    virtual QDate faelligkeit() const = 0;
    // Appends a line to the invoice's attachment list (`erg_mdatei`); `sofort` commits it at
    // once, otherwise it is saved with the invoice.
    virtual void anhangAnfuegen(const QString& pfad, bool sofort) = 0;
    // While the bridge works the row is not held in the form's edit buffer (the bridge writes
    // `erg_neloid`); afterwards the form takes it up again and refreshes.
    virtual void pufferLoesen() = 0;
    virtual void pufferAufnehmen() = 0;
};

// What the archive bridge offers: the scan needs its folder setting, the rest its program.
struct Archivzustand {
    bool scannen = false;
    bool bruecke = false;
};

// The payment and archive services the incoming-invoice form calls; each entry is empty until
// its library registers it, and the form then says the function is not available.
struct Rechnungsdienste {
    // Books through the supplier payment routine; shows its own refusals; true when booked.
    std::function<bool(db::DataSession&, const Zahlungsauftrag&)> zahlungBuchen;
    // The modal list of the invoice's bookings ("Teilzahlungen").
    std::function<void(QWidget* parent, qint64 nergid)> teilzahlungen;
    std::function<Archivzustand()> archivzustand;
    std::function<void(Archivform&)> scannen;
    std::function<void(Archivform&)> verschlagworten;
    // Shows the archived document of the archive id, or of the bank-statement reference.
    std::function<void(qint64 eloid)> dokumentAnzeigen;
    std::function<void(const QString& kontoauszug)> kontoauszugAnzeigen;
};

void setRechnungsdienste(Rechnungsdienste dienste);
const Rechnungsdienste& rechnungsdienste();

}  // namespace mivo::purchase::invoices
