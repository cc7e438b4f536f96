#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/ArtikelMandantExport.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"
#include "articles/Rohmaterialliste.h"
#include "articles/forms/Translate.h"
#include "exchange/forms/MandantExportForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/login/TenantList.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QDir>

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

// The file of a raw-material list: the caller's "datei", else asked.
QString rohmaterialDatei(const QVariantMap& args, bool speichern) {
    const QString datei = args.value(QStringLiteral("datei")).toString();
    if (!datei.isEmpty())
        return datei;
    const QString filter = QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");
    return speichern ? frame::dateiSpeichern(QApplication::activeWindow(), QStringLiteral("Rohmaterial exportieren"),
                                             QStringLiteral("rohmaterial.csv"), filter)
                     : frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("Rohmaterial importieren"), QString(), filter);
}

const QString kRohmaterial = QStringLiteral("Rohmaterial");

bool exportRohmaterialCsv(const QVariantMap& args, QVariantMap& answer) {
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return false;
    const QString datei = rohmaterialDatei(args, true);
    if (datei.isEmpty())
        return false;  // the user cancelled the choice
    db::DataSession session(*tenant);
    const articles::RohmaterialExport r = articles::rohmaterialExportieren(session, datei);
    answer.insert(QStringLiteral("zeilen"), r.zeilen);
    if (!r.fehler.isEmpty()) {
        frame::basemsgbox(r.fehler, frame::IconStop, kRohmaterial);
        return false;
    }
    frame::basemsgbox(QStringLiteral("%1 Rohmaterialien wurden exportiert.").arg(r.zeilen), frame::IconInformation, kRohmaterial);
    return true;
}

bool importRohmaterialCsv(const QVariantMap& args, QVariantMap& answer) {
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return false;
    const QString datei = rohmaterialDatei(args, false);
    if (datei.isEmpty())
        return false;
    db::DataSession session(*tenant);
    const articles::RohmaterialImport r = articles::rohmaterialImportieren(session, datei);
    answer.insert(QStringLiteral("neu"), r.neu);
    answer.insert(QStringLiteral("geaendert"), r.geaendert);
    if (!r.fehler.isEmpty()) {
        frame::detailmsgbox(QStringLiteral("Die Rohmaterialliste wurde nicht eingelesen."), r.fehler.join(u'\n'), frame::IconStop, kRohmaterial);
        return false;
    }
    frame::basemsgbox(QStringLiteral("Rohmaterial eingelesen: %1 neu, %2 geändert.").arg(r.neu).arg(r.geaendert), frame::IconInformation,
                      kRohmaterial);
    return true;
}

// exportarticlesintoclient({aArticleID: ids}): the marked articles into another tenant of the
// program folder, chosen from the login's tenant list without the tenant at work.
bool exportArticlesIntoClient(const nav::EntryFormCall& call) {
    const frame::AppContext& ctx = frame::appContext();
    db::Database* quelle = ctx.tenant.database;
    if (!quelle)
        return false;
    std::vector<qint64> ids;
    for (const QVariant& v : call.args.value(0).toMap().value(QStringLiteral("aArticleID")).toList())
        if (v.toLongLong() != 0)
            ids.push_back(v.toLongLong());
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Artikel aus, die an einen anderen Mandaten übertragen werden sollen!"),
                          frame::IconExclamation);
        return false;
    }
    const QString hier = QDir(ctx.paths.cdatapath).absolutePath();
    std::vector<frame::TenantEntry> ziele;
    QStringList namen;
    for (const frame::TenantEntry& e : frame::createcurmandanten(ctx.paths.cdefpath, ctx.paths.cdatapath).entries)
        if (QDir(e.cpath).absolutePath() != hier) {
            ziele.push_back(e);
            namen << e.cname;
        }
    if (ziele.empty()) {
        frame::basemsgbox(QStringLiteral("Es ist kein anderer Mandant vorhanden, an den die Artikel übertragen werden können."), frame::IconExclamation);
        return false;
    }
    const auto uebertragen = [quelle, ids, ziele, session = ctx.session](int i) {
        const frame::TenantEntry& ziel = ziele.at(std::size_t(i));
        db::ConnectionInfo info;
        QString meldung;
        std::unique_ptr<db::Database> zdb = frame::tenantConnection(ziel.cpath, info, meldung) ? frame::openExistingTenant(info, meldung) : nullptr;
        if (!zdb) {
            frame::basemsgbox(meldung, frame::IconStop);
            return false;
        }
        try {
            frame::applySessionOptions(*zdb, session);
            db::DataSession zs(*zdb);
            const articles::ArtikelMandantErgebnis e = articles::artikelInMandantKopieren(*quelle, zs, ids);
            frame::basemsgbox(articles::artikelMandantMeldung(e, ziel.cname), frame::IconInformation);
            return true;
        } catch (const db::DbError& e) {
            frame::detailmsgbox(QStringLiteral("Die Artikel konnten nicht an den Mandanten %1 übertragen werden; es wurde nichts übertragen.").arg(ziel.cname),
                                e.message(), frame::IconStop);
            return false;
        }
    };
    return showEntryForm(std::make_unique<exchange::forms::MandantExportForm>(listDialogSetup(QStringLiteral("exportarticlesintoclient"),
                                                                                              exchange::forms::MandantExportForm::kTyp),
                                                                              namen, int(ids.size()), uebertragen),
                         true);
}

}  // namespace

void registerArticleForms() {
    nav::registerEntryForm(QStringLiteral("exportarticlesintoclient"), exportArticlesIntoClient);
    // The raw-material list (type 1234): "Export CSV" and "CSV Import" of the list's toolbar.
    nav::registerSubsystem(QStringLiteral("export_rohmaterial_csv"), exportRohmaterialCsv);
    nav::registerSubsystem(QStringLiteral("import_rohmaterial_csv"), importRohmaterialCsv);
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
