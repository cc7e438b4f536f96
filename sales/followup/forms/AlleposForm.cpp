/*
 * Shows the rows of an Alleposliste in a modal dialog and passes the user's choices back to it.
 * The list object holds the settings, the rows, the ticks and the quantities; the widgets mirror
 * them. A changed filter goes to the list through neuAufbauen(), and tabelleZeigen() then redraws
 * the grid from the list. Edits in the grid come back through zelleGeaendert(), which uses the row
 * number as index into the shown rows, so the grid has to be redrawn whenever those rows change.
 * Column layouts are stored under the name the list gives for its current view.
 */
#include "sales/followup/forms/AlleposForm.h"
#include "frame/text/FieldCaption.h"
#include "schema/Fields.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Fortschritt.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace mivo::sales::followup::forms {

namespace {

// The column layouts are kept in the workstation's settings under this form's path.
const QString kPfad = QStringLiteral("allepos");
const QString kTitel = QStringLiteral("Positionen übernehmen");

// Shows the number with a decimal comma and no thousands dots, a form that menge() can read back.
QString zahl(const db::Decimal& d, int stellen) { return d.toString(stellen).replace(u'.', u','); }

QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// A typed quantity in German notation ("1.234,5"); nullopt when it is no number or does not
// fit the quantity field (12 digits before the point).
std::optional<db::Decimal> menge(QString text) {
    // Dots are dropped before the comma becomes a point: "1.234,5" turns into "1234.5", while a
    // typed "1.5" reads as 15.
    text = text.trimmed().remove(u'.').replace(u',', u'.');
    // An emptied cell is accepted as a default Decimal and does not count as an input error.
    if (text.isEmpty())
        return db::Decimal();
    const auto d = db::Decimal::parse(text);
    // Counts the digits before the point only: 123456789012,5 has 12 and passes, one digit more is
    // refused.
    if (!d || d->integerDigits() > 12)
        return std::nullopt;
    // Brought to three decimals, the same number the quantity column shows.
    return d->rescaled(3);
}

// Completes a copy of the setup while the base class is being constructed, so the caller's object
// stays as it was. A form name already given is kept.
ui::FormSetup benannt(ui::FormSetup setup, db::Database& database) {
    setup.database = &database;
    if (setup.formName.isEmpty())
        setup.formName = QStringLiteral("allepos");
    return setup;
}

}  // namespace

AlleposForm::AlleposForm(const ui::FormSetup& setup, db::Database& database, const AlleposAufruf& aufruf, Alleposliste::Kopieren kopieren,
                         QWidget* parent)
    : StandardForm2(benannt(setup, database), parent) {
    setObjectName(QStringLiteral("allepos"));
    setWindowTitle(kTitel);
    setModal(true);
    autosperr = false;
    // Has to exist before aufbauen(), which reads the settings from it and fills the grid at its
    // end.
    liste_ = std::make_unique<Alleposliste>(database, aufruf, std::move(kopieren));
    aufbauen();
    init(false);
}

// The grid is a child widget and still alive here, so its header can be saved. After unloadForm()
// both calls run a second time, so schliessen() has to bear being repeated.
AlleposForm::~AlleposForm() {
    layoutSpeichern();
    liste_->schliessen();
}

// Sets each control to its stored setting before connecting it, so the initial values do not
// trigger a rebuild while the status label and the grid are not yet created.
void AlleposForm::aufbauen() {
    const AlleposEinstellungen& e = liste_->einstellungen();

    // Kind option.
    auto* arten = new QGridLayout;
    optionen = new QButtonGroup(this);
    const char* texte[] = {"Anfragen", "Angebote", "Aufträge", "Abrufaufträge", "Beschichtungslieferscheine", "Lieferscheine",
                           "Rechnungen", "Gutschriften"};
    for (int i = 0; i < 8; ++i) {
        auto* knopf = new QRadioButton(QString::fromUtf8(texte[i]), this);
        // Button ids start at 1 and are the option numbers the list works with; a new kind has to
        // keep this order. The grid fills column by column in two rows: i = 5 gets id 6 and sits
        // in row 1, column 2.
        optionen->addButton(knopf, i + 1);
        arten->addWidget(knopf, i % 2, i / 2);
    }
    // An option without a button leaves the whole group unticked.
    if (QAbstractButton* gewaehlt = optionen->button(e.option))
        gewaehlt->setChecked(true);
    // idClicked answers to user clicks, also on the button already chosen, which then rebuilds the
    // list again.
    connect(optionen, &QButtonGroup::idClicked, this, [this](int id) {
        neuAufbauen([this, id] { liste_->setzeOption(id); });
    });

    auto box = [this](const QString& text, bool an) {
        auto* b = new QCheckBox(text, this);
        b->setChecked(an);
        return b;
    };
    erledigte = box(QStringLiteral("Erledigte ausblenden"), e.erledigteAusblenden);
    produktion = box(QStringLiteral("Produktionsaufträge ausblenden"), e.produktionAusblenden);
    unterpos = box(QStringLiteral("Unterpositionen ausblenden"), e.unterposAusblenden);
    alleKunden = box(QStringLiteral("Alle Kunden"), e.alleKunden);
    alleBereiche = box(QStringLiteral("Alle Unternehmensbereiche"), e.alleBereiche);
    nurFreigegeben = box(QStringLiteral("Nur freigebene Lieferscheine"), e.nurFreigegeben);
    posnummern = box(QStringLiteral("Positionsnummern beibehalten"), e.posnummern);
    posstruktur = box(QStringLiteral("Struktur der Positionen beibehalten"), e.posstruktur);
    gruppen = box(QStringLiteral("Gruppen anlegen"), e.gruppen);
    gruppen->setToolTip(QStringLiteral("Wenn dieser Haken gesetzt ist, wird eine Gruppe angelegt. Wenn man bspw. Positionen aus einem "
                                       "Auftrag in eine Rechnung übernimmt, wird im Auftrag eine Gruppe angelegt in der dann die "
                                       "Auftragsnummer steht."));
    connect(erledigte, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeErledigteAusblenden(an); }); });
    connect(produktion, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeProduktionAusblenden(an); }); });
    connect(unterpos, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeUnterposAusblenden(an); }); });
    connect(alleKunden, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeAlleKunden(an); }); });
    connect(alleBereiche, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeAlleBereiche(an); }); });
    connect(nurFreigegeben, &QCheckBox::toggled, this, [this](bool an) { neuAufbauen([this, an] { liste_->setzeNurFreigegeben(an); }); });
    // The three options from here on go straight to the list without a redraw. Whether the
    // structure can be kept depends on the list's state, so that box is enabled anew after each
    // change of this one.
    connect(posnummern, &QCheckBox::toggled, this, [this](bool an) {
        liste_->setzePosnummern(an);
        posstruktur->setEnabled(liste_->strukturMoeglich());
    });
    connect(posstruktur, &QCheckBox::toggled, this, [this](bool an) { liste_->setzePosstruktur(an); });
    connect(gruppen, &QCheckBox::toggled, this, [this](bool an) { liste_->setzeGruppen(an); });
    posstruktur->setEnabled(liste_->strukturMoeglich());

    auto* filter = new QGridLayout;
    filter->addWidget(erledigte, 0, 0);
    filter->addWidget(produktion, 1, 0);
    filter->addWidget(unterpos, 2, 0);
    filter->addWidget(alleKunden, 0, 1);
    filter->addWidget(alleBereiche, 1, 1);
    filter->addWidget(nurFreigegeben, 2, 1);
    filter->addWidget(posnummern, 0, 2);
    filter->addWidget(posstruktur, 1, 2);
    filter->addWidget(gruppen, 2, 2);

    auto* kopf = new QHBoxLayout;
    kopf->addLayout(arten);
    kopf->addSpacing(24);
    kopf->addLayout(filter);
    kopf->addStretch();

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suche"));
    suche->setMinimumWidth(240);
    // Runs on every keystroke; the redraw must follow at once because the search changes which
    // rows the grid's row numbers stand for.
    connect(suche, &QLineEdit::textChanged, this, [this](const QString& text) {
        liste_->suchen(text);
        tabelleZeigen();
    });
    zeile->addWidget(suche);
    aktualisieren = new ui::BaseButton(QStringLiteral("Mengen aktualisieren"), this);
    connect(aktualisieren, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(kTitel, [this] {
            // Lives inside the guarded call, so the progress display is gone before the table is
            // redrawn with the new quantities.
            ui::Fortschritt fortschritt(this);
            fortschritt.setCaption(QStringLiteral("Aktualisiere Mengen"));
            fortschritt.setMin(0);
            fortschritt.setMax(liste_->anzahl());
            fortschritt.setVisibleForced(true);
            liste_->mengenAktualisieren([&fortschritt](int n, int) { fortschritt.setValue(n); });
        });
        tabelleZeigen();
    });
    zeile->addWidget(aktualisieren);
    zeile->addSpacing(24);
    auto* gruen = new QLabel(QStringLiteral("Grüne Einträge sind freigegeben"), this);
    gruen->setStyleSheet(QStringLiteral("color: #008000;"));
    zeile->addWidget(gruen);
    zeile->addStretch();
    status = new QLabel(this);
    zeile->addWidget(status);

    grid = new QTableWidget(0, kSpalten, this);
    grid->setObjectName(QStringLiteral("grid"));
    // The captions follow the order of the column constants; the last one, for the tick column,
    // stays empty.
    grid->setHorizontalHeaderLabels({QStringLiteral("Kunde"), QStringLiteral("Art"), QStringLiteral("Nr"), QStringLiteral("Rev."),
                                     QStringLiteral("Pos"), frame::feldname(QString::fromUtf8(fields::auftragdetail::adt_cposlv)), QStringLiteral("Artikel"), QStringLiteral("Text"),
                                     QStringLiteral("Datum"), QStringLiteral("Liefertermin"), QStringLiteral("Kommission"),
                                     frame::feldname(QString::fromUtf8(fields::auftragdetail::adt_czgnr)), QStringLiteral("VK"), QStringLiteral("Gesamt"), QStringLiteral("Restmenge"),
                                     QStringLiteral("übern.Menge"), QString()});
    grid->verticalHeader()->hide();
    // Moving a column changes its visual place, not its logical index, so the column constants
    // stay valid in the cell and header handlers.
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These triggers take effect in the quantity column alone, since tabelleZeigen() gives the
    // other cells no editable flag.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setMinimumSize(900, 360);
    connect(grid, &QTableWidget::cellChanged, this, [this](int r, int c) { zelleGeaendert(r, c); });
    // A click on the tick column's header inverts the selection; other headers do nothing here.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c != kAuswahl)
            return;
        liste_->auswahlUmkehren();
        tabelleZeigen();
    });

    contentLayout()->addLayout(kopf);
    contentLayout()->addLayout(zeile);
    contentLayout()->addWidget(grid, 1);
    tabelleZeigen();
}

// Runs a change that rebuilds the list, then redraws. Override cursors are stacked in Qt, so the
// one set here needs exactly one restore, placed after the guarded call.
void AlleposForm::neuAufbauen(const std::function<void()>& aenderung) {
    status->setText(QStringLiteral("Bitte warten"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frame::geschuetzt(kTitel, aenderung);
    QApplication::restoreOverrideCursor();
    status->clear();
    tabelleZeigen();
}

// Needs neither the list nor its session, so it also works after schliessen(). Before the first
// tabelleZeigen() no layout name is set and nothing is saved.
void AlleposForm::layoutSpeichern() {
    if (layout_.isEmpty() || !grid)
        return;
    // The header state is binary, so it is kept as Base64 text.
    frame::savesetting(layout_, QString::fromLatin1(grid->horizontalHeader()->saveState().toBase64()), kPfad);
}

void AlleposForm::layoutLaden() {
    const QString gespeichert = frame::getsetting(layout_, QString(), kPfad).toString();
    // With no stored state, or one the header refuses, the columns are fitted to their content at
    // the next fill that has rows.
    einpassen_ = gespeichert.isEmpty() || !grid->horizontalHeader()->restoreState(QByteArray::fromBase64(gespeichert.toLatin1()));
}

void AlleposForm::tabelleZeigen() {
    // The old view's columns are saved while layout_ still holds its name; with the name changed
    // first they would overwrite the new view's layout.
    if (layout_ != liste_->spaltenLayout()) {
        layoutSpeichern();
        layout_ = liste_->spaltenLayout();
        layoutLaden();
    }
    // Comes after the layout was loaded, because a restored header state also brings back which
    // columns were hidden.
    grid->setColumnHidden(kKunde, !liste_->alleAdressen());
    nurFreigegeben->setVisible(liste_->nurFreigegebenSichtbar());

    // Filling the cells fires cellChanged; the flag makes zelleGeaendert() ignore it, otherwise
    // every redraw would be written back to the list as user input.
    fuellen_ = true;
    const int n = liste_->anzahl();
    grid->setRowCount(n);
    const QColor grau(240, 240, 240), gruen(0, 128, 0);
    const auto rechts = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < n; ++r) {
        const AlleposZeile& z = liste_->gezeigt(r);
        // Reuses an existing item and sets text, colour and flags anew each time, so nothing
        // remains from the row shown there before, such as the red of a revision.
        auto zelle = [&](int c, const QString& text, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
            QTableWidgetItem* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(r, c, item);
            }
            item->setText(text);
            item->setTextAlignment(ausrichtung);
            item->setForeground(z.frei ? QBrush(gruen) : QBrush());
            if (c == kMenge) {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
            } else {
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setBackground(grau);
            }
            return item;
        };
        zelle(kKunde, z.kunde);
        zelle(kArt, z.art);
        zelle(kNr, z.nr);
        // A revision other than 0 turns red, also in a released row, because this colour is set
        // after the green one.
        QTableWidgetItem* rev = zelle(kRev, QString::number(z.rev), rechts);
        if (z.rev != 0)
            rev->setForeground(Qt::red);
        zelle(kPos, z.pos);
        zelle(kPoslv, z.poslv);
        zelle(kArtikel, z.artikel);
        zelle(kText, z.text);
        zelle(kDatum, datum(z.datum));
        zelle(kLiefertermin, datum(z.liefertermin));
        zelle(kKommission, z.kommission);
        zelle(kZgnr, z.zgnr);
        zelle(kVk, zahl(z.vk, 2), rechts);
        zelle(kGesamt, zahl(z.gesamt, 3), rechts);
        zelle(kRestmenge, zahl(z.restmenge, 3), rechts);
        zelle(kMenge, zahl(z.menge, 3), rechts);
        QTableWidgetItem* tick = zelle(kAuswahl, QString(), Qt::AlignCenter);
        // Replaces the flags zelle() has just set, which would not let the user tick the cell.
        tick->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
    }
    // An empty table leaves the request standing until rows arrive. Text wider than 320 pixels is
    // cut to that width: 500 becomes 320, 200 stays 200.
    if (einpassen_ && n > 0) {
        einpassen_ = false;
        grid->resizeColumnsToContents();
        grid->setColumnWidth(kText, std::min(grid->columnWidth(kText), 320));
        grid->setColumnWidth(kAuswahl, 28);
    }
    fuellen_ = false;
}

void AlleposForm::zelleGeaendert(int row, int column) {
    // Drops changes made by the fill itself and rows outside the list.
    if (fuellen_ || row < 0 || row >= liste_->anzahl())
        return;
    QTableWidgetItem* item = grid->item(row, column);
    // A tick needs no redraw, as the cell already shows the new state.
    if (column == kAuswahl) {
        liste_->setzeAuswahl(row, item->checkState() == Qt::Checked);
        return;
    }
    if (column != kMenge)
        return;
    const auto d = menge(item->text());
    // Only unreadable or oversized input is refused here; the list then keeps its former quantity.
    if (!d) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), frame::IconExclamation, QStringLiteral("Eingabefehler"));
    } else {
        liste_->setzeMenge(row, *d);
    }
    // Runs after a refusal too: it puts the list's quantity back in place of the bad text, and
    // formats an accepted one.
    tabelleZeigen();
}

// The result starts as false, so a take-over that ends before its result is assigned counts as
// failed.
bool AlleposForm::beforeSave() {
    bool ok = false;
    frame::geschuetzt(kTitel, [&] { ok = liste_->ok().ok; });
    return ok;
}

// Closes the list and saves the columns before the base class unloads the form.
void AlleposForm::unloadForm() {
    liste_->schliessen();
    layoutSpeichern();
    StandardForm2::unloadForm();
}

}  // namespace mivo::sales::followup::forms
