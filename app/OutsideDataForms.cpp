#include "app/OutsideDataForms.h"

#include "frame/forms/AuswahlDialog.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/outside/AusschreibungUebernahme.h"
#include "sales/outside/ListenImport.h"
#include "sales/outside/Registration.h"
#include "sales/outside/Scanner.h"
#include "ui/base/BaseAnhang.h"
#include "sales/outside/forms/DokumentePanel.h"
#include "sales/outside/forms/OrdnerPanel.h"

#include <QApplication>
#include <QFileDialog>

namespace mivo::app {

void registerOutsideDataForms() {
    sales::forms::registerBelegPanel(QStringLiteral("dokumente"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::outside::forms::DokumentePanel(k, parent));
    });
    sales::forms::registerBelegPanel(QStringLiteral("ordner"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::outside::forms::OrdnerPanel(k, parent));
    });
    // "Import" beside the position tree: the list chosen in the file dialog, then the tree and
    // totals show what was imported.
    sales::forms::registerBelegBefehl(QStringLiteral("Import"), [](sales::forms::BelegSeitenKontext& k) {
        const bool importiert = sales::outside::listeImportieren(k.doc, [](const QString& ordner) {
            return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Import"), ordner,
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
