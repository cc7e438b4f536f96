#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"
#include "articles/forms/Translate.h"

namespace mivo::app {

namespace {

// artikel(nid, nkat, nsubtype, nadrid, nadtid, ncopy, nstuid, npage, cbez, nbdtid, nadtid2, nGK):
// every argument may be left out.
articles::ArtikelAufruf artikelAufruf(const QVariantList& a) {
    articles::ArtikelAufruf r;
    r.nid = a.value(0).toLongLong();
    r.nkat = a.value(1).toLongLong();
    r.nsubtype = a.value(2).toInt();
    r.nadrid = a.value(3).toLongLong();
    r.nadtid = a.value(4).toLongLong();
    r.ncopy = a.value(5).toLongLong();
    r.nstuid = a.value(6).toLongLong();
    r.npage = a.value(7).toInt();
    r.cbez = a.value(8).toString();
    r.nbdtid = a.value(9).toLongLong();
    r.nadtid2 = a.value(10).toLongLong();
    r.nGK = a.value(11).toDouble();
    return r;
}

}  // namespace

void registerArticleForms() {
    nav::registerEntryForm(QStringLiteral("artikel"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("artikel");
        return showEntryForm(std::make_unique<articles::ArtikelForm>(entryFormSetup(name, articles::ArtikelForm::kTyp),
                                                                     artikelAufruf(call.args), call.readOnly),
                             call.modal);
    });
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
