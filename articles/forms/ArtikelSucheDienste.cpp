#include "articles/forms/ArtikelSucheDienste.h"

namespace mivo::articles {

namespace {
ArtikelSucheDienste& dienste() {
    static ArtikelSucheDienste d;
    return d;
}
}  // namespace

void setArtikelSucheDienste(ArtikelSucheDienste d) { dienste() = std::move(d); }
const ArtikelSucheDienste& artikelSucheDienste() { return dienste(); }

}  // namespace mivo::articles
