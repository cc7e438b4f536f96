#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QHash>
#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::bom {

// The plain fields of a bill-of-material line as the pages edit them.

// A number typed into a box: decimal comma or point, German grouping; nullopt for anything
// else (the page then says "Bitte geben Sie eine Zahl ein." and leaves the line).
std::optional<Decimal> zahlAusEingabe(const QString& text);
inline const QString kKeineZahl = QStringLiteral("Bitte geben Sie eine Zahl ein.");
// A number as a box shows it: decimal comma, no grouping (it reads back through
// zahlAusEingabe); with `stellen` >= 0 rounded to and padded with that many decimals.
QString zahlAnzeige(const Decimal& wert, int stellen = -1);

// The long text after the description was typed: the description, a carriage return and "aus "
// with the component's long name, while the long text is empty or still that long name;
// nullopt when it stays (the user edited it, no component, an empty description).
std::optional<QString> langtextNachBeschreibung(const QString& beschreibung, const QString& langtext,
                                                const QString& komponentenName, bool mitKomponente);

// The overhead box shows the factor as a surcharge in percent: (f − 1) × 100 (−100 for 0).
Decimal zuschlagAnzeige(const Decimal& faktor);
// The workstation settings "kalk1" and "kalk2": the value 10 characters wide with 2 decimals.
QString einstellungText(const Decimal& wert);

// A cost type chosen for the line: its surcharge as the overhead factor 1 + satz / 100, or
// nullopt when the cost type is not found or has no surcharge (the factor then stays).
std::optional<Decimal> kostenartFaktor(db::Database& db, qint64 grpid);

// The remark for production with its first line replaced by what the box holds; the further
// lines stay.
QString ersteZeileErsetzen(const QString& memo, const QString& zeile);

// A certificate text block (`texte`): by its trimmed name exactly, or by its id (the picker's
// choice); nullopt when there is none, and the line's certificate stays as it was.
struct Zeugnis {
    QString name;  // cut to the line's 20 characters
    QString text;
};
std::optional<Zeugnis> zeugnisNachName(db::Database& db, const QString& name);
std::optional<Zeugnis> zeugnisNachId(db::Database& db, qint64 id);

// The quantity of line `stuid` typed from `alt` to `neu` in the page's line buffer: the line
// and its stored sub-lines (`stu_nmenge2`) take it; when the line's quantity unit counts
// pieces, the line's set times are scaled by neu ÷ alt: in the session's `sollzeit` buffer for
// the form's article, in a buffer of their own for a line of a component's bill (`owner` is
// the article whose bill holds the line); the form's save commits both.
// `alt` is the last quantity other than 0 the line had (0 counts as 1); a new quantity of 0
// leaves the set times, so that they scale back from the last real quantity. False when the
// line is not in the buffer.
bool mengeAendern(db::DataSession& session, qint64 owner, qint64 stuid, const Decimal& alt, const Decimal& neu,
                  const Seitenpuffer& puffer = {});

// What a page keeps for `mengeAendern`: the last quantity other than 0 per line, taken when a
// line becomes current and after each change.
class LetzteMengen {
public:
    void merken(qint64 stuid, const Decimal& menge);
    // The current line's quantity left: `mengeAendern` from the kept quantity to the line's.
    bool verlassen(db::DataSession& session, const db::Cursor& zeile, const Seitenpuffer& puffer = {});

private:
    QHash<qint64, Decimal> mengen_;
};

}  // namespace mivo::articles::bom
