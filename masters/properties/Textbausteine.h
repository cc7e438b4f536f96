#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}
namespace mivo::expr {
class Scope;
}

// The firm's text blocks (`texte`, languages in `textelng`): which controls a kind shows, the
// one-letter-per-level rule of dunning texts and the standard texts `gettext` of new documents.
namespace mivo::masters::properties {

inline constexpr int kTextTypOffset = 400;  // type code of kind k is 400 + k

// The names of kinds 1 to 9 in the form's list; other kinds have none.
const QStringList& textartNamen();
QString textartName(int art);
// Kinds whose blocks go into new documents (or choose an e-mail's letter): the flags and the user.
bool zeigtFlaggen(int art);
bool zeigtRechnungsart(int art);  // the invoice-kind chooser: with the flags, not for 90
bool zeigtMahnstufe(int art);     // 4 and 5
bool zeigtMahngebuehr(int art);   // 4

// The nine document-kind flag fields of `texte` in the form's order.
const QStringList& textFlaggen();

inline constexpr const char* kMahnstufeBelegt = "Ein Text für diese Mahnstufe ist bereits vorhanden";
inline constexpr const char* kMahnstufeTitel = "Bereits vorhanden";
// Kinds 4 and 5: another live block (other id) of the same kind and level exists.
bool mahnstufeBelegt(db::Database& db, int art, int stufe, qint64 eigeneId);

// The block's text in the language: the `textelng` text when the language is given and that
// text is not empty, else `txt_mtxt`. Empty when the block does not exist.
QString bausteinRohtext(db::Database& db, qint64 txtid, qint64 sprache);

struct TextAnfrage {
    int art = 0;
    QString flagge;   // one of textFlaggen(); anything else (".f.") selects no block
    qint64 sprache = 0;
    int rgtyp = 0;    // invoice kind and sub-kind, only for txt_lreg
    int rgtyp2 = 0;
    int user = 0;     // blocks limited to another user are left out
};

// The standard text of a new document: every live block of the kind whose flag is set, for
// every user or the given one (for invoices: every invoice kind or the given one), in order of
// their numbers, each in the language and merged over `felder` (none: placeholders stay as
// written), joined by line breaks. A block whose placeholder is no name is taken as written
// and the status line says so once.
QString gettext(db::Database& db, const TextAnfrage& anfrage, const expr::Scope* felder = nullptr);

}  // namespace mivo::masters::properties
