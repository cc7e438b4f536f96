/*
 * Builds the entry form for one delivery term and lets a single text editor serve all language
 * tabs. The constructor loads the record, creates and binds the fields, and starts the folder tree
 * before `init()`. Changing the tab goes through `seiteBinden`, which first stores the typed text
 * and then binds the editor to the term's own row or to the row of that language. Saving confirms
 * the editor once more, because its last input may not have reached the row yet.
 */
#include "sales/shipping/forms/LieferbedingungenForm.h"

#include "frame/errors/Geschuetzt.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace B = F::lieferbedingungen;
namespace L = F::lieferbdglng;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

LieferbedingungenForm::LieferbedingungenForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights,
                                             QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("lieferbedingungen"));
    setWindowTitle(QStringLiteral("Lieferbedingung"));
    titleLabel()->hide();
    const QString alias = n(B::kTable);
    // Leaving here keeps `geoeffnet_` false and the widget pointers null, so callers have to ask
    // `geoeffnet()` before they use the form.
    if (!openMainRecord(alias, n(B::lbd_nid), id, QStringLiteral("nicht gefunden")))
        return;
    // Taken from the cursor and not from `id`, which is 0 or less for a new term.
    lbdid_ = session().cursor(alias)->id();
    sprachen_ = skonto::sprachen(session().database());

    auto* felder = new QGridLayout;
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Lieferbedingungs-Nr."), this), 0, 0);
    nummer = new ui::BaseTextBox(this);
    nummer->setObjectName(n(B::lbd_nid));
    nummer->setMaximumWidth(90);
    binder().bind(*nummer, alias, n(B::lbd_nid));
    felder->addWidget(nummer, 0, 1, Qt::AlignLeft);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = new ui::BaseTextBox(this);
    bezeichnung->setObjectName(n(B::lbd_cbez));
    // Limits typing to the width of the database column.
    bezeichnung->setMaxLength(session().tableMeta(alias).field(n(B::lbd_cbez))->width);
    binder().bind(*bezeichnung, alias, n(B::lbd_cbez));
    felder->addWidget(bezeichnung, 1, 1);
    felder->setColumnStretch(1, 1);

    // One tab per language in table order; the first edits the term's own long text. Without
    // languages two tabs stand, both on the own text.
    sprachseiten = new QTabBar(this);
    sprachseiten->setObjectName(QStringLiteral("sprachseiten"));
    sprachseiten->setExpanding(false);
    if (sprachen_.empty()) {
        sprachseiten->addTab(QStringLiteral("Seite1"));
        sprachseiten->addTab(QStringLiteral("Seite2"));
    }
    for (const skonto::Sprache& s : sprachen_)
        sprachseiten->addTab(s.name);
    langtext = new ui::BaseEdit(this);
    langtext->setObjectName(QStringLiteral("langtext"));
    binder().bind(*langtext, alias, n(B::lbd_mbez));
    // Connected only after the tabs and the editor exist: QTabBar already emits `currentChanged`
    // when its first tab is added, and `seiteBinden` would then use a null `langtext`.
    connect(sprachseiten, &QTabBar::currentChanged, this, [this](int index) { frame::geschuetzt(QStringLiteral("Lieferbedingungen"), [&] { seiteBinden(index); }); });

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(new ui::BaseLabel(QStringLiteral("Langtext"), this));
    links->setSpacing(2);
    links->addWidget(sprachseiten);
    links->addWidget(langtext, 1);

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    // Type and key tell the tree which record its folders belong to, so both are set before
    // `start`.
    ordner->ntype = kTyp;
    ordner->nzuord = lbdid_;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    resize(760, 440);
    geoeffnet_ = init();
    // The id stays as drawn unless the installation unlocks master-data ids.
    nummer->setLocked(frame::getglobsetting(QStringLiteral("stammdatenIdsEntsperren"), QStringLiteral("0")).trimmed() == u"0");
}

// QTabBar sends no signal when the chosen tab is already current, so that case binds directly.
// Otherwise the signal does the binding, and it happens once.
void LieferbedingungenForm::seiteWaehlen(int index) {
    if (index == sprachseiten->currentIndex())
        seiteBinden(index);
    else
        sprachseiten->setCurrentIndex(index);
}

void LieferbedingungenForm::seiteBinden(int index) {
    // QTabBar reports -1 when it has no current tab.
    if (index < 0)
        return;
    // What was typed on the tab shown so far belongs to its row.
    langtext->confirm();
    // The second test also protects the access to `sprachen_` below. With three languages, index 0
    // edits `lbd_mbez` and 1 and 2 edit language rows; with none, both placeholder tabs land here.
    if (index == 0 || index >= int(sprachen_.size())) {
        langtext->bind(&session(), n(B::kTable), n(B::lbd_mbez));
    } else if (lieferbedingungen::sprachzeile(session(), lbdid_, sprachen_[std::size_t(index)].id, !lreadonly())) {
        langtext->bind(&session(), n(L::kTable), n(L::lgl_mtxt));
    } else {
        // Read-only and never translated: an empty text, nothing made.
        langtext->bind(nullptr, {}, {});
        langtext->setPlainText({});
        return;
    }
    // Binding changes only the target; this brings the text of the new row into the editor.
    langtext->refreshFromCursor();
}

bool LieferbedingungenForm::beforeSave() {
    // Saving can start while the cursor is still in the editor, so its text is handed to the row
    // first.
    langtext->confirm();
    return true;
}

}  // namespace mivo::sales::forms
