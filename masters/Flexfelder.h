#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::masters {

// The kinds of a flex field, from `zfe_ctyp` trimmed and compared case-sensitively; any other
// text is shown and stored as a text.
enum class FlexArt { Text, Numerisch, Datum, Auswahl, Logisch, Tabelle, Andere };
FlexArt flexArt(const QString& ctyp);

struct FlexFeld {
    qint64 id = 0;
    QString name;
    FlexArt art = FlexArt::Text;
    bool fremd = false;   // "Tabelle": an outside article, no quantity
    bool fest = false;    // the control is disabled
    bool autoNr = false;  // numbered on new flex rows
    int tabId = 0;        // "Tabelle": 1 addresses, 62 and 66 articles
    int spalte = 1;       // 1 left, any other value right
    int statusKlasse = 1; // 1 does not count, 2 and 3 the completion state
    bool mitMenge() const { return art == FlexArt::Tabelle && !fremd && tabId != 1; }
};

// All flex fields in `zfe_norder` order.
QVector<FlexFeld> flexFelder(db::Database& db);

// The date as the application shows an empty one.
inline const QString kLeeresDatum = QStringLiteral("  .  .    ");
// The stored text of a value (`zwe_cwert`) and the value read back from it, by kind.
QString flexText(FlexArt art, const db::Value& wert);
db::Value flexWert(FlexArt art, const QString& text);
// A stored value counts for the completion state when it is not empty; the blank date text
// an empty date is stored as is no entry either.
bool flexGefuellt(FlexArt art, const QString& text);
// The choice list of an "Auswahl" field: an empty first entry, then the lines of its list
// (no list, or one without lines: nothing).
QStringList flexAuswahl(db::Database& db, qint64 feldId);

// The working copy of one flex row: a local cursor of the form's session with one row and
// one typed column per field ("Tabelle" also the quantity column with "b").
QString flexKopie(qint64 zeile);
QString flexSpalte(qint64 feldId, bool menge = false);
std::vector<db::FieldMeta> flexKopieFelder(const QVector<FlexFeld>& felder);

// The session's buffers of the flex page: the address's flex rows and values.
inline const QString kFlexZeilen = QStringLiteral("zpositionen");
inline const QString kFlexWerte = QStringLiteral("zwerte");

// What `zwerteanzeigen` leaves for the page: the row shown and the two counters.
struct FlexAnzeige {
    qint64 zeile = 0;
    int aktuell = 0;
    int gesamt = 0;
};

// The flex data of one open address form: rows, values and working copies in the form's
// session. The page asks for it; the save works on what it left in the session.
class FlexDaten {
public:
    FlexDaten(db::DataSession& session, qint64 adresse);

    const QVector<FlexFeld>& felder() const { return felder_; }
    // The first activation: opens the buffers and lists the rows; an address without flex
    // rows gets its first one. True when that row was created now.
    bool oeffnen();
    // The rows of the address, unsaved ones included, deleted ones excluded, by id.
    QVector<qint64> zeilen() const;
    // The rows listed at the first activation.
    const QVector<qint64>& ersteZeilen() const { return ersteZeilen_; }
    // Appends a flex row with its (empty) working copy.
    qint64 neueZeile();
    // Creates the working copies of every row, each with one empty row.
    void kopienAnlegen();

    // `zwerteanzeigen`: row nzpoid (none: the first), row code, row number for code 10, and
    // the number the counter shows now.
    FlexAnzeige zwerteanzeigen(std::optional<qint64> nzpoid, int code, int n, int angezeigt);

    // 1 + the highest number of the field over every address, unsaved values and the
    // working copies of all the address's rows included.
    qint64 naechsteNummer(const FlexFeld& feld) const;

private:
    db::Cursor& werte() const;
    db::Cursor& zeilenCursor() const;
    int wertZeile(qint64 feld, qint64 zeile) const;  // -1 when missing

    db::DataSession& session_;
    qint64 adresse_;
    QVector<FlexFeld> felder_;
    QVector<qint64> ersteZeilen_;
};

// The notes of the save about auto numbers taken meanwhile by another address.
struct FlexSpeichernErgebnis {
    QStringList hinweise;
};

// `flexspeichern`: with the page built, the working copies go into the buffered values; the
// completion states of the first three flex rows go into the address's buffer (stored values
// where the page was not built). Inside the save's transaction, under its lock, so that two
// workstations cannot store the same auto number: `flexNummernPruefen` then moves a new value
// of an auto-numbered field that another row holds meanwhile to the next free number.
void flexspeichern(db::DataSession& session, db::Cursor& adresse);
FlexSpeichernErgebnis flexNummernPruefen(db::DataSession& session, qint64 adresse);
// The completion state of one row's values (field id -> stored text): 0 a class 2 value not
// filled, else 1 a class 3 value not filled, else 2.
int flexStatus(const QVector<FlexFeld>& felder, const QHash<qint64, QString>& werte);

}  // namespace mivo::masters
