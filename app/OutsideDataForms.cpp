#include "app/OutsideDataForms.h"

#include "frame/forms/AuswahlDialog.h"
#include "frame/forms/Dateiwahl.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/outside/AusschreibungUebernahme.h"
#include "sales/outside/Konstruktionselemente.h"
#include "sales/outside/ListenImport.h"
#include "sales/outside/Registration.h"
#include "sales/outside/Scanner.h"
#include "ui/base/BaseAnhang.h"
#include "sales/outside/forms/DokumentePanel.h"
#include "sales/outside/forms/LogikalPanel.h"
#include "sales/outside/forms/OrdnerPanel.h"

#include "sales/documents/editor/Baumwerkzeuge.h"
#include "sales/documents/editor/BelegformDienste.h"

#include <QApplication>
#include <QMenu>

namespace mivo::app {

void registerOutsideDataForms() {
    sales::forms::registerBelegPanel(QStringLiteral("dokumente"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::outside::forms::DokumentePanel(k, parent));
    });
    sales::forms::registerBelegPanel(QStringLiteral("ordner"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::outside::forms::OrdnerPanel(k, parent));
    });
    sales::forms::registerBelegPanel(QStringLiteral("logikal"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::outside::forms::LogikalPanel(k, parent));
    });
    // "vorh. Pos.": the construction project's elements as positions.
    sales::forms::registerBelegBefehl(QStringLiteral("vorh. Pos."), [](sales::forms::BelegSeitenKontext& k) {
        const bool importiert = sales::outside::elementeImportieren(k.doc, sales::standardUmgebung().liste);
        if (auto* form = dynamic_cast<sales::forms::AuftragForm*>(&k.form); importiert && form && form->kopfseite()) {
            form->kopfseite()->baumAktualisieren();
            form->kopfseite()->summenZeigen();
        }
    });
    // "Export Pos.": chosen positions into one exchange file of the construction program.
    sales::forms::registerBelegBefehl(QStringLiteral("Export Pos."), [](sales::forms::BelegSeitenKontext& k) {
        const auto ziel = [](const QString& vorschlag) -> std::optional<QString> {
            const QString datei = frame::dateiSpeichern(QApplication::activeWindow(), QStringLiteral("Auswahl"), vorschlag,
                                                        QStringLiteral("LOB-Dateien (*.lob)"));
            return datei.isEmpty() ? std::nullopt : std::optional<QString>(datei);
        };
        sales::outside::positionenExportieren(k.doc, sales::standardUmgebung().liste, ziel);
        if (auto* form = dynamic_cast<sales::forms::AuftragForm*>(&k.form); form && form->kopfseite())
            form->kopfseite()->baumAktualisieren();
    });
    // The construction-program menu of the position tree: "Bearbeiten" with its sub-menu, then
    // the further entries; the chosen one runs over the selected positions.
    sales::BelegformDienste dienste = sales::belegformDienste();
    dienste.konstruktionsMenue = [](sales::SalesDocument& doc, const std::vector<sales::KonstruktionsPosition>& positionen, int x, int y) {
        QMenu menue(QApplication::activeWindow());
        QMenu* bearbeiten = menue.addMenu(QStringLiteral("Bearbeiten"));
        for (const sales::outside::KontextEintrag& e : sales::outside::kontextEintraege()) {
            QMenu* ziel = e.bearbeiten ? bearbeiten : &menue;
            if (QString::fromUtf8(e.text) == u"-")
                ziel->addSeparator();
            else
                ziel->addAction(QString::fromUtf8(e.text));
        }
        QAction* gewaehlt = menue.exec(QPoint(x, y));
        if (!gewaehlt)
            return;
        std::vector<std::pair<qint64, QString>> auswahl;
        for (const sales::KonstruktionsPosition& p : positionen)
            auswahl.emplace_back(p.nid, p.datei);
        sales::outside::kontextAusfuehren(doc, gewaehlt->text(), auswahl);
    };
    sales::setBelegformDienste(std::move(dienste));
    // "Import" beside the position tree: the list chosen in the file dialog, then the tree and
    // totals show what was imported.
    sales::forms::registerBelegBefehl(QStringLiteral("Import"), [](sales::forms::BelegSeitenKontext& k) {
        const bool importiert = sales::outside::listeImportieren(k.doc, [](const QString& ordner) {
            return frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("Import"), ordner,
                                       QStringLiteral("Listen (*.csv *.xls *.xlsx *.xml);;CSV (*.csv);;Excel (*.xls *.xlsx)"));
        });
        if (auto* form = dynamic_cast<sales::forms::AuftragForm*>(&k.form); importiert && form && form->kopfseite()) {
            form->kopfseite()->baumAktualisieren();
            form->kopfseite()->summenZeigen();
            form->kopfseite()->knoepfeAnwenden();
        }
    });
    // "GAEB-Datei": the tender's groups and positions through the tick list of the position
    // commands; the tree and totals show them afterwards.
    sales::forms::registerBelegBefehl(QStringLiteral("GAEB-Datei"), [](sales::forms::BelegSeitenKontext& k) {
        // The customer's notes window would stand over the selection list.
        k.form.setSubform(nullptr);
        const bool uebernommen = sales::outside::ausschreibungUebernehmen(k.doc, sales::standardUmgebung().liste);
        if (auto* form = dynamic_cast<sales::forms::AuftragForm*>(&k.form); uebernommen && form && form->kopfseite()) {
            form->kopfseite()->baumAktualisieren();
            form->kopfseite()->summenZeigen();
        }
    });
    // The attachment panels scan through the workstation's scanner.
    ui::BaseAnhang::setScanner([](const QString& ordner) { return sales::outside::scannenNach(ordner); });
    // "Dateianhänge speichern": the files to keep and the list they go to.
    sales::outside::setDateiauswahl([](db::DataSession& session, const QString& ordner) -> std::optional<int> {
        frame::AuswahlWindow::Options o;
        o.dialog = frame::AuswahlDialog::Auswahl3;
        o.mode = 1;
        o.caption = QStringLiteral("Dateianhänge speichern");
        o.text = QStringLiteral("Dateianhänge speichern");
        o.folder = ordner;
        o.kindChoice = true;
        const frame::AuswahlResult r = frame::auswahl(session, o, QApplication::activeWindow());
        if (r.labort)
            return std::nullopt;
        return r.ntype;
    });
}

}  // namespace mivo::app
