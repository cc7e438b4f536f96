#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

class SalesDocument;
class AussenSql;
// What the follow-up dialog shows and returns.
struct Wiedervorlage {
    bool erinnern = true;
    QDateTime zeit;
    QString betreff;
};
struct KonstruktionsPosition;

// Routines of the form's later parts and of other subsystems that the opening, activation, OK
// and cancel reach. Each is registered from above once it is built; a missing one is named in
// `SalesDocument::nichtVerfuegbar` (or reported with "<Funktion> nicht verfügbar") and its step
// writes nothing.
struct BelegformDienste {
    // Customer values: `skonto` (payment terms of a term id with the customer's price group,
    // representatives, shipping, delivery terms, discounts, language), `anschrift` (address
    // blocks), `texte` (text blocks of the kind), `shownotes` (important notes pop-up).
    std::function<void(SalesDocument&, qint64 skoid)> skonto;
    std::function<void(SalesDocument&)> anschrift;
    std::function<void(SalesDocument&)> texte;
    std::function<void(SalesDocument&)> shownotes;
    // `createstammauftrag`: the master order's positions and groups copied into a new order.
    std::function<void(SalesDocument&)> createstammauftrag;
    // Hand-over of an incoming fax or mail entry (`tobit`); false: the form does not open.
    std::function<bool(SalesDocument&, const QString& entry)> tobit;
    // `kapa_speichern`: the capacity reservations of a shown rough-planning page.
    std::function<void(SalesDocument&)> kapaSpeichern;
    // The navigator as picker for addresses (type 1, subtype 1): the chosen address, -1 cancelled.
    std::function<qint64(SalesDocument&)> adresseWaehlen;
    // The ODBC connection of the form base classes (`basesql`) on the caller's session, for the
    // outside project number.
    std::function<std::unique_ptr<AussenSql>(db::DataSession&)> aussenSql;
    // Position tools beside the tree, each modal over the saved document; true when positions
    // were made or changed (the form then rebuilds its tree and totals): quick entry
    // `position_schnell(document, group)`, booked times `posausfert(document)`, template
    // positions `musterpos(document)`.
    std::function<bool(SalesDocument&, qint64 pogid)> positionSchnell;
    std::function<bool(SalesDocument&)> posausfert;
    std::function<bool(SalesDocument&)> musterpos;
    // The time estimate of an order `schaetzzeit(document)` (production planning).
    std::function<void(SalesDocument&)> schaetzzeit;
    // The construction-program context menu of the position tree at screen point (x, y) over
    // the selected positions with such data.
    std::function<void(SalesDocument&, const std::vector<KonstruktionsPosition>&, int x, int y)> konstruktionsMenue;
    // Header fields: the customer's values for a changed customer (`neue_adresse`), the customer's
    // open invoices (`outstandinginvoices` with the address id) and the memo editor `text` on a
    // header field ("auftrag.auf_cbv"), returning when it is closed.
    std::function<void(SalesDocument&)> neueAdresse;
    std::function<void(SalesDocument&, qint64 adrid)> offeneRechnungen;
    std::function<void(SalesDocument&, const QString& feld)> textBearbeiten;
    // Customer and delivery address: the merged text blocks `gettext(text kind, flag field,
    // language, invoice kind, invoice sub-kind)` of the small master data; the folder picker for
    // a new customer's address folder (its key and folder id; nullopt when cancelled or none
    // chosen); the address form for a new main address in that folder, modal (the saved
    // address's id, 0 when cancelled).
    std::function<QString(int textart, const QString& flagge, qint64 sprid, int rgtyp, int rgtyp2)> gettext;
    std::function<std::optional<std::pair<QString, qint64>>(SalesDocument&)> kundenOrdnerWaehlen;
    std::function<qint64(SalesDocument&, qint64 ordner)> neueAdresseErfassen;
    // The navigator as picker for any address (type 1): the chosen address, 0 or less when none.
    std::function<qint64(SalesDocument&)> adressePicken;
    // `inputtransport(postcode, country)`: the user confirms or changes the transport's postcode
    // and country; "postcode,country" as confirmed, nullopt when cancelled.
    std::function<std::optional<QString>(SalesDocument&, const QString& plz, const QString& land)> inputtransport;
    // The follow-up dialog `wiedervorlage` (tasks): shown with the caller's remind flag, reminder
    // time and subject, it returns them as the user left them; nullopt when cancelled.
    std::function<std::optional<Wiedervorlage>(SalesDocument&, const Wiedervorlage& vorgabe)> wiedervorlage;
};

void setBelegformDienste(BelegformDienste dienste);
const BelegformDienste& belegformDienste();

}  // namespace mivo::sales
