#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
struct CommitResult;
}  // namespace mivo::db

namespace mivo::articles::bom {

// The cursors of the grid bill-of-material page in the article form's session.
inline const QString kCurGrp = QStringLiteral("curgrp");
inline const QString kCurStueckliste = QStringLiteral("curstueckliste");
inline const QString kCurStueckliste2 = QStringLiteral("curstueckliste2");
inline const QString kCurStckl2 = QStringLiteral("curstckl");

// Up to this many cost types are offered as tabs (with "Gesamt" before them), more as a list.
inline constexpr int kKostenartSeiten = 12;
inline constexpr qint64 kGesamt = -1;  // the cost type of "Gesamt": every line

// `curgrp`: the cost types of the selected business unit (`nwerid` 0: all), those filed in the
// cost-type folders named `kategorie`, else in the unit's cost-type folders, united with the
// cost types the article's committed lines use, by `grp_nid`; with more than twelve a last row
// "Gesamt" (−1). Returns the number of cost types (without "Gesamt").
int kostenartenAufbauen(db::DataSession& session, qint64 owner, qint64 nwerid, const QString& kategorie);

// `curstueckliste`: the top-level lines of the owner in the page's line buffer (uncommitted
// changes included), by `stu_nsort` and `stu_nid`, with component number, text and master price
// (the supplier price of the line's supplier, else the article's purchase price); the cost
// type `grpid` (> 0) keeps only its lines. Prices are 0 while `ekVerborgen`. The state pictures
// are filled. Components and supplier prices are read once for all lines.
void zeilenlisteAufbauen(db::DataSession& session, qint64 owner, qint64 grpid, bool ekVerborgen, const Seitenpuffer& puffer = {});

// `curstueckliste2`: what lies beneath line `stuid`: its stored sub-lines in a calculation
// article when it has any, else the live explosion of its component; "--" per level before the
// text. False (cursor empty) when there is nothing beneath the line.
bool unterzeilenAufbauen(db::DataSession& session, qint64 owner, qint64 stuid, bool kalkulation, bool ekVerborgen,
                         const Seitenpuffer& puffer = {});

// The four page totals over a line cursor: Σ quantity × price (unrounded products), Σ quantity,
// Σ quantity × weight, Σ quantity × area.
struct Summen {
    Decimal material, teile, gewicht, flaeche;
};
Summen summen(const db::Cursor& zeilen);

// The current line's links to a purchase position or a burn position that no longer exists
// are cleared in the buffer. True when one was.
bool toteVerweiseLoesen(db::DataSession& session, const Seitenpuffer& puffer = {});

// The commit when the line grid's row changes: the current line, held against other writers
// while it is written. Another workstation's change to the same fields is reported and the
// edit stays in the buffer; never overwritten. True when written or nothing to write.
bool zeileVerlassen(db::DataSession& session, const Seitenpuffer& puffer = {}, db::CommitResult* ergebnis = nullptr);

// The kind of the line's component by its cost type's kind: 2 "Material/Artikel", 36
// "Fremdleistung" (kind 3), 37 "Maschine" (kind 4).
struct Komponentenart {
    int typ = 2;
    QString text = QStringLiteral("Material/Artikel");
};
Komponentenart komponentenart(db::DataSession& session, qint64 grpid);

}  // namespace mivo::articles::bom
