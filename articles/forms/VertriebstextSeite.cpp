/*
 * Builds one tab for each row of the language table and puts a rich text editor into a tab the
 * first time it is selected. Activating the page leads to tab 0, and sprache then finds or opens
 * the cursor that holds the tab's text, binds a new editor to it and keeps the editor in
 * editoren_. Edits in tab 0 also rewrite the HTML and plain copies through kopienSchreiben. The
 * read-only state is set again after every tab change that yields an editor.
 */
#include "articles/forms/VertriebstextSeite.h"

#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseEditRtf2.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZusatz = QStringLiteral("artzusatz");
}  // namespace

VertriebstextSeite::VertriebstextSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    auto* layout = new QVBoxLayout(this);
    sprachen = new QTabWidget(this);
    sprachen->setObjectName(QStringLiteral("Pageframe1"));
    layout->addWidget(sprachen);
    db::DataSession& s = kontext_.form.session();
    db::OpenSpec alle;
    alle.order = n(F::sprachen::spr_nid);
    alle.readOnly = true;
    db::Cursor& liste = s.openTable(QStringLiteral("sprachen"), n(F::sprachen::kTable), alle);
    for (bool ok = liste.first(); ok; ok = liste.next()) {
        const int tab = sprachen->addTab(new QWidget, liste.value(n(F::sprachen::spr_clang)).toString().trimmed());
        // The page widget carries its language id as a property, because sprache receives just a
        // tab index and needs the id to find the language's row.
        sprachen->widget(tab)->setProperty(F::sprachen::spr_nid, liste.value(n(F::sprachen::spr_nid)).toInt());
    }
    if (sprachen->count() == 0)  // without languages the article's own text still has its tab
        sprachen->addTab(new QWidget, QStringLiteral("Deutsch"));
    // Connected after the tabs exist: the first addTab makes that tab current and emits
    // currentChanged, which would otherwise open cursors during construction.
    connect(sprachen, &QTabWidget::currentChanged, this, [this](int tab) { sprache(tab); });
}

ui::BaseEditRtf2* VertriebstextSeite::editor(int tab) const {
    const auto it = editoren_.find(tab);
    return it == editoren_.end() ? nullptr : it->second;
}

void VertriebstextSeite::aktivieren(bool) {
    // Setting the index that is already current emits no signal, so for tab 0 sprache has to be
    // called directly.
    if (sprachen->currentIndex() != 0)
        sprachen->setCurrentIndex(0);  // binds through currentChanged
    else
        sprache(0);
}

void VertriebstextSeite::sprache(int tab) {
    // QTabWidget reports -1 when no tab is current.
    if (tab < 0)
        return;
    ui::BaseEditRtf2* e = editor(tab);
    if (!e) {
        db::DataSession& s = kontext_.form.session();
        QString alias;
        QString feld;
        if (tab == 0) {
            alias = n(F::artikel::kTable);
            feld = n(F::artikel::art_mtextrtf);
            if (!kontext_.artikel())
                return;
            // The extension row's cursor is shared through the session under this alias, so it is
            // opened here only if nobody has done so yet.
            if (!s.cursor(kZusatz))
                s.openTable(kZusatz, n(F::artzusatz::kTable), db::OpenSpec::byKey(n(F::artzusatz::arz_nartid), kontext_.artnid));
        } else {
            const int sprache = sprachen->widget(tab)->property(F::sprachen::spr_nid).toInt();
            // One alias per language lets several language rows stay open side by side; language
            // id 3 gives artikellng_3.
            alias = QStringLiteral("artikellng_%1").arg(sprache);
            db::OpenSpec spec;
            spec.keyFields = {n(F::artikellng::ars_nartid), n(F::artikellng::ars_nsprid)};
            spec.params = {kontext_.artnid, sprache};
            db::Cursor& lng = s.openTable(n(F::artikellng::kTable), alias, spec);
            if (!lng.first()) {
                frame::neuer_datensatz(s, alias, n(F::artikellng::ars_nid), false, n(F::artikellng::kTable));
                lng.setValue(n(F::artikellng::ars_nartid), kontext_.artnid);
                lng.setValue(n(F::artikellng::ars_nsprid), sprache);
            }
            feld = n(F::artikellng::ars_mbezrtf);
        }
        e = new ui::BaseEditRtf2(sprachen->widget(tab));
        e->setObjectName(QStringLiteral("baseditrtf21"));
        auto* l = new QVBoxLayout(sprachen->widget(tab));
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(e);
        kontext_.form.binder().bind(*e->edit, alias, feld);
        if (tab == 0)
            connect(e->edit, &ui::RichTextEdit::userChanged, this, [this] { kopienSchreiben(); });
        // Stored only once the editor is bound, so a return for a missing article leaves the tab
        // empty and the next visit tries again.
        editoren_[tab] = e;
    }
    auffrischen();
    e->edit->setFocus();
}

// The HTML and plain copies of the article's own text live in the extension row.
void VertriebstextSeite::kopienSchreiben() {
    db::DataSession& s = kontext_.form.session();
    db::Cursor* z = s.cursor(kZusatz);
    ui::BaseEditRtf2* e = editor(0);
    if (!z || !e)
        return;
    // An article without an extension row gets one at the first edit, not when the page is merely
    // shown.
    if (!z->first()) {
        frame::neuer_datensatz(s, kZusatz, n(F::artzusatz::arz_nid));
        z->setValue(n(F::artzusatz::arz_nartid), kontext_.artnid);
    }
    z->setValue(n(F::artzusatz::arz_mtexthtml), db::Value::memo(e->edit->toHtml()));
    z->setValue(n(F::artzusatz::arz_mposrtfohne), db::Value::memo(e->edit->toPlainText()));
}

void VertriebstextSeite::auffrischen() {
    const bool nurLesen = frame::appContext().nav.lreadonly || kontext_.form.lreadonly();
    for (const auto& [tab, e] : editoren_)
        ui::reinitReadOnly(e, nurLesen);
}

}  // namespace mivo::articles
