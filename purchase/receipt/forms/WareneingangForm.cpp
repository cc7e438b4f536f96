/*
 * Shows the receipt of one purchase document as an editable table and passes every change to an
 * EingangListe, which holds the actual rows. The constructor reads the document, builds the header
 * and the table, loads the list and only then connects the signals. After an edit the list is
 * changed first and zeigen() then redraws the whole table from it, so cells are never the source
 * of truth. Header fields are copied into the list's `kopf` before actions that depend on them.
 * Saving hands list, options and any new attachment list to wareneingangSpeichern().
 */
#include "purchase/receipt/forms/WareneingangForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "purchase/receipt/EingangSpeichern.h"
#include "purchase/receipt/Lieferscheinarchiv.h"
#include "stock/StockSettings.h"
#include "ui/base/BaseButton.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace mivo::purchase::receipt::forms {

namespace F = mivo::fields;
using db::Decimal;

namespace {

const QString kTitel = QStringLiteral("Wareneingang");
// Column captions in the order of the list's fields; the field names themselves stay internal.
const QStringList kKoepfe = {QStringLiteral("Komplett"),      QStringLiteral("Pos."),           QStringLiteral("Art.-Nr."),
                             QStringLiteral("Produkt"),       QStringLiteral("Lagerort"),       QStringLiteral("Lager"),
                             QStringLiteral("Abmessungen"),   QStringLiteral("Norm"),           QStringLiteral("Werkstoff"),
                             QStringLiteral("Zeichnungs-Nr."), QStringLiteral("Angenommen von"), QStringLiteral("Einzellänge"),
                             QStringLiteral("Gesamtlänge"),   QStringLiteral("Einheit"),        QStringLiteral("Bestellmenge"),
                             QStringLiteral("Reklamiert"),    QStringLiteral("Offen"),          QStringLiteral("VPE"),
                             QStringLiteral("VPE-Menge"),     QStringLiteral("VPE-Einheit"),    QStringLiteral("Liefermenge"),
                             QStringLiteral("Einzelgewicht"), QStringLiteral("Gewicht"),        QStringLiteral("Charge"),
                             QStringLiteral("Lieferschein"),  QStringLiteral("Lieferdatum"),    QStringLiteral("Lagerteil"),
                             QStringLiteral("Untermengen akz.")};

// Decides both the edit flag and the white background in zeigen(). The two check box columns are
// included only for the background; their clicks are handled apart from text edits.
bool bearbeitbar(int spalte) {
    using W = WareneingangForm;
    for (int s : {W::kKomplett, W::kGesamtlaenge, W::kLiefermenge, W::kEinzelgewicht, W::kGewicht, W::kCharge, W::kLieferschein,
                  W::kLieferdatum, W::kUntermengen, W::kVpe})
        if (s == spalte)
            return true;
    return false;
}

// A missing setting reads as "0", and anything other than "1" after trimming counts as off.
bool einstellung(const char* name) { return frame::getsetting(QString::fromUtf8(name), QStringLiteral("0")).toString().trimmed() == u"1"; }

}  // namespace

// Statement order matters: the document comes first, then the widgets, then the first
// gridrefresh(), which reads those widgets, and last the connections, whose handlers need
// `liste_`.
WareneingangForm::WareneingangForm(const ui::FormSetup& setup, qint64 nbesid, QWidget* parent) : StandardForm2(setup, parent), besid_(nbesid) {
    setObjectName(QStringLiteral("wareneingang"));
    setWindowTitle(kTitel);
    autosperr = false;
    db::Database& database = session().database();
    beleg_ = belegLesen(database, nbesid);
    // Without a document the constructor stops before any of its widgets exists and before init()
    // is called; `beleg_` and `liste_` stay empty.
    if (!beleg_)
        return;
    titleLabel()->hide();
    auto* kopf = new QGridLayout;
    // A document not yet numbered shows the bare caption rather than "0".
    const QString kopfzeile = beleg_->nextid > 0 ? QStringLiteral("%1 %2").arg(kTitel).arg(beleg_->nextid) : kTitel;
    ueberschrift = new QLabel(kopfzeile, this);
    QFont f = ueberschrift->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    ueberschrift->setFont(f);
    direkt = new QLabel(QStringLiteral("Direktlieferung zum Kunden"), this);
    direkt->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    direkt->setVisible(beleg_->direkt);
    anschrift = new QPlainTextEdit(beleg_->anschrift, this);
    anschrift->setReadOnly(true);
    anschrift->setFixedHeight(70);
    lsnr = new QLineEdit(this);
    charge = new QLineEdit(this);
    datum = new QDateEdit(QDate::currentDate(), this);
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    lagerort = new QComboBox(this);
    // Entry 0 is the blank "no place" with id 0. Other methods rely on it: an index above 0 means
    // a real place, and lagerWaehlen() starts counting at 1.
    lagerort->addItem(QString(), qint64(0));
    {
        namespace LP = F::lagerplatz;
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", LP::lpl_nid, LP::lpl_cbez,
                                                LP::kTable, LP::lpl_cbez)
                                        .arg(database.falseLiteral()));
        while (q.next())
            lagerort->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    kopf->addWidget(ueberschrift, 0, 0, 1, 2);
    kopf->addWidget(direkt, 0, 2, 1, 2);
    kopf->addWidget(anschrift, 1, 0, 3, 2);
    kopf->addWidget(new QLabel(QStringLiteral("LS-Nr."), this), 1, 2);
    kopf->addWidget(lsnr, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Charge:"), this), 2, 2);
    kopf->addWidget(charge, 2, 3);
    kopf->addWidget(new QLabel(QStringLiteral("geliefert am"), this), 1, 4);
    kopf->addWidget(datum, 1, 5);
    kopf->addWidget(new QLabel(QStringLiteral("Lagerort"), this), 2, 4);
    kopf->addWidget(lagerort, 2, 5);
    vorgabe = new QPushButton(QStringLiteral("Lagerort als Vorgabe speichern"), this);
    kopf->addWidget(vorgabe, 3, 5);
    ausblenden = new QCheckBox(QStringLiteral("Gelieferte ausblenden"), this);
    keineBuchungen = new QCheckBox(QStringLiteral("keine Lagerbuchungen"), this);
    ausblenden->setChecked(einstellung("lief_ausblend"));
    keineBuchungen->setChecked(einstellung("lief_lagbuchen"));
    kopf->addWidget(ausblenden, 3, 2, 1, 2);
    kopf->addWidget(keineBuchungen, 3, 4);
    contentLayout()->addLayout(kopf);

    grid = new QTableWidget(0, kSpalten, this);
    grid->setObjectName(QStringLiteral("grdEingang"));
    grid->setHorizontalHeaderLabels(kKoepfe);
    grid->verticalHeader()->hide();
    contentLayout()->addWidget(grid, 1);

    auto* unten = new QHBoxLayout;
    alles = new QPushButton(QStringLiteral("Alles auswählen"), this);
    verschlagworten = new QPushButton(QStringLiteral("ELO-Dokument verschlagworten"), this);
    // The button is hidden rather than disabled where the archive bridge isn't present.
    verschlagworten->setVisible(masters::archivBruecke().vorhanden());
    unten->addWidget(alles);
    unten->addWidget(verschlagworten);
    unten->addStretch(1);
    for (const char* legende : {"Kursiv = Teillieferung", "Fett = Kein Lagerplatz zugeordnet", "Rot = Nichts geliefert"})
        unten->addWidget(new QLabel(QString::fromUtf8(legende), this));
    contentLayout()->addLayout(unten);

    // A separate header is used because `liste_` doesn't exist yet. It only serves to preselect
    // the combo box, from which gridrefresh() then reads the place.
    EingangKopf k;
    kopfLagerort(database, k);
    const int at = lagerort->findData(k.lplid);
    // A place that isn't among the entries gives index -1, which would leave the box without a
    // current entry; the blank entry is taken instead.
    lagerort->setCurrentIndex(at < 0 ? 0 : at);
    // Runs before the connections below, so filling the table for the first time triggers no
    // handler, and each handler finds a list.
    gridrefresh();

    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The signal also comes when the program itself fills cells. Without this check, redrawing
        // would be taken for user input and would call the list again from inside zeigen().
        if (zeigt_ || !item)
            return;
        if (item->column() == kKomplett || item->column() == kUntermengen) {
            const bool an = item->checkState() == Qt::Checked;
            if (item->column() == kKomplett)
                liste_->komplettGeklickt(item->row(), an);
            else
                liste_->untermengenGeklickt(item->row(), an);
            // The whole table is redrawn because one click can change several rows: the
            // short-quantity mark goes to all rows of the position. The redraw replaces the cell
            // items, so `item` must not be used afterwards.
            zeigen();
            return;
        }
        // The text is passed as a copy and so outlives the item, which the redraw in
        // zelleGeaendert() replaces.
        zelleGeaendert(item->row(), item->column(), item->text());
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == kKomplett) {
            // The list works with its own copy of the header, so the fields are transferred before
            // the open quantities are set.
            kopfUebernehmen();
            liste_->allesAuswaehlen();
        } else if (spalte == kUntermengen) {
            liste_->untermengenUmkehren();
        }
        zeigen();
    });
    connect(alles, &QPushButton::clicked, this, [this] {
        kopfUebernehmen();
        liste_->allesAuswaehlen();
        zeigen();
    });
    // `activated` reports only a choice made by the user, so the preselection from code doesn't
    // pass through here.
    connect(lagerort, &QComboBox::activated, this, [this] {
        liste_->kopfLagerortGeaendert(lagerort->currentData().toLongLong());
        zeigen();
    });
    // kopfLagerort() reads this value at the next opening. Saving the blank entry stores "0",
    // which selects the standard place there.
    connect(vorgabe, &QPushButton::clicked, this,
            [this] { frame::savesetting(QStringLiteral("Default_Lagerort"), QString::number(lagerort->currentData().toLongLong())); });
    connect(ausblenden, &QCheckBox::clicked, this, [this](bool an) {
        frame::savesetting(QStringLiteral("lief_ausblend"), an ? QStringLiteral("1") : QStringLiteral("0"));
        // The list is built again from the tables, so entries not yet saved are discarded when the
        // filter is switched.
        gridrefresh();
    });
    // Only the setting is stored here; the check box itself is read when saving, and the list
    // doesn't change.
    connect(keineBuchungen, &QCheckBox::clicked, this,
            [](bool an) { frame::savesetting(QStringLiteral("lief_lagbuchen"), an ? QStringLiteral("1") : QStringLiteral("0")); });
    // These handlers only keep the list's header copy current. No row changes, so no redraw is
    // needed.
    connect(lsnr, &QLineEdit::textChanged, this, [this] { kopfUebernehmen(); });
    connect(charge, &QLineEdit::textChanged, this, [this] { kopfUebernehmen(); });
    connect(datum, &QDateEdit::dateChanged, this, [this] { kopfUebernehmen(); });
    connect(verschlagworten, &QPushButton::clicked, this, [this] { archivieren(); });
    resize(1500, 700);
    // Called last, when widgets, list and connections are complete; its result is kept in
    // `geoeffnet_`.
    geoeffnet_ = init();
}

WareneingangForm::~WareneingangForm() = default;

// Copies the header widgets into the list. It does nothing as long as no list has been built.
void WareneingangForm::kopfUebernehmen() {
    if (!liste_)
        return;
    liste_->kopf.lsnr = lsnr->text().trimmed();
    liste_->kopf.charge = charge->text().trimmed();
    liste_->kopf.datum = datum->date();
    liste_->kopf.lplid = lagerort->currentData().toLongLong();
    // The blank entry yields an empty name, matching its id 0.
    liste_->kopf.lagerort = lagerort->currentIndex() > 0 ? lagerort->currentText() : QString();
}

// Replaces the list with one read from the tables. The header is gathered in a local value first,
// because listeAufbauen() needs the place before the new list exists and the old list is destroyed
// by the assignment.
void WareneingangForm::gridrefresh() {
    EingangKopf k;
    k.lsnr = lsnr->text().trimmed();
    k.charge = charge->text().trimmed();
    k.datum = datum->date();
    k.lplid = lagerort->currentData().toLongLong();
    k.lagerort = lagerort->currentIndex() > 0 ? lagerort->currentText() : QString();
    const frame::AppContext& app = frame::appContext();
    // Users without a display name appear under their login name as receiver.
    const QString name = app.user.cusername.isEmpty() ? app.user.cuserlogin : app.user.cusername;
    liste_ = std::make_unique<EingangListe>(session().database(),
                                            listeAufbauen(session().database(), besid_, k, ausblenden->isChecked(), app.user.nuserlogin),
                                            app.user.nuserlogin, name);
    // The new list starts without the form's header and options, so they have to be set again
    // after each rebuild.
    liste_->kopf = k;
    liste_->ohneLieferscheinWarnung = einstellung("Keine Warnung Lieferscheinnummer");
    liste_->nurOffene = ausblenden->isChecked();
    zeigen();
    // Column widths are fitted only after a reload. zeigen() leaves them alone, so widths the user
    // has set survive the redraw after an edit.
    grid->resizeColumnsToContents();
}

// Rebuilds every cell from the list. Each method that changes the list must be followed by this
// call, and so must a rejected entry, because only the redraw puts the old value back into the
// cell.
void WareneingangForm::zeigen() {
    // Stays set until the end of the method, so the change signals raised while filling are
    // ignored by the itemChanged handler.
    zeigt_ = true;
    const std::vector<EingangZeile>& zeilen = liste_->zeilen();
    // Remembered so that the selection stays on its row after the redraw. If the list has become
    // shorter and the row is gone, nothing is restored.
    const int aktuell = grid->currentRow();
    grid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const EingangZeile& z = zeilen[std::size_t(r)];
        // The order must match kKoepfe and the column constants, and there must be an entry for
        // each of the kSpalten columns. Check boxes and the picker button have empty text here
        // because they are drawn separately.
        const QStringList werte = {QString(),
                                   z.pos,
                                   z.artnr,
                                   z.produkt,
                                   z.lagerort,
                                   QString(),
                                   z.abmessungen,
                                   z.norm,
                                   z.werkstoff,
                                   z.zgnr,
                                   z.angenommen,
                                   mengeText(z.einzellaenge),
                                   mengeText(z.gesamtlaenge),
                                   z.einheit,
                                   mengeText(z.bestellmenge),
                                   mengeText(z.reklamiert),
                                   mengeText(z.offen),
                                   mengeText(z.vpe),
                                   mengeText(z.vpeMenge),
                                   z.vpeEinheit,
                                   mengeText(z.liefermenge),
                                   mengeText(z.einzelgewicht),
                                   mengeText(z.gewicht),
                                   z.charge,
                                   z.lieferschein,
                                   z.lieferdatum.isValid() ? z.lieferdatum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                   z.lagerteil(),
                                   QString()};
        // Font and colour follow the legend below the table: italic for a partial delivery, bold
        // without a place, red when nothing came. They combine, so a red row can also be bold.
        QFont font = grid->font();
        font.setItalic(z.teil());
        font.setBold(z.fett());
        const QColor farbe = z.rot() ? QColor(Qt::red) : QColor(0, 0, 139);
        for (int c = 0; c < kSpalten; ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            item->setFont(font);
            item->setForeground(farbe);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == kKomplett) {
                // A partial delivery shows text in place of the check box and isn't checkable, so
                // the complete mark can't be toggled on it.
                if (z.teil()) {
                    item->setText(QStringLiteral("Teil."));
                } else {
                    flags |= Qt::ItemIsUserCheckable;
                    item->setCheckState(z.komplett ? Qt::Checked : Qt::Unchecked);
                }
            } else if (c == kUntermengen) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(z.untermengen ? Qt::Checked : Qt::Unchecked);
            } else if (bearbeitbar(c)) {
                flags |= Qt::ItemIsEditable;
            }
            if (!bearbeitbar(c))
                item->setBackground(QColor(230, 230, 230));
            item->setFlags(flags);
            grid->setItem(r, c, item);
        }
        // Buttons from an earlier redraw are kept; only rows that have none yet get a new one.
        if (!grid->cellWidget(r, kLager)) {
            auto* knopf = new QPushButton(QStringLiteral("..."), grid);
            knopf->setToolTip(QStringLiteral("Lagerort wählen"));
            // The handler looks up the row that holds the button at the moment of the click
            // instead of relying on the row number from its creation.
            connect(knopf, &QPushButton::clicked, this, [this, knopf] {
                for (int i = 0; i < grid->rowCount(); ++i)
                    if (grid->cellWidget(i, kLager) == knopf)
                        lagerWaehlen(i);
            });
            grid->setCellWidget(r, kLager, knopf);
        }
    }
    if (aktuell >= 0 && aktuell < grid->rowCount())
        grid->setCurrentCell(aktuell, grid->currentColumn());
    zeigt_ = false;
}

// Takes the text of an edited cell into the list. Number columns are checked first, and an invalid
// value never reaches the list. Every path that gets past the range check ends in zeigen(), so the
// cell shows either the accepted value in the list's notation or the previous one.
void WareneingangForm::zelleGeaendert(int zeile, int spalte, const QString& text) {
    if (zeile < 0 || zeile >= int(liste_->zeilen().size()))
        return;
    // The reference is used only in the cases that don't call a list method, so it doesn't depend
    // on what those methods do with the rows.
    EingangZeile& z = liste_->zeilen()[std::size_t(zeile)];
    const bool zahlSpalte = spalte == kLiefermenge || spalte == kVpe || spalte == kEinzelgewicht || spalte == kGewicht || spalte == kGesamtlaenge;
    std::optional<Decimal> wert;
    if (zahlSpalte) {
        // An emptied cell is read as 0 and accepted; only text that can't be read as a number is
        // refused.
        wert = mengeLesen(text);
        if (!wert) {
            frame::basemsgbox(QStringLiteral("„%1“ ist keine Zahl.").arg(text.trimmed()), frame::IconExclamation, kTitel);
            zeigen();
            return;
        }
        // Applies to all five number columns, not only to the delivered quantity.
        if (wert->sign() < 0) {
            frame::basemsgbox(kNegativeMenge, frame::IconExclamation, kTitel);
            zeigen();
            return;
        }
    }
    switch (spalte) {
    case kLiefermenge:
        liste_->mengeGeaendert(zeile, *wert);
        break;
    case kVpe:
        liste_->vpeGeaendert(zeile, *wert);
        break;
    case kEinzelgewicht:
        liste_->einzelgewichtGeaendert(zeile, *wert);
        break;
    case kGewicht:
        liste_->gewichtGeaendert(zeile, *wert);
        break;
    case kGesamtlaenge:
        // The result isn't needed here: if nothing was written, the redraw below restores the
        // length held by the list.
        liste_->laengeGeaendert(zeile, *wert);
        break;
    case kCharge:
        z.charge = text.trimmed();
        break;
    case kLieferschein:
        z.lieferschein = text.trimmed();
        break;
    case kLieferdatum: {
        // An empty cell gives an invalid date, which is stored and clears the delivery date. A
        // date that doesn't exist, such as 31.02.2025, is reported and the old one kept.
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!text.trimmed().isEmpty() && !d.isValid())
            frame::basemsgbox(QStringLiteral("„%1“ ist kein Datum.").arg(text.trimmed()), frame::IconExclamation, kTitel);
        else
            z.lieferdatum = d;
        break;
    }
    default:
        break;
    }
    zeigen();
}

// Sets the place of a single row, leaving the header place untouched. Cancelling, or a place the
// list doesn't accept, changes nothing and causes no redraw.
void WareneingangForm::lagerWaehlen(int zeile) {
    // The navigator as picker of stock places; without it a list of the places.
    if (ui::lookupPicker()) {
        if (const std::optional<ui::LookupPick> pick = ui::navigatorPick({7, 0, {}, this}, QStringLiteral("Lagerorte")))
            if (pick->id > 0 && liste_->lagerortGewaehlt(zeile, pick->id))
                zeigen();
        // With a registered picker the simple list is never shown, not even after the picker was
        // cancelled.
        return;
    }
    QStringList namen;
    // Starts at 1 to leave out the blank entry, so a row can't be set to "no place" this way.
    for (int i = 1; i < lagerort->count(); ++i)
        namen << lagerort->itemText(i);
    bool ok = false;
    const QString wahl = QInputDialog::getItem(this, QStringLiteral("Lagerort"), QStringLiteral("Lagerort"), namen, 0, false, &ok);
    if (!ok)
        return;
    // The dialog returns only the name, so the id is fetched through the entry of the header combo
    // box.
    const int at = lagerort->findText(wahl);
    if (at > 0 && liste_->lagerortGewaehlt(zeile, lagerort->itemData(at).toLongLong()))
        zeigen();
}

// Starts archiving and keeps the extended attachment list in `anhang_`. The document record isn't
// changed until beforeSave() passes the list on with the other options.
void WareneingangForm::archivieren() {
    QString liste;
    {
        // The inner block ends the query before the bridge is called, which may wait a long time
        // for its answer.
        QSqlQuery q = session().database().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::bestell::bes_manhang, F::bestell::kTable,
                                                            F::bestell::bes_nid),
                                                {besid_});
        if (q.next())
            liste = q.value(0).toString();
    }
    LieferscheinArchivierung a;
    a.besid = besid_;
    a.anhangOrdner = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("Anhänge/BE%1").arg(besid_));
    a.tempOrdner = frame::appContext().paths.ctempdir;
    // A list from an earlier run takes precedence over the stored one. After two runs before
    // saving, the second adds its copy to the list that already contains the first. A cancelled
    // run leaves `anhang_` as it was.
    if (std::optional<QString> neu = lieferscheinVerschlagworten(session().database(), a, lsnr->text(), datum->date(), anhang_.value_or(liste)))
        anhang_ = neu;
    activateWindow();
}

// Gathers the settings and stores the receipt; false means that it wasn't saved. `beleg_` is
// dereferenced, so this must run only on a form whose document was found.
bool WareneingangForm::beforeSave() {
    kopfUebernehmen();
    stock::StockContext context;
    context.database = &session().database();
    context.userId = frame::appContext().user.nuserlogin;
    context.settings = stock::readPostingSettings();
    SpeicherOptionen o;
    // Read from the check box, so the choice visible at the moment of saving applies.
    o.keineLagerbuchungen = keineBuchungen->isChecked();
    o.anhang = anhang_;
    const SpeicherErgebnis r = wareneingangSpeichern(context, *beleg_, *liste_, o);
    if (!r.gespeichert) {
        // The attempt works on the list itself, so the table is redrawn to show the state in which
        // it left the rows.
        zeigen();
        return false;
    }
    // Rejections are reported although the receipt was saved; they don't turn the result into a
    // failure.
    if (const QString text = abgelehntText(r.abgelehnt); !text.isEmpty())
        frame::basemsgbox(text, frame::IconExclamation, kTitel);
    gespeichertMelden(true, besid_);
    frame::appContext().refresh.lformunload = true;
    return true;
}

}  // namespace mivo::purchase::receipt::forms
