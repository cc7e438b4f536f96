/*
 * Builds the entry form for one shipping method: a general page, a page of transport price steps
 * and a folder tree. The method and its steps are opened in the form's session by the constructor,
 * so the edits on both pages live in that one session. The steps page is created late by
 * `kostenSeite`, which the step functions call before they touch the grid. Button clicks and the
 * Down key end in the same functions, which change the cursor first and then refresh the grid.
 * Picking an address copies its postal block into the method's text.
 */
#include "sales/shipping/forms/VersandartForm.h"

#include "frame/errors/Geschuetzt.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/Binder.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace V = F::versandart;
namespace T = F::transportkosten;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The navigator as address picker (type code 1).
qint64 adresseAusNavigator(QWidget* parent) {
    const ui::LookupPicker& picker = ui::lookupPicker();
    // The picker is a registered function and may be unset; calling an empty one would throw. No
    // picker and a cancelled choice both return 0, which `anschriftWaehlen` takes as nothing
    // chosen.
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Adressauswahl nicht verfügbar"), frame::IconExclamation);
        return 0;
    }
    ui::LookupPickRequest request;
    request.ntype = 1;
    request.parent = parent;
    const std::optional<ui::LookupPick> pick = picker(request);
    return pick ? pick->id : 0;
}

}  // namespace

VersandartForm::VersandartForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent), adressWahl_(adresseAusNavigator) {
    setObjectName(QStringLiteral("versandart"));
    setWindowTitle(QStringLiteral("Versandart"));
    titleLabel()->hide();
    const QString alias = n(V::kTable);
    // After this return the form has no pages, `geoeffnet_` is not set by `init()`, and the
    // widgets must not be used.
    if (!openMainRecord(alias, n(V::vsd_nid), id, QStringLiteral("nicht gefunden")))
        return;
    // A new method gets its key when the record is opened, so the key is read from the cursor;
    // `id` may not hold it.
    vsdid_ = session().cursor(alias)->id();
    // The steps are opened right away although their page comes later. The grid, the arrow key and
    // `preisstufeAnhaengen` then all work on this same cursor.
    session().openTable(n(T::kTable), n(T::kTable), db::OpenSpec::byKey(n(T::tra_nverid), vsdid_)).first();

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    seiten->addTab(allgemeinSeite(), QStringLiteral("Allgemein"));
    // The price steps are built when their tab is first shown or a step is worked on: the
    // grid was most of the opening, and the opening page does not show it.
    kostenTab_ = new QWidget(this);
    seiten->addTab(kostenTab_, QStringLiteral("Transportkosten"));
    // Showing the tab repeatedly does no harm, because `kostenSeite` returns at once when the grid
    // exists.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int index) {
        if (seiten->widget(index) == kostenTab_)
            kostenSeite();
    });

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    // Set before `start`, which begins with the folder `nkat` for this record.
    ordner->ntype = kTyp;
    ordner->nzuord = vsdid_;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(seiten, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    resize(860, 520);
    geoeffnet_ = init();
    // The id stays as drawn unless the installation unlocks master-data ids.
    nummer->setLocked(frame::getglobsetting(QStringLiteral("stammdatenIdsEntsperren"), QStringLiteral("0")).trimmed() == u"0");
}

QWidget* VersandartForm::allgemeinSeite() {
    const QString alias = n(V::kTable);
    auto* seite = new QWidget(this);
    auto* g = new QGridLayout(seite);
    int z = 0;
    // Puts the label into the current row `z` without moving on. The field that follows advances
    // `z`, so a label has to be added before its field.
    const auto beschriftung = [&](const char* text) { g->addWidget(new ui::BaseLabel(QString::fromUtf8(text), seite), z, 0, Qt::AlignTop); };

    beschriftung("Versandart-Nr.");
    nummer = new ui::BaseTextBox(seite);
    nummer->setObjectName(n(V::vsd_nid));
    nummer->setMaximumWidth(90);
    binder().bind(*nummer, alias, n(V::vsd_nid));
    g->addWidget(nummer, z++, 1, Qt::AlignLeft);

    beschriftung("Bezeichnung");
    bezeichnung = new ui::BaseTextBox(seite);
    bezeichnung->setObjectName(n(V::vsd_cbez));
    // Keeps the input within the width of the database column.
    bezeichnung->setMaxLength(session().tableMeta(alias).field(n(V::vsd_cbez))->width);
    binder().bind(*bezeichnung, alias, n(V::vsd_cbez));
    g->addWidget(bezeichnung, z++, 1, 1, 2);

    beschriftung("Web-Adresse für Tracking");
    web = new ui::BaseEdit(seite);
    web->setObjectName(n(V::vsd_mweb));
    web->setMaximumHeight(60);
    binder().bind(*web, alias, n(V::vsd_mweb));
    g->addWidget(web, z++, 1, 1, 2);

    beschriftung("Anschrift");
    anschrift = new ui::BaseEdit(seite);
    anschrift->setObjectName(n(V::vsd_mans));
    binder().bind(*anschrift, alias, n(V::vsd_mans));
    // `z` is not advanced here, because the button beside the text shares this row and moves on
    // after it.
    g->addWidget(anschrift, z, 1);
    anschriftKnopf = new QToolButton(seite);
    anschriftKnopf->setObjectName(QStringLiteral("cmdAnschrift"));
    anschriftKnopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    anschriftKnopf->setToolTip(QStringLiteral("Lieferanschrift"));
    connect(anschriftKnopf, &QToolButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Versandart"), [this] { anschriftWaehlen(); }); });
    g->addWidget(anschriftKnopf, z++, 2, Qt::AlignTop);

    // The template files, when the folder holds any; otherwise the list stays empty and unbound.
    beschriftung("Versandpapiere");
    versandpapiere = new ui::BaseCombo(seite);
    versandpapiere->setObjectName(n(V::vsd_cfile));
    const QStringList dateien = versandart::versandpapiere(frame::appContext().paths.cdefpath);
    if (!dateien.isEmpty()) {
        // The list serves as both the shown texts and the stored values, so the record keeps the
        // plain file name without its folder.
        versandpapiere->setRowSource(dateien, QVariantList(dateien.cbegin(), dateien.cend()));
        binder().bind(*versandpapiere, alias, n(V::vsd_cfile));
    }
    g->addWidget(versandpapiere, z++, 1, 1, 2);

    beschriftung("Drucker");
    drucker = new ui::BaseCombo(seite);
    drucker->setObjectName(n(V::vsd_cdrucker));
    // Fills the list before the field is bound, including a stored printer that is not installed
    // here.
    setDrucker(QPrinterInfo::availablePrinterNames());
    binder().bind(*drucker, alias, n(V::vsd_cdrucker));
    g->addWidget(drucker, z++, 1, 1, 2);

    selbstabholung = new ui::BaseCheckBox(QStringLiteral("Selbstabholung"), seite);
    selbstabholung->setObjectName(n(V::vsd_lselbstabholung));
    binder().bind(*selbstabholung, alias, n(V::vsd_lselbstabholung));
    g->addWidget(selbstabholung, z++, 1);
    // Row 3 is the address row, counted from 0 after number, name and web address. A row inserted
    // above it has to change this number, or another row would take the spare height.
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    return seite;
}

void VersandartForm::setDrucker(const QStringList& namen) {
    // A stored printer this workstation does not know stays shown instead of silently blank.
    QStringList alle = namen;
    const db::Cursor* c = session().cursor(n(V::kTable));
    // Without a cursor or a current row there is no stored name, and only the given printers are
    // listed.
    const QString gespeichert = c && !c->eof() ? c->value(n(V::vsd_cdrucker)).toString().trimmed() : QString();
    // With "A4" and "A5" installed and "Etikett" stored, the list becomes A4, A5, Etikett. The
    // comparison is case-sensitive.
    if (!gespeichert.isEmpty() && !alle.contains(gespeichert))
        alle << gespeichert;
    drucker->setRowSource(alle, QVariantList(alle.cbegin(), alle.cend()));
    // Replacing the list can lose the selection, so the stored value is shown again from the
    // record.
    drucker->refreshFromCursor();
}

void VersandartForm::kostenSeite() {
    // The grid pointer doubles as the mark that the page is built. Without this test a second call
    // would create the buttons and the grid again.
    if (stufen)
        return;
    QWidget* seite = kostenTab_;
    auto* l = new QVBoxLayout(seite);
    auto* knoepfe = new QHBoxLayout;
    hinzufuegen = new ui::BaseButton(QStringLiteral("Hinzufügen"), seite);
    hinzufuegen->setObjectName(QStringLiteral("cmdHinzufuegen"));
    hinzufuegen->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), seite);
    loeschen->setObjectName(QStringLiteral("cmdLoeschen"));
    loeschen->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    knoepfe->addWidget(hinzufuegen);
    knoepfe->addWidget(loeschen);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(hinzufuegen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Versandart"), [this] { stufeHinzufuegen(); }); });
    connect(loeschen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Versandart"), [this] { stufeLoeschen(); }); });

    // Writable as built before the form's start, read-only below as the start makes it.
    stufen = new ui::BaseGrid(seite, false);
    stufen->setObjectName(QStringLiteral("grdTransportkosten"));
    // The rows keep the order of the cursor. `pfeilRunter` relies on this when it takes the last
    // grid row for the step just appended.
    stufen->lSortable = false;
    stufen->setRecordSource(session(), n(T::kTable),
                            {{n(T::tra_cvon), n(T::tra_cvon), QStringLiteral("Von PLZ")},
                             {n(T::tra_cbis), n(T::tra_cbis), QStringLiteral("Bis PLZ")},
                             {n(T::tra_ngewicht), n(T::tra_ngewicht), QStringLiteral("Bis Gewicht")},
                             {n(T::tra_npreis), n(T::tra_npreis), QStringLiteral("Preis")},
                             {n(T::tra_cland), n(T::tra_cland), QStringLiteral("Land")},
                             {n(T::tra_mbereich), n(T::tra_mbereich), QStringLiteral("Bereiche")}});
    // Down has to reach the form before the grid handles it; see `eventFilter`.
    stufen->installEventFilter(this);
    l->addWidget(stufen, 1);
    // In the focus chain where the page's parts stood when it was built with the form.
    QWidget::setTabOrder(selbstabholung, hinzufuegen);
    // Each call places its second widget directly behind its first, so the three calls have to run
    // in this order to form one chain.
    QWidget::setTabOrder(hinzufuegen, loeschen);
    QWidget::setTabOrder(loeschen, stufen);
    // The form's start ran before these widgets existed, so a read-only form has to lock them
    // here.
    if (lreadonly())
        ui::reinitReadOnly(seite, true);
    // Shown after the start: the form's configuration reaches the new parts too.
    if (isVisible())
        runconfig();
}

// Appends an empty step for this method to the session and shows it. A read-only form still builds
// the page but adds nothing.
void VersandartForm::stufeHinzufuegen() {
    kostenSeite();
    if (lreadonly())
        return;
    versandart::preisstufeAnhaengen(session(), vsdid_);
    // The row was added to the cursor behind the grid's back, so the grid has to read the rows
    // again.
    stufen->refresh();
    stufen->setFocus();
}

void VersandartForm::stufeLoeschen() {
    kostenSeite();
    db::Cursor* c = session().cursor(n(T::kTable));
    if (lreadonly() || !c || c->eof() || c->bof())
        return;
    // The step is only marked here; the removal becomes final or is dropped together with the
    // session.
    c->markDeleted();
    // Moves off the deleted row, so that a further click works on a remaining step.
    c->first();
    stufen->refresh();
}

// Moves the selection one row down and appends a new step when the current one is the last. Open
// cell input is stored first, then `letzteZeile` decides between the two. On an empty list
// `letzteZeile` is false, so the key adds no step there.
void VersandartForm::pfeilRunter() {
    kostenSeite();
    db::Cursor* c = session().cursor(n(T::kTable));
    if (!c)
        return;
    // What is typed in the cell belongs to its field before the grid moves on.
    if (QWidget* editor = QApplication::focusWidget(); editor && stufen->viewport()->isAncestorOf(editor)) {
        // Called by name because `commitData` and `closeEditor` are protected slots of the view.
        // The commit has to come first, since closing the editor discards what was not handed
        // over.
        QMetaObject::invokeMethod(stufen, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(stufen, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    if (versandart::letzteZeile(*c)) {
        // Remembered before the append, because refreshing the grid may lose the current cell.
        const int spalte = stufen->currentIndex().column();
        stufeHinzufuegen();
        // The selection keeps its column, or takes column 0 when no cell was current. In a
        // read-only form nothing was appended and this is the row already shown last.
        const QModelIndex neu = stufen->model()->index(stufen->model()->rowCount() - 1, spalte < 0 ? 0 : spalte);
        stufen->setCurrentIndex(neu);
        return;
    }
    const QModelIndex jetzt = stufen->currentIndex();
    // From row 2, column 3 this goes to row 3, column 3. Without a current cell the row is -1,
    // which leads to row 0, column 0.
    stufen->setCurrentIndex(stufen->model()->index(jetzt.row() + 1, jetzt.column() < 0 ? 0 : jetzt.column()));
}

bool VersandartForm::eventFilter(QObject* watched, QEvent* event) {
    // Catches only a plain Down on the grid itself; with Shift, Ctrl or another modifier the key
    // goes to the base class.
    if (watched == stufen && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        pfeilRunter();
        // Ends the event here, otherwise the grid would also react to the key and move a second
        // row down.
        return true;
    }
    return StandardForm2::eventFilter(watched, event);
}

void VersandartForm::anschriftWaehlen() {
    // `adressWahl_` is a replaceable function, preset in the constructor with the navigator
    // picker, so it is tested before the call.
    if (lreadonly() || !adressWahl_)
        return;
    const qint64 adrid = adressWahl_(this);
    if (adrid <= 0)
        return;
    db::Cursor* c = session().cursor(n(V::kTable));
    // Replaces the whole address text, also with an empty one when the picked address has no
    // postal block.
    c->setValue(n(V::vsd_mans), db::Value::memo(versandart::postanschrift(session().database(), adrid)));
    // The value was written to the record and not typed, so the editor has to fetch it.
    anschrift->refreshFromCursor();
}

}  // namespace mivo::sales::forms
