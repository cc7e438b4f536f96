/*
 * Lets the user pick the default articles for imported tickets and tick default folders, two parts
 * that are saved in different ways. The article boxes follow the page cycle: laden() reads their
 * ids and schreiben() stores them with the form's save. A folder tick is written to the database
 * shortly after it changes, so cancelling the form does not take it back. If the article lookup
 * type does not exist, the boxes are disabled and the loaded ids are carried through the save
 * instead.
 */
#include "masters/settings/forms/TicketImportSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/SyseinstWerte.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/StandardForm.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <cmath>

namespace mivo::masters::settings::forms {

namespace {

const QString kTicketImport = QStringLiteral("Ticket Import");
constexpr int kArtikelTyp = 62;
constexpr int kAuftragsordner = 11;
constexpr qint64 kVorgabeEintrag = -1;

// The key serves as setting name, object name and tag at once, so changing it cuts the box off
// from its stored value.
struct Feld {
    const char* key;
    const char* caption;
};
constexpr Feld kFelder[] = {{"Standard Artikel", "Standard Artikel:"},
                            {"Artikel für Fahrtkosten", "Artikel für Fahrtkosten:"},
                            {"Artikel für Vorortservice", "Artikel für Vorortservice:"}};

}  // namespace

TicketImportSeite::TicketImportSeite(ui::StandardForm& form, QWidget* parent) : SyseinstSeite(parent), form_(form) {
    // Decided once, when the page is built; laden() and schreiben() both go by it.
    verfuegbar_ = ui::lookupTypeRow(kArtikelTyp).has_value();
    auto* g = new QGridLayout(this);
    int r = 0;
    for (const Feld& f : kFelder) {
        auto* b = new ui::BaseComboText(this);
        const QString key = QString::fromUtf8(f.key);
        b->setObjectName(key);
        b->setProperty("tag", key);
        b->settings.ntype = kArtikelTyp;
        b->settings.canzeigefeld = QString::fromUtf8(fields::artikel::art_ckbez);
        b->setEnabled(verfuegbar_);
        g->addWidget(new QLabel(QString::fromUtf8(f.caption), this), r, 0);
        g->addWidget(b, r, 1);
        boxen_.push_back(b);
        ++r;
    }
    g->addWidget(new QLabel(QStringLiteral("Standard Kategorie:"), this), r++, 0, 1, 2);
    ordner = new ui::KatTreeView(form_, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("standardkategorie"));
    ordner->ntype = kAuftragsordner;
    // The ticks belong to this fixed entry, not to a real order.
    ordner->nzuord = kVorgabeEintrag;
    g->addWidget(ordner, r, 0, 1, 2);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    // After the tree has buffered the tick.
    connect(ordner, &QTreeWidget::itemChanged, this, [this] { QTimer::singleShot(0, this, [this] { ordnerGeaendert(); }); });
}

// Refills ids_ in the order of boxen_, so that both share an index. It has to run before
// schreiben(), which reads ids_ when the lookup is unavailable; the form calls it right after
// building the page.
void TicketImportSeite::laden() {
    ids_.clear();
    for (ui::BaseComboText* b : boxen_) {
        // The setting is text: a missing one reads as "0", and the parsed number is rounded to a
        // whole id.
        ids_.push_back(qint64(std::llround(zahlWert(frame::getglobsetting(b->objectName(), QStringLiteral("0"), kTicketImport)))));
        if (verfuegbar_)
            b->setValue(ids_.back());
    }
    ordner->start(0);
}

// Saves the folder assignment table through the form's session. The save routine's own messages
// are switched off, and a failure is reported here with the error from the commit result.
void TicketImportSeite::ordnerGeaendert() {
    frame::SaveContext sc;
    sc.showMessages = false;
    db::CommitResult r;
    if (!frame::mivo_tblupdate(form_.session(), QString::fromLatin1(fields::katzuordnung::kTable), true, false, sc, &r))
        frame::basemsgbox(QStringLiteral("Die Ordnerzuordnung konnte nicht gespeichert werden: %1").arg(r.error), frame::IconStop,
                          QStringLiteral("mivo"));
}

QString TicketImportSeite::schreiben() {
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        const QString key = boxen_[i]->objectName();
        // With the lookup missing, a stored id 4711 was never put into its box; writing ids_[i]
        // keeps 4711 rather than the value of an unfilled box.
        if (!frame::saveglobsetting(key, QString::number(verfuegbar_ ? boxen_[i]->value() : ids_[i]), kTicketImport))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
    }
    return {};
}

ui::BaseComboText* TicketImportSeite::box(const QString& key) const {
    for (ui::BaseComboText* b : boxen_)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
