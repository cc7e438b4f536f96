/*
 * Connects four buttons of the order BOM form with the import, the printing and the exchange with
 * the calculation. Each button handler works on the form it is given and reaches the replaceable
 * dialogs through ausgabedialoge() at the time of the click, so a member exchanged after
 * registration still takes effect. Where a call changes the BOM, the handler then rebuilds the
 * grid so that the form shows the new state.
 */
#include "purchase/bomoutputs/forms/Stuecklistenausgaben.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/Subsystems.h"
#include "purchase/bomoutputs/Kalkulationsaustausch.h"
#include "purchase/bomoutputs/Stuecklistendruck.h"
#include "purchase/bomoutputs/Tabellenimport.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"
#include "purchase/orderbom/forms/Stuecklistenknoepfe.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantMap>

namespace mivo::purchase::bomoutputs {

namespace {

// The navigator as picker of the type code: its `nnummer` or `npos`.
qint64 waehlen(int typ, const char* antwortFeld) {
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), typ}}, antwort))
        return 0;
    // An answer without the field also gives 0, the same value as a cancelled navigator, so
    // callers need to handle just one "nothing chosen".
    return antwort.value(QString::fromLatin1(antwortFeld)).toLongLong();
}

// Entry i of the result belongs to zeilen[i], because the items are added and read back in the
// same order. Cancel gives nullopt, whereas OK with no tick left gives a vector of false values.
std::optional<std::vector<bool>> abhakliste(QWidget* parent, const std::vector<orderbom::Rasterzeile>& zeilen) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Fertigungsüberwachung"));
    auto* l = new QVBoxLayout(&d);
    auto* liste = new QListWidget(&d);
    for (const auto& z : zeilen) {
        // The three texts go in with a single arg() call, so a "%2" inside an article name is not
        // taken for a placeholder. The list given as parent appends the item and owns it.
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(z.pos.trimmed(), z.menge.normalized().shortest(), z.artikel.trimmed()), liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    l->addWidget(liste);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(knoepfe);
    d.resize(520, 480);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<bool> haken;
    for (int i = 0; i < liste->count(); ++i)
        haken.push_back(liste->item(i)->checkState() == Qt::Checked);
    return haken;
}

}  // namespace

Ausgabedialoge& ausgabedialoge() {
    // Built on the first call and shared from then on; callers get a reference, so an assignment
    // to a member holds for the whole program.
    static Ausgabedialoge d{
        [](QWidget* parent) {
            return frame::dateiOeffnen(parent, QStringLiteral("Importieren"), QString(),
                                       QStringLiteral("Arbeitsmappen (*.xls *.xlsx *.XLS *.XLSX)"));
        },
        [] { return waehlen(8, "nnummer"); },
        [] { return waehlen(11, "npos"); },
        abhakliste,
        [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); },
    };
    return d;
}

void registerStuecklistenausgaben() {
    using orderbom::StuecklisteForm;
    orderbom::setStuecklistenknopf(QStringLiteral("Importieren"), [](StuecklisteForm& form) {
        const QString datei = ausgabedialoge().importdatei(&form);
        if (datei.isEmpty())
            return;
        importieren(form.stueckliste(), datei, {ausgabedialoge().person});
        form.auftragBox->setText(form.stueckliste().auftragsnummer());
        form.rasterNeu();
        form.zeigen();
    });
    orderbom::setStuecklistenknopf(QStringLiteral("Drucken"), [](StuecklisteForm& form) {
        // Saving comes first and a refused save ends the printing. The grid is rebuilt next
        // because its rows are what drucken() receives below.
        if (!form.stueckliste().speichern())
            return;
        form.rasterNeu();
        Druckdialoge d;
        d.art = []() -> std::optional<Druckart> {
            const frame::ChoiceAnswer a = frame::druckauswahl(QStringLiteral("Drucken"), druckarten());
            if (a.cancelled || a.row < 0)
                return std::nullopt;
            // Row 1 is the production list, every other chosen row the plain BOM; a cancelled or
            // empty choice has already left as nullopt.
            return a.row == 1 ? Druckart::Fertigungsueberwachung : Druckart::Stueckliste;
        };
        d.abhaken = [&form](const std::vector<orderbom::Rasterzeile>& zeilen) { return ausgabedialoge().abhaken(&form, zeilen); };
        d.oeffnen = ausgabedialoge().zeigen;
        drucken(form.stueckliste(), form.raster().zeilen, vorlagendatei(), d);
    });
    orderbom::setStuecklistenknopf(QStringLiteral("aus Kalkulation"), [](StuecklisteForm& form) {
        // The picker runs before ausKalkulation(), which is also called with 0 when no position
        // was chosen.
        if (ausKalkulation(form.stueckliste(), ausgabedialoge().position()))
            form.rasterNeu();
    });
    orderbom::setStuecklistenknopf(QStringLiteral("in Kalkulation"), [](StuecklisteForm& form) {
        if (inKalkulation(form.stueckliste()))
            form.rasterNeu();
    });
}

}  // namespace mivo::purchase::bomoutputs
