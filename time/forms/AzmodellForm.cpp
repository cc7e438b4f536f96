/*
 * Edits one working time model on two pages: its master data with the day rows, and the night
 * bonus bands per day kind. Master fields and day rows work directly on the session's cursors,
 * whereas the bands are copied into plain line edits and go back through aenderungSpeichern().
 * That method therefore has to run before anything replaces the displayed bands: a change of day
 * kind, a copy or the save. `id_` ties the day rows, bands, folders and assignments to the model,
 * and `ntage_` names the day kind whose bands are on screen. Day kinds count from 1, list
 * positions from 0.
 */
#include "time/forms/AzmodellForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace aze = fields::arbeitszeit;
namespace azd = fields::arbeitszeitdetails;
namespace loh = fields::lohnart;

namespace {

// Turns the schema's UTF-8 name constants into the QString that cursors, binder and widgets take.
QString n(const char* name) { return QString::fromUtf8(name); }

// Column numbers of the day grid, which must match the field order given to `tageModell` in
// modellSeite(). kPause1 is 4, the first of four break columns, so `>= kPause1` covers columns 4
// to 7.
enum Spalte { kWochentag = 0, kVon, kBis, kStunden, kPause1 };

// The day-row grid's cells: the day kind chosen from its list and stored as its number, the
// times refused unless they are times of day, the break windows unless they are windows.
class TagzeilenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return QStyledItemDelegate::displayText(value, locale);
    }
    // Replaces the stored number of the day kind by its text when painting, while the model keeps
    // the number. A stored 3 shows the text at position 2; 0 or a number beyond the list shows an
    // empty cell.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == kWochentag) {
            const int art = index.data(Qt::EditRole).toString().trimmed().toInt();
            option->text = art >= 1 && art <= tagesartTexte().size() ? tagesartTexte().at(art - 1) : QString();
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    // Picks the editor by column: a list for the day kind, masked input for times and break
    // windows, a plain line for the hours. setEditorData() and setModelData() rely on there being
    // just these two editor classes, as they cast whatever is not a combo box to QLineEdit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() == kWochentag) {
            auto* c = new QComboBox(parent);
            for (int i = 0; i < tagesartTexte().size(); ++i)
                c->addItem(tagesartTexte().at(i), i + 1);
            return c;
        }
        auto* e = new QLineEdit(parent);
        if (index.column() == kVon || index.column() == kBis)
            e->setInputMask(QStringLiteral("99:99"));
        else if (index.column() >= kPause1)
            e->setInputMask(QStringLiteral("99:99-99:99"));
        (void)option;
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // The number is looked up in the item data, not taken as a position. A kind that is
            // not found gives -1 and selects the first entry, so committing that editor stores 1.
            const int i = c->findData(index.data(Qt::EditRole).toString().trimmed().toInt());
            c->setCurrentIndex(std::max(0, i));
            return;
        }
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    // Checks and normalises the input before it reaches the model. A refused value is reported and
    // setData() is skipped, so the record is not touched.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, QString::number(c->currentData().toInt()), Qt::EditRole);
            return;
        }
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (index.column() == kVon || index.column() == kBis) {
            if (!leerOderGueltig(text)) {
                frame::basemsgbox(QStringLiteral("%1: „%2“").arg(QString::fromUtf8(kUngueltigeZeit), text.trimmed()),
                                  frame::IconExclamation);
                return;  // the old value stays
            }
            // Stores times in the uniform form HH:mm; where uhrzeit() yields no time, an empty
            // text is stored and the cell is cleared.
            const auto z = uhrzeit(text);
            model->setData(index, z ? z->toString(QStringLiteral("HH:mm")) : QString(), Qt::EditRole);
            return;
        }
        if (index.column() >= kPause1) {
            if (!fensterGueltig(text)) {
                frame::basemsgbox(QStringLiteral("%1: „%2“").arg(QString::fromUtf8(kUngueltigeZeit), text.trimmed()),
                                  frame::IconExclamation);
                return;
            }
            // An untouched mask still returns its separators, `:-:`. Without the dash `::` is
            // left, which leer() can judge as a time without digits; an empty window is then
            // stored as empty text instead of bare separators.
            QString t = text;
            t.remove(QLatin1Char('-'));
            model->setData(index, leer(t.trimmed()) ? QString() : text.trimmed(), Qt::EditRole);
            return;
        }
        // Reached by the hours column, whose text is passed to the model as typed.
        model->setData(index, text, Qt::EditRole);
    }
};

// Creates one narrow input of the bonus table. An empty mask leaves the input free, as the `ab
// Stunde` column needs.
QLineEdit* bandbox(QWidget* parent, const QString& name, const QString& maske) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (!maske.isEmpty())
        e->setInputMask(maske);
    e->setMaximumWidth(80);
    return e;
}

}  // namespace

// Opens the model and its day rows, builds both pages and fills them. The order matters: the pages
// need `id_` and the open cursors, and the bands can be shown only after zuschlagSeite() has
// created their inputs. If the main record cannot be opened, the constructor returns before any
// page exists.
AzmodellForm::AzmodellForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("azmodell_new"));
    setWindowTitle(QStringLiteral("Arbeitszeitmodell"));
    titleLabel()->hide();
    const QString alias = n(aze::kTable);
    if (!openMainRecord(alias, n(aze::aze_nid), id, QStringLiteral("Arbeitszeit nicht gefunden")))
        return;
    // Taken from the opened record, not from the parameter, because all dependent rows are keyed
    // by the id the cursor really holds.
    id_ = session().cursor(alias)->id();
    // A model that others refer to refers to none itself; committed at once, also on Cancel.
    const bool verwiesen = id > 0 && referenzAufheben(session(), id_);
    // Limits the cursor to this model's day rows in key order. It must be open before
    // modellSeite() places its table model on it.
    db::OpenSpec zeilen = db::OpenSpec::byKey(n(azd::azd_nazeid), id_);
    zeilen.order = n(azd::azd_nid);
    session().openTable(n(azd::kTable), n(azd::kTable), zeilen);

    // The chooser for the copy target is replaceable. The default preselects the current kind and
    // turns the chosen text back into a number: the third entry has position 2 and gives 3.
    // Cancelling gives no value.
    zielArtWahl = [this](int art) -> std::optional<int> {
        bool ok = false;
        const QString wahl = QInputDialog::getItem(this, QStringLiteral("Zuschläge kopieren"), QStringLiteral("Kopieren nach"),
                                                   tagesartTexte(), std::max(0, art - 1), false, &ok);
        if (!ok || wahl.isEmpty())
            return std::nullopt;
        return int(tagesartTexte().indexOf(wahl)) + 1;
    };
    // Gives the people to assign, likewise replaceable. Several marked people take precedence over
    // the single pick; with no marks the list holds just the picked id.
    personenWahl = [this]() -> std::optional<QList<qint64>> {
        const std::optional<ui::LookupPick> wahl = ui::navigatorPick({8, 0, {}, this}, QStringLiteral("Personenauswahl"));
        if (!wahl)
            return std::nullopt;
        const QVector<qint64>& markiert = frame::appContext().pick.gaauswahl;
        return markiert.isEmpty() ? QList<qint64>{wahl->id} : QList<qint64>(markiert.begin(), markiert.end());
    };

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    // A model that others refer to gets no reference fields of its own, hence the negated flag.
    seiten->addTab(modellSeite(std::move(rights), nkat, !verwiesen), QStringLiteral("Arbeitszeitmodell"));
    seiten->addTab(zuschlagSeite(), QStringLiteral("Zuschläge"));
    contentLayout()->addWidget(seiten);
    resize(1000, 560);
    geoeffnet_ = init();
    if (geoeffnet_) {
        // The shift change shown as stored (0 when never set: nothing chosen).
        const int wert = session().cursor(alias)->value(n(aze::aze_nschwechsel)).toInt();
        schichtwechsel->setCurrentIndex(wert >= 1 && wert <= 8 ? wert - 1 : -1);
        zuschlaegeAnzeigen();
        if (tageModell->rowCount() > 0)
            tage->setCurrentIndex(tageModell->index(0, 0));
    }
}

// Builds the master data page and binds its fields to the main record. `verweisZeigen` only
// controls visibility: the reference widgets are created either way, so their pointers are valid
// even when hidden.
QWidget* AzmodellForm::modellSeite(ui::RightsCheck rights, qint64 nkat, bool verweisZeigen) {
    auto* seite = new QWidget(this);
    const QString alias = n(aze::kTable);
    auto* f = new QGridLayout;
    f->addWidget(new ui::BaseLabel(QStringLiteral("ArbeitszeitID"), seite), 0, 0);
    nummer = new ui::BaseTextBox(seite);
    nummer->setObjectName(n(aze::aze_nid));
    binder().bind(*nummer, alias, n(aze::aze_nid));
    nummer->setLocked(true);
    nummer->setMaximumWidth(90);
    f->addWidget(nummer, 0, 1);
    f->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), seite), 1, 0);
    bezeichnung = new ui::BaseTextBox(seite);
    bezeichnung->setObjectName(n(aze::aze_cbez));
    binder().bind(*bezeichnung, alias, n(aze::aze_cbez));
    bezeichnung->setMaxLength(50);
    f->addWidget(bezeichnung, 1, 1, 1, 3);

    tageModell = new ui::CursorTableModel(session(), n(azd::kTable),
                                          {{QString(), n(azd::azd_nwotag), QStringLiteral("Wochentag")},
                                           {QString(), n(azd::azd_cvon), QStringLiteral("von Uhrzeit")},
                                           {QString(), n(azd::azd_cbis), QStringLiteral("bis Uhrzeit")},
                                           {QString(), n(azd::azd_nstunden), QStringLiteral("Normalstd.")},
                                           {QString(), n(azd::azd_cpause1), QStringLiteral("Pause1")},
                                           {QString(), n(azd::azd_cpause2), QStringLiteral("Pause2")},
                                           {QString(), n(azd::azd_cpause3), QStringLiteral("Pause3")},
                                           {QString(), n(azd::azd_cpause4), QStringLiteral("Pause4")}},
                                          seite);
    tage = new QTableView(seite);
    tage->setObjectName(QStringLiteral("tage"));
    tage->setModel(tageModell);
    tage->setItemDelegate(new TagzeilenDelegate(tage));
    tage->setSelectionBehavior(QAbstractItemView::SelectRows);
    tage->horizontalHeader()->setStretchLastSection(true);
    tage->setColumnWidth(kWochentag, 130);
    f->addWidget(tage, 2, 0, 1, 4);
    auto* zk = new QHBoxLayout;
    hinzufuegen = new ui::BaseButton(QStringLiteral("Hinzufügen"), seite);
    hinzufuegen->setObjectName(QStringLiteral("hinzufuegen"));
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), seite);
    loeschen->setObjectName(QStringLiteral("loeschen"));
    zk->addWidget(hinzufuegen);
    zk->addWidget(loeschen);
    zk->addStretch(1);
    f->addLayout(zk, 3, 0, 1, 4);
    connect(hinzufuegen, &QPushButton::clicked, this, [this] { zeileHinzufuegen(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { zeileLoeschen(); });

    f->addWidget(new ui::BaseLabel(QStringLiteral("Schichtwechsel"), seite), 4, 0);
    schichtwechsel = new QComboBox(seite);
    schichtwechsel->setObjectName(n(aze::aze_nschwechsel));
    for (const char* t : {"Montags", "Dienstags", "Mittwochs", "Donnerstags", "Freitags", "Samstags", "Sonntags",
                          "kein Schichtwechsel"})
        schichtwechsel->addItem(QString::fromUtf8(t));
    // Writes position plus one, so `Donnerstags` at position 3 is stored as 4 and `kein
    // Schichtwechsel` as 8. `activated` fires on a user's choice alone; the constructor can
    // therefore set the position without changing the record.
    connect(schichtwechsel, &QComboBox::activated, this, [this](int i) {
        session().cursor(n(aze::kTable))->setValue(n(aze::aze_nschwechsel), db::Value(i + 1));
    });
    f->addWidget(schichtwechsel, 4, 1);
    zulagen = new ui::BaseCheckBox(QStringLiteral("Schichtzulagen berechnen"), seite);
    zulagen->setObjectName(n(aze::aze_luebstd));
    binder().bind(*zulagen, alias, n(aze::aze_luebstd));
    f->addWidget(zulagen, 5, 1);
    standard = new ui::BaseCheckBox(QStringLiteral("Standard für neue Mitarbeiter"), seite);
    standard->setObjectName(n(aze::aze_lstandard));
    binder().bind(*standard, alias, n(aze::aze_lstandard));
    f->addWidget(standard, 6, 1);

    verweisLabel = new ui::BaseLabel(QStringLiteral("Arbeitszeitmodell"), seite);
    f->addWidget(verweisLabel, 4, 2);
    verweis = new ui::BaseComboText(seite);
    verweis->setObjectName(n(aze::aze_nazeid));
    verweis->settings.ntype = kTyp;
    verweis->settings.canzeigefeld = n(aze::aze_cbez);
    // The reference is bound only if a lookup type is registered for kTyp. Otherwise the box is
    // disabled and stays unbound, so it cannot write to the field.
    if (ui::lookupTypeRow(kTyp))
        binder().bind(*verweis, alias, n(aze::aze_nazeid));
    else
        verweis->setEnabled(false);
    f->addWidget(verweis, 4, 3);
    gueltigLabel = new ui::BaseLabel(QStringLiteral("Gültig ab"), seite);
    f->addWidget(gueltigLabel, 5, 2);
    gueltig = new ui::BaseTextBox(seite);
    gueltig->setObjectName(n(aze::aze_cvon));
    gueltig->istime = true;
    binder().bind(*gueltig, alias, n(aze::aze_cvon));
    gueltig->setMaximumWidth(80);
    f->addWidget(gueltig, 5, 3);
    for (QWidget* w : {static_cast<QWidget*>(verweisLabel), static_cast<QWidget*>(verweis), static_cast<QWidget*>(gueltigLabel),
                       static_cast<QWidget*>(gueltig)})
        w->setVisible(verweisZeigen);
    zuordnenKnopf = new ui::BaseButton(QStringLiteral("Zuordnen"), seite);
    zuordnenKnopf->setObjectName(QStringLiteral("zuordnen"));
    connect(zuordnenKnopf, &QPushButton::clicked, this, [this] { zuordnen(); });
    f->addWidget(zuordnenKnopf, 6, 3, Qt::AlignLeft);

    ordner = new ui::KatTreeView(*this, std::move(rights), seite);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    // Type and assigned id are set before start(), which is called with the starting category once
    // the tree knows which model it belongs to.
    ordner->ntype = kTyp;
    ordner->nzuord = id_;
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout(seite);
    zeile->addLayout(f, 4);
    zeile->addWidget(ordner, 1);
    return seite;
}

// Builds the page with the bonus bands. Nothing here is bound to a cursor; zuschlaegeAnzeigen()
// fills the inputs and aenderungSpeichern() reads them back.
QWidget* AzmodellForm::zuschlagSeite() {
    auto* seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    auto* kopf = new ui::BaseLabel(QStringLiteral("Nachtzuschläge"), seite);
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    v->addWidget(kopf);
    tagesart = new QComboBox(seite);
    tagesart->setObjectName(QStringLiteral("tagesart"));
    tagesart->addItems(tagesartTexte());
    // Just a starting position; zuschlaegeAnzeigen() sets the box again from `ntage_`.
    tagesart->setCurrentIndex(kAlleTage - 1);
    // Uses `activated`, so setting the box from code does not run tagesartWaehlen() again.
    connect(tagesart, &QComboBox::activated, this, [this](int i) { tagesartWaehlen(i + 1); });
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(tagesart);
    kopierenKnopf = new ui::BaseButton(QStringLiteral("Kopieren"), seite);
    kopierenKnopf->setObjectName(QStringLiteral("kopieren"));
    connect(kopierenKnopf, &QPushButton::clicked, this, [this] { kopieren(); });
    wahl->addWidget(kopierenKnopf);
    wahl->addStretch(1);
    v->addLayout(wahl);
    auto* g = new QGridLayout;
    g->addWidget(new ui::BaseLabel(QStringLiteral("Uhrzeit von /bis"), seite), 0, 0, 1, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("ab Stunde"), seite), 0, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Lohnart"), seite), 0, 3);
    // The wage types offered per line, read once.
    QList<std::pair<qint64, QString>> lohnarten;
    db::Database& db = session().database();
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", loh::loh_nid, loh::loh_cbez, loh::kTable,
                        loh::loh_cbez)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    lohnarten.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
                return 0;
            });
    // Every element of `linien` has to get its widgets here, because loading and saving run over
    // the whole of `linien` and use the pointers without a check.
    for (int i = 0; i < kBandzeilen; ++i) {
        Linie& l = linien[std::size_t(i)];
        const QString nr = QString::number(i + 1);
        l.von = bandbox(seite, QStringLiteral("von") + nr, QStringLiteral("99:99"));
        l.bis = bandbox(seite, QStringLiteral("bis") + nr, QStringLiteral("99:99"));
        l.abStunde = bandbox(seite, QStringLiteral("abstunde") + nr, {});
        l.lohnart = new QComboBox(seite);
        l.lohnart->setObjectName(QStringLiteral("lohnart") + nr);
        // The empty entry carries 0 and stands for no wage type. A wage type with id 0 is left out
        // below, so that 0 keeps this one meaning when the line is looked up or saved.
        l.lohnart->addItem(QString(), 0);
        for (const auto& [lid, text] : lohnarten)
            if (lid != 0)
                l.lohnart->addItem(text, lid);
        l.lohnart->setMinimumWidth(200);
        g->addWidget(l.von, i + 1, 0);
        g->addWidget(l.bis, i + 1, 1);
        g->addWidget(l.abStunde, i + 1, 2);
        g->addWidget(l.lohnart, i + 1, 3);
    }
    g->setColumnStretch(4, 1);
    v->addLayout(g);
    v->addStretch(1);
    return seite;
}

// Adds a day row and puts the user on its day kind cell. The model id has to be set on the new
// row, since the rows are fetched by that key; without it the row would not be found when the
// model is opened again.
void AzmodellForm::zeileHinzufuegen() {
    neuer_datensatz(n(azd::kTable), n(azd::azd_nid), false, n(azd::kTable));
    session().cursor(n(azd::kTable))->setValue(n(azd::azd_nazeid), db::Value(id_));
    // Needed before the index is computed, so that rowCount() includes the new row.
    tageModell->refresh();
    const QModelIndex neu = tageModell->index(tageModell->rowCount() - 1, kWochentag);
    tage->setCurrentIndex(neu);
    tage->setFocus();
}

// Deletes the selected day row after a confirmation. The grid row is first translated by
// cursorRow(), and the cursor is moved there, because markDeleted() names no row and acts on the
// current one. With no usable row the method ends without asking.
void AzmodellForm::zeileLoeschen() {
    const int r = tageModell->cursorRow(tage->currentIndex().row());
    db::Cursor& c = *session().cursor(n(azd::kTable));
    if (r < 0 || !c.go(r))
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    c.markDeleted();
    tageModell->refresh();
}

// Loads the bands of `ntage_` into `bandzeilen_` and the inputs. Whatever was typed is
// overwritten, so callers with unsaved input must run aenderungSpeichern() first.
void AzmodellForm::zuschlaegeAnzeigen() {
    bandzeilen_ = baenderZeigen(session(), id_, ntage_);
    for (std::size_t i = 0; i < linien.size(); ++i) {
        const Bandzeile& b = bandzeilen_[i];
        linien[i].von->setText(b.von);
        linien[i].bis->setText(b.bis);
        linien[i].abStunde->setText(b.abStunde);
        // A wage type that is not offered gives -1 and is displayed as the empty entry at position
        // 0.
        const int li = linien[i].lohnart->findData(b.lohnart);
        linien[i].lohnart->setCurrentIndex(std::max(0, li));
    }
    tagesart->setCurrentIndex(ntage_ - 1);
}

// Moves the typed values into `bandzeilen_` and stores them for `ntage_`. Only the four edited
// members are overwritten, so each line keeps whatever else baenderZeigen() put in it. On an error
// the message is shown, false is returned and the inputs keep the typed text for correction.
bool AzmodellForm::aenderungSpeichern() {
    // Read-only counts as success with nothing to store; a false here would stop the user from
    // looking at other day kinds.
    if (lreadonly())
        return true;
    for (std::size_t i = 0; i < linien.size(); ++i) {
        Bandzeile& b = bandzeilen_[i];
        b.von = linien[i].von->text();
        b.bis = linien[i].bis->text();
        b.abStunde = linien[i].abStunde->text();
        b.lohnart = linien[i].lohnart->currentData().toLongLong();
    }
    const QString fehler = baenderSpeichern(session(), id_, ntage_, bandzeilen_);
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Zuschläge"));
        return false;
    }
    // The lines know their bands again, so that storing twice never doubles a band.
    zuschlaegeAnzeigen();
    return true;
}

// Switches the displayed day kind. Saving comes before `ntage_` changes, because the inputs still
// belong to the old kind: going from 3 to 5 stores them under 3, then loads 5. Storing after the
// change would file them under 5.
void AzmodellForm::tagesartWaehlen(int art) {
    if (art == ntage_)
        return;
    if (!aenderungSpeichern()) {
        // The box already shows the new choice, so it is put back to the kind whose bands are
        // still on screen.
        tagesart->setCurrentIndex(ntage_ - 1);
        return;
    }
    ntage_ = art;
    zuschlaegeAnzeigen();
}

// Copies the bands of the current kind to another one. The target is asked for first, so a
// cancelled choice stores nothing. Saving precedes the copy because baenderKopieren() gets no
// input values and would miss what has just been typed. `ntage_` stays, so the source kind remains
// on display.
void AzmodellForm::kopieren() {
    const std::optional<int> ziel = zielArtWahl ? zielArtWahl(ntage_) : std::nullopt;
    if (!ziel)
        return;
    if (!aenderungSpeichern())
        return;
    const QString fehler = baenderKopieren(session(), id_, ntage_, *ziel);
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Zuschläge"));
    zuschlaegeAnzeigen();
}

// Assigns the model to the chosen people and reports the result in every case, also after a
// cancelled choice. `gewaehlt` goes along with the count because 0 alone cannot tell nobody chosen
// from chosen people without a change.
void AzmodellForm::zuordnen() {
    const std::optional<QList<qint64>> personen = personenWahl ? personenWahl() : std::nullopt;
    const bool gewaehlt = personen && !personen->isEmpty();
    const int geaendert = gewaehlt ? modellZuordnen(session(), id_, *personen) : 0;
    frame::basemsgbox(zuordnenMeldung(geaendert, gewaehlt), frame::IconInformation, QStringLiteral("Zuordnen"), 3);
}

// Runs the steps that the bound fields do not cover. If this model is flagged as standard,
// standardAllein() is called with its id; then the bands on screen are stored. The result is that
// of the bands, so a refused band makes the method return false.
bool AzmodellForm::beforeSave() {
    if (session().cursor(n(aze::kTable))->value(n(aze::aze_lstandard)).toBool())
        standardAllein(session(), id_);
    return aenderungSpeichern();
}

}  // namespace mivo::time::forms
