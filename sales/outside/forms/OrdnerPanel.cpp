#include "sales/outside/forms/OrdnerPanel.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Belegordner.h"
#include "sales/outside/forms/Ordneransicht.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace mivo::sales::outside::forms {

namespace {
// The folder of a document that is not written: the stored one while it exists, else the one
// its number names.
QString gezeigterOrdner(SalesDocument& doc) {
    const QString gespeichert =
        QDir::fromNativeSeparators(doc.auftrag().value(QString::fromLatin1(fields::auftrag::auf_mordner)).toString().trimmed());
    return !gespeichert.isEmpty() && QFileInfo(gespeichert).isDir() ? gespeichert : standardOrdner(ordnerName(doc));
}
}  // namespace

void OrdnerPanel::setDateiwahl(std::function<QString(QWidget*, const QString&)> wahl) { Ordneransicht::setDateiwahl(std::move(wahl)); }

OrdnerPanel::OrdnerPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("ordner"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(4, 4, 4, 4);
    ordner_ = new Ordneransicht(this);
    seite->addWidget(ordner_, 1);
}

QString OrdnerPanel::pfad() const { return ordner_->pfad(); }
void OrdnerPanel::zeigen(const QString& ordner) { ordner_->zeigen(ordner); }
void OrdnerPanel::zurueck() { ordner_->zurueck(); }
void OrdnerPanel::hinzufuegen() { ordner_->hinzufuegen(); }
void OrdnerPanel::scannen() { ordner_->scannen(); }
QLineEdit* OrdnerPanel::pfadZeile() const { return ordner_->pfadZeile(); }
QTreeView* OrdnerPanel::ansicht() const { return ordner_->ansicht(); }
QFileSystemModel* OrdnerPanel::modell() const { return ordner_->modell(); }
QToolButton* OrdnerPanel::zurueckKnopf() const { return ordner_->zurueckKnopf(); }
QToolButton* OrdnerPanel::hinzufuegenKnopf() const { return ordner_->hinzufuegenKnopf(); }
QToolButton* OrdnerPanel::scanKnopf() const { return ordner_->scanKnopf(); }

void OrdnerPanel::aktivieren(bool) {
    SalesDocument& doc = kontext_.doc;
    // A read-only document is shown as it is stored: nothing saved, no folder written into it.
    const bool lesend = kontext_.form.lreadonly() || doc.lreadonly;
    if (!lesend) {
        doc.stand.lfirstlimit = true;
        sales::speichern(doc.session(), doc.auftrag(), doc.stand);  // the page goes on whatever the save says
        doc.stand.lfirstlimit = false;
    }
    const QString ordner = lesend ? gezeigterOrdner(doc) : ordnerBestimmen(doc);
    if (!QDir().mkpath(ordner)) {
        frame::basemsgbox(QDir::toNativeSeparators(ordner) + QStringLiteral(" konnte nicht angelegt werden"), frame::IconStop);
        ordner_->leeren();
        return;
    }
    zeigen(ordner);
}

}  // namespace mivo::sales::outside::forms
