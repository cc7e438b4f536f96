/*
 * Builds the article page for dimensions, material form, area formulas and free parameters, and
 * keeps it in step with the current article row. Controls are bound through the form's shared
 * binder to two cursors, `artikel` and `artzusatz`, so the page holds no copy of the values. A
 * user edit in a price-relevant box runs the sales price calculation and refreshes the bound
 * controls if it reports a result. The chosen material form decides which dimension boxes are
 * enabled and which picture is shown. Formulas come from an editor callback, and the further
 * fields open in a separate entry form once the article has been saved.
 */
#include "articles/forms/AbmessungenSeite.h"

#include "articles/MaterialForm.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/pages/Seitenregeln.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;

namespace {
// Turns a field-name constant into the QString that binder, cursor and object names take.
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kArtikel = QStringLiteral("artikel");
const QString kZusatz = QStringLiteral("artzusatz");
}  // namespace

// Creates and binds all controls once; later row changes arrive through `auffrischen`, which
// relies on the member pointers set here.
AbmessungenSeite::AbmessungenSeite(ArtikelSeitenKontext& kontext, const MaterialFormKatalog& formen, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext), formen_(formen) {
    setObjectName(QStringLiteral("abmessungen"));
    ui::Binder& binder = kontext_.form.binder();
    // A `limit` of 0 sets no input limit. `preis` connects the box to the price calculation, so it
    // is passed as true for dimensions and parameter values but false for names, formulas and the
    // program number.
    const auto box = [&](QWidget* in, const QString& alias, const char* feld, int limit, bool preis) {
        auto* b = new ui::BaseTextBox(in);
        b->setObjectName(n(feld));
        binder.bind(*b, alias, n(feld));
        if (limit > 0)
            b->setInputLimit(limit);
        if (preis)
            connect(b, &ui::BaseTextBox::userChanged, this, &AbmessungenSeite::wertGeaendert);
        return b;
    };
    const auto haken = [&](QWidget* in, const QString& alias, const char* feld, const QString& text = {}) {
        auto* c = new ui::BaseCheckBox(QString(), in);
        c->setText(text);
        c->setObjectName(n(feld));
        binder.bind(*c, alias, n(feld));
        return c;
    };

    // Standard dimensions with their query flags.
    auto* std = new QGroupBox(QStringLiteral("Standardabmessungen"), this);
    standard = std;
    auto* gs = new QGridLayout(std);
    gs->addWidget(new ui::BaseLabel(QStringLiteral("Abfragen"), std), 0, 2);
    // `ziel` is the address of a page member: the loop stores the new box there, which lets
    // `masseFreigeben` reach it later.
    struct Mass {
        const char* caption;
        const char* wert;
        const char* flag;
        ui::BaseTextBox** ziel;
    } masse[] = {{"Breite (mm)", A::art_nbreit, A::art_lbreit, &breit}, {"Länge (mm)", A::art_nhoch, A::art_lhoch, &hoch},
                 {"Tiefe (mm)", A::art_ntief, A::art_ltief, &tief},     {"Stärke (mm)", A::art_ndick, A::art_ldick, &dick},
                 {"Außen-Ø (mm)", A::art_ndu, A::art_ldu, &du},         {"Innen-Ø (mm)", A::art_ndu2, A::art_ldu2, &du2}};
    // Row 0 holds the "Abfragen" heading, so the six dimensions take rows 1 to 6 and the two check
    // boxes below them rows 7 and 8.
    int r = 1;
    for (const Mass& m : masse) {
        gs->addWidget(new ui::BaseLabel(QString::fromUtf8(m.caption), std), r, 0);
        *m.ziel = box(std, kArtikel, m.wert, 0, true);
        gs->addWidget(*m.ziel, r, 1);
        gs->addWidget(haken(std, kArtikel, m.flag), r, 2);
        ++r;
    }
    gs->addWidget(haken(std, kArtikel, A::art_lform, QStringLiteral("Materialform abfragen ")), r++, 0, 1, 3);
    gs->addWidget(haken(std, kArtikel, A::art_lgew, QStringLiteral("Gewicht abfragen")), r++, 0, 1, 3);

    // Material form, program number, area formulas, order dimensions, dimension text.
    auto* rechts = new QWidget(this);
    auto* gr = new QGridLayout(rechts);
    // The counter is reused for the right-hand grid. `formelZeile` captures it by reference and
    // advances it, so the order of the calls below is the order of the rows.
    r = 0;
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Materialform"), rechts), r, 0);
    materialform = new ui::BaseCombo(rechts);
    materialform->setObjectName(n(A::art_nform));
    // Texts and values run in parallel. The leading pair, empty text with value 0, lets the user
    // choose no form; `masseFreigeben` treats 0 the same way.
    QStringList texte{QString()};
    QVariantList werte{0};
    for (const MaterialForm& f : formen_.formen()) {
        texte << f.cform.trimmed();
        werte << f.nid;
    }
    materialform->setRowSource(texte, werte);
    binder.bind(*materialform, kArtikel, n(A::art_nform));
    // The handler reads the form number from the `artikel` row, not from the combo, so the row has
    // to hold the new choice by the time it runs.
    connect(materialform, &ui::BaseCombo::userChanged, this, &AbmessungenSeite::masseFreigeben);
    gr->addWidget(materialform, r, 1);
    bild = new QLabel(rechts);
    bild->setObjectName(QStringLiteral("bild"));
    bild->setFixedSize(64, 64);
    bild->setScaledContents(true);
    // The picture spans rows 0 and 1 in column 2, which is why the program number box below stays
    // in column 1.
    gr->addWidget(bild, r, 2, 2, 1);
    ++r;
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Programm-Nr."), rechts), r, 0);
    gr->addWidget(box(rechts, kArtikel, A::art_cprogramm, 20, false), r++, 1);
    // `welche` travels through the click handler to `flaechenformel` and also forms the object
    // name, giving "formel1" and "formel2".
    const auto formelZeile = [&](const QString& caption, const char* feld, int welche, ui::BaseTextBox** ziel) {
        gr->addWidget(new ui::BaseLabel(caption, rechts), r, 0);
        *ziel = box(rechts, kArtikel, feld, 20, false);
        gr->addWidget(*ziel, r, 1);
        auto* k = new ui::BaseButton(QString(), rechts);
        k->setText(QStringLiteral("f(x)"));
        k->setObjectName(QStringLiteral("formel%1").arg(welche));
        k->setToolTip(QStringLiteral("Hilfsfunktion zum Berechnen des Gewichtes "));
        connect(k, &QPushButton::clicked, this, [this, welche] { flaechenformel(welche); });
        gr->addWidget(k, r++, 2);
    };
    formelZeile(QStringLiteral("Formel zur qm-Berechnung (einseitig)"), A::art_cqmformel, 1, &qmformel);
    formelZeile(QStringLiteral("Formel zur qm-Berechnung (beidseitig)"), A::art_cqmformel2, 2, &qmformel2);
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Bestellabmessungen"), rechts), r++, 0, 1, 3);
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Breite (mm)"), rechts), r, 0);
    gr->addWidget(box(rechts, kArtikel, A::art_nbbreit, 0, true), r++, 1);
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Länge (mm)"), rechts), r, 0);
    gr->addWidget(box(rechts, kArtikel, A::art_nbhoch, 0, true), r++, 1);
    gr->addWidget(new ui::BaseLabel(QStringLiteral("Abmessungen"), rechts), r, 0);
    gr->addWidget(box(rechts, kZusatz, Z::arz_cabmess, 20, false), r++, 1, 1, 2);
    weitere = new ui::BaseButton(QString(), rechts);
    weitere->setObjectName(QStringLiteral("weitereFelder"));
    weitere->setText(QStringLiteral("weitere Felder"));
    // The inner pages get the article's kind from its row, not from the opening.
    const db::Cursor* art = kontext_.artikel(false);
    // Without a current row the subtype from the context stands in. The button's visibility is
    // decided only here; `auffrischen` does not revisit it.
    const int fert = art ? int(art->value(n(A::art_nfert)).toInt()) : kontext_.subtype;
    weitere->setVisible(fert == 0 || fert == 1 || fert == 2 || fert == 5);
    connect(weitere, &QPushButton::clicked, this, &AbmessungenSeite::weitereFelder);
    gr->addWidget(weitere, r++, 1);
    // `r` is now 9, one past the button's row, so this empty row takes up spare height and keeps
    // the controls at the top.
    gr->setRowStretch(r, 1);

    // The free parameters: numeric in the article, text in its extension row.
    auto* par = new QGroupBox(QStringLiteral("freie Parameter"), this);
    parameter = par;
    auto* gp = new QGridLayout(par);
    gp->addWidget(new ui::BaseLabel(QStringLiteral("Abfragen"), par), 0, 2);
    gp->addWidget(new ui::BaseLabel(QStringLiteral("Abfragen"), par), 0, 5);
    // The six arrays are parallel: index i belongs to parameter i + 1. Mind the field names:
    // `art_cparam` is the name of a numeric parameter, while `arz_cparam` is the value of a text
    // parameter, whose name is in `arz_ctxtparam`.
    const char* nName[] = {A::art_cparam1, A::art_cparam2, A::art_cparam3, A::art_cparam4, A::art_cparam5, A::art_cparam6};
    const char* nWert[] = {A::art_nparam1, A::art_nparam2, A::art_nparam3, A::art_nparam4, A::art_nparam5, A::art_nparam6};
    const char* nFlag[] = {A::art_lparam1, A::art_lparam2, A::art_lparam3, A::art_lparam4, A::art_lparam5, A::art_lparam6};
    const char* tName[] = {Z::arz_ctxtparam1, Z::arz_ctxtparam2, Z::arz_ctxtparam3, Z::arz_ctxtparam4, Z::arz_ctxtparam5, Z::arz_ctxtparam6};
    const char* tWert[] = {Z::arz_cparam1, Z::arz_cparam2, Z::arz_cparam3, Z::arz_cparam4, Z::arz_cparam5, Z::arz_cparam6};
    const char* tFlag[] = {Z::arz_lparam1, Z::arz_lparam2, Z::arz_lparam3, Z::arz_lparam4, Z::arz_lparam5, Z::arz_lparam6};
    // Columns 0 to 2 belong to the article and 3 to 5 to its extension row. Index 0 lands in row
    // 1, below the headings.
    for (int i = 0; i < 6; ++i) {
        gp->addWidget(box(par, kArtikel, nName[i], 0, false), i + 1, 0);
        gp->addWidget(box(par, kArtikel, nWert[i], 0, true), i + 1, 1);
        gp->addWidget(haken(par, kArtikel, nFlag[i]), i + 1, 2);
        gp->addWidget(box(par, kZusatz, tName[i], 0, false), i + 1, 3);
        gp->addWidget(box(par, kZusatz, tWert[i], 0, true), i + 1, 4);
        gp->addWidget(haken(par, kZusatz, tFlag[i]), i + 1, 5);
    }

    auto* oben = new QHBoxLayout;
    oben->addWidget(std);
    oben->addWidget(rechts, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addWidget(par);
    l->addStretch();
}

// The flag is ignored: each activation does the full refresh, not just the first.
void AbmessungenSeite::aktivieren(bool) { auffrischen(); }

// The binder refresh covers bound values only; enabled states and the picture follow from the
// material form and need the second call.
void AbmessungenSeite::auffrischen() {
    kontext_.form.binder().refresh();
    masseFreigeben();
}

// With no row, a form number of 0 or an unknown number, `f` is null and `freieMasse` has to cope
// with that. Only width, depth and the two diameters are switched; length and thickness keep their
// state.
void AbmessungenSeite::masseFreigeben() {
    db::Cursor* art = kontext_.artikel(false);
    const qint64 nform = art ? art->value(n(A::art_nform)).toInt() : 0;
    const MaterialForm* f = nform > 0 ? formen_.find(nform) : nullptr;
    const pages::FreieMasse frei = pages::freieMasse(f);
    breit->setEnabled(frei.breit);
    tief->setEnabled(frei.tief);
    du->setEnabled(frei.du);
    du2->setEnabled(frei.du2);
    const QString symbol = f ? f->csymbol.trimmed() : QString();
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("symbole/%1.bmp").arg(symbol));
    // A missing symbol or file hides the label, so the picture of a previously chosen form does
    // not stay visible.
    const bool zeigen = !symbol.isEmpty() && QFileInfo::exists(datei);
    bild->setVisible(zeigen);
    if (zeigen)
        bild->setPixmap(QPixmap(datei));
}

void AbmessungenSeite::wertGeaendert() {
    db::Cursor* art = kontext_.artikel(false);
    if (!art)
        return;
    // Counts each calculation started, including those after which nothing is refreshed.
    ++vkPreisLaeufe;
    if (pages::vkPreis(kontext_.form.session(), *art))
        kontext_.form.binder().refresh();
}

void AbmessungenSeite::flaechenformel(int welche) {
    db::Cursor* art = kontext_.artikel(false);
    if (!art || !editor)
        return;
    // The editor is given the marker `kUnveraendert`. Getting it back, or getting no value, leaves
    // the stored formula as it is.
    const std::optional<QString> f = editor(pages::kUnveraendert);
    if (!f || *f == pages::kUnveraendert)
        return;
    // Only 2 selects the two-sided formula; any other number writes the one-sided one. The value
    // goes into the row, and this method does not save it.
    art->setValue(n(welche == 2 ? A::art_cqmformel2 : A::art_cqmformel), *f);
    kontext_.form.binder().refresh();
}

void AbmessungenSeite::weitereFelder() {
    auto* form = qobject_cast<ArtikelForm*>(&kontext_.form);
    // The entry form is handed just the article and folder numbers, not the edited row, so the
    // article is saved first and a failed save stops here. A host that is not an `ArtikelForm`
    // skips the save.
    if (form && !form->formSpeichern())
        return;
    // A context folder of 0 means none is set, so the article's first folder is looked up instead.
    const qint64 kategorie = kontext_.nkat != 0 ? kontext_.nkat : pages::ersterArtikelordner(kontext_.form.session().database(), kontext_.artnid);
    // The message needs both conditions: opening failed although the form is registered. If it is
    // not registered, the click ends without a message.
    if (!nav::openEntryForm({QStringLiteral("afelder2"), {kontext_.artnid, kategorie}, true, false}) &&
        nav::entryFormRegistered(QStringLiteral("afelder2")))
        frame::basemsgbox(QStringLiteral("Für den Ordner des Artikels sind keine weiteren Felder festgelegt."), frame::IconInformation,
                          QStringLiteral("weitere Felder"));
}

}  // namespace mivo::articles
