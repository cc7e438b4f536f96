/*
 * Shows three long texts of the order, each in a box bound to its field, and lets a text block
 * replace any of them. A chosen block is not put into the box directly: it goes into the order
 * cursor, and the binder's refresh then brings it to the screen, so the cursor and the box agree.
 */
#include "office/forms/ProjektTexteSeite.h"

#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;
namespace A = mivo::fields::auftrag;

ProjektTexteSeite::ProjektTexteSeite(pj::Projekt& projekt, QWidget* parent)
    : ProjektSeite(projekt, parent), binder_(projekt.session()) {
    setObjectName(QStringLiteral("pgTexte"));
    auto* g = new QGridLayout(this);
    const struct {
        const char* feld;
        const char* text;
        int typ;
    } bloecke[] = {{A::auf_mvort, "Vortext", 401}, {A::auf_mendt, "Endtext", 402}, {A::auf_mpreist, "Preistellung", 408}};
    int zeile = 0;
    // One grid row for each block; the field name serves as object name, binding and key of both
    // hashes, so feld() and knopf() answer to the same name.
    for (const auto& b : bloecke) {
        const QString feld = QString::fromLatin1(b.feld);
        g->addWidget(new QLabel(QString::fromUtf8(b.text), this), zeile, 0, Qt::AlignTop);
        auto* box = new ui::BaseEdit(this);
        box->setObjectName(feld);
        g->addWidget(box, zeile, 1);
        QToolButton* knopf = suchKnopf(this, QStringLiteral("Textbaustein wählen"));
        knopf->setObjectName(QStringLiteral("txt_") + feld);
        g->addWidget(knopf, zeile, 2, Qt::AlignTop);
        // The handler captures field and type by value, since the table is gone once the
        // constructor returns.
        const int typ = b.typ;
        connect(knopf, &QToolButton::clicked, this, [this, feld, typ] { bausteinWaehlen(feld, typ); });
        binder_.bind(*box, QString::fromLatin1(pj::Projekt::kAuftrag), feld);
        felder_.insert(feld, box);
        knoepfe_.insert(feld, knopf);
        ++zeile;
    }
}

// The read-only state is set on each activation, as it depends on the enclosing form as well as on
// the project.
void ProjektTexteSeite::aktivieren() {
    binder_.refresh();
    ui::reinitReadOnly(this, projektLesend(this, projekt_));
}

void ProjektTexteSeite::bausteinWaehlen(const QString& feld, int typ) {
    if (projektLesend(this, projekt_))
        return;
    const std::optional<ui::LookupPick> wahl = ui::navigatorPick({typ, 0, {}, this}, QStringLiteral("Die Auswahl der Textbausteine ist"));
    if (!wahl || wahl->id <= 0)
        return;
    geschuetzt(QStringLiteral("Texte"), [&] {
        // An empty optional leaves the field alone; a found text overwrites the whole field and is
        // not appended.
        if (const std::optional<QString> text = pj::textbaustein(projekt_, wahl->id)) {
            projekt_.auftrag().setValue(feld, db::Value::memo(*text));
            binder_.refresh();
        }
    });
}

}  // namespace mivo::office::forms
