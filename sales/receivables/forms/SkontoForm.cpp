#include "sales/receivables/forms/SkontoForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace K = mivo::fields::skonto;
namespace L = mivo::fields::skontolng;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::BaseLabel* hinweis(const QString& text, QWidget* parent) {
    auto* l = new ui::BaseLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

SkontoForm::SkontoForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("skonto"));
    setWindowTitle(QStringLiteral("Zahlungsbedingung"));
    titleLabel()->hide();
    const QString alias = n(K::kTable);
    if (!openMainRecord(alias, n(K::sko_nid), id, QStringLiteral("Nicht gefunden")))
        return;
    skoid_ = session().cursor(alias)->id();
    sprachen_ = skonto::sprachen(session().database());

    auto* felder = new QGridLayout;
    const auto beschriftung = [&](const QString& caption, int zeile, int spalte) {
        felder->addWidget(new ui::BaseLabel(caption, this), zeile, spalte);
    };
    const auto box = [&](const char* field, int zeile, int spalte, int breite = 0) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        if (breite > 0)
            b->setMaximumWidth(breite);
        felder->addWidget(b, zeile, spalte);
        return b;
    };
    beschriftung(QStringLiteral("Nr."), 0, 0);
    nummer = box(K::sko_nid, 0, 1, 90);
    nummer->setLocked(true);
    beschriftung(QStringLiteral("Bezeichnung"), 1, 0);
    bezeichnung = new ui::BaseTextBox(this);
    bezeichnung->setObjectName(n(K::sko_cbez));
    binder().bind(*bezeichnung, alias, n(K::sko_cbez));
    bezeichnung->setMaxLength(session().tableMeta(alias).field(n(K::sko_cbez))->width);
    felder->addWidget(bezeichnung, 1, 1, 1, 4);

    beschriftung(QStringLiteral("Skonto"), 2, 0);
    skonto1 = box(K::sko_nsko1, 2, 1, 90);
    beschriftung(QStringLiteral("%"), 2, 2);
    beschriftung(QStringLiteral("SkontoTage"), 2, 3);
    tage1 = box(K::sko_ntag1, 2, 4, 90);
    beschriftung(QStringLiteral("Skonto2"), 3, 0);
    skonto2 = box(K::sko_nsko2, 3, 1, 90);
    beschriftung(QStringLiteral("%"), 3, 2);
    beschriftung(QStringLiteral("SkontoTage2"), 3, 3);
    tage2 = box(K::sko_ntag2, 3, 4, 90);
    beschriftung(QStringLiteral("Nettotage"), 4, 3);
    nettotage = box(K::sko_ntag, 4, 4, 90);
    felder->addWidget(hinweis(QStringLiteral("Diese Werte werden für die Berechnung des Fälligkeitsdatums und der Skonti "
                                             "verwendet. Bitte daher das Eintragen nicht vergessen !"),
                              this),
                      2, 5, 3, 1);
    vorkasse = new ui::BaseCheckBox(QStringLiteral("Vorkasse"), this);
    vorkasse->setObjectName(n(K::sko_lvorkasse));
    binder().bind(*vorkasse, alias, n(K::sko_lvorkasse));
    felder->addWidget(vorkasse, 5, 1, 1, 4);
    felder->setColumnStretch(5, 1);

    // One page per language in table order; the first edits the base text.
    sprachseiten = new QTabBar(this);
    sprachseiten->setObjectName(QStringLiteral("sprachseiten"));
    sprachseiten->setExpanding(false);
    for (const skonto::Sprache& s : sprachen_)
        sprachseiten->addTab(s.name);
    text = new ui::BaseEdit(this);
    text->setObjectName(QStringLiteral("text"));
    binder().bind(*text, alias, n(K::sko_mbem));
    auto* textSpalte = new QVBoxLayout;
    textSpalte->setSpacing(0);
    textSpalte->addWidget(new ui::BaseLabel(QStringLiteral("Text"), this));
    textSpalte->addWidget(sprachseiten);
    textSpalte->addWidget(text, 1);
    auto* textZeile = new QHBoxLayout;
    textZeile->addLayout(textSpalte, 3);
    auto* textHinweis = hinweis(QStringLiteral("Dieser Text erscheint auf den Angeboten, Auftragsbestätigungen, "
                                               "Lieferscheinen und Rechnungen"),
                                this);
    textZeile->addWidget(textHinweis, 1, Qt::AlignTop);
    connect(sprachseiten, &QTabBar::currentChanged, this, [this](int index) { seiteBinden(index); });

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addLayout(textZeile, 1);

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    ordner->ntype = kTyp;
    ordner->nzuord = skoid_;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    resize(820, 480);

    geoeffnet_ = init();
}

void SkontoForm::seiteWaehlen(int index) {
    if (index == sprachseiten->currentIndex())
        seiteBinden(index);
    else
        sprachseiten->setCurrentIndex(index);
}

void SkontoForm::seiteBinden(int index) {
    // What was typed on the page shown so far belongs to its row.
    text->confirm();
    if (index <= 0 || index >= int(sprachen_.size())) {
        text->bind(&session(), n(K::kTable), n(K::sko_mbem));
    } else {
        // The language's row, made on its first showing.
        skonto::sprachzeile(session(), skoid_, sprachen_[std::size_t(index)].id, !lreadonly());
        text->bind(&session(), n(L::kTable), n(L::sks_mtxt));
    }
    text->refreshFromCursor();
}

bool SkontoForm::beforeSave() {
    text->confirm();
    // Only the base text is required.
    if (skonto::textFehlt(*session().cursor(n(K::kTable)))) {
        frame::basemsgbox(QString::fromUtf8(skonto::kOhneText), frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::sales::forms
