/*
 * Builds the entry form for a unit of measure and guards changes to its kind of price. The
 * constructor opens the record first, since the bound boxes, the length limit and the folder tree
 * all depend on it, then lays out the fields on the left and the folders on the right. The boxes
 * are bound to the record's cursor, so what is entered lands there and beforeSave() can compare
 * the chosen kind with the stored one. A failed opening ends the constructor early.
 */
#include "articles/forms/Mengeneinheit.h"

#include "articles/Mengeneinheiten.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::articles {

namespace ein = mivo::fields::mengeneinheit;
namespace spr = mivo::fields::sprachen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::BaseLabel* label(const QString& text, QWidget* parent) {
    auto* l = new ui::BaseLabel(text, parent);
    l->setWordWrap(false);
    return l;
}

}  // namespace

Mengeneinheit::Mengeneinheit(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights,
                             QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("mengeneinheit"));
    setWindowTitle(QStringLiteral("Mengeneinheit"));
    const QString alias = n(ein::kTable);

    // 1. The unit, or a new one with packing unit 1.
    if (!openMainRecord(alias, n(ein::ein_nid), id, QStringLiteral("Mengeneinheit nicht gefunden")))
        return;
    // An id of 0 or less means a new unit; an existing one keeps its stored packing unit.
    if (id <= 0)
        session().cursor(alias)->setValue(n(ein::ein_nvpe), 1);
    // The id is read back from the cursor because the parameter holds no usable id for a new unit;
    // the folder tree needs the record's own.
    const qint64 eid = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    // Puts a text box bound to the given field into column 1; the caller adds the label in column
    // 0 of the same row.
    const auto box = [&](const char* field, int row) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, 1);
        return b;
    };
    felder->addWidget(label(QStringLiteral("Mengeneinheit-Nr."), this), 0, 0);
    nummer = box(ein::ein_nid, 0);
    nummer->setLocked(true);
    felder->addWidget(label(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = box(ein::ein_cbez, 1);
    // The stored name holds as many characters as its field.
    bezeichnung->setMaxLength(session().tableMeta(alias).field(n(ein::ein_cbez))->width);
    felder->addWidget(label(QStringLiteral("Verpackungseinheit"), this), 2, 0);
    vpe = box(ein::ein_nvpe, 2);
    felder->addWidget(label(QStringLiteral("UN/ECE - Code"), this), 3, 0);
    unece = box(ein::ein_cunece, 3);
    unece->setMaxLength(10);

    // Here typ and table say where the choices come from and shown which of their fields is
    // displayed, while field is the column of the edited unit that takes the chosen id.
    const auto lookup = [&](const char* name, int typ, const QString& table, const char* shown, const char* field,
                            int row, const QString& caption) {
        felder->addWidget(label(caption, this), row, 0);
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(n(name));
        b->settings.ntype = typ;
        b->settings.ctable = table;
        b->settings.canzeigefeld = n(shown);
        // The check is handed over by copy here because it is moved into the folder tree further
        // down; a lookup created after that point would get an emptied one.
        b->setRightsCheck(rights);
        binder().bind(*b, alias, n(field));
        b->Init();
        b->textBox()->setMinimumWidth(140);  // room for a name beside the two buttons
        felder->addWidget(b, row, 1);
        return b;
    };
    // The translated unit is looked up on a second view of the table, so the edited row stays current.
    uebersetzungFuer = lookup("uebersetzung", kTyp, QStringLiteral("mengeneinheit1"), ein::ein_cbez, ein::ein_neinid, 4,
                              QStringLiteral("Übersetzung für"));
    sprache = lookup("sprache", kTypSprache, n(spr::kTable), spr::spr_clang, ein::ein_nsprid, 5,
                     QStringLiteral("Sprache"));
    felder->setColumnStretch(1, 1);

    preisart = new ui::BaseOptGrp(QStringLiteral("Typ der Mengeneinheit"), this);
    preisart->setObjectName(n(ein::ein_ntyp));
    // The order of these texts is part of the stored data: Preis * Länge is kind 1 and Stunden,
    // the fifth, is kind 5. Reordering them or inserting one in the middle would change the
    // meaning of units already saved.
    for (const char* text : {"Preis * Länge ", "Preis * Fläche ", "Preis * Gewicht", "Preis * Stück", "Stunden", "Prozent"})
        preisart->addOption(QString::fromUtf8(text).trimmed());
    // The group's buttons are numbered 1 to 6 in the order added: the kinds.
    preisart->findChildren<QRadioButton*>().at(EinheitStunden - 1)->setToolTip(
        QStringLiteral("hat Auswirkungen auf die Nachkalkulation"));
    binder().bind(*preisart, alias, n(ein::ein_ntyp));

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(preisart);
    links->addStretch();

    // 3. The folder tree of type 29.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);  // folder names stay readable beside the wider lookup boxes
    // Type and record are set before start(), which is given nothing but the current folder.
    ordner->ntype = kTyp;
    ordner->nzuord = eid;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    // Reached only with an open record. After the early return above, geoeffnet_ is still false
    // and the widget pointers are null, so callers have to ask geoeffnet() before using the form.
    geoeffnet_ = init();
}

// Returns true on every path: the question decides which kind is saved, not whether the unit is
// saved.
bool Mengeneinheit::beforeSave() {
    db::Cursor& c = *session().cursor(n(ein::kTable));
    // oldValue() gives the kind as stored and value() the one now chosen in the group.
    const int gespeichert = int(c.oldValue(n(ein::ein_ntyp)).toInt());
    const int gewaehlt = int(c.value(n(ein::ein_ntyp)).toInt());
    if (!preisartAenderungFragen(gespeichert, gewaehlt))
        return true;
    const int antwort = frame::basemsgbox(
        QStringLiteral("Bitte ändern Sie die Preisart der Einheit nur nach Rücksprache mit Tessavorn !!!") +
            QLatin1Char('\n') + QStringLiteral("Änderung speichern ?"),
        frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Änderung der Preisart"));
    // Any answer but Yes puts the stored kind back. With 1 stored and 4 chosen, the row returns to
    // 1 and other changes to the unit are still saved. The group has to be refreshed because the
    // value was set in the cursor behind its back.
    if (antwort != frame::ResultYes) {
        c.setValue(n(ein::ein_ntyp), gespeichert);
        preisart->refreshFromCursor();
    }
    return true;
}

}  // namespace mivo::articles
