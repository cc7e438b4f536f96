/*
 * Shows the post-costing of a project as target and actual boxes plus a table of cost types, and
 * passes the user's choices back to the calculation. All figures live in nk_; the widgets are only
 * a view that anzeigen fills completely. Activation and the subproject tick recalculate before
 * they display, while the wage options and the proceeds go through setters of nk_. The text boxes
 * are found by name in felder_, so the names made in the constructor must match those used in
 * anzeigen. Printing takes the figures as nk_ currently holds them.
 */
#include "office/forms/ProjektNachkalkSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::person;
namespace nk = mivo::sales::postcosting;

namespace {
QString zahl(const db::Decimal& d) { return betragText(d); }
}  // namespace

ProjektNachkalkSeite::ProjektNachkalkSeite(projects::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent), nk_(projekt) {
    setObjectName(QStringLiteral("nachkalkulation"));
    auto* seite = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    // Makes a right-aligned box and enters it in felder_ under its name. Boxes are read-only
    // unless asked otherwise; a name used twice would replace the earlier entry and leave that box
    // unfilled.
    auto box = [&](const QString& name, bool schreibbar = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(!schreibbar);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        felder_[name] = e;
        return e;
    };
    // Builds one side. The key of a box is the side, a colon and the trimmed label, so "soll" and
    // "Lohn" give "soll:Lohn"; changing a label therefore changes the key that anzeigen looks up.
    // The three boxes below the list have fixed keys instead.
    auto spalte = [&](const QString& titel, const QString& seiteName, const QStringList& texte) {
        auto* g = new QGroupBox(titel, this);
        auto* l = new QGridLayout(g);
        for (int i = 0; i < texte.size(); ++i) {
            l->addWidget(new QLabel(texte[i], g), i, 0);
            l->addWidget(box(seiteName + QLatin1Char(':') + texte[i].trimmed()), i, 1);
        }
        // The material before surcharges, without a label.
        l->addWidget(box(seiteName + QStringLiteral(":netto")), texte.size(), 1);
        l->addWidget(new QLabel(QStringLiteral("Differenz "), g), texte.size() + 1, 0);
        l->addWidget(box(seiteName + QStringLiteral(":Differenz")), texte.size() + 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Differenz in Prozent"), g), texte.size() + 2, 0);
        l->addWidget(box(seiteName + QStringLiteral(":Prozent")), texte.size() + 2, 1);
        oben->addWidget(g);
    };
    spalte(QStringLiteral("Soll"), QStringLiteral("soll"),
           {QStringLiteral("Gesamtzeit (Std)"), QStringLiteral("Lohn"), QStringLiteral("Material"), QStringLiteral("sonstige Kosten"),
            QStringLiteral("Gesamtkosten")});
    spalte(QStringLiteral("Ist"), QStringLiteral("ist"),
           {QStringLiteral("Gesamtzeit (Std)"), QStringLiteral("Lohn"), QStringLiteral("Material"),
            QStringLiteral("Spesen u. sonstige Kosten"), QStringLiteral("Gesamtkosten")});
    auto* rechts = new QGroupBox(this);
    auto* r = new QGridLayout(rechts);
    r->addWidget(new QLabel(QStringLiteral("Erlös"), rechts), 0, 0);
    // The only box created writable; anzeigen locks it again for a read-only project.
    r->addWidget(box(QStringLiteral("Erlös"), true), 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Summe der Rechnungsbeträge"), rechts), 1, 0);
    r->addWidget(box(QStringLiteral("Summe der Rechnungsbeträge")), 1, 1);
    auto* berechnung = new QGroupBox(QStringLiteral("Berechnung"), rechts);
    auto* b = new QVBoxLayout(berechnung);
    kalkLohn = new QRadioButton(QStringLiteral("mit kalk. Lohn"), berechnung);
    stundenlohn = new QRadioButton(QStringLiteral("mit Stundenlohn (intern)"), berechnung);
    b->addWidget(kalkLohn);
    b->addWidget(stundenlohn);
    r->addWidget(berechnung, 2, 0, 1, 2);
    ohneUnterprojekte = new QCheckBox(QStringLiteral("Unterprojekte nicht berücksichtigen"), rechts);
    r->addWidget(ohneUnterprojekte, 3, 0, 1, 2);
    drucken = new ui::BaseButton(QStringLiteral("Drucken"), rechts);
    r->addWidget(drucken, 4, 0, 1, 2);
    r->setRowStretch(5, 1);
    oben->addWidget(rechts);
    oben->addStretch(1);
    seite->addLayout(oben);
    kostenarten = new QTableWidget(this);
    kostenarten->setObjectName(QStringLiteral("grid1"));
    kostenarten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kostenarten->setSelectionBehavior(QAbstractItemView::SelectRows);
    kostenarten->verticalHeader()->hide();
    seite->addWidget(kostenarten, 1);

    connect(felder_.at(QStringLiteral("Erlös")), &QLineEdit::editingFinished, this, &ProjektNachkalkSeite::erloesVerlassen);
    // clicked comes from the user only. anzeigen sets the buttons with setChecked, which does not
    // emit it, so displaying cannot set off another change.
    connect(kalkLohn, &QRadioButton::clicked, this, [this] {
        nk_.setBerechnung(1);
        anzeigen();
    });
    connect(stundenlohn, &QRadioButton::clicked, this, [this] {
        nk_.setBerechnung(2);
        anzeigen();
    });
    connect(ohneUnterprojekte, &QCheckBox::clicked, this, [this](bool an) {
        nk_.ohneUnterprojekte = an;
        // The flag is a plain member, so the figures follow it only after this explicit
        // recalculation.
        nk_.rechnen();
        anzeigen();
    });
    connect(kostenarten, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { wageHours(zeile); });
    connect(drucken, &QPushButton::clicked, this, &ProjektNachkalkSeite::druckenKlick);
}

// Null for an unknown name, unlike the at() lookups inside this class, which throw.
QLineEdit* ProjektNachkalkSeite::feld(const QString& name) const {
    const auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : it->second;
}

void ProjektNachkalkSeite::aktivieren() {
    // The visibility has to be set before the flag is derived below: a tick left in a box that is
    // no longer offered must not count. The calculation comes after the flag and the display after
    // the calculation.
    ohneUnterprojekte->setVisible(nk_.unterprojekteAngeboten());
    ohneUnterprojekte->setEnabled(!projekt_.lreadonly);
    nk_.ohneUnterprojekte = ohneUnterprojekte->isVisible() && ohneUnterprojekte->isChecked();
    nk_.rechnen();
    anzeigen();
}

void ProjektNachkalkSeite::erloesVerlassen() {
    QLineEdit* e = felder_.at(QStringLiteral("Erlös"));
    // The decimal comma is turned into a point before parsing, so "1234,5" is read as 1234.5.
    const QString text = e->text().trimmed();
    // An emptied box is no value: 0.
    const auto wert = text.isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : db::Decimal::parse(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    if (!wert) {
        frame::basemsgbox(QStringLiteral("Der Erlös „%1“ ist keine Zahl.").arg(text), frame::IconExclamation,
                          QStringLiteral("Nachkalkulation"));
        // Text that is no number is replaced by the current value, and nothing is passed to nk_.
        e->setText(zahl(nk_.kaesten().erloes));
        return;
    }
    // editingFinished also fires when the box is left without a change; this stops a needless
    // write.
    if (*wert == nk_.kaesten().erloes)
        return;
    // A refused value (told) shows the stored one again.
    nk_.setErloes(*wert);
    anzeigen();
}

// Writes all boxes, options and table rows from nk_ without calculating anything, so callers must
// bring nk_ up to date first.
void ProjektNachkalkSeite::anzeigen() {
    const projects::NachkalkKaesten& k = nk_.kaesten();
    // at() throws for a name the constructor did not register, so a mistyped key shows up at the
    // first display instead of leaving a box blank.
    auto setzen = [&](const char* name, const QString& text) { felder_.at(QString::fromUtf8(name))->setText(text); };
    setzen("soll:Gesamtzeit (Std)", zahl(k.sollZeit));
    setzen("soll:Lohn", zahl(k.sollLohn));
    setzen("soll:Material", zahl(k.sollMaterial));
    setzen("soll:sonstige Kosten", zahl(k.sollSonstige));
    setzen("soll:Gesamtkosten", zahl(k.sollGesamt));
    setzen("soll:netto", zahl(k.sollMaterialNetto));
    setzen("soll:Differenz", zahl(k.sollDifferenz));
    setzen("soll:Prozent", projects::prozentText(k.sollProzent));
    setzen("ist:Gesamtzeit (Std)", zahl(k.istZeit));
    setzen("ist:Lohn", zahl(k.istLohn));
    setzen("ist:Material", zahl(k.istMaterial));
    setzen("ist:Spesen u. sonstige Kosten", zahl(k.istSpesen));
    setzen("ist:Gesamtkosten", zahl(k.istGesamt));
    setzen("ist:netto", zahl(k.istMaterialNetto));
    setzen("ist:Differenz", zahl(k.istDifferenz));
    setzen("ist:Prozent", projects::prozentText(k.istProzent));
    setzen("Erlös", zahl(k.erloes));
    setzen("Summe der Rechnungsbeträge", zahl(k.rechnungen));
    // The margins are open only for a fixed price.
    const bool fest = nk_.festpreis() && !projekt_.lreadonly;
    for (const char* name : {"soll:Differenz", "soll:Prozent", "ist:Differenz", "ist:Prozent"})
        felder_.at(QString::fromUtf8(name))->setEnabled(fest);
    // Read-only rather than disabled, so the amount can still be selected and copied.
    felder_.at(QStringLiteral("Erlös"))->setReadOnly(projekt_.lreadonly);
    const int option = nk_.berechnung();
    // Qt does not let the checked button of an exclusive group be unchecked. Exclusivity is lifted
    // for the moment so that both can be cleared when the option is neither 1 nor 2, then restored
    // for the user's clicks.
    kalkLohn->setAutoExclusive(false);
    stundenlohn->setAutoExclusive(false);
    kalkLohn->setChecked(option == 1);
    stundenlohn->setChecked(option == 2);
    kalkLohn->setAutoExclusive(true);
    stundenlohn->setAutoExclusive(true);
    kalkLohn->setEnabled(!projekt_.lreadonly);
    stundenlohn->setEnabled(!projekt_.lreadonly);

    const std::vector<nk::Kostenartzeile>& z = nk_.ergebnis().curplanung2;
    // clear() removes the header texts as well, so they are set again each time, and only after
    // the column count, because labels beyond the existing columns are ignored.
    kostenarten->clear();
    kostenarten->setColumnCount(7);
    kostenarten->setHorizontalHeaderLabels({QStringLiteral("Kostenart"), QStringLiteral("Soll (h)"), QStringLiteral("Ist  (h)"),
                                            QStringLiteral("Diff.(h)"), QStringLiteral("Soll (€)"), QStringLiteral("Ist  (€)"),
                                            QStringLiteral("Diff.(€)")});
    kostenarten->setRowCount(int(z.size()));
    // Table row i is element i of curplanung2. wageHours relies on this, so the table must not be
    // sorted or filtered without changing the lookup there.
    for (int i = 0; i < int(z.size()); ++i) {
        const nk::Kostenartzeile& r = z[std::size_t(i)];
        const QString werte[] = {r.kostenart.trimmed(), zahl(r.sollstunden), zahl(r.stunden), zahl(r.diff),
                                 zahl(r.solllohn),      zahl(r.lohn),        zahl(r.difflohn)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // The first column holds the name and stays left-aligned; the other six are figures.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Each cell carries the group id of its row, so it can be read from whichever cell is
            // at hand.
            item->setData(Qt::UserRole, r.perNgrpid);
            kostenarten->setItem(i, c, item);
        }
    }
    kostenarten->resizeColumnsToContents();
}

// Opens the entry form for the project and the group of the double-clicked row. The row number is
// checked against the current result, and one outside it does nothing.
void ProjektNachkalkSeite::wageHours(int zeile) {
    const std::vector<nk::Kostenartzeile>& z = nk_.ergebnis().curplanung2;
    if (zeile < 0 || zeile >= int(z.size()))
        return;
    nav::openEntryForm({QStringLiteral("istzeit5"), {projekt_.aufnid, 0, z[std::size_t(zeile)].perNgrpid}, true});
}

// Hands the figures to the report as named values and the cost types as rows. Nothing is
// recalculated, so the printout agrees with the last calculation behind the page.
void ProjektNachkalkSeite::druckenKlick() {
    const projects::NachkalkKaesten& k = nk_.kaesten();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // The names given here are the ones under which the values enter the print context; renaming
    // one breaks any report expression that uses it.
    auto wert = [&](const char* name, const db::Decimal& d) { druck.values.set(QString::fromUtf8(name), expr::Value(d)); };
    wert("nistzeit", k.istZeit);
    wert("nistlohn", k.istLohn);
    wert("nistmat", k.istMaterial);
    wert("nistspesen", k.istSpesen);
    wert("nsollzeit", k.sollZeit);
    wert("nsolllohn", k.sollLohn);
    wert("nsollmat", k.sollMaterial);
    wert("ntk", k.sollSonstige);
    wert("nwert", k.erloes);
    db::Database& db = projekt_.database();
    // Looks up the name of the person whose id stands in auf_nbearb of the project row. The id is
    // passed as a parameter, and the name is trimmed before it goes into the print context.
    const QString leiter = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid),
                                     {projekt_.auftrag().value(QString::fromUtf8(A::auf_nbearb)).toInt()})
                               .toString()
                               .trimmed();
    druck.values.set(QStringLiteral("projektleiter"), expr::Value(leiter));
    const report::Rows zeilen = nk_.druckzeilen();
    output::ReportData data;
    // Only the address is stored, so zeilen must stay alive until prg_report has returned; as a
    // local of this method it does.
    data.rows = &zeilen;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\nachkalkulation2");
    output::prg_report(druck, data, args);
}

}  // namespace mivo::office::forms
