#pragma once

#include <QString>
#include <QVariantList>

namespace mivo::purchase::fromsales {

struct Bestell3Aufruf;

// The sales positions a run or list looks at, as program SQL over the alias "p" of
// `auftragdetail`: the document's positions, or the one position given.
struct Umfang {
    QString bedingung;
    QVariantList params;
};
Umfang umfang(const Bestell3Aufruf& aufruf);

}  // namespace mivo::purchase::fromsales
