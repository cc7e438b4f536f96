/*
 * Edits one text block together with its translations, its flags for new documents, its dunning
 * values and its folders. The constructor opens the block's row and its language rows in one
 * session, builds the controls for all kinds and then hides those that `art_` does not use. A
 * single text box serves all languages: `spracheWaehlen` binds it to the block's own memo or to a
 * row of the language cursor. Before saving, `beforeSave` confirms the box and checks the dunning
 * level and the placeholders of the main text and its translations.
 */
#include "masters/properties/forms/TexteForm.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/properties/Platzhalter.h"
#include "masters/properties/Textbausteine.h"
#include "output/Druckdefinitionen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::masters::properties::forms {

namespace X = mivo::fields::texte;
namespace L = mivo::fields::textelng;
namespace S = mivo::fields::sprachen;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
const QString kAlias = QString::fromLatin1(X::kTable);
const QString kSprachAlias = QString::fromLatin1(L::kTable);

// The captions belong to `textFlaggen()` by position, so both lists must keep the same order and
// there must be a caption for each flag. The one for invoices ends in a colon because the combo
// `rechnungsart` stands beside it.
const char* const kFlaggenTexte[] = {"Angeboten",    "Aufträgen",   "Lieferscheinen", "Rechnungen, nur verwenden bei:",
                                     "Gutschriften", "Bestellungen", "Preisanfragen",  "Rücksendungen",
                                     "Beistell-Lieferschein "};

}  // namespace

TexteForm::TexteForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, int typcode, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("texte"));
    setWindowTitle(QStringLiteral("Text"));
    if (!openMainRecord(kAlias, n(X::txt_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    db::Cursor& block = *session().cursor(kAlias);
    // Type codes carry an offset over the stored kind; `TextDialog::bausteinLaden` adds the same
    // offset when it asks its picker. An existing block keeps the kind in its row, whatever
    // `typcode` says.
    if (nid <= 0)
        block.setValue(n(X::txt_ntyp), db::Value(typcode - kTextTypOffset));
    art_ = int(block.value(n(X::txt_ntyp)).toInt());
    // The id is taken from the row, as `nid` is 0 or less for a new block. Language rows and the
    // folder tree are tied to this id.
    const qint64 id = block.id();
    // Loads the block's translations once, for all languages; `spracheWaehlen` then searches these
    // rows and adds missing ones.
    session().openTable(n(L::kTable), kSprachAlias, db::OpenSpec::byKey(n(L::tes_ntxtid), id));

    auto* felder = new QGridLayout;
    int z = 0;
    const auto box = [&](const char* feld, int maxLaenge) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        if (maxLaenge > 0)
            b->setMaxLength(maxLaenge);
        binder().bind(*b, kAlias, n(feld));
        return b;
    };
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this), z, 0);
    nummer = box(X::txt_nid, 0);
    nummer->setLocked(true);
    felder->addWidget(nummer, z, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Textart"), this), z, 2);
    textart = new ui::BaseCombo(this);
    textart->setObjectName(n(X::txt_ntyp));
    // The stored kinds count from 1, so the values 1, 2, 3 and so on are paired with the names in
    // their order.
    QVariantList werte;
    for (int i = 1; i <= textartNamen().size(); ++i)
        werte << i;
    textart->setRowSource(textartNamen(), werte);
    binder().bind(*textart, kAlias, n(X::txt_ntyp));
    // The kind is fixed while the form is open, because `art_` and the visibility of the controls
    // are worked out once in this constructor.
    textart->setEnabled(false);
    felder->addWidget(textart, z++, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), z, 0);
    bezeichnung = box(X::txt_cbez, 50);
    felder->addWidget(bezeichnung, z++, 1, 1, 3);

    felder->addWidget(new ui::BaseLabel(QStringLiteral("Text"), this), z, 0, Qt::AlignTop);
    auto* textSpalte = new QVBoxLayout;
    text = new ui::BaseEdit(this);
    text->setObjectName(QStringLiteral("text"));
    text->setTabChangesFocus(false);
    text->setMinimumSize(420, 180);
    binder().bind(*text, kAlias, n(X::txt_mtxt));
    textSpalte->addWidget(text);
    sprachen = new QTabBar(this);
    sprachen->setObjectName(QStringLiteral("sprachen"));
    sprachen->setShape(QTabBar::RoundedSouth);
    QFont klein = sprachen->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    sprachen->setFont(klein);
    db::Cursor& spr = session().openTable(n(S::kTable), n(S::kTable), db::OpenSpec{});
    // Tab index and index in `sprachIds_` must stay equal, so both grow in the same pass. The
    // first language read stands for the block's main text, whatever its id.
    for (bool ok = spr.first(); ok; ok = spr.next()) {
        sprachen->addTab(spr.value(n(S::spr_clang)).toString().trimmed());
        sprachIds_ << spr.id();
    }
    sprachen->setVisible(!sprachIds_.isEmpty());
    // Connected after the tabs are added, because the first `addTab` makes its tab current and
    // would already call `spracheWaehlen`.
    connect(sprachen, &QTabBar::currentChanged, this, [this](int i) { spracheWaehlen(i); });
    textSpalte->addWidget(sprachen);
    felder->addLayout(textSpalte, z++, 1, 1, 3);

    flaggenLabel = new ui::BaseLabel(QStringLiteral("Automatisch eintragen bei neuen "), this);
    flaggenLabel->setObjectName(QStringLiteral("flaggenLabel"));
    felder->addWidget(flaggenLabel, z++, 0, 1, 4);
    auto* flaggenRaster = new QGridLayout;
    for (int i = 0; i < textFlaggen().size(); ++i) {
        auto* c = new ui::BaseCheckBox(QString::fromUtf8(kFlaggenTexte[i]), this);
        c->setObjectName(textFlaggen().at(i));
        binder().bind(*c, kAlias, textFlaggen().at(i));
        flaggen << c;
        // Fills columns of five rows and leaves column 1 free for the combo. Flag 3 lands in row
        // 3, column 0, directly left of `rechnungsart`; flag 7 lands in row 2, column 2.
        flaggenRaster->addWidget(c, i % 5, i / 5 * 2);
    }
    rechnungsart = new QComboBox(this);
    rechnungsart->setObjectName(QStringLiteral("rechnungsart"));
    flaggenRaster->addWidget(rechnungsart, 3, 1);
    felder->addLayout(flaggenRaster, z++, 0, 1, 4);
    rechnungsartenFuellen();
    // The flag is looked up by its field name, so `txt_lreg` has to be in `textFlaggen()`. As
    // `toggled` reports changes only, the combo's first state is set by hand below.
    QCheckBox* rechnungen = flaggen.at(textFlaggen().indexOf(n(X::txt_lreg)));
    connect(rechnungen, &QCheckBox::toggled, rechnungsart, &QWidget::setEnabled);
    rechnungsart->setEnabled(rechnungen->isChecked());
    connect(rechnungsart, qOverload<int>(&QComboBox::activated), this, [this](int i) { rechnungsartGewaehlt(i); });

    userLabel = new ui::BaseLabel(QStringLiteral("Nur bei folgendem User:"), this);
    felder->addWidget(userLabel, z, 0, 1, 2);
    user = new ui::BaseComboText(this);
    user->setObjectName(n(X::txt_nperid));
    user->settings.ntype = 8;
    user->settings.canzeigefeld = n(mivo::fields::person::per_cname);
    // The user field is bound only when a lookup row for its type exists; otherwise it stays
    // visible for kinds with flags, but unbound and disabled.
    if (ui::lookupTypeRow(8))
        binder().bind(*user, kAlias, n(X::txt_nperid));
    else
        user->setEnabled(false);
    felder->addWidget(user, z++, 2, 1, 2);

    auto* mahnung = new QHBoxLayout;
    const auto mahnfeld = [&](const char* caption, const char* feld) {
        auto* l = new ui::BaseLabel(QString::fromUtf8(caption), this);
        // The visibility code below finds these labels again by this name and uses the result
        // without a null test, so the prefix and the field name must match there.
        l->setObjectName(QStringLiteral("label_") + n(feld));
        mahnung->addWidget(l);
        ui::BaseTextBox* b = box(feld, 0);
        mahnung->addWidget(b);
        return b;
    };
    mahnstufe = mahnfeld("Mahnstufe", X::txt_ntyp2);
    mahngebuehr = mahnfeld("Mahngebühren", X::txt_nmahngeb);
    verzugszinsen = mahnfeld("Verzugszinsen", X::txt_nmahnvz);
    auto* prozent = new ui::BaseLabel(QStringLiteral("%"), this);
    prozent->setObjectName(QStringLiteral("prozent"));
    mahnung->addWidget(prozent);
    mahnung->addStretch();
    felder->addLayout(mahnung, z++, 0, 1, 4);
    felder->setColumnStretch(3, 1);

    // What a kind shows.
    const bool mitFlaggen = zeigtFlaggen(art_);
    flaggenLabel->setVisible(mitFlaggen);
    for (auto* c : flaggen)
        c->setVisible(mitFlaggen);
    rechnungsart->setVisible(zeigtRechnungsart(art_));
    userLabel->setVisible(mitFlaggen);
    user->setVisible(mitFlaggen);
    mahnstufe->setVisible(zeigtMahnstufe(art_));
    findChild<QWidget*>(QStringLiteral("label_") + n(X::txt_ntyp2))->setVisible(zeigtMahnstufe(art_));
    for (const char* f : {X::txt_nmahngeb, X::txt_nmahnvz})
        findChild<QWidget*>(QStringLiteral("label_") + n(f))->setVisible(zeigtMahngebuehr(art_));
    mahngebuehr->setVisible(zeigtMahngebuehr(art_));
    verzugszinsen->setVisible(zeigtMahngebuehr(art_));
    prozent->setVisible(zeigtMahngebuehr(art_));

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->ntype = typcode;
    ordner->nzuord = id;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(felder, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    geoeffnet_ = init();
}

// Offers the standard definitions with status 13 and a second status other than 0, then "Alle" as
// the pair 0/0. The count before an item is added is the index it will get: with three items
// present, a matching fourth one sets `aktuell` to 3. If two definitions carry the stored pair,
// the later one is selected. A stored pair that matches nothing leaves -1, so the combo shows no
// choice and the row is left as it is.
void TexteForm::rechnungsartenFuellen() {
    const db::Cursor& block = *session().cursor(kAlias);
    const int typ = int(block.value(n(X::txt_nrgtyp)).toInt());
    const int typ2 = int(block.value(n(X::txt_nrgtyp2)).toInt());
    int aktuell = -1;
    for (const output::Standarddefinition& d : output::standarddefinitionen()) {
        if (d.status != 13 || d.status2 == 0)
            continue;
        if (d.status2 == typ && d.status3 == typ2)
            aktuell = rechnungsart->count();
        rechnungsart->addItem(d.text.trimmed(), QVariantList{d.status2, d.status3});
    }
    if (typ == 0 && typ2 == 0)
        aktuell = rechnungsart->count();
    rechnungsart->addItem(QStringLiteral("Alle"), QVariantList{0, 0});
    rechnungsart->setCurrentIndex(aktuell);
}

// The two numbers are written together, since `rechnungsartenFuellen` recognises a choice by the
// pair. An index without item data yields an empty list and changes nothing.
void TexteForm::rechnungsartGewaehlt(int index) {
    const QVariantList w = rechnungsart->itemData(index).toList();
    if (w.size() != 2)
        return;
    db::Cursor& block = *session().cursor(kAlias);
    block.setValue(n(X::txt_nrgtyp), db::Value(w.at(0).toInt()));
    block.setValue(n(X::txt_nrgtyp2), db::Value(w.at(1).toInt()));
    setLchangedreally(true);
}

// Works for a click on a tab and for a direct call, which first moves the tab bar. The box is
// confirmed at the start, while it is still bound to the old text; the search below moves the
// language cursor and the binding changes after that. A direct call with an index outside the tabs
// moves nothing and ends there.
void TexteForm::spracheWaehlen(int seite) {
    text->confirm();
    if (sprachen->currentIndex() != seite) {
        sprachen->setCurrentIndex(seite);  // comes back here through currentChanged
        return;
    }
    // Tab 0 edits the memo of the block itself, so it needs no language row.
    if (seite <= 0 || seite >= sprachIds_.size()) {
        binder().bind(*text, kAlias, n(X::txt_mtxt));
        return;
    }
    const qint64 sprache = sprachIds_.at(seite);
    const qint64 id = session().cursor(kAlias)->id();
    db::Cursor& lng = *session().cursor(kSprachAlias);
    bool gefunden = false;
    // The loop ends on the row it found and leaves the cursor there, which matters because the box
    // is then bound to the cursor's current row. Rows marked as deleted are passed over, so such a
    // language gets a new row.
    for (int i = 0; i < lng.rowCount() && !gefunden; ++i) {
        lng.go(i);
        gefunden = !lng.isDeleted() && lng.value(n(L::tes_nsprid)).toInt() == sprache;
    }
    // The row is made when the tab is first chosen, before anything is typed. Both keys are set
    // before binding: `tes_ntxtid` is what the constructor loads the rows by, `tes_nsprid` is what
    // the search above compares.
    if (!gefunden) {
        frame::neuer_datensatz(session(), kSprachAlias, n(L::tes_nid));
        lng.setValue(n(L::tes_ntxtid), db::Value(id));
        lng.setValue(n(L::tes_nsprid), db::Value(sprache));
    }
    binder().bind(*text, kSprachAlias, n(L::tes_mtxt));
}

bool TexteForm::beforeSave() {
    // Text still being edited has to reach its row first, as the checks below read the cursors and
    // not the box.
    text->confirm();
    db::Cursor& block = *session().cursor(kAlias);
    if (mahnstufeBelegt(session().database(), art_, int(block.value(n(X::txt_ntyp2)).toInt()), block.id())) {
        frame::basemsgbox(n(kMahnstufeBelegt), frame::ButtonsOk | frame::IconExclamation, n(kMahnstufeTitel));
        return false;
    }
    QString fehler = platzhalterPruefen(block.value(n(X::txt_mtxt)).toString());
    db::Cursor& lng = *session().cursor(kSprachAlias);
    // Reads by row number instead of calling `go`, so the cursor stays on the language the box is
    // showing. The loop stops at the first message, and does not start if the main text already
    // gave one.
    for (int i = 0; i < lng.rowCount() && fehler.isEmpty(); ++i)
        fehler = platzhalterPruefen(lng.value(i, lng.fieldIndex(n(L::tes_mtxt))).toString());
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler + QStringLiteral(" Der Text wurde nicht gespeichert."), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("Text"));
        return false;
    }
    return true;
}

}  // namespace mivo::masters::properties::forms
