#pragma once

#include "platform/db/Decimal.h"
#include "platform/expr/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::papers {

using db::Decimal;

Decimal r2(const Decimal& x);  // 2 decimals, halves away from zero
Decimal plus(const Decimal& a, const Decimal& b);
Decimal mal(const Decimal& a, const Decimal& b);
Decimal durch(const Decimal& a, const Decimal& b);  // 0 for a zero divisor

// One row of the production list: a material row (typ 1) or a time row (typ 2).
struct Listenzeile {
    int typ = 1;
    // material
    qint64 stuid = 0, stuartid = 0, st2id = 0, stuid2 = 0, uartid = 0, einid = 0;
    QString kategorie, ckbez, artnr, cartbez, cteil, cpos, mtext, mbem, werkstoff, einheit;
    Decimal menge, bestand, breit, hoch, tief, dick, du, du2, kalk1, ekpreis, vkpreis, gewicht, gewpreis, beschichtung, gesamt, lohnkosten;
    QString anhang[3];
    qint64 sort = 0;  // `stu_nsort`: the top-level line's sort number (time rows: where they stand)
    int stufe = 0;
    // time
    qint64 solid = 0, solstuid = 0, ferid = 0, nsort = 0, arbsort = 0, arbid = 0, fernart = 0, solpos = 0;
    QString schritt;
    Decimal te, tr, satz, satzIntern, lohn, lohnIntern, anzahl;
    qint64 pos = 0;
};

struct Listenzeilen {
    std::vector<Listenzeile> material, zeiten;
    QHash<qint64, qint64> eltern;  // line -> the line one level up (0 at the top)
};

// The rows of the explosion left in the session (`curStckl`, `curSollzeit`): categories,
// amounts, component data; one row per line and level. `mitStueckliste` false gives none.
Listenzeilen listenzeilen(db::DataSession& session, bool mitStueckliste);

// The list's own columns, in the order of `listenwerte`.
const QStringList& listenspalten();
std::vector<expr::Value> listenwerte(const Listenzeile& z);

// Empty values become blanks of their column's kind (text "", number 0, logical false, empty
// date), so that a layout's text functions see text on every row.
void leerwerteFuellen(std::vector<std::vector<expr::Value>>& zeilen, std::size_t spalten);

// Sort orders 1, 2, 3 and 5 (an empty value before any value); stable.
void sortieren(std::vector<Listenzeile>& zeilen, int sortierung);

}  // namespace mivo::production::papers
