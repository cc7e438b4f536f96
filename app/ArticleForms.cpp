#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"
#include "articles/Rohmaterialliste.h"
#include "articles/forms/Translate.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"

#include <QApplication>
#include <QFileDialog>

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
    return speichern ? QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Rohmaterial exportieren"),
                                                    QStringLiteral("rohmaterial.csv"), filter)
                     : QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Rohmaterial importieren"), QString(), filter);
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

}  // namespace

void registerArticleForms() {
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
