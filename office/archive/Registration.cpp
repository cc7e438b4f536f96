#include "office/archive/Registration.h"

#include "frame/core/AppContext.h"
#include "masters/ArchivBruecke.h"
#include "office/archive/ArchivSuche.h"
#include "office/archive/Eloablage.h"
#include "office/archive/OrdnerBruecke.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "sales/print/Nachdruckdienste.h"
#include "sales/documents/BelegDienste.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QDesktopServices>
#include <QUrl>

namespace mivo::office::archive {

namespace {

void oeffnen(const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); }

bool strukturMelden(qint64 id, int art) {
    QString fehler;
    if (elostrukturAnlegen(id, art, &fehler))
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("ELO"));
    return false;
}

}  // namespace

void registerArchiveServices() {
    archivdienste().client = []() -> std::shared_ptr<Archivclient> { return ordnerarchiv(); };
    // The questions to the user (file, folder, document list) are filled by the forms' registration.
    archivfragen().anzeigen = oeffnen;

    sales::print::nachdruckdienste().eloablage = [](qint64 id, const QString& datei, int art, const QString& artText, int adrtyp,
                                                      int status2, QString* fehler) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db) {
            if (fehler)
                *fehler = QStringLiteral("Keine Datenbank geöffnet.");
            return false;
        }
        return eloablage(*db, {id, datei, art, artText, adrtyp, status2}, fehler);
    };
    ui::setArchiveFiler([](qint64 beleg, const QString& datei, int art, QString* fehler) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db || transferOrdner().isEmpty()) {
            if (fehler)
                *fehler = ui::archiveUnavailable();
            return false;
        }
        return eloablage(*db, {beleg, datei, art, QString(), 0, 0}, fehler);
    });
    masters::setEloStruktur([](qint64 adr, int art) { strukturMelden(adr, art); });
    sales::BelegDienste beleg = sales::belegDienste();
    beleg.elostruktur = [](db::DataSession&, qint64 id, int art) { strukturMelden(id, art); };
    sales::setBelegDienste(std::move(beleg));
    // Reachable from stored command texts (menu entries, configuration scripts) by name.
    nav::registerSubsystem(QStringLiteral("elosuche"), [](const QVariantMap& args, QVariantMap& answer) {
        answer = {{QStringLiteral("lresult"),
                   elosuche(args.value(QStringLiteral("csuch")).toString().trimmed(), args.value(QStringLiteral("nstatus")).toInt())}};
        return true;
    });
    nav::registerSubsystem(QStringLiteral("elo"), [](const QVariantMap& args, QVariantMap& answer) {
        const auto text = [&](const char* k) { return args.value(QString::fromLatin1(k)).toString(); };
        answer = {{QStringLiteral("lresult"), elo(text("cdoc"), text("carchive"), text("cshort"), text("cmemo"),
                                                  args.value(QStringLiteral("loffice")).toBool())}};
        return true;
    });
    static OrdnerBruecke bruecke;
    masters::setArchivBruecke(&bruecke);
}

}  // namespace mivo::office::archive
