#include "app/ArticlePageForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/DetailSeitenRegistrierung.h"
#include "articles/forms/Kataloge.h"

namespace mivo::app {

void registerArticlePageForms() {
    articles::registerArtikelDetailSeiten();
    registerCatalogueForm<articles::Materialform>(QStringLiteral("material"));             // material(id, nkat)
    registerCatalogueForm<articles::Werkstoffform>(QStringLiteral("werkstoff"));           // werkstoff(id, nkat)
    registerCatalogueForm<articles::Beschichtungsform>(QStringLiteral("beschichtung"));     // beschichtung(id, nkat)
    registerCatalogueForm<articles::Plattenformatform>(QStringLiteral("plattenformat"));   // plattenformat(id, nkat)
    registerCatalogueForm<articles::Werkstoffgruppenform>(QStringLiteral("werkstoffgrp"));  // werkstoffgrp(id, nkat)
}

}  // namespace mivo::app
