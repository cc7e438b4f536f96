#pragma once

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace mivo::db {
class Database;
struct TableMeta;
}  // namespace mivo::db

namespace mivo::articles {

// One article field offered under "Weiteres Suchfeld": every field but the integer ones,
// in table order, with its caption (empty when it has none).
struct SuchFeld {
    QString caption;
    QString field;
};
QVector<SuchFeld> suchFelder(const db::TableMeta& artikel);

// The criteria of the article search; empty texts and ids of 0 do not restrict.
struct ArtikelSuchKriterien {
    QString nummer, bestellNummer, kurztext, langtext, zeichnung, alteNummer, abmessungen;
    qint64 kunde = 0;
    qint64 material = 0;   // the sheet material of a laser part's costing
    qint64 kategorie = 0;  // a folder the article is filed in
    QString feld;          // "Weiteres Suchfeld": a field name of suchFelder()
    QString wert;          // its value: the field's display text begins with it, case counts
    bool innerhalb = false;  // contains instead of begins with (the text boxes only)
    bool nichtVerwendbareAusblenden = false;
    bool bearbeitung = false;     // columns of the last change
    bool kundeAnzeigen = false;   // customer column
    bool preiseSehen = true;      // the user may see sales prices
    bool nurMaterial = false;     // "aufteilung_artikel" = "1": materials and products alike
};

struct ArtikelTreffer {
    bool kalkOk = false;
    bool ohneZeichnung = true;
    QString art;  // kind text
    QString nummer, revision, kurztext, zeichnung, werkstoff, abmessungen;
    QString bearbeiter;
    QDateTime bearbeitung;
    QString kunde;
    db::Decimal vkPreis;
    qint64 id = 0;
    bool erledigt = false;  // not to be used any more: shown struck through
    int fert = 0;
};

// "Material", "Produkt", ... for the kinds of art_nfert, "unbekannt" for others.
QString artText(int fert);
// "1 Datensatz", "<n> Datensätze".
QString anzahlText(int n);
// A field's value as the search window shows it: German numbers with the field's decimals,
// dates dd.MM.yyyy, logicals .T./.F., texts trimmed.
QString anzeigeText(const QVariant& value, int type, int decimals);

// Every matching article of kinds 0, 1, 2 and 5 (0 only with nurMaterial), ordered by short
// text, costing flag, drawing flag and kind text (number when the kinds are one). Values are
// bound; the extra field is named in the query only when it is one of suchFelder(). Throws
// db::DbError.
QVector<ArtikelTreffer> artikelSuchen(db::Database& db, const ArtikelSuchKriterien& k);

// Article kind of a new article by the folder's type code: 2 material, 62 product,
// 63 assembly, 64 laser part, anything else material.
int artNachOrdnerTyp(int typeCode);
// Entry type of an article kind for copy and revision: 0 → 2, 1 → 62, 2 → 63, 5 → 64, else 2.
int eintragTypNachArt(int fert);

}  // namespace mivo::articles
