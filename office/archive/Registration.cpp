#include "office/archive/Registration.h"

#include "frame/core/AppContext.h"
#include "masters/ArchivBruecke.h"
#include "office/archive/ArchivSuche.h"
#include "office/archive/Eloablage.h"
#include "office/archive/OrdnerBruecke.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "output/print/Nachdruckdienste.h"
#include "platform/archive/Beschreibung.h"
#include "sales/documents/BelegDienste.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::office::archive {

namespace {

void oeffnen(const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); }

QString dateiWaehlen() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Datei wählen"));
}

// The archived documents of an entry; a double click opens one.
void dokumenteZeigen(const QString& titel, const std::vector<Archivdokument>& dokumente) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(titel);
    auto* liste = new QListWidget(&d);
    for (const Archivdokument& a : dokumente) {
        const QString text = QStringList{archiv::wert(a.werte, QStringLiteral("Datum")), archiv::wert(a.werte, QStringLiteral("Doktyp")),
                                         archiv::wert(a.werte, QStringLiteral("Nummer")), archiv::wert(a.werte, QStringLiteral("Dateiname"))}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(QStringLiteral("  "));
        auto* item = new QListWidgetItem(text, liste);
        item->setData(Qt::UserRole, a.datei);
    }
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, [](QListWidgetItem* i) {
        if (const QString p = i->data(Qt::UserRole).toString(); !p.isEmpty())
            oeffnen(p);
    });
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(liste);
    d.resize(640, 420);
    d.exec();
}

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
    archivfragen().datei = dateiWaehlen;
    archivfragen().anzeigen = oeffnen;
    archivfragen().ordnerWahl = [](const QString& wurzel, const QString& titel) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return QString();
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titel, wurzel);
    };
    brueckenfragen().datei = dateiWaehlen;
    brueckenfragen().dokumenteZeigen = dokumenteZeigen;

    output::print::nachdruckdienste().eloablage = [](qint64 id, const QString& datei, int art, const QString& artText, int adrtyp,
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
                *fehler = ui::kArchiveUnavailable;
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
