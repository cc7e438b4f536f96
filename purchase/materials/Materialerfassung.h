#pragma once

#include "purchase/materials/Erfassungsliste.h"
#include "purchase/materials/Kostensummen.h"
#include "platform/db/DataSession.h"

#include <QString>
#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::articles {
class Kalkulation;
}

namespace mivo::purchase::materials {

inline const QString kZeilen = QStringLiteral("materf");   // alias of the set's lines
inline const QString kBeleg = QStringLiteral("auftrag");   // the document of order and position mode

// The project header and the print variables of the form's document.
struct Belegkopf {
    int status = 0;          // `auf_nstatus`; 777 is a project
    QString projektNr;       // `auf_cfaufnr`
    QString kunde;           // the customer's short name
    QString beschreibung;    // `auf_cbetreff`
    QString bearbeiter;      // short name of the clerk's address
};

// One choice of the position drop-down ("ohne" first).
struct Positionswahl {
    QString pos, postext;
    qint64 posid = 0;
};

// The material capture form `materf` without its window: the lines of an order, a position or
// an incoming invoice in a session of their own, the list and its totals, and the commands on
// lines. Lines are committed as the user works (add, copy, delete, move, article and quantity
// left); other edits stay buffered until the line's next commit, print or OK.
class Materialerfassung {
public:
    explicit Materialerfassung(db::Database& db);
    ~Materialerfassung();

    // (naufid[, nergid[, nadtid]]): order mode (order), position mode (order, 0, position),
    // invoice mode (0, invoice). False when the document or invoice does not exist: the
    // message is `fehler()` ("Projekt nicht vorhanden", "Eingangsrechnung nicht vorhanden").
    bool oeffnen(qint64 naufid, qint64 nergid = 0, qint64 nadtid = 0);
    const QString& fehler() const { return fehler_; }
    // The project header of order mode: another project becomes the form's document, its first
    // line current. False when the edits could not be saved or it does not exist ("Projekt
    // nicht vorhanden", nothing changes).
    bool projektWechseln(qint64 projekt);

    const Erfassungsmodus& modus() const { return modus_; }
    db::DataSession& session() { return session_; }
    QString ckonto() const { return ckonto_; }
    qint64 nkonto() const { return nkonto_; }
    Belegkopf kopf() const;
    db::Decimal rechnungsbetrag() const;  // the invoice's net amount; 0 outside invoice mode

    // The list (`gridrefresh`) with the filter and search text; the current line is kept when
    // it is still listed, else the last listed line (nothing without rows).
    Listenfilter filter;
    void gridrefresh();
    const std::vector<ListenZeile>& liste() const { return liste_; }
    Kostensummen summen() const;
    db::Decimal matauf() const;  // `auf_nmatauf` of the document (buffered)
    void setMatauf(const db::Decimal& prozent);

    // `set_ds`: the line of this id becomes current; false when it is not in the set.
    bool zeileWaehlen(qint64 maf_nid);
    qint64 aktuelleZeile() const;
    db::Cursor& zeile();  // the set's lines, on the current one
    std::vector<Positionswahl> positionen() const;  // `curposmat` of the current line

    // Edits of the current line, as its boxes are left.
    void artikelGewaehlt(qint64 artikel, const QString& text);  // 0 with a text: a free-text line
    void lieferantGewaehlt(qint64 adresse);
    void abmessungGeaendert();  // length, width or quantity: weight recomputed unless typed in
    void preiseinheitGewaehlt(qint64 einheit);
    bool kontoGesetzt(const QString& konto);    // "abw. Aufwandskonto"; false when refused (cleared)
    bool ustGesetzt(qint64 ust);                // "abw. Umsatzsteuer"; false when refused (cleared)
    bool kontopruefen(bool vonUst);
    bool projektGesetzt(qint64 auftrag, qint64 position = 0);  // invoice mode; false: not found (still stored)
    // The line recalculation (`kalkulieren(.F.)`): the quantity of one piece in price units by
    // `menge_berechnen`, the weight of one piece, then `preis_berechnen(1, n)`; returns the total.
    db::Decimal kalkulieren();
    // Which dimension boxes the line's article enables.
    struct Abmessungsboxen {
        bool laenge = true, breite = true;
    };
    Abmessungsboxen abmessungsboxen() const;

    // Commands; each commits and rebuilds the list.
    bool zeileSpeichern();  // the current line
    bool hinzufuegen();
    bool kopieren();
    int loeschen(const std::vector<qint64>& ids);
    int verschieben(const std::vector<qint64>& ids, qint64 projekt);
    // Print and OK save every buffered table (lines and the document's surcharge) in one transaction.
    bool allesSpeichern();
    // Reads the set's lines again after another writer added to them (the take-over) and
    // rebuilds the list; false while edits are pending.
    bool neuLaden();
    // OK: in invoice mode every line must be charged to a document ("Bitte geben Sie ein Projekt
    // ein", nothing written); then the lines, the surcharge and the invoiced quantities of the
    // lines' purchase positions are written together.
    bool ok();

private:
    void zeileSetzen(const char* feld, const db::Value& wert);
    void listenzeileAuffrischen();
    bool setNeuLaden();
    qint64 belegDerZeile() const;

    db::Database& db_;
    db::DataSession session_;
    Erfassungsmodus modus_;
    QString fehler_, ckonto_;
    qint64 nkonto_ = 0;
    qint64 aktuell_ = 0;
    std::vector<ListenZeile> liste_;
    std::unique_ptr<articles::Kalkulation> kalk_;
};

}  // namespace mivo::purchase::materials
