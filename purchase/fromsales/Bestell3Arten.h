#pragma once

#include <QString>

namespace mivo::purchase::fromsales {

// One kind of the documents made from a sales order: purchase documents (0 orders, 1 price
// requests, 10 material requests, 11 material inquiries) or burn documents (sales kinds 666
// burn orders, 665 burn requests).
struct Bestell3Art {
    int nart = 0;
    const char* titel = "";     // the form's title, the mail's subject and (lower case) its setting
    int stuecklistenStatus = 0; // purchase state of a BOM line that this kind serves
    int typ = 0;                // type code of the new documents
    const char* spalte5 = nullptr;
    const char* spalte6 = nullptr;
    bool neu = false;           // "Neu" offered
};

// The kind's row; null for a kind outside the table.
const Bestell3Art* bestell3Art(int nart);
bool istBrennArt(int nart);
QString titel(int nart);

}  // namespace mivo::purchase::fromsales
