#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::orderbom {

// One entry of the position list: "Keine Zuordnung" (id 0) or a position of the order.
struct Positionseintrag {
    qint64 id = 0;
    QString text;  // position number padded to 10, then the product text; 90 characters
    db::Decimal menge;
    QString produkt;
    QString zeichnung;
};

// One order bill of material as its form holds it: the header `stueckliste2`, its lines of
// `stueckliste` and the order shown, buffered in the caller's session until `speichern`.
class Auftragsstueckliste {
public:
    // `speichern` is the form's `saveall`; without one the session's tables are committed here.
    explicit Auftragsstueckliste(db::DataSession& session, std::function<bool()> speichern = {});

    // Opening: id 0 makes a header for the order and position (today, the logged-in user);
    // a header with a position takes that position's order; the lines get their sort numbers.
    // False when the header does not exist.
    bool oeffnen(qint64 nid, qint64 naufid, qint64 nadtid);

    db::DataSession& session() const { return session_; }
    db::Cursor& kopf() const;
    db::Cursor& zeilen() const;    // the lines of the header, buffered
    db::Cursor& auftrag() const;   // the order shown (no row when none)
    qint64 nid() const;
    qint64 naufid() const { return naufid_; }
    // The text of the order-number box: the number of the position's order, else of the
    // header's order, trimmed.
    QString auftragsnummer() const { return auftragsnummer_; }
    QString kunde() const;  // adr_cmatch of the order's customer

    // Leaving the order-number box. A text naming no order (kind 11): "Auftrag-Nr. nicht
    // gefunden", false, nothing changes. Empty: no order shown.
    bool auftragsnummerVerlassen(const QString& text);
    // The picker's answer: order and position at once.
    void auftragUndPositionWaehlen(qint64 aufid, qint64 adtid);
    const std::vector<Positionseintrag>& positionen() const { return positionen_; }
    // Choosing a position: quantity, and designation and drawing number where empty.
    void positionWaehlen(qint64 adtid);

    // Lines. Adding and deleting commit the line table at once.
    qint64 zeileHinzufuegen();
    bool zeileKopieren(qint64 id);
    // Deletes the lines; a line that is no longer there gives "Löschen fehlgeschlagen <id>".
    void zeilenLoeschen(const std::vector<qint64>& ids);
    bool aufZeile(qint64 id) const;  // positions the line table on the line
    void positionstextGeaendert();   // current line: its sort number
    // Article chosen in the current line: price, texts, units, thickness, grade, norm, then
    // recalculation.
    void artikelGewaehlt(qint64 artid);
    // Dimensions or quantity changed: the weight becomes 0 unless manual, then recalculation.
    void masseGeaendert();
    // Certificate block chosen (0: none): the supplement text becomes its text.
    void zeugnisGewaehlt(qint64 txtid, const QString& bezeichnung);
    // `kalkulieren` on the current line.
    void kalkulieren();

    // The purchase reference of the current line: "<document>/<position>" of the one purchase
    // order position that is its linked position or carries its id, "diverse" for several.
    QString bestellreferenz() const;
    // After its set times were edited: the distinct short codes of their work steps, joined by ",".
    void bearbeitungenAusSollzeiten();

    // OK and the actions' `saveall`: every buffered table in one commit; a failure is shown.
    bool speichern();
    bool zeilenSpeichern();  // the line table alone

private:
    void auftragZeigen(qint64 aufid);
    void positionenLaden();
    int einheitTyp(qint64 einid) const;

    db::DataSession& session_;
    std::function<bool()> speichern_;
    qint64 naufid_ = 0;
    QString auftragsnummer_;
    std::vector<Positionseintrag> positionen_;
};

}  // namespace mivo::purchase::orderbom
