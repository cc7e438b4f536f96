/*
 * Shows the price breaks as a grid with one column per level and rows for quantity, price,
 * discount and net sum. The same block serves two places: in the article all fields come from
 * `artikel`, in a document position the quantities come from `auftrag` and prices and discounts
 * from `auftragdetail`. Changed prices and discounts recompute the sum of their level. A changed
 * quantity first asks the function neuKalk for a new price, writes it to the cursor and then
 * refreshes the sum.
 */
#include "articles/forms/Staffelpreisblock.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QCoreApplication>
#include <QGridLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Au = mivo::fields::auftrag;
namespace P = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kArtikel = QStringLiteral("artikel");
const QString kBeleg = QStringLiteral("auftrag");
const QString kPosition = QStringLiteral("auftragdetail");

// These lists run in parallel: entry i belongs to level i + 1 in each of them, so level 3 reads
// the entries at index 2. Each needs at least kStaffelAnzahl entries in level order.
constexpr const char* kArtMengen[] = {A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                                      A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
constexpr const char* kArtPreise[] = {A::art_nvk1, A::art_nvk2, A::art_nvk3, A::art_nvk4, A::art_nvk5,
                                      A::art_nvk6, A::art_nvk7, A::art_nvk8, A::art_nvk9};
constexpr const char* kArtRabatte[] = {A::art_nrab1, A::art_nrab2, A::art_nrab3, A::art_nrab4, A::art_nrab5,
                                       A::art_nrab6, A::art_nrab7, A::art_nrab8, A::art_nrab9};
constexpr const char* kBelegMengen[] = {Au::auf_nmenge1, Au::auf_nmenge2, Au::auf_nmenge3, Au::auf_nmenge4, Au::auf_nmenge5,
                                        Au::auf_nmenge6, Au::auf_nmenge7, Au::auf_nmenge8, Au::auf_nmenge9};
constexpr const char* kPosPreise[] = {P::adt_nvk1, P::adt_nvk2, P::adt_nvk3, P::adt_nvk4, P::adt_nvk5,
                                      P::adt_nvk6, P::adt_nvk7, P::adt_nvk8, P::adt_nvk9};
constexpr const char* kPosRabatte[] = {P::adt_nproz1, P::adt_nproz2, P::adt_nproz3, P::adt_nproz4, P::adt_nproz5,
                                       P::adt_nproz6, P::adt_nproz7, P::adt_nproz8, P::adt_nproz9};

// The sum exists in no table, so its box gets a field description made by hand: numeric, width 12,
// two decimals.
db::FieldMeta nettoFeld() {
    db::FieldMeta f;
    f.name = QStringLiteral("summe");
    f.type = db::FieldType::Numeric;
    f.width = 12;
    f.decimals = 2;
    return f;
}

}  // namespace

Staffelpreisblock::Staffelpreisblock(db::DataSession& session, ui::Binder& binder, bool lstaffelpreiseinposition, QWidget* parent)
    : QWidget(parent), session_(session), inPosition_(lstaffelpreiseinposition) {
    setObjectName(QStringLiteral("Staffelpreise1"));
    auto* g = new QGridLayout(this);
    const char* const zeilen[] = {"Mengenstaffel", "Preisstaffel", "Rabattstaffel", "Summe"};
    const char* const einheiten[] = {"Stück", "€", "%", "€"};
    for (int z = 0; z < 4; ++z) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(zeilen[z]), this), z + 1, 0);
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(einheiten[z]), this), z + 1, kStaffelAnzahl + 1);
    }
    // Only the quantities have a different source from prices and discounts, and only in a
    // position; there they belong to the document as a whole.
    const QString mengen = inPosition_ ? kBeleg : kArtikel, preise = inPosition_ ? kPosition : kArtikel;
    for (int i = 0; i < kStaffelAnzahl; ++i) {
        // Levels count from 1 in names, signals and methods, while the arrays count from 0. The
        // handlers below capture t by value because they outlive this loop.
        const int t = i + 1;
        g->addWidget(new ui::BaseLabel(QString::number(t), this), 0, t, Qt::AlignCenter);
        const auto box = [&](const char* buchstabe, int zeile) {
            auto* b = new ui::BaseTextBox(this);
            // Letter and level make up the name: the price box of level 3 is "p3".
            b->setObjectName(QString::fromUtf8(buchstabe) + QString::number(t));
            b->setMaximumWidth(80);
            g->addWidget(b, zeile, t);
            return b;
        };
        menge[i] = box("m", 1);
        preis[i] = box("p", 2);
        rabatt[i] = box("r", 3);
        summe[i] = box("s", 4);
        binder.bind(*menge[i], mengen, n(inPosition_ ? kBelegMengen[i] : kArtMengen[i]));
        binder.bind(*preis[i], preise, n(inPosition_ ? kPosPreise[i] : kArtPreise[i]));
        binder.bind(*rabatt[i], preise, n(inPosition_ ? kPosRabatte[i] : kArtRabatte[i]));
        preis[i]->setPriceKind(ui::PriceKind::Sales);
        summe[i]->setFieldType(nettoFeld());
        summe[i]->setPriceKind(ui::PriceKind::Sales);
        // The sum is derived and never typed, so its box stays shut; setBearbeitbar() does not
        // open it either.
        summe[i]->setEnabled(false);
        if (inPosition_)
            menge[i]->setEnabled(false);
        connect(menge[i], &ui::BaseTextBox::userChanged, this, [this, t] { mengeGeaendert(t); });
        connect(preis[i], &ui::BaseTextBox::userChanged, this, [this, t] { refreshTotal(t); });
        connect(rabatt[i], &ui::BaseTextBox::userChanged, this, [this, t] { refreshTotal(t); });
    }
    neuBerechnen = new ui::BaseButton(QStringLiteral("↻"), this);
    neuBerechnen->setObjectName(QStringLiteral("neuberechnen"));
    neuBerechnen->setToolTip(QStringLiteral("Preise anhand der Kalkulation neu berechnen"));
    // Recalculation works on the article's own prices, so a position does not offer the button.
    neuBerechnen->setVisible(!inPosition_);
    connect(neuBerechnen, &QPushButton::clicked, this, &Staffelpreisblock::alleNeuBerechnen);
    g->addWidget(neuBerechnen, 1, kStaffelAnzahl + 2);
    g->setColumnStretch(kStaffelAnzahl + 3, 1);
    g->setRowStretch(5, 1);
}

// Recomputes the net sum of one level, or of all levels when staffel is 0. With 3 the loop skips
// everything but the boxes at index 2.
void Staffelpreisblock::refreshTotal(int staffel) {
    const db::Cursor* c = session_.cursor(inPosition_ ? kPosition : kArtikel);
    for (int i = 1; i <= kStaffelAnzahl; ++i) {
        if (staffel != 0 && staffel != i)
            continue;
        // Prices may have been written to the cursor by code, so the bound boxes fetch their
        // values before the sum is set.
        preis[i - 1]->refreshFromCursor();
        rabatt[i - 1]->refreshFromCursor();
        Decimal netto;
        // Without a current record the sum gets the default value of Decimal instead of keeping
        // the figure of an earlier record.
        if (c && !c->eof() && !c->bof()) {
            const Decimal p = c->value(n(inPosition_ ? kPosPreise[i - 1] : kArtPreise[i - 1])).toDecimal();
            const Decimal r = c->value(n(inPosition_ ? kPosRabatte[i - 1] : kArtRabatte[i - 1])).toDecimal();
            netto = staffelNetto(p, r);
        }
        summe[i - 1]->setValue(db::Value::numeric(netto, 2));
    }
}

void Staffelpreisblock::mengeGeaendert(int staffel) {
    // In a position the quantities are not edited here, and the range check protects the array
    // accesses below.
    if (inPosition_ || staffel < 1 || staffel > kStaffelAnzahl)
        return;
    db::Cursor* c = session_.cursor(kArtikel);
    // Without a costing function or a record the handler stops, and the stored price stays.
    if (!c || c->eof() || c->bof() || !neuKalk)
        return;
    const Decimal m = c->value(n(kArtMengen[staffel - 1])).toDecimal();
    // The new quantity shows in the page's grid even when the costing cannot price it.
    if (const std::optional<Decimal> p = neuKalk(m, staffel))
        c->setValue(n(kArtPreise[staffel - 1]), db::Value::numeric(*p, 2));
    if (gridrefresh)
        gridrefresh();
    refreshTotal(staffel);
}

// Prices all levels anew after a question; any answer but Yes leaves everything as it was.
void Staffelpreisblock::alleNeuBerechnen() {
    if (inPosition_)
        return;
    if (frame::basemsgbox(QStringLiteral("Sollen die Preise anhand der Kalkulation neu berechnet werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return;
    db::Cursor* c = session_.cursor(kArtikel);
    for (int i = 1; i <= kStaffelAnzahl && c && !c->eof() && neuKalk; ++i) {
        frame::setStatusText(QStringLiteral("Preis %1 von %2 wird berechnet...").arg(i).arg(kStaffelAnzahl));
        // Lets the status text appear while the loop is running. User input is held back, so no
        // click or key can change the article between two levels.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const std::optional<Decimal> p = neuKalk(c->value(n(kArtMengen[i - 1])).toDecimal(), i);
        if (!p)
            break;  // the costing is missing: told once, nothing more written
        // Written level by level: if the costing fails at level 4, the new prices of levels 1 to 3
        // remain in the buffer.
        c->setValue(n(kArtPreise[i - 1]), db::Value::numeric(*p, 2));
        refreshTotal(i);
    }
    // Runs after an early stop too, so the grid shows the prices that were written.
    if (gridrefresh)
        gridrefresh();
    frame::setStatusText(QString());
}

void Staffelpreisblock::setBearbeitbar(bool an) {
    for (int i = 0; i < kStaffelAnzahl; ++i) {
        // Opening the block for editing does not open the quantities in a position, which the
        // constructor has shut.
        menge[i]->setEnabled(an && !inPosition_);
        preis[i]->setEnabled(an);
        rabatt[i]->setEnabled(an);
    }
    neuBerechnen->setEnabled(an);
}

}  // namespace mivo::articles
