/*
 * Edits the cost lines of one incoming invoice through k_, which holds the lines while the widgets
 * only mirror them. aktuell_ is an index into k_->zeilen() and not a grid row, since the search
 * text can hide lines. Leaving a field hands its text to a setter of k_; where the grid may be
 * affected, fuellen() then redraws the grid, the total and, through feldLeiste(), the fields.
 * Steps that work on the current line first ask zeileGueltig(), because aktuell_ is -1 when there
 * are no lines. Saving happens in k_->ok(), and the form closes only when that returns true.
 */
#include "exchange/forms/KontierungForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace US = mivo::fields::umsatzsteuer;
namespace AU = mivo::fields::auftrag;
namespace KS = mivo::fields::kostst;

// Counterpart of betragAus: 1234.5 is shown as "1.234,50", which reads back as 1234.50. For
// amounts of at most two decimals the round trip keeps the value, so betragVerlassen() sees an
// untouched field as unchanged.
QString khkBetragText(const db::Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2); }

namespace {
// Reads an amount in German notation: "1.234,50" loses its dot, the comma becomes a dot, and
// "1234.50" is parsed. A dot is taken as a thousands separator wherever it stands, so "12.50"
// reads as 1250. Empty text gives a default Decimal and not an empty optional, because the caller
// reports an empty optional as "keine Zahl".
std::optional<db::Decimal> betragAus(QString t) {
    t = t.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : db::Decimal::parse(t);
}
}  // namespace

KontierungForm::KontierungForm(const ui::FormSetup& setup, qint64 rechnung, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("kontierung"));
    setWindowTitle(QStringLiteral("Kontierung"));
    // Has to exist before the first fuellen() at the end of the constructor, and the handlers
    // connected below use it too.
    k_ = std::make_unique<accounting::Kontierung>(session(), rechnung);

    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suchen = new QLineEdit(this);
    oben->addWidget(suchen, 1);
    const auto knopf = [this](const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(tip);
        return b;
    };
    btnHinzufuegen = knopf(QStringLiteral("+"), QStringLiteral("Hinzufügen"));
    btnLoeschen = knopf(QStringLiteral("−"), QStringLiteral("Löschen"));
    btnKopieren = knopf(QStringLiteral("❐"), QStringLiteral("Kopieren"));
    btnStammdaten = knopf(QStringLiteral("⇪"), QStringLiteral("In Stammdaten speichern"));
    for (QPushButton* b : {btnHinzufuegen, btnLoeschen, btnKopieren, btnStammdaten}) {
        b->setFixedWidth(32);
        oben->addWidget(b);
    }
    layout->addLayout(oben);

    grid = new QTableWidget(0, 5, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Kostenstelle"), QStringLiteral("Kostenträger"),
                                     QStringLiteral("Buchungskreis"), QStringLiteral("Betrag")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);

    auto* felder = new QGridLayout;
    const auto zeile = [&](int r, int c, const QString& text, QWidget* w) {
        felder->addWidget(new QLabel(text, this), r, c);
        felder->addWidget(w, r, c + 1);
    };
    konto = new QLineEdit(this);
    kostenstelle = new QLineEdit(this);
    kostentraeger = new QLineEdit(this);
    buchungskreis = new QLineEdit(this);
    buchungskreis->setMaxLength(2);
    betrag = new QLineEdit(this);
    betrag->setAlignment(Qt::AlignRight);
    ust = new QComboBox(this);
    steuercode = new QLineEdit(this);
    buchungsschluessel = new QLineEdit(this);
    buchungsschluessel->setMaxLength(2);
    bestellung = new QLabel(this);
    btnBestellung = new QPushButton(QStringLiteral("…"), this);
    btnBestellung->setToolTip(QStringLiteral("Bestellposition wählen"));
    btnBestellung->setFixedWidth(32);
    zeile(0, 0, QStringLiteral("abw. Aufwandskonto"), konto);
    zeile(0, 2, QStringLiteral("abw. Umsatzsteuer"), ust);
    zeile(1, 0, QStringLiteral("abw. Kostenstelle"), kostenstelle);
    zeile(1, 2, QStringLiteral("abw. Steuercode"), steuercode);
    zeile(2, 0, QStringLiteral("abw. Kostenträger"), kostentraeger);
    zeile(2, 2, QStringLiteral("Buchungsschlüssel"), buchungsschluessel);
    zeile(3, 0, QStringLiteral("Buchungskreis"), buchungskreis);
    auto* best = new QHBoxLayout;
    best->addWidget(bestellung, 1);
    best->addWidget(btnBestellung);
    felder->addWidget(new QLabel(QStringLiteral("abw. Bestellung"), this), 3, 2);
    felder->addLayout(best, 3, 3);
    zeile(4, 0, QStringLiteral("Betrag"), betrag);
    layout->addLayout(felder);

    auto* unten = new QHBoxLayout;
    rechnungsbetrag = new QLabel(this);
    gesamtsumme = new QLabel(this);
    unten->addWidget(new QLabel(QStringLiteral("Rechnungsbetrag"), this));
    unten->addWidget(rechnungsbetrag);
    unten->addSpacing(24);
    unten->addWidget(new QLabel(QStringLiteral("Gesamtsumme"), this));
    unten->addWidget(gesamtsumme);
    unten->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    abbrechenButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    unten->addWidget(okButton);
    unten->addWidget(abbrechenButton);
    layout->addLayout(unten);

    // The blank entry with id 0 stands first, so index 0 means that no differing tax is chosen;
    // feldLeiste() falls back to it.
    ust->addItem(QString(), 0);
    db::Database& db = session().database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", US::ums_nid, US::ums_cbez, US::kTable) + db.falseLiteral() +
                          db::sqlText(u" ORDER BY {}", US::ums_nid));
    while (q.next())
        ust->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());

    connect(suchen, &QLineEdit::textChanged, this, [this] { fuellen(); });
    // While fuellen() sets the current cell itself, fuellt_ stops this handler; otherwise waehle()
    // would start another fill from within the running one. A negative row means that the grid has
    // no current cell. The line index comes from the cell's user data, because under a filter it
    // differs from the row.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (fuellt_ || row < 0)
            return;
        waehle(grid->item(row, 0)->data(Qt::UserRole).toInt());
        kostenstelle->setFocus();
    });
    // Opens the article behind the line; a line whose artikel is 0 has none and the double click
    // does nothing. The grid is filled again afterwards.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        const int i = grid->item(row, 0)->data(Qt::UserRole).toInt();
        if (const qint64 art = k_->zeilen().at(std::size_t(i)).artikel) {
            nav::openEntryForm({QStringLiteral("artikel"), {art}, true});
            fuellen();
        }
    });
    // The comma operator keeps both calls under the if: without a valid line neither the setter
    // nor fuellen() runs.
    connect(konto, &QLineEdit::editingFinished, this, [this] { if (zeileGueltig()) k_->setzeKonto(aktuell_, konto->text()), fuellen(); });
    connect(kostenstelle, &QLineEdit::editingFinished, this, [this] {
        if (!zeileGueltig())
            return;
        k_->setzeKostenstelle(aktuell_, kostenstelle->text());
        fuellen();
    });
    connect(kostentraeger, &QLineEdit::editingFinished, this, [this] {
        if (!zeileGueltig())
            return;
        // The order typed by its number.
        db::Database& d = session().database();
        const QString nr = kostentraeger->text().trimmed();
        // MIN makes the result definite when several orders carry the same number: the lowest id
        // wins. With no match it yields NULL, which converts to 0 and leads to the message below.
        // An empty field also gives 0 but skips that message, so setzeAuftrag() receives 0 as "no
        // order".
        const qint64 id = nr.isEmpty() ? 0
                                       : d.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND \"row_deleted\" = ", AU::auf_nid, AU::kTable,
                                                              AU::auf_cfaufnr) +
                                                      d.falseLiteral(),
                                                  {nr})
                                             .toLongLong();
        if (!nr.isEmpty() && id == 0) {
            frame::basemsgbox(QStringLiteral("Der Kostenträger „%1“ ist kein Auftrag.").arg(nr), frame::IconExclamation, QStringLiteral("Kontierung"));
            // The line has not been changed yet, so the field gets the stored value back and the
            // rejected number disappears.
            kostentraeger->setText(k_->zeilen().at(std::size_t(aktuell_)).kostentraeger);
            return;
        }
        k_->setzeAuftrag(aktuell_, id);
        fuellen();
    });
    connect(buchungskreis, &QLineEdit::editingFinished, this, [this] { if (zeileGueltig()) k_->setzeBuchungskreis(aktuell_, buchungskreis->text()), fuellen(); });
    // No fuellen() here or for the posting key below, since neither value has a column in the
    // grid.
    connect(steuercode, &QLineEdit::editingFinished, this, [this] { if (zeileGueltig()) k_->setzeSteuercode(aktuell_, steuercode->text()); });
    connect(buchungsschluessel, &QLineEdit::editingFinished, this, [this] {
        if (zeileGueltig())
            k_->setzeBuchungsschluessel(aktuell_, buchungsschluessel->text());
    });
    // The activated signal comes only from a choice by the user, so setCurrentIndex() in
    // feldLeiste() doesn't write back to the line. The tax code is read again because it belongs
    // to the tax just set and may differ from the text still in the field.
    connect(ust, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!zeileGueltig())
            return;
        k_->setzeUst(aktuell_, ust->currentData().toLongLong());
        steuercode->setText(k_->zeilen().at(std::size_t(aktuell_)).steuercode);
    });
    connect(betrag, &QLineEdit::editingFinished, this, [this] { betragVerlassen(); });
    connect(btnHinzufuegen, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(btnKopieren, &QPushButton::clicked, this, [this] { kopieren(); });
    connect(btnStammdaten, &QPushButton::clicked, this, [this] { inStammdaten(); });
    connect(btnBestellung, &QPushButton::clicked, this, [this] { bestellungWaehlen(); });
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(abbrechenButton, &QPushButton::clicked, this, &QDialog::reject);

    rechnungsbetrag->setText(khkBetragText(k_->rechnungsbetrag()));
    // Set before the first fill, so that the first line is already marked and its fields are
    // loaded; -1 leaves the fields empty and disabled.
    aktuell_ = k_->zeilen().empty() ? -1 : 0;
    fuellen();
    resize(760, 520);
}

void KontierungForm::fuellen() {
    fuellt_ = true;
    const std::vector<int> sichtbar = k_->gefiltert(suchen->text());
    grid->setRowCount(int(sichtbar.size()));
    int aktuelleReihe = -1;
    for (int r = 0; r < int(sichtbar.size()); ++r) {
        const accounting::Kostenzeile& z = k_->zeilen().at(std::size_t(sichtbar[std::size_t(r)]));
        const QStringList werte{z.konto, z.kostenstelle, z.kostentraeger, z.buchungskreis, khkBetragText(z.betrag)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole, sichtbar[std::size_t(r)]);
            grid->setItem(r, c, item);
        }
        if (sichtbar[std::size_t(r)] == aktuell_)
            aktuelleReihe = r;
    }
    if (aktuelleReihe >= 0)
        grid->setCurrentCell(aktuelleReihe, 0);
    gesamtsumme->setText(khkBetragText(k_->gesamtsumme()));
    feldLeiste();
    // Released only after the grid and the fields are complete. A new early return above would
    // have to reset it as well, or clicks on rows would be ignored from then on.
    fuellt_ = false;
}

// Loads the fields from the current line, or empties and disables them if there is none. Text
// typed but not yet passed to k_ is overwritten here. setText() doesn't emit editingFinished, so
// loading triggers none of the setters.
void KontierungForm::feldLeiste() {
    const bool da = zeileGueltig();
    for (QWidget* w : std::initializer_list<QWidget*>{konto, kostenstelle, kostentraeger, buchungskreis, betrag, ust, steuercode, buchungsschluessel,
                                                      btnBestellung, btnLoeschen, btnKopieren, btnStammdaten})
        w->setEnabled(da);
    if (!da) {
        for (QLineEdit* e : {konto, kostenstelle, kostentraeger, buchungskreis, betrag, steuercode, buchungsschluessel})
            e->clear();
        bestellung->clear();
        return;
    }
    const accounting::Kostenzeile& z = k_->zeilen().at(std::size_t(aktuell_));
    konto->setText(z.konto);
    kostenstelle->setText(z.kostenstelle);
    kostentraeger->setText(z.kostentraeger);
    buchungskreis->setText(z.buchungskreis);
    betrag->setText(khkBetragText(z.betrag));
    // findData() returns -1 for a tax id that is not in the list; max() turns that into 0, the
    // blank entry.
    ust->setCurrentIndex(std::max(0, ust->findData(z.ust)));
    steuercode->setText(z.steuercode);
    buchungsschluessel->setText(z.buchungsschluessel);
    bestellung->setText(z.bestellung);
}

// The index is one into k_->zeilen(), not a grid row. An index outside the lines is caught by
// zeileGueltig() and shows empty fields.
void KontierungForm::waehle(int index) {
    aktuell_ = index;
    fuellen();
}

// Takes the typed amount over into the current line. Text that is no number is reported and
// replaced by the stored amount. An equal amount ends the method before k_ is called, which
// matters because it can run twice for one entry: once when the field is left and again from ok().
void KontierungForm::betragVerlassen() {
    if (!zeileGueltig())
        return;
    const auto wert = betragAus(betrag->text());
    if (!wert) {
        frame::basemsgbox(QStringLiteral("Der Betrag „%1“ ist keine Zahl.").arg(betrag->text()), frame::IconExclamation, QStringLiteral("Kontierung"));
        betrag->setText(khkBetragText(k_->zeilen().at(std::size_t(aktuell_)).betrag));
        return;
    }
    if (*wert == k_->zeilen().at(std::size_t(aktuell_)).betrag)
        return;
    k_->betragVerlassen(aktuell_, *wert);
    fuellen();
}

void KontierungForm::hinzufuegen() {
    // The index returned becomes the current line. With no lines yet, -1 is passed in.
    aktuell_ = k_->hinzufuegen(aktuell_);
    fuellen();
}

void KontierungForm::loeschen() {
    // The lines in the shared deletion dialog; the ticked ones go.
    db::DataSession& ses = session();
    // The cursor name is fixed, and the cursor of an earlier call stays open in the session, so it
    // is closed before it is created anew with the present lines.
    if (ses.isOpen(QStringLiteral("curloeschen")))
        ses.close(QStringLiteral("curloeschen"));
    // The id column bears the name of a field from another table; the same name is used below to
    // read the ticked ids back.
    const QString nid = QString::fromLatin1(fields::materf::maf_nid);
    db::Cursor& c = ses.createCursor(QStringLiteral("curloeschen"), {{QStringLiteral("mark"), db::FieldType::Logical},
                                                                     {QStringLiteral("konto"), db::FieldType::Character, 10},
                                                                     {QStringLiteral("kostenstelle"), db::FieldType::Character, 10},
                                                                     {QStringLiteral("kostenträger"), db::FieldType::Character, 20},
                                                                     {QStringLiteral("buchungskreis"), db::FieldType::Character, 2},
                                                                     {QStringLiteral("betrag"), db::FieldType::Numeric, 12, 2},
                                                                     {nid, db::FieldType::Integer}});
    for (const accounting::Kostenzeile& z : k_->zeilen()) {
        c.append();
        c.setValue(QStringLiteral("mark"), db::Value(false));
        c.setValue(QStringLiteral("konto"), db::Value(z.konto));
        c.setValue(QStringLiteral("kostenstelle"), db::Value(z.kostenstelle));
        c.setValue(QStringLiteral("kostenträger"), db::Value(z.kostentraeger));
        c.setValue(QStringLiteral("buchungskreis"), db::Value(z.buchungskreis));
        c.setValue(QStringLiteral("betrag"), db::Value(z.betrag));
        c.setValue(nid, db::Value(z.nid));
    }
    c.first();
    // A result of true ends the method here, before any tick is read and with the lines unchanged.
    if (frame::loeschen(ses, QStringLiteral("Löschen"), false, this))
        return;
    // Ids are collected instead of row numbers, so the deletion doesn't depend on the order of the
    // rows in the cursor.
    std::vector<qint64> ids;
    const int mark = c.fieldIndex(QStringLiteral("mark")), id = c.fieldIndex(nid);
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, mark).toBool())
            ids.push_back(c.value(r, id).toDecimal().toInt64().value_or(0));
    if (ids.empty())
        return;
    k_->loeschen(ids);
    // Keeps the index inside the shortened list: with five lines, index 4 current and two lines
    // deleted, min(4, 2) makes the new last line current. When no line is left it becomes -1.
    aktuell_ = k_->zeilen().empty() ? -1 : std::min(aktuell_, int(k_->zeilen().size()) - 1);
    fuellen();
}

void KontierungForm::kopieren() {
    if (!zeileGueltig())
        return;
    try {
        // If kopieren() throws, the assignment doesn't happen and the former line stays current;
        // the refill below runs in both cases.
        aktuell_ = k_->kopieren(aktuell_);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Zeile wurde nicht kopiert."), std::current_exception(), QStringLiteral("kontierung"));
    }
    fuellen();
}

void KontierungForm::bestellungWaehlen() {
    if (!zeileGueltig())
        return;
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 12}}, antwort))
        return;
    // A missing key gives an invalid QVariant that converts to 0, so an answer without an order
    // number changes nothing. A missing or negative position is passed on as 0.
    if (antwort.value(QStringLiteral("nnummer")).toLongLong() <= 0)
        return;
    if (k_->bestellpositionWaehlen(aktuell_, std::max<qint64>(0, antwort.value(QStringLiteral("npos")).toLongLong())))
        fuellen();
}

void KontierungForm::inStammdaten() {
    if (!zeileGueltig())
        return;
    qint64 artikel = 0;
    try {
        // On an exception the method ends after the report, so the article form is opened only
        // with an id that k_ has returned.
        artikel = k_->inStammdaten(aktuell_);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Zeile wurde nicht in die Stammdaten übernommen."), std::current_exception(), QStringLiteral("kontierung"));
        return;
    }
    // On its page "Lieferanten".
    nav::openEntryForm({QStringLiteral("artikel"), {artikel, 0, 0, 0, 0, 0, 0, 5}, true});
    fuellen();
}

// Takes over the amount first, since a direct call may come while the amount field still has the
// focus and its text has not reached k_. A result of false from k_->ok() and an exception both
// leave the form open with the lines as they are; only the exception is reported here.
bool KontierungForm::ok() {
    betragVerlassen();
    bool fertig = false;
    try {
        fertig = k_->ok();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Kontierung wurde nicht gespeichert."), std::current_exception(), QStringLiteral("kontierung"));
        return false;
    }
    if (!fertig)
        return false;
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::exchange::forms
