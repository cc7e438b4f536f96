/*
 * Shows the positions of a document as a work list in which rows are ticked and quantities,
 * progress and remarks are edited, then hands the result to TakeOver. The work list inside
 * TakeOver is the one source of truth: a cell edit is written into it by zelleGeaendert, TakeOver
 * recalculates, and tabelleZeigen fills the grid again from the list. Because filling the grid
 * sends the same change signal as a user's edit, the flag fuellen_ separates the two. The widgets
 * exist only after aufbauen has run, which the constructor skips when the take-over does not start
 * or needs no dialog. OK reaches TakeOver through beforeSave.
 */
#include "sales/followup/forms/PosueberForm.h"
#include "frame/text/FieldCaption.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>

#include <algorithm>

namespace mivo::sales::followup::forms {

namespace {

// Points the form at the session of the take-over, so that both work in one session instead of the
// form using its own. The setup is taken by value, so the caller's copy stays as it was. The
// session is passed as a plain pointer and stays owned by TakeOver. A form name chosen by the
// caller is kept.
ui::FormSetup inSitzung(ui::FormSetup setup, TakeOver& take, db::Database& database) {
    setup.sharedSession = &take.session();
    setup.database = &database;
    if (setup.formName.isEmpty())
        setup.formName = QStringLiteral("posueber");
    return setup;
}

// Grid columns: symbol, tick, then the read-only columns, quantity to take, progress, remark.
enum Spalte { kSymbol, kAuswahl, kPosition, kPoslv, kText, kBestellnr, kZgnr, kDatum, kGesamt, kMenge, kMenge2, kStand, kBemerkung };

// Formats with a decimal comma. This also lets eingabe read the text back unchanged in value:
// "2,500" contains a comma and is read as 2.5.
QString zahl(const db::Decimal& d, int stellen) { return d.toString(stellen).replace(u'.', u','); }

// A typed number, German ("1.250,5", "2,5") or with a decimal point ("1.5"): with a comma the
// dots group thousands; without one a single dot is the decimal point.
std::optional<db::Decimal> eingabe(QString text) {
    // The percent sign is dropped first, so the progress fields can be read back with their own
    // suffix: "55,5 %" becomes "55,5". The second trim removes the space that stood before the
    // sign.
    text = text.trimmed().remove(u'%').trimmed();
    // "1.250,5" becomes "1250.5" and "1.250.000" becomes "1250000". A lone "1.250" has one dot and
    // no comma, so it stays as it is and means 1.25, not 1250.
    if (text.contains(u',') || text.count(u'.') > 1)
        text.remove(u'.').replace(u',', u'.');
    // An emptied field counts as a default Decimal and not as a wrong entry. Callers get no value
    // only when parse rejects the text, and that is what leads to their error message.
    if (text.isEmpty())
        return db::Decimal();
    return db::Decimal::parse(text);
}

}  // namespace

// Delegates so that the TakeOver exists before the base class is constructed; the base already
// needs its session in the setup.
PosueberForm::PosueberForm(const ui::FormSetup& setup, db::Database& database, const Aufruf& aufruf, QWidget* parent)
    : PosueberForm(setup, database, std::make_unique<TakeOver>(database), aufruf, parent) {}

// The base class is initialised before take_, so *take is still filled when inSitzung uses it; the
// move into the member comes afterwards. Moving the pointer does not move the TakeOver itself, so
// the session address given to the base stays valid.
PosueberForm::PosueberForm(const ui::FormSetup& setup, db::Database& database, std::unique_ptr<TakeOver> take, const Aufruf& aufruf,
                           QWidget* parent)
    : StandardForm2(inSitzung(setup, *take, database), parent), take_(std::move(take)) {
    setObjectName(QStringLiteral("posueber"));
    setWindowTitle(QStringLiteral("Positionen übernehmen"));
    autosperr = false;
    // On this return and the next one no widget has been built: grid and the other public pointers
    // stay null and zeigen() stays false. Callers must check zeigen() before they touch them.
    if (!take_->starten(aufruf))
        return;
    if (aufruf.lalle || aufruf.lnoshow)
        return;
    aufbauen();
    // The widgets are built before init runs, and its result decides whether the form is to be
    // shown.
    zeigen_ = init(false);
}

PosueberForm::~PosueberForm() = default;

// Makes a check box that stores its setting on each toggle. The initial state is set before the
// signal is connected, so opening the form does not write the setting back. Callers that also want
// the running take-over to follow the box connect a second handler of their own.
QCheckBox* PosueberForm::option(const QString& text, const QString& setting, bool wert) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(wert);
    connect(box, &QCheckBox::toggled, this, [this, setting](bool an) { take_->speichereOption(setting, an); });
    return box;
}

void PosueberForm::aufbauen() {
    TakeOver& t = *take_;
    namespace A = mivo::fields::auftrag;
    QString nummer, kunde;
    // The left join keeps the document's row even when no address matches; COALESCE then gives an
    // empty customer name. If the document itself is not found, both header fields stay empty.
    // Table and column names are quoted into the text, while the id is bound as a parameter.
    QSqlQuery k = t.session().database().exec(
        QStringLiteral("SELECT a.%1, COALESCE(r.%2, '') FROM %3 a LEFT JOIN %4 r ON r.%5 = a.%6 WHERE a.%7 = ?")
            .arg(db::Database::quote(QString::fromUtf8(A::auf_cfaufnr)), db::Database::quote(QString::fromUtf8(fields::adresse::adr_cmatch)),
                 db::Database::quote(QString::fromUtf8(A::kTable)), db::Database::quote(QString::fromUtf8(fields::adresse::kTable)),
                 db::Database::quote(QString::fromUtf8(fields::adresse::adr_nid)), db::Database::quote(QString::fromUtf8(A::auf_nadrid)),
                 db::Database::quote(QString::fromUtf8(A::auf_nid))),
        {t.aufruf().nid});
    if (k.next()) {
        nummer = k.value(0).toString().trimmed();
        kunde = k.value(1).toString().trimmed();
    }
    auto* kopf = new QGridLayout;
    auto nurLesen = [this](const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setReadOnly(true);
        return e;
    };
    kopf->addWidget(new QLabel(QStringLiteral("Nr."), this), 0, 0);
    kopf->addWidget(nurLesen(nummer), 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Kunde"), this), 0, 2);
    kopf->addWidget(nurLesen(kunde), 0, 3);
    auto* gesamtLabel = new QLabel(QStringLiteral("Gesamtwert"), this);
    auto* gesamt = nurLesen(zahl(t.gesamtwert(), 2));
    auto* wertLabel = new QLabel(QStringLiteral("zu übernehmender Wert"), this);
    wert = new QLineEdit(zahl(t.zuUebernehmenderWert, 2), this);
    wert->setObjectName(QStringLiteral("wert"));
    kopf->addWidget(gesamtLabel, 1, 0);
    kopf->addWidget(gesamt, 1, 1);
    kopf->addWidget(wertLabel, 1, 2);
    kopf->addWidget(wert, 1, 3);
    // Labels and fields are hidden together but still created, so later code can set the text of
    // wert without asking whether it is visible.
    for (QWidget* w : std::initializer_list<QWidget*>{gesamtLabel, gesamt, wertLabel, wert})
        w->setVisible(t.wertSichtbar());
    // A readable entry goes straight into the take-over. An unreadable one only brings the
    // message, and the take-over keeps its previous value.
    connect(wert, &QLineEdit::editingFinished, this, [this] {
        if (const auto d = eingabe(wert->text()))
            take_->zuUebernehmenderWert = *d;
        else
            frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Wert ein."), frame::IconExclamation, QStringLiteral("Eingabefehler"));
    });

    // Invoice kind and progress.
    auto* art = new QHBoxLayout;
    auto* artLabel = new QLabel(QStringLiteral("Rechnungsart"), this);
    rechnungsart = new QComboBox(this);
    rechnungsart->setObjectName(QStringLiteral("rechnungsart"));
    // The order of the items must be that of rechnungsarten(), because the handler below passes
    // the bare combo index to waehleRechnungsart. Filling comes before connecting: adding the
    // first item changes the current index from -1 to 0, and the handler would then reach
    // fortschrittZeigen while grid is still null.
    for (const Rechnungsart& r : t.rechnungsarten())
        rechnungsart->addItem(r.text);
    auto* standLabel = new QLabel(QStringLiteral("Leistungsstand"), this);
    leistungsstand = new QLineEdit(QStringLiteral("100,00 %"), this);
    leistungsstand->setObjectName(QStringLiteral("leistungsstand"));
    kumuliert = new QLabel(frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() == u"1"
                               ? QStringLiteral("kumuliert")
                               : QStringLiteral("nicht kumuliert"),
                           this);
    auto* info = new ui::BaseButton(QStringLiteral("?"), this);
    info->setObjectName(QStringLiteral("info"));
    connect(info, &QPushButton::clicked, this, [] {
        frame::basemsgbox(QStringLiteral("Unterschied zwischen kumuliert und nicht kumuliert:\rkumuliert = 40%, 60%, 90%\rNicht kumuliert = 40%, 20%, 30%"),
                          frame::IconInformation, QStringLiteral("Unterschied zwischen kumuliert und nicht kumuliert"));
    });
    art->addWidget(artLabel);
    art->addWidget(rechnungsart);
    art->addWidget(standLabel);
    art->addWidget(leistungsstand);
    art->addWidget(kumuliert);
    art->addWidget(info);
    art->addStretch();
    artLabel->setVisible(t.rechnungsartSichtbar());
    rechnungsart->setVisible(t.rechnungsartSichtbar());
    // The kind is set first because fortschrittZeigen asks the take-over again whether progress
    // applies, and tabelleZeigen then shows the rows as the take-over now has them.
    connect(rechnungsart, &QComboBox::currentIndexChanged, this, [this](int i) {
        take_->waehleRechnungsart(i);
        fortschrittZeigen();
        tabelleZeigen();
    });
    connect(leistungsstand, &QLineEdit::editingFinished, this, [this] {
        const auto d = eingabe(leistungsstand->text());
        // Negative progress is refused here, while values above 100 are passed on. After a refusal
        // neither the take-over nor the grid is changed.
        if (!d || d->sign() < 0) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Leistungsstand ein."), frame::IconExclamation,
                              QStringLiteral("Eingabefehler"));
            return;
        }
        // The take-over gets the new progress first; the value field and the rows are then read
        // back from it, so that they show its state after the change. Setting the texts does not
        // send editingFinished, so this does not call itself.
        take_->setzeLeistungsstand(*d);
        leistungsstand->setText(zahl(*d, 2) + QStringLiteral(" %"));
        wert->setText(zahl(take_->zuUebernehmenderWert, 2));
        tabelleZeigen();
    });
    standLabel->setObjectName(QStringLiteral("standLabel"));
    // The property marks the widgets that fortschrittZeigen shows or hides as a group. It finds
    // them by searching the form's children, so a further progress widget needs just this property
    // and the form as its parent or ancestor.
    info->setProperty("fortschritt", true);
    standLabel->setProperty("fortschritt", true);
    leistungsstand->setProperty("fortschritt", true);
    kumuliert->setProperty("fortschritt", true);

    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Must match the enum Spalte, which runs from kSymbol = 0 to kBemerkung = 12, and the headings
    // below must keep the same order.
    grid->setColumnCount(13);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Auswahl"), QStringLiteral("Position"), frame::feldname(QString::fromUtf8(fields::auftragdetail::adt_cposlv)),
                                     QStringLiteral("Text"), QStringLiteral("Bestell-Nr."), frame::feldname(QString::fromUtf8(fields::auftragdetail::adt_czgnr)), QStringLiteral("Datum"),
                                     QStringLiteral("Gesamtmenge"), QStringLiteral("Menge"), QStringLiteral("zu übern. Menge"),
                                     QStringLiteral("Leistungsstand"), QStringLiteral("Bemerkung")});
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    grid->setWordWrap(false);
    // One text line per row; the style's default section height is that of a larger font.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(klein).height() + 6);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // These widths are starting values for the loop below, which can widen kText but leaves out
    // kSymbol, as that column has no caption.
    grid->setColumnWidth(kSymbol, 24);
    grid->setColumnWidth(kText, 260);
    // Every caption readable: a column is never narrower than its heading. What the window
    // cannot show scrolls sideways instead of widening the dialog beyond the screen.
    for (int c = kAuswahl; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)));
    grid->setMinimumSize(480, 240);
    // Reports changes made by the program as well as by the user; zelleGeaendert tells them apart
    // by fuellen_.
    connect(grid, &QTableWidget::cellChanged, this, [this](int r, int c) { zelleGeaendert(r, c); });

    auto* knoepfe = new QGridLayout;
    alles = new ui::BaseButton(QStringLiteral("Alles übernehmen"), this);
    nichts = new ui::BaseButton(QStringLiteral("Nichts übernehmen"), this);
    // Raises each normal row to its full quantity, ticks all rows and goes straight on to OK. A
    // row with menge 5 and menge2 2 is taken with 5. Group rows are ticked too but keep their
    // menge2, since they show no quantities.
    connect(alles, &QPushButton::clicked, this, [this] {
        for (Zeile& z : take_->liste()) {
            if (!z.gruppenzeile())
                z.menge2 = z.menge;
            z.auswahl = true;
        }
        tabelleZeigen();
        okClick();
    });
    connect(nichts, &QPushButton::clicked, this, [this] {
        take_->nichtsUebernehmen();
        tabelleZeigen();
    });
    const Optionen& o = t.optionen;
    // The settings for opening and closing text carry the target kind in their name, so each kind
    // of target document remembers its own choice; a target kind of 3 would use "textübernehmen3".
    const QString ziel = QString::number(t.zielArt());
    // Not made with option(), because this toggle must also end the form: the list on screen was
    // built with the old setting. The setting is stored before cancelClick, so the next opening
    // finds it.
    auto* nullmengen = new QCheckBox(QStringLiteral("Nullmengen ausblenden"), this);
    nullmengen->setChecked(o.nullmengen);
    connect(nullmengen, &QCheckBox::toggled, this, [this](bool an) {
        take_->speichereOption(QStringLiteral("nullmengen"), an);
        frame::basemsgbox(QStringLiteral("Das Formular muss neu gestartet werden"), frame::IconInformation);
        cancelClick();
    });
    auto* intern = new QCheckBox(QStringLiteral("Interne Positionen ausblenden"), this);
    intern->setChecked(o.internAusblenden);
    intern->setVisible(t.zielArt() != art::kPackzettel);
    // Only the stored setting changes here. The options of the running take-over are left alone,
    // which is why the user is told that it takes effect at the next start.
    connect(intern, &QCheckBox::toggled, this, [this](bool an) {
        take_->speichereOption(QStringLiteral("Interne Positionen ausblenden"), an);
        frame::basemsgbox(QStringLiteral("Die Einstellung wird erst wirksam, wenn Sie das Formular neu starten!"), frame::IconInformation,
                          QStringLiteral("mivo"));
    });
    // From here on a toggle does two things: option() stores the setting for later, and the extra
    // handler changes the options of the running take-over, so the choice already counts for this
    // OK.
    QCheckBox* nummern = option(QStringLiteral("Positionsnummern beibehalten"), QStringLiteral("posnummern"), o.posnummern);
    connect(nummern, &QCheckBox::toggled, this, [this](bool an) { take_->optionen.posnummern = an; });
    QCheckBox* vortext = option(QStringLiteral("Vortext übernehmen"), QStringLiteral("textübernehmen") + ziel, o.vortext);
    connect(vortext, &QCheckBox::toggled, this, [this](bool an) { take_->optionen.vortext = an; });
    QCheckBox* endtext = option(QStringLiteral("Endtext übernehmen"), QStringLiteral("endtextübernehmen") + ziel, o.endtext);
    connect(endtext, &QCheckBox::toggled, this, [this](bool an) { take_->optionen.endtext = an; });
    QCheckBox* reduziert = option(QStringLiteral("reduziert ber. Menge"), QStringLiteral("reduziert ber. Menge"), o.reduziert);
    reduziert->setToolTip(QStringLiteral("Die berechnete Menge im dazugehörigen Auftarg wird verringert"));
    // Offered for a credit note only; for other targets the box is hidden but still carries the
    // loaded setting.
    reduziert->setVisible(t.zielArt() == art::kGutschrift);
    connect(reduziert, &QCheckBox::toggled, this, [this](bool an) { take_->optionen.reduziert = an; });
    QCheckBox* stamm = option(QStringLiteral("Stammpositionen erstellen"), QStringLiteral("Stammpositionen anlegen"), o.stammpositionen);
    connect(stamm, &QCheckBox::toggled, this, [this](bool an) { take_->optionen.stammpositionen = an; });
    // Three columns of options beside the buttons keep the dialog narrow enough for a small screen.
    knoepfe->addWidget(alles, 0, 0);
    knoepfe->addWidget(nichts, 1, 0);
    knoepfe->addWidget(nullmengen, 0, 1);
    knoepfe->addWidget(intern, 1, 1);
    knoepfe->addWidget(reduziert, 2, 1);
    knoepfe->addWidget(nummern, 0, 2);
    knoepfe->addWidget(stamm, 1, 2);
    knoepfe->addWidget(vortext, 0, 3);
    knoepfe->addWidget(endtext, 1, 3);

    contentLayout()->addLayout(kopf);
    contentLayout()->addLayout(art);
    contentLayout()->addWidget(grid, 1);
    contentLayout()->addLayout(knoepfe);
    // The order matters: fortschrittZeigen hides columns, tabelleZeigen fills the rows, and
    // oeffnungsgroesse then adds up the columns that are still shown.
    fortschrittZeigen();
    tabelleZeigen();
    oeffnungsgroesse();
}

// Adds the visible columns, the grid's frame and the vertical scroll bar, so that at this width no
// sideways scrolling is needed. Margins and 24 spare pixels are added, and the height is at least
// 560. The screen has the last word: an available area of 1366 x 728 limits the form to 1350 x
// 680. Without a screen the size stays unlimited.
void PosueberForm::oeffnungsgroesse() {
    int breite = grid->frameWidth() * 2 + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            breite += grid->columnWidth(c);
    QSize soll = sizeHint().expandedTo(QSize(breite + 2 * contentLayout()->contentsMargins().left() + 24, 560));
    if (const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen())
        soll = soll.boundedTo(bildschirm->availableGeometry().size() - QSize(16, 48));  // the window frame
    resize(soll);
}

// Needs the grid, so it must not run before aufbauen has created it. Widgets without the property
// give an invalid variant, which reads as false, and are left alone. The remark column needs both
// visible progress and the setting "akontovorschlagen" at 1.
void PosueberForm::fortschrittZeigen() {
    const bool an = take_->fortschrittSichtbar();
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("fortschritt").toBool())
            w->setVisible(an);
    grid->setColumnHidden(kStand, !an);
    grid->setColumnHidden(kBemerkung,
                          !(an && frame::getglobsetting(QStringLiteral("akontovorschlagen"), QStringLiteral("0")).trimmed() == u"1"));
}

void PosueberForm::tabelleZeigen() {
    // Each setText, colour or flag change below can send cellChanged. Without the flag,
    // zelleGeaendert would treat it as an edit, call this method again and recurse.
    fuellen_ = true;
    const std::vector<Zeile>& liste = take_->liste();
    grid->setRowCount(int(liste.size()));
    const QColor grau(230, 230, 230);
    for (int r = 0; r < int(liste.size()); ++r) {
        const Zeile& z = liste[std::size_t(r)];
        // Group rows are dark blue. A stock row turns red when the stock does not cover its open
        // quantity: bestand 3 with menge 5 is red, bestand 5 is not. The comparison uses menge, so
        // lowering menge2 does not change the colour.
        const QColor farbe = z.gruppenzeile() ? QColor(0, 0, 139) : (z.lager && z.bestand < z.menge ? Qt::red : Qt::black);
        // Items are updated in place: a cell's own change signal may be what asked for this.
        auto zelle = [&](int c, const QString& text, bool editierbar) {
            QTableWidgetItem* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(r, c, item);
            }
            item->setText(text);
            item->setForeground(farbe);
            if (z.gruppenzeile()) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            // Group rows are read-only in all columns, whatever the caller asks for. The grey
            // background leaves out the tick and the columns from kMenge2 on, so the places for
            // input stay recognisable.
            if (!editierbar || z.gruppenzeile()) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c == kSymbol || (c >= kPosition && c <= kMenge))
                    item->setBackground(grau);
            } else {
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            }
            return item;
        };
        zelle(kSymbol, z.symbol == 2 ? QStringLiteral("⚠") : QString(), false);
        QTableWidgetItem* tick = zelle(kAuswahl, {}, false);
        // The cell can be ticked but not typed into. A click changes its check state, which
        // arrives in zelleGeaendert through cellChanged.
        tick->setFlags((tick->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        tick->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
        zelle(kPosition, z.position.trimmed(), false);
        zelle(kPoslv, z.poslv.trimmed(), false);
        zelle(kText, z.text.trimmed(), false);
        zelle(kBestellnr, z.bestellnr.trimmed(), false);
        zelle(kZgnr, z.zgnr.trimmed(), false);
        zelle(kDatum, z.datum.isValid() ? z.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(), false);
        const bool zahlen = !z.gruppenzeile();
        zelle(kGesamt, zahlen ? zahl(z.gesamtmenge, 3) : QString(), false);
        zelle(kMenge, zahlen ? zahl(z.menge, 3) : QString(), false);
        zelle(kMenge2, zahlen ? zahl(z.menge2, 3) : QString(), true);
        zelle(kStand, zahlen ? zahl(z.leistungsstand, 2) + QStringLiteral(" %") : QString(), true);
        zelle(kBemerkung, z.bemerkung, true);
    }
    fuellen_ = false;
}

void PosueberForm::zelleGeaendert(int row, int column) {
    // Leaves out changes made by tabelleZeigen itself and rows outside the work list. Grid row and
    // list index are the same number, so the grid must not be sorted on its own.
    if (fuellen_ || row < 0 || row >= int(take_->liste().size()))
        return;
    Zeile& z = take_->liste()[std::size_t(row)];
    QTableWidgetItem* item = grid->item(row, column);
    if (column == kAuswahl) {
        // The tick is stored before checkclick, which gets just the row number and finds the new
        // state in the list. The whole grid is shown again afterwards, so changes checkclick makes
        // to other rows appear too.
        z.auswahl = item->checkState() == Qt::Checked;
        take_->checkclick(row);
        tabelleZeigen();
        return;
    }
    if (column == kBemerkung) {
        // The list keeps at most 100 characters of a remark.
        z.bemerkung = item->text().left(100);
        return;
    }
    if (column != kMenge2 && column != kStand)
        return;
    const auto d = eingabe(item->text());
    if (!d || (column == kMenge2 && d->sign() < 0)) {
        frame::basemsgbox(column == kMenge2 ? QStringLiteral("Bitte geben Sie eine gültige Menge ein (eine Zahl nicht unter 0).")
                                            : QStringLiteral("Bitte geben Sie einen gültigen Leistungsstand ein."),
                          frame::IconExclamation, QStringLiteral("Eingabefehler"));
        // Nothing has been stored yet, so showing the list again puts the previous value back into
        // the cell.
        tabelleZeigen();
        return;
    }
    if (column == kMenge2) {
        // The quantity must be in the list before calculatequantity runs, because that call
        // receives only the row. The reference z is not used after the call, so it does not matter
        // here whether the list was rebuilt.
        z.menge2 = *d;
        take_->calculatequantity(row);
    } else {
        z.leistungsstand = *d;
    }
    tabelleZeigen();
}

// Runs the take-over as part of the form's own OK; a false result keeps the form open with the
// user's entries.
bool PosueberForm::beforeSave() { return take_->ok().ok; }

}  // namespace mivo::sales::followup::forms
