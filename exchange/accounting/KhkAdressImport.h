#pragma once

#include "exchange/accounting/KhkImportErgebnis.h"

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

struct KhkTabelle;

// Where the imported addresses are filed: the folder open in the navigator, its type code and
// its key (the number range of new customer numbers).
struct KhkAdressOrdner {
    qint64 ordner = 0;
    int typ = 0;
    QString schluessel;
};

// `khkkundenimport`: the addresses of the sheet created or updated in one transaction without
// change history. The number key ("Kundennummer", else "Debitoren Nr.", else "Kreditoren Nr.")
// finds the address and is kept; a main address draws a new number only when the row has none,
// so a second import finds every address again. Consecutive rows of the same non-empty "Firma"
// become contacts of the first; a row without firm stands alone. Each address is filed once in
// the folder, with its communication numbers, postal block, bank connection 1 and payment
// term. Any failure writes nothing.
KhkImportErgebnis khkAdressImport(db::DataSession& session, const KhkTabelle& tabelle, const KhkAdressOrdner& ordner,
                                   const KhkFortschritt& fortschritt = {});
// By the file's kind: CSV, XLS, XLSX read and imported; DBF handed to the DBF import hook;
// any other kind refused with a German message.
KhkImportErgebnis khkKundenImport(db::DataSession& session, const QString& datei, const KhkAdressOrdner& ordner,
                                  const KhkFortschritt& fortschritt = {});

// The customer-specific DBF import, called with the file's path while the change history is
// off; empty: "DBF-Import nicht verfügbar", nothing written.
using DbfImport = std::function<KhkImportErgebnis(db::DataSession&, const QString& datei)>;
DbfImport& importKorlix();

// The text of a payment term: "30 Tage netto, 2 % 10 Tage".
QString skontoText(int netto, const QString& prozent1, int tage1, const QString& prozent2, int tage2);

}  // namespace mivo::exchange::accounting
