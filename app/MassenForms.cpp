#include "app/MassenForms.h"

#include "app/EntryFormSetup.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "ui/main/entries/MassenDienste.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::app {

namespace {

namespace mc = mivo::masters::catalogues;

// `ergebnis`: the rows with their tick, the caller keeps the ticked ones on OK.
bool ergebnisZeigen(std::vector<entries::ErgebnisZeile>& zeilen) {
    QDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("ergebnis"));
    d.setWindowTitle(QStringLiteral("Ergebnis"));
    auto* layout = new QVBoxLayout(&d);
    auto* tabelle = new QTableWidget(int(zeilen.size()), 3, &d);
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Position"), QStringLiteral("Bezeichnung")});
    tabelle->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const entries::ErgebnisZeile& z = zeilen[std::size_t(r)];
        auto* auftrag = new QTableWidgetItem(z.auftrag);
        auftrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        auftrag->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
        tabelle->setItem(r, 0, auftrag);
        for (const auto& [spalte, text] : {std::pair{1, z.position}, std::pair{2, z.bezeichnung}}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            tabelle->setItem(r, spalte, item);
        }
    }
    layout->addWidget(tabelle);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(knoepfe);
    d.resize(640, 400);
    if (d.exec() != QDialog::Accepted)
        return false;
    for (int r = 0; r < int(zeilen.size()); ++r)
        zeilen[std::size_t(r)].auswahl = tabelle->item(r, 0)->checkState() == Qt::Checked;
    return true;
}

}  // namespace

void registerMassenForms() {
    entries::registerMassenServices();
    entries::MassenDialoge& d = entries::massenDialoge();
    d.zeitraum2 = []() -> std::optional<std::pair<QDate, QDate>> {
        mc::Zeitraum2werte werte;
        werte.dvon = werte.dbis = QDate::currentDate();
        mc::Zeitraum2Form form(listDialogSetup(QStringLiteral("zeitraum2"), 0), werte, QApplication::activeWindow());
        form.exec();
        if (werte.labort)
            return std::nullopt;
        return std::pair{werte.dvon, werte.dbis};
    };
    d.zeitraum = [](const QDate& heute) -> std::optional<std::pair<QDate, QDate>> {
        mc::Zeitraumaufruf aufruf;
        mc::Zeitraumwerte werte;
        werte.dvon = werte.dbis = heute;
        mc::ZeitraumForm form(listDialogSetup(QStringLiteral("zeitraum"), 0), aufruf, werte, QApplication::activeWindow());
        form.exec();
        if (werte.labort)
            return std::nullopt;
        return std::pair{werte.dvon, werte.dbis};
    };
    d.vortext = [](const QString& caption) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(QApplication::activeWindow(), caption, caption, {}, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    };
    d.ergebnis = ergebnisZeigen;
}

}  // namespace mivo::app
