/*
 * Shows the cost totals of a project calculation by category, a sums row beneath them, and the
 * surcharge chain that leads from the calculated price to the final value. Activating the page
 * runs the calculation, rebuilds the grid from its result, refreshes the bound boxes and then
 * shows the chain. The boxes write to the session's article and position buffers, and the chain is
 * read back from the calculation object, so entries reach the result labels through those buffers.
 * Later edits of the price or a percentage repeat just the chain step.
 */
#include "sales/projectcalc/forms/KalkulationsSeite.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/projectcalc/Projektkalkulation.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::sales::projectcalc::forms {

namespace F = mivo::fields;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kCurArtgrp = QStringLiteral("curartgrp");

// A user who may not see sales prices sees asterisks in every value of the tab.
QString betrag(const Decimal& d) {
    if (frame::appContext().user.ldarfnichtpreis)
        return QStringLiteral("*****");
    // The conversion to double serves the display only; amounts are calculated as Decimal. 1234.5
    // is shown as 1.234,50.
    return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2);
}

// Describes one column of the temporary grid cursor; `stellen` stays 0 for text and integer
// columns.
db::FieldMeta feld(const char* name, db::FieldType typ, int breite, int stellen = 0) {
    db::FieldMeta f;
    f.name = n(name);
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}

// Index i in both lists is the same surcharge, and also the index into `texte`, `prozente` and
// `werte`. The order must stay in step with the chain's values, which are shown by that index too.
const char* const kTextFelder[] = {R::art_cparam1, R::art_cparam2, R::art_cparam3};
const char* const kProzentFelder[] = {R::art_nparam1, R::art_nparam2, R::art_nparam3};

}  // namespace

// Builds the widgets, binds the boxes to their buffer fields and connects the signals. It
// calculates nothing and leaves the grid without rows; these come with aktivieren(). `form` and
// `kalkulation` are held by the page and used in its slots, so both must outlive it.
KalkulationsSeite::KalkulationsSeite(ui::StandardForm2& form, Projektkalkulation& kalkulation, QWidget* parent)
    : QWidget(parent), form_(form), kalk_(kalkulation) {
    setObjectName(QStringLiteral("Page2"));
    ui::Binder& b = form_.binder();
    auto* layout = new QVBoxLayout(this);
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdArtgrp"));
    layout->addWidget(grid, 1);

    // The row "Summen" stands under the grid's columns and follows their widths.
    auto* summenZeile = new QHBoxLayout;
    // Without spacing, the label widths alone decide the positions, which lets summenAusrichten()
    // work from the column widths.
    summenZeile->setSpacing(0);
    summenText_ = new ui::BaseLabel(QStringLiteral("Summen"), this);
    summenZeile->addWidget(summenText_);
    // The loop variable is a reference to the pointer, so the new labels land in the `summen`
    // array itself.
    for (QLabel*& l : summen) {
        l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summenZeile->addWidget(l);
    }
    summenZeile->addStretch();
    layout->addLayout(summenZeile);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { summenAusrichten(); });

    auto* g = new QGridLayout;
    // Makes a text box bound to one field of the buffer `alias`. The object name is copied into a
    // QString, so a temporary char pointer may be passed for it.
    const auto box = [&](const QString& alias, const char* field, int breite, const char* name) {
        auto* t = new ui::BaseTextBox(this);
        t->setObjectName(QString::fromUtf8(name));
        t->setMaximumWidth(breite);
        b.bind(*t, alias, n(field));
        return t;
    };
    const auto wertLabel = [this] {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Text"), this), 0, 1, Qt::AlignHCenter);
    g->addWidget(new ui::BaseLabel(QStringLiteral("%"), this), 0, 2, Qt::AlignHCenter);
    g->addWidget(new ui::BaseLabel(QStringLiteral("kalkulierter Preis"), this), 1, 0);
    // Bound to the article's calculated price, the same field that kalkulieren() sets. A typed
    // price is therefore the base of the chain until the next calculation replaces it.
    kalkPreis = box(kArtikel, R::art_nvk, 120, "txtKalkPreis");
    kalkPreis->setPriceKind(ui::PriceKind::Sales);
    g->addWidget(kalkPreis, 1, 3, Qt::AlignRight);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new ui::BaseLabel(QStringLiteral("+ Aufschlag"), this), 2 + i, 0);
        // The UTF-8 buffer behind constData() lives until the end of this statement, long enough
        // for box() to copy it. Keeping the pointer in a variable of its own would leave it
        // dangling.
        texte[std::size_t(i)] = box(kArtikel, kTextFelder[i], 260, QStringLiteral("txtAufschlag%1").arg(i + 1).toUtf8().constData());
        prozente[std::size_t(i)] = box(kArtikel, kProzentFelder[i], 70, QStringLiteral("txtProzent%1").arg(i + 1).toUtf8().constData());
        werte[std::size_t(i)] = wertLabel();
        g->addWidget(texte[std::size_t(i)], 2 + i, 1);
        g->addWidget(prozente[std::size_t(i)], 2 + i, 2);
        g->addWidget(werte[std::size_t(i)], 2 + i, 3);
    }
    auto* wertText = new ui::BaseLabel(QStringLiteral("Kalkulationswert"), this);
    QFont fett = wertText->font();
    fett.setBold(true);
    wertText->setFont(fett);
    g->addWidget(wertText, 5, 0);
    kalkulationswert = wertLabel();
    kalkulationswert->setFont(fett);
    g->addWidget(kalkulationswert, 5, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("VKPreis"), this), 6, 0);
    // This price belongs to the position, not to the article. Changing the surcharges moves the
    // value above it, but this box follows only after "Übernehmen".
    vkPreis = box(kPosition, F::auftragdetail::adt_nvk, 120, "txtVkPreis");
    vkPreis->setPriceKind(ui::PriceKind::Sales);
    g->addWidget(vkPreis, 6, 3, Qt::AlignRight);
    uebernehmen = new ui::BaseButton(QStringLiteral("Übernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    alsDefault = new ui::BaseButton(QStringLiteral("Als Default speichern"), this);
    alsDefault->setObjectName(QStringLiteral("cmdDefault"));
    g->addWidget(uebernehmen, 6, 4);
    g->addWidget(alsDefault, 2, 4);
    g->setColumnStretch(5, 1);
    layout->addLayout(g);

    // Leaving the price or a percentage shows the chain again; the lines are not recalculated,
    // so that a typed price stays until the next visit of the tab.
    connect(kalkPreis, &QLineEdit::editingFinished, this, [this] { ketteZeigen(); });
    // A percentage of 100 or more never stays in the buffer: every tab change saves it. The box
    // has written it already; the percentage before the entry comes back.
    for (int i = 0; i < 3; ++i)
        connect(prozente[std::size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
            ui::BaseTextBox* t = prozente[std::size_t(i)];
            const QString feld = n(kProzentFelder[i]);
            // The check reads the buffer rather than the box's text, as the entry has been written
            // there by now. 99.99 passes, 100 is refused.
            if (kalk_.artikel().value(feld).toDecimal() >= Decimal(100)) {
                if (!t->previousValue().isNull())
                    kalk_.artikel().setValue(feld, t->previousValue());
                // Buffer and box are put back before the message opens. The message takes the
                // focus, which can make the box emit editingFinished again, and that second run
                // should meet the restored percentage.
                t->refreshFromCursor();
                frame::basemsgbox(kAufschlagZuHoch, frame::IconStop, QStringLiteral("Eingabefehler"));
            }
            ketteZeigen();
        });
    // The calculation writes the final value into the position buffer behind the widgets' back;
    // the refresh brings it into the VKPreis box. After a failed save the boxes are left as they
    // are.
    connect(uebernehmen, &QPushButton::clicked, this, [this] {
        if (kalk_.uebernehmen())
            form_.binder().refresh();
    });
    connect(alsDefault, &QPushButton::clicked, this, [this] { kalk_.alsDefaultSpeichern(); });
}

// Rebuilds the cursor behind the grid from `uebersicht_`, one row per category. Without a result,
// because the save before the calculation failed, the grid is empty and the sums come from a
// default row, so no figures of an earlier run remain visible.
void KalkulationsSeite::gridFuellen() {
    db::DataSession& s = form_.session();
    db::Cursor& c = s.createCursor(kCurArtgrp, {feld("kategorie", db::FieldType::Character, 100), feld("ekpreis", db::FieldType::Numeric, 14, 2),
                                                feld("vkpreis", db::FieldType::Numeric, 14, 2), feld("gewicht", db::FieldType::Numeric, 14, 2),
                                                feld("stunden", db::FieldType::Numeric, 14, 2), feld("id", db::FieldType::Integer, 10)});
    if (uebersicht_)
        for (const Kategoriesumme& k : uebersicht_->kategorien) {
            c.append();
            c.setValue(QStringLiteral("kategorie"), db::Value(k.kategorie));
            c.setValue(QStringLiteral("ekpreis"), db::Value(k.ek));
            c.setValue(QStringLiteral("vkpreis"), db::Value(k.vk));
            c.setValue(QStringLiteral("gewicht"), db::Value(k.gewicht));
            c.setValue(QStringLiteral("stunden"), db::Value(k.stunden));
            c.setValue(QStringLiteral("id"), db::Value(k.id));
        }
    // Appending leaves the cursor on the last row; the grid is to start at the first.
    c.first();
    // Set again on every run, after the rows are in, because the cursor has been created anew. The
    // field `id` travels in the cursor but gets no column.
    grid->setRecordSource(s, kCurArtgrp,
                          {{QStringLiteral("kategorie"), QStringLiteral("kategorie"), QStringLiteral("Kategorie"), false},
                           {QStringLiteral("ekpreis"), QStringLiteral("ekpreis"), QStringLiteral("EK-Wert"), false},
                           {QStringLiteral("vkpreis"), QStringLiteral("vkpreis"), QStringLiteral("VK-Wert"), false},
                           {QStringLiteral("gewicht"), QStringLiteral("gewicht"), QStringLiteral("Gewicht"), false},
                           {QStringLiteral("stunden"), QStringLiteral("stunden"), QStringLiteral("Stunden"), false}});
    static const Kategoriesumme leer{};
    // The sums come ready from the calculation and are not added up from the grid rows here.
    const Kategoriesumme& sum = uebersicht_ ? uebersicht_->summe : leer;
    summen[0]->setText(betrag(sum.ek));
    summen[1]->setText(betrag(sum.vk));
    summen[2]->setText(betrag(sum.gewicht));
    summen[3]->setText(betrag(sum.stunden));
    summenAusrichten();
}

// The first label spans the grid's frame, the row header if visible, and column 0. Value label i
// then stands under column i + 1, hence the offset below.
void KalkulationsSeite::summenAusrichten() {
    const int rand = grid->frameWidth() + (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0);
    summenText_->setFixedWidth(rand + grid->columnWidth(0));
    // The minimum of 60 applies before the 3 pixels are taken off: a column of 100 gives 97, one
    // of 40 gives 57.
    for (int i = 0; i < int(summen.size()); ++i)
        summen[std::size_t(i)]->setFixedWidth(std::max(grid->columnWidth(i + 1), 60) - 3);
}

// The order matters: kalkulieren() saves and changes the calculated price in the buffer, the
// refresh shows that price in its box, and the chain is then built on it.
void KalkulationsSeite::aktivieren() {
    uebersicht_ = kalk_.kalkulieren();
    gridFuellen();
    form_.binder().refresh();
    ketteZeigen();
    // Both buttons need a project that is not read-only and a price that does not come from the
    // formula. The default button is in addition shown to user 1 alone.
    const bool frei = !kalk_.lreadonly() && !kalk_.preisGesperrt();
    uebernehmen->setEnabled(frei);
    alsDefault->setVisible(frame::appContext().user.nuserlogin == 1);
    alsDefault->setEnabled(frei);
}

// The chain is shown whole or not at all: with surcharges of 10, 100 and 5 %, all three amounts
// and the final value read "--", and the tooltip gives the reason. A valid chain clears the
// tooltip again.
void KalkulationsSeite::ketteZeigen() {
    const std::optional<Aufschlagkette> k = kalk_.kette();
    for (int i = 0; i < 3; ++i)
        werte[std::size_t(i)]->setText(k ? betrag(k->werte[std::size_t(i)]) : QStringLiteral("--"));
    kalkulationswert->setText(k ? betrag(k->endwert()) : QStringLiteral("--"));
    kalkulationswert->setToolTip(k ? QString() : kAufschlagZuHoch);
}

}  // namespace mivo::sales::projectcalc::forms
