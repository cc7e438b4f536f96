#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}

namespace mivo::articles::bom {

// The rules of the line editor of a position calculation (`stueckliste2`): a flat editor of the
// calculation article's lines in the host form's buffer `stueckliste`, without sub-lines, set
// times or coatings.

inline constexpr qint64 kEditorGesamt = -1;  // the tab "Gesamt"

// `curgrp`: the cost types that get a tab, limited to the business unit's cost-type folders
// (type 99) when `nwerid` is not 0; in table order. Returns the number of cost types.
int editorKostenarten(db::DataSession& session, qint64 nwerid);

// `curstueckliste` of the editor: the owner's lines in the buffer (changes included) of the cost
// type `tag` (−1: all), by `stu_nsort` and `stu_nid`, with the columns of the editor's grid, the
// sort dialog's and `kalkulation3`'s.
void editorListeAufbauen(db::DataSession& session, qint64 owner, qint64 tag, const Seitenpuffer& puffer = {});
// Orders `curstueckliste` by one of its fields, ascending or descending (equal values keep their
// order); the current row stays current. False for a field the cursor does not have.
bool editorSortieren(db::DataSession& session, const QString& feld, bool aufsteigend);
// The grid's captions of the first eleven columns of `curstueckliste`.
QStringList editorSpalten();
// A row with a supplier whose price differs from the supplier's price: drawn red and bold.
bool editorZeileAbweichend(const db::Cursor& liste, int row);

// "Hinzufügen": a line with cost type `tag` (0 on "Gesamt"), the next sort number, the first
// piece unit, factors 1 and 1, the surcharge of the global setting "defkalk3", quantity 1; every
// row of the buffer is committed. Returns the new line's id (current), 0 when the commit failed.
qint64 editorNeueZeile(db::DataSession& session, qint64 owner, qint64 tag, const Seitenpuffer& puffer = {});

// "Kopieren": the current line again with every field but the key, right after its source; a
// laser component is copied as an article of its own and everything committed. Returns the
// copy's id (current), 0 without a current line or when the laser copy failed (told).
qint64 editorKopieren(db::DataSession& session, const Seitenpuffer& puffer = {});

// `curloeschen` from the rows of `curstueckliste`: auswahl, Artikel, Länge, Breite, Menge,
// Lieferant, stu_nid.
void editorLoeschliste(db::DataSession& session);
// Deletes the ticked lines one by one, each committed; a line no longer there gives
// "Löschen fehlgeschlagen <id>" and the next is deleted. Returns the number deleted.
int editorLoeschen(db::DataSession& session, const std::vector<qint64>& ids, const Seitenpuffer& puffer = {});

// "EK-Preise aktualisieren" after Yes: each line's price from the supplier price of its supplier
// (counted when it changed), else the component's purchase price (0 for free text); with a count
// the owner's `art_dpdatum1` is stamped. Nothing is committed. Returns the count.
int editorEkPreiseAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer = {});
QString editorEkPreiseMeldung(int angepasst);

// The purchase kind clicked (value already in `stu_nbeskz`): 2 and 3 copy quantity and dimensions
// into the purchase fields and set the mark; 1 clears only the mark.
void editorBestellart(db::DataSession& session, const Seitenpuffer& puffer = {});
// The captions of the purchase progress display for a purchase kind (others: those of kind 2).
QStringList editorFortschrittTexte(int bestellart);
// The purchase progress of the current line: 0 without purchase position, 1 ordered for, 2 placed,
// 3 done; a purchase position that no longer exists clears the link in the buffer (0).
int editorFortschritt(db::DataSession& session, const Seitenpuffer& puffer = {});

// Leaving the article box: thickness and diameter from the component; a line without component
// gets the surcharge "defkalk3"; with `geaendert` the component's (or empty) price, supplier,
// remark, drawing number, surcharge, units, cost type and price date, and the line is committed.
void editorArtikelVerlassen(db::DataSession& session, bool geaendert, const Seitenpuffer& puffer = {});
// Leaving the supplier box after a change: the supplier's price of the component when there is one.
void editorLieferantVerlassen(db::DataSession& session, const Seitenpuffer& puffer = {});

// The unit text of the quantity labels: "Menge (<unit of the component>)", "(Stck)" without one.
QString editorMengeLabel(db::Database& db, qint64 komponente);
// Which of length and width the line's component leaves open.
struct EditorMasse {
    bool laenge = true, breite = true;
};
EditorMasse editorMasse(db::Database& db, qint64 komponente);

}  // namespace mivo::articles::bom
