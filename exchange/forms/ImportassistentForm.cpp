/*
 * Builds the dialog that joins spreadsheet columns to fields and loads or saves such sets of links
 * as named filters. importassistentForm reads the column titles first and creates the form only
 * when that worked. The list of links is itself the working state: linking adds a row, removing
 * deletes one, loading a filter replaces them all, and saving reads the rows back as text. The
 * filter folder is fixed at construction and serves both loading and saving. OK and Abbrechen
 * differ in `labort` and the dialog result; neither saves a filter.
 */
#include "exchange/forms/ImportassistentForm.h"

#include "exchange/cad/Importassistent.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

const QString kTitel = QStringLiteral("Import");
const QString kSpeichernTitel = QStringLiteral("Filter speichern");

// The button belongs to `eltern` through Qt's parent ownership, so the pointers kept in the form
// must not be deleted by hand. `name` is read as Latin-1, so it should stay plain ASCII.
ui::BaseButton* knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* b = new ui::BaseButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QListWidget* liste(const char* name, QAbstractItemView::SelectionMode modus, QWidget* eltern) {
    auto* l = new QListWidget(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(modus);
    return l;
}

}  // namespace

// The object is created on the first call and shared afterwards; assigning to one of its functions
// changes what every later form asks.
ImportassiDialoge& importassiDialoge() {
    static ImportassiDialoge d{
        [](const QString& start) {
            return frame::dateiOeffnen(nullptr, QStringLiteral("Tabelle für den Import-Assistenten"), start,
                                       QStringLiteral("Tabellen (*.xlsx *.xls *.csv);;Alle Dateien (*)"));
        },
        [] { return frame::inputOrCancel(kSpeichernTitel, QStringLiteral("Name des Filters"), QString()); }};
    return d;
}

ImportassistentForm::ImportassistentForm(const ui::FormSetup& setup, const QStringList& spaltentitel, QString programmordner,
                                         QWidget* parent)
    : StandardForm(setup, parent), programmordner_(std::move(programmordner)) {
    setObjectName(QStringLiteral("importassi"));
    setWindowTitle(kTitel);
    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Felder"), this), 0, 0);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("mivo-Felder"), this), 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Verknüpfte Felder"), this), 0, 3);
    // Several titles can be selected at once, since one link may join more than one column to a
    // field. The other two lists allow a single row, which is why their handlers look at the front
    // item only.
    felder = liste("felder", QAbstractItemView::MultiSelection, this);
    mivoFelder = liste("mivoFelder", QAbstractItemView::SingleSelection, this);
    verknuepft = liste("verknuepft", QAbstractItemView::SingleSelection, this);
    felder->addItems(spaltentitel);
    mivoFelder->addItems(cad::importassiFelder());
    raster->addWidget(felder, 1, 0);
    raster->addWidget(mivoFelder, 1, 1);
    raster->addWidget(verknuepft, 1, 3);
    auto* pfeile = new QVBoxLayout;
    verknuepfenKnopf = knopf(QString(), "verknuepfen", this);
    verknuepfenKnopf->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    verknuepfenKnopf->setToolTip(QStringLiteral("Verknüpfen"));
    entfernenKnopf = knopf(QString(), "entfernen", this);
    entfernenKnopf->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    entfernenKnopf->setToolTip(QStringLiteral("Verknüpfung entfernen"));
    // Both arrows start disabled and are enabled by the first click into the list they work on.
    // Nothing disables them again, so the handlers must cope with an empty selection themselves.
    verknuepfenKnopf->setEnabled(false);
    entfernenKnopf->setEnabled(false);
    pfeile->addStretch();
    pfeile->addWidget(verknuepfenKnopf);
    pfeile->addWidget(entfernenKnopf);
    pfeile->addStretch();
    // The arrows sit in column 2, between the fields and the links. It gets no stretch, so extra
    // width goes to the lists in the ratio 2:2:3.
    raster->addLayout(pfeile, 1, 2);
    raster->setColumnStretch(0, 2);
    raster->setColumnStretch(1, 2);
    raster->setColumnStretch(3, 3);
    haupt->addLayout(raster);

    auto* unten = new QHBoxLayout;
    unten->addWidget(new ui::BaseLabel(QStringLiteral("Importfilter"), this));
    importfilter = new QComboBox(this);
    importfilter->setObjectName(QStringLiteral("importfilter"));
    importfilter->setMinimumWidth(200);
    // The blank first entry is what the box shows on opening, so no stored filter looks chosen
    // before the user picks one. filterLaden ignores it.
    importfilter->addItem(QString());
    // The constructor's parameter has already been moved from at this point; only the member still
    // holds the folder.
    importfilter->addItems(cad::importassiFilter(programmordner_));
    unten->addWidget(importfilter);
    speichernKnopf = knopf(QStringLiteral("Speichern"), "speichern", this);
    unten->addWidget(speichernKnopf);
    unten->addStretch();
    ok = knopf(QStringLiteral("OK"), "ok", this);
    abbrechen = knopf(QStringLiteral("Abbrechen"), "abbrechen", this);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    haupt->addLayout(unten);

    connect(felder, &QListWidget::itemClicked, this, [this] { verknuepfenKnopf->setEnabled(true); });
    connect(verknuepft, &QListWidget::itemClicked, this, [this] { entfernenKnopf->setEnabled(true); });
    connect(verknuepfenKnopf, &QPushButton::clicked, this, [this] { verknuepfen(); });
    connect(entfernenKnopf, &QPushButton::clicked, this, [this] { entfernen(); });
    // textActivated comes from a choice by the user, also when the same entry is picked again, so
    // a filter can be reloaded over edited links.
    connect(importfilter, &QComboBox::textActivated, this, [this](const QString& name) { filterLaden(name); });
    connect(speichernKnopf, &QPushButton::clicked, this, [this] { speichern(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    resize(760, 440);
}

// Titles are gathered in list order, not in the order of clicking: with rows 2 and 0 clicked, the
// title of row 0 comes first. Without a selected field the link is built with an empty field name.
// The selections stay as they are afterwards.
void ImportassistentForm::verknuepfen() {
    QStringList titel;
    for (int i = 0; i < felder->count(); ++i)
        if (felder->item(i)->isSelected())
            titel << felder->item(i)->text();
    const QList<QListWidgetItem*> feld = mivoFelder->selectedItems();
    verknuepft->addItem(cad::importassiVerknuepfung(titel, feld.isEmpty() ? QString() : feld.front()->text()));
}

void ImportassistentForm::entfernen() {
    const QList<QListWidgetItem*> gewaehlt = verknuepft->selectedItems();
    // takeItem hands ownership of the row to the caller, so without the delete the item would
    // leak.
    if (!gewaehlt.isEmpty())
        delete verknuepft->takeItem(verknuepft->row(gewaehlt.front()));
}

// Replaces the shown links with those of the stored filter; the two sets are not merged.
void ImportassistentForm::filterLaden(const QString& name) {
    if (name.trimmed().isEmpty())
        return;
    QString fehler;
    const auto links = cad::importassiFilterLaden(programmordner_, name, fehler);
    if (!links) {
        frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
        return;
    }
    // The old links are cleared only once the new ones have been read, so a failed load leaves the
    // user's work in the list.
    verknuepft->clear();
    verknuepft->addItems(*links);
}

// Returns the link texts from top to bottom. speichern stores this same form, and filterLaden puts
// stored texts back into the list as rows.
QStringList ImportassistentForm::links() const {
    QStringList l;
    for (int i = 0; i < verknuepft->count(); ++i)
        l << verknuepft->item(i)->text();
    return l;
}

bool ImportassistentForm::speichern() {
    const std::optional<QString> name = importassiDialoge().filtername();
    if (!name)
        return false;  // cancelled: nothing to say
    QString fehler;
    // The name goes on exactly as entered, so whatever makes it unusable has to come back as
    // `fehler`. The links stay in the form either way, and the user can try again.
    if (!cad::importassiFilterSpeichern(programmordner_, *name, links(), fehler)) {
        frame::basemsgbox(fehler, frame::IconExclamation, kSpeichernTitel);
        return false;
    }
    return true;
}

// The assistant edits no table: OK hands the links' state back and closes, leaving whatever the
// caller holds unsaved to the caller.
void ImportassistentForm::okClick() {
    // `labort` starts as true, so a form that ends without OK counts as cancelled. It is cleared
    // before finish so that the caller finds it set correctly.
    labort = false;
    finish(QDialog::Accepted);
}

void ImportassistentForm::cancelClick() {
    labort = true;
    finish(QDialog::Rejected);
}

// A given `vorgabe` skips the file dialog. The form comes back without a parent and not yet shown:
// the caller owns it and has to run it.
std::unique_ptr<ImportassistentForm> importassistentForm(const ui::FormSetup& setup, const QString& vorgabe) {
    // The same folder serves twice: as the starting point of the file dialog and as the form's
    // filter folder.
    const QString programm = frame::appContext().paths.cdefpath;
    const QString datei = vorgabe.isEmpty() ? importassiDialoge().tabelle(programm) : vorgabe;
    if (datei.isEmpty())
        return nullptr;
    QString fehler;
    const auto titel = cad::importassiSpaltentitel(datei, fehler);
    if (!titel) {
        frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
        return nullptr;
    }
    return std::make_unique<ImportassistentForm>(setup, *titel, programm);
}

}  // namespace mivo::exchange::forms
