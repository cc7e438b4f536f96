#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"
#include "articles/forms/Translate.h"

namespace mivo::app {

void registerArticleForms() {
    registerCatalogueForm<articles::Preisgrp>(QStringLiteral("preisgrp"));            // preisgrp(nid, nkat)
    registerCatalogueForm<articles::Mengeneinheit>(QStringLiteral("mengeneinheit"));  // mengeneinheit(id, nkat)
    registerCatalogueForm<articles::Artgrp>(QStringLiteral("artgrp"));                // artgrp(nid, nkat)
    // translate(article ids...): the texts of the chosen articles per language
    nav::registerEntryForm(QStringLiteral("translate"), [](const nav::EntryFormCall& call) {
        QList<qint64> ids;
        for (const QVariant& v : call.args)
            ids << v.toLongLong();
        const QString name = QStringLiteral("translate");
        return showEntryForm(std::make_unique<articles::Translate>(entryFormSetup(name, articles::Translate::kTyp), ids),
                             call.modal);
    });
}

}  // namespace mivo::app
