#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The arguments of a draw. The project fields are also answers: when the mask needs a
// project and none was given, the document picked by the user is left here, so that the
// caller's following calls pass the same project.
struct NeueNummer {
    QString ckey;          // registry or folder key
    QDate ddatum;          // period of the number; invalid = today
    bool lentguelt = false;  // final: the counter is stored; otherwise only shown
    QVariant nzentrale;    // branch number, or customer number text, for the Z run
    QString cprojekt;      // project number for PPPP
    QString ckennung;      // code for RRRR
    bool lnoinc = false;   // the last value drawn instead of the next one
    bool ldecr = false;    // with lnoinc: the last value minus one
    QString csparte;       // division of the current sales document, for x
    qint64 naufnr = 0;     // id of the document picked as project (answer)
};

// The next number of the range that applies to the key, or an empty text when none can be
// formed (no mask, no "#", range exhausted, counter locked; the reason is shown). A final
// draw locks the counter in a transaction of its own and shows its messages after the
// commit; inside a caller's open transaction the counter stays locked, and the draw is
// undone with it, until that transaction ends.
QString neue_nummer(db::Database& db, NeueNummer& args);

// The mask (with lstorno the cancellation mask) that applies to the key, falling back to the
// part before a "$", then to the parent folder, then to the registry parent. Leaves in ckey
// the key whose range row holds the mask. Empty when no range applies.
QString get_maske(db::Database& db, QString& ckey, bool lstorno = false);

// The number of a cancellation invoice for invoice number cnr of the range ckey.
QString storno_nummer(db::Database& db, const QString& ckey, const QString& cnr);

// A final number for an entry of the table when exactly one folder of the business unit
// exists for it; otherwise an empty text.
QString neue_nummer2(db::Database& db, const QString& ctable, qint64 nwerid);

// Gives a number back: when `nummer` is the last number drawn of its range (for the same
// date, branch, project and code as in args), the counter steps back by one. Check and
// step happen under one lock, so a number drawn meanwhile by someone else is never issued
// twice. True when the counter stepped back.
bool nummer_zurueckgeben(db::Database& db, const NeueNummer& args, const QString& nummer);

// Where a draw asks for the project when the mask holds PPPP and no project was given: the
// sales forms register their document search. nullopt = cancelled.
struct ProjektAuswahl {
    QString cauftrag;
    qint64 nauftrag = 0;
};
void setProjektSuche(std::function<std::optional<ProjektAuswahl>()> search);

// The type-code registry (the menu registry's `key`, `parent` and `table`), which ships with
// the program rather than living in the tenant; the menu layer registers its lookup.
struct TypRegister {
    // The parent key of a registered key; nullopt when the key is not registered.
    std::function<std::optional<QString>(const QString& key)> parent;
    // The keys registered for a table.
    std::function<QStringList(const QString& table)> keysOfTable;
};
void setTypRegister(TypRegister lookup);

// Status bar and message line of the main window; the window registers them.
struct NummernAnzeige {
    std::function<void(const QString&)> statusBar;
    std::function<void(const QString&)> messageLine;
};
void setNummernAnzeige(NummernAnzeige display);

}  // namespace mivo::frame
