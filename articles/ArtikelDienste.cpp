#include "articles/ArtikelDienste.h"

namespace mivo::articles {

ArtikelDienste& artikelDienste() {
    static ArtikelDienste dienste;
    return dienste;
}

QString nichtVerfuegbar(const QString& funktion) { return funktion + QStringLiteral(" nicht verfügbar"); }

}  // namespace mivo::articles
