/*
 * Builds the quick-entry window for one purchase document and passes what the user does on to
 * `erfassung_`, which looks up articles, recalculates and stores. Boxes and grid are bound to the
 * same table alias, so the current row is the one being edited. The handlers finish by calling
 * aktualisieren(), which redraws everything from that row. The article number stands outside the
 * binding: it is plain text, compared with gezeigteNummer_ to decide whether a lookup is due. OK
 * arrives in beforeSave().
 */
#include "purchase/positions/forms/SchnellerfassungForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"
#include "stock/StockContext.h"
#include "stock/StockSettings.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/PriceMask.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::purchase::positions::forms {

namespace B = mivo::fields::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

// When the document can't be opened the constructor returns early, with the box, button and grid
// pointers still null. A caller has to check geoeffnet() before it uses them. erfassung_ can take
// session() here because the base class is constructed before the members.
SchnellerfassungForm::SchnellerfassungForm(const ui::FormSetup& setup, qint64 besid, QWidget* parent)
    : StandardForm2(setup, parent), erfassung_(session()) {
    setObjectName(QStringLiteral("preisvergleich"));
    titleLabel()->hide();
    // Each position is stored by its own save; the document form holds the document.
    autosperr = false;
    if (!erfassung_.oeffnen(besid))
        return;
    setWindowTitle(erfassung_.titel);
    const QString alias = n(B::kTable);
    setMainCursor(alias);

    auto* felder = new QGridLayout;
    const auto beschriftung = [this](const QString& t) { return new ui::BaseLabel(t, this); };
    // The field name serves twice, as object name and as bound column, so a box made here reads
    // and writes the current position directly.
    const auto box = [&](const char* feld) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder().bind(*b, alias, n(feld));
        return b;
    };
    felder->addWidget(beschriftung(QStringLiteral("Pos")), 0, 0);
    posnr = new ui::BaseLabel(QString(), this);
    posnr->setObjectName(QStringLiteral("lblPos"));
    felder->addWidget(posnr, 0, 1);
    felder->addWidget(beschriftung(QStringLiteral("Art.Nr.")), 0, 2);
    artikelnr = new ui::BaseTextBox(this);
    artikelnr->setObjectName(QStringLiteral("txtArtikelnr"));
    // No bound field supplies a type for this box, so it is set by hand.
    artikelnr->setFieldType(db::FieldMeta{QStringLiteral("artikelnr"), db::FieldType::Character, 30});
    felder->addWidget(artikelnr, 0, 3);
    felder->addWidget(beschriftung(QStringLiteral("Anzahl")), 0, 4);
    menge = box(B::bdt_nmenge);
    menge->setMaximumWidth(110);
    felder->addWidget(menge, 0, 5);
    felder->addWidget(beschriftung(QStringLiteral("Preis")), 0, 6);
    preis = box(B::bdt_npreis2);
    preis->setPriceKind(ui::PriceKind::Purchase);
    preis->setToolTip(QStringLiteral("Preis je Preiseinheit"));
    preis->setMaximumWidth(110);
    felder->addWidget(preis, 0, 7);
    felder->addWidget(beschriftung(QStringLiteral("EP")), 0, 8);
    endpreis = box(B::bdt_npreis);
    endpreis->setPriceKind(ui::PriceKind::Purchase);
    // The EP is for display: locked against typing, and without focus so that Tab goes from the
    // price straight to the text.
    endpreis->setLocked(true);
    endpreis->setFocusPolicy(Qt::NoFocus);
    endpreis->setMaximumWidth(110);
    felder->addWidget(endpreis, 0, 9);
    felder->addWidget(beschriftung(QStringLiteral("Text")), 1, 0, Qt::AlignTop);
    text = new ui::BaseEdit(this);
    text->setObjectName(n(B::bdt_mpos));
    text->setMaximumHeight(70);
    // Tab moves on to the next box instead of putting a tab character into the text.
    text->setTabChangesFocus(true);
    binder().bind(*text, alias, n(B::bdt_mpos));
    felder->addWidget(text, 1, 1, 1, 9);
    contentLayout()->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    neuePos = new ui::BaseButton(QStringLiteral("Neue Pos."), this);
    neuePos->setObjectName(QStringLiteral("cmdNeuePos"));
    knoepfe->addWidget(neuePos);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);

    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdPositionen"));
    grid->setRecordSource(session(), alias,
                          {{n(B::bdt_npos), n(B::bdt_npos), QStringLiteral("Pos")},
                           {n(B::bdt_cartnr), n(B::bdt_cartnr), QStringLiteral("Bestell-Nr.")},
                           {n(B::bdt_mpos), n(B::bdt_mpos), QStringLiteral("Artikel")},
                           {n(B::bdt_nmenge), n(B::bdt_nmenge), QStringLiteral("Anzahl")},
                           {n(B::bdt_npreis2), n(B::bdt_npreis2), QStringLiteral("Preis")},
                           {n(B::bdt_npreis), n(B::bdt_npreis), QStringLiteral("EP")}});
    contentLayout()->addWidget(grid, 1);

    // editingFinished comes on Enter and again on losing focus, so one entry can arrive twice. The
    // comparison in artikelnummerVerlassen() absorbs the repeat.
    connect(artikelnr, &QLineEdit::editingFinished, this,
            [this] { frame::geschuetzt(QStringLiteral("Artikel"), [this] { artikelnummerVerlassen(); }); });
    // Tabbing through the box also ends in editingFinished; without the lChanged() test that would
    // recalculate the position although nothing was typed. mengeGeaendert() has to come before
    // neuBerechnen(), so that the calculation runs on what the new quantity has set.
    connect(menge, &QLineEdit::editingFinished, this, [this] {
        if (!menge->lChanged())
            return;
        frame::geschuetzt(QStringLiteral("Menge"), [this] {
            erfassung_.mengeGeaendert();
            erfassung_.neuBerechnen();
        });
        aktualisieren();
    });
    // Two signals share the work: userChanged reports that the price was entered by hand,
    // editingFinished recalculates.
    connect(preis, &ui::BaseTextBox::userChanged, this, [this] { erfassung_.preisGetippt(); });
    connect(preis, &QLineEdit::editingFinished, this, [this] {
        if (!preis->lChanged())
            return;
        frame::geschuetzt(QStringLiteral("Preis"), [this] { erfassung_.neuBerechnen(); });
        aktualisieren();
    });
    connect(neuePos, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Neue Pos."), [this] { neuePosition(); }); });
    connect(grid, &ui::BaseGrid::rowChanged, this, [this] { aktualisieren(); });

    resize(900, 520);
    // Runs once all widgets exist and are bound. The read-only state is asked for only after it
    // has succeeded.
    geoeffnet_ = init();
    if (!geoeffnet_)
        return;
    neuePos->setEnabled(!lreadonly());
    // A document without positions starts with its first one.
    if (erfassung_.positionen().rowCount() == 0 && !lreadonly())
        erfassung_.neuePosition();
    aktualisieren();
}

SchnellerfassungForm::~SchnellerfassungForm() = default;

void SchnellerfassungForm::aktualisieren() {
    db::Cursor& c = erfassung_.positionen();
    // False for a document without positions. The number is then shown empty and the entry boxes
    // are disabled, so nothing can be typed without a row to take it.
    const bool zeile = !c.eof() && !c.bof();
    posnr->setText(zeile ? c.value(n(B::bdt_npos)).toString().trimmed() : QString());
    gezeigteNummer_ = erfassung_.artikelnummer();
    // A box with the focus keeps its text, so a refresh doesn't overwrite a number being typed.
    // gezeigteNummer_ is updated all the same, which lets the two differ until the box is left.
    if (!artikelnr->hasFocus())
        artikelnr->setText(gezeigteNummer_);
    for (QWidget* w : std::initializer_list<QWidget*>{artikelnr, text, menge, preis})
        w->setEnabled(zeile);
    binder().refresh();
    grid->refresh();
}

void SchnellerfassungForm::neuePosition() {
    erfassung_.neuePosition();
    aktualisieren();
    // The focus is set last because aktualisieren() spares a focused box; set earlier, the
    // previous position's number would stay in view.
    artikelnr->setFocus(Qt::OtherFocusReason);
}

// Looks the typed number up only if it differs from the one shown, ignoring case. With "A100"
// shown, "a100" or an empty box returns at once and keeps the article, while "B200" is looked up.
void SchnellerfassungForm::artikelnummerVerlassen() {
    const QString nummer = artikelnr->text().trimmed();
    if (nummer.isEmpty() || nummer.compare(gezeigteNummer_, Qt::CaseInsensitive) == 0)
        return;
    const bool gefunden = erfassung_.artikelNummer(nummer);
    if (gefunden)
        erfassung_.neuBerechnen();
    aktualisieren();
    if (!gefunden) {
        // The typed number stays in view to be corrected; leaving it again asks no more.
        artikelnr->setText(nummer);
        // Remembered before the message opens, so an editingFinished arriving meanwhile already
        // returns at the first check.
        gezeigteNummer_ = nummer;
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconExclamation, QStringLiteral("Schnellerfassung"));
        return;
    }
    // After Enter the box still has the focus and aktualisieren() has skipped it, so the number is
    // written here, as the position now holds it.
    artikelnr->setText(gezeigteNummer_);
}

// Stores through erfassung_.ok(). If that fails, the boxes are redrawn from the row that is
// current then, and false refuses the save; lsaved and laktualisieren are set only on success.
bool SchnellerfassungForm::beforeSave() {
    stock::StockContext context;
    context.database = &session().database();
    context.userId = frame::appContext().user.nuserlogin;
    // Read at each save, so changed posting settings apply without reopening the form.
    context.settings = stock::readPostingSettings();
    if (!erfassung_.ok(context)) {
        aktualisieren();
        return false;
    }
    lsaved = true;
    laktualisieren = true;
    return true;
}

}  // namespace mivo::purchase::positions::forms
