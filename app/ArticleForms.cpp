#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"

namespace mivo::app {

void registerArticleForms() {
    registerCatalogueForm<articles::Preisgrp>(QStringLiteral("preisgrp"));            // preisgrp(nid, nkat)
    registerCatalogueForm<articles::Mengeneinheit>(QStringLiteral("mengeneinheit"));  // mengeneinheit(id, nkat)
    registerCatalogueForm<articles::Artgrp>(QStringLiteral("artgrp"));                // artgrp(nid, nkat)
}

}  // namespace mivo::app
