/*
 * Builds the complaint page and keeps it in step with the editor's data. Text boxes, memos and
 * tick boxes are bound to the position's side record through the form's binder; the contact combo
 * and the team list are not bound and are filled by hand. Picking a contact or changing the team
 * calls the editor functions with kontext_.edit and then reads the result back into the widgets.
 * The contact list is loaded once in the constructor, and later refreshes search it for the
 * selected entry.
 */
#include "sales/positions/forms/ReklamationSeite.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace Z = F::adtzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZusatz = QString::fromLatin1(PositionEdit::kZusatz);
}  // namespace

ReklamationSeite::ReklamationSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    PositionEdit& e = kontext_.edit;
    // Called before the first bind, since the controls below bind to the side record under the
    // alias kZusatz.
    seitensatz(e.session(), kZusatz, e.position().value(n(F::auftragdetail::adt_nid)).toInt());
    ui::Binder& binder = kontext_.form.binder();
    auto* g = new QGridLayout(this);
    // z is the grid row being filled, shared with the lambdas by reference. Whoever finishes a row
    // advances it.
    int z = 0;
    // Places the label in row z but not the box: the caller adds that in the width it wants and
    // advances z.
    const auto box = [&](const char* feld, const char* text) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder.bind(*b, kZusatz, n(feld));
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), z, 0);
        return b;
    };
    const auto haken = [&](const char* feld, const char* text) {
        auto* h = new ui::BaseCheckBox(QString::fromUtf8(text), this);
        h->setObjectName(n(feld));
        h->setFocusPolicy(Qt::ClickFocus);  // skipped by the tab key
        binder.bind(*h, kZusatz, n(feld));
        return h;
    };
    // Label and memo take two rows. z is left on the memo's row, so a tick box can still go beside
    // it in column 3: the label of "6." is in row 7, its memo in row 8 next to "Maßnahmen
    // erfolgreich", and the following label starts in row 9.
    const auto memo = [&](const char* feld, const char* text) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), z++, 0, 1, 4);
        auto* m = new ui::BaseEdit(this);
        m->setObjectName(n(feld));
        m->setMaximumHeight(60);
        binder.bind(*m, kZusatz, n(feld));
        connect(m, &ui::BaseEdit::userChanged, m, [m] { m->confirm(); });
        g->addWidget(m, z, 0, 1, 3);
        return m;
    };

    ui::BaseTextBox* eingang = box(Z::adz_d8deing, "Eingangsdatum:");
    g->addWidget(eingang, z++, 1);
    kontakt = box(Z::adz_c8dkontakt, "Kontakt:");
    g->addWidget(kontakt, z, 1);
    kontakte = new ui::BaseCombo(this);
    kontakte->setObjectName(QStringLiteral("cboKontakt"));
    kontakte->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(kontakte, z++, 2, 1, 2);
    connect(kontakt, &ui::BaseTextBox::userChanged, this, [this] { sales::kontaktGetippt(kontext_.edit, kontakt->text()); });
    connect(kontakte, &ui::BaseCombo::userChanged, this, [this] {
        const int i = kontakte->currentIndex();
        // The combo rows are filled from liste_ in the same order, so the index picks the contact;
        // -1 means nothing is chosen.
        if (i < 0 || i >= liste_.size())
            return;
        sales::kontaktGewaehlt(kontext_.edit, liste_.at(i));
        // The choice is made on the editor, not in the bound box, so the box has to read its field
        // again.
        kontakt->refreshFromCursor();
    });

    g->addWidget(new ui::BaseLabel(QStringLiteral("1. Bearbeitungsteam:"), this), z, 0);
    team = new QTreeWidget(this);
    team->setObjectName(QStringLiteral("lstTeam"));
    team->setHeaderLabels({QStringLiteral("Nachname"), QStringLiteral("Vorname")});
    team->setRootIsDecorated(false);
    team->setMaximumHeight(90);
    g->addWidget(team, z, 1, 1, 2);
    auto* tk = new QVBoxLayout;
    hinzufuegen = new QPushButton(QStringLiteral("+"), this);
    hinzufuegen->setObjectName(QStringLiteral("cmdTeamNeu"));
    entfernen = new QPushButton(QStringLiteral("–"), this);
    entfernen->setObjectName(QStringLiteral("cmdTeamWeg"));
    for (QPushButton* b : {hinzufuegen, entfernen}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumWidth(28);
        tk->addWidget(b);
    }
    tk->addStretch(1);
    g->addLayout(tk, z++, 3);
    connect(hinzufuegen, &QPushButton::clicked, this, [this] {
        sales::teamWaehlen(kontext_.edit);
        teamZeigen();
    });
    connect(entfernen, &QPushButton::clicked, this, [this] {
        // With no current row nothing is removed and the list is just shown again. The id was
        // stored under UserRole by teamZeigen().
        if (QTreeWidgetItem* i = team->currentItem())
            sales::teamEntfernen(kontext_.edit, i->data(0, Qt::UserRole).toLongLong());
        teamZeigen();
    });

    g->addWidget(new ui::BaseLabel(QStringLiteral("4. Ursachen:"), this), z, 0);
    auto* ursachen = new QHBoxLayout;
    for (const auto& [feld, text] : {std::pair{Z::adz_l8dmensch, "Mensch"}, std::pair{Z::adz_l8dmaschine, "Maschine"},
                                     std::pair{Z::adz_l8dmaterial, "Material"}, std::pair{Z::adz_l8dumwelt, "Umwelt"},
                                     std::pair{Z::adz_l8dverfahren, "Verfahren"}, std::pair{Z::adz_l8dumfeld, "Umfeld"}})
        ursachen->addWidget(haken(feld, text));
    g->addLayout(ursachen, z++, 1, 1, 3);
    ui::BaseTextBox* abteilung = box(Z::adz_c8dabteilung, "Abteilung:");
    g->addWidget(abteilung, z++, 1, 1, 2);
    memo(Z::adz_c8dkorrektur, "5. Korrekturmaßnahmen:");
    // No tick box follows this memo, so the row is advanced here; otherwise the next label would
    // land on the memo's row.
    ++z;
    memo(Z::adz_c8dwirksamkeit, "6. Bestätigung der Wirksamkeit der Maßnahmen:");
    g->addWidget(haken(Z::adz_l8derfolgreich, "Maßnahmen erfolgreich"), z++, 3);
    memo(Z::adz_c8dvorbeugung, "7. Vorbeugende Maßnahmen zur Vermeidung der Problemwiederholung:");
    ++z;
    memo(Z::adz_c8dabschluss, "8. Abschlußbeurteilung:");
    g->addWidget(haken(Z::adz_l8dabschluss, "Gesamtabschluß"), z++, 3);
    auto* erledigt = new QHBoxLayout;
    erledigt->addWidget(haken(Z::adz_l8d1bis5, "1 bis 5 erledigt"));
    erledigt->addWidget(haken(Z::adz_l8d6bis8, "6 bis 8 erledigt"));
    erledigt->addStretch(1);
    g->addLayout(erledigt, z++, 0, 1, 4);
    g->setRowStretch(z, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    // The contacts once, when the page is made; then the team.
    qint64 kunde = 0;
    // Without a document row kunde stays 0, and the contacts are asked for with that value.
    if (db::Cursor* b = e.session().cursor(QString::fromLatin1(PositionEdit::kBeleg)); b && !b->eof())
        kunde = b->value(n(F::auftrag::auf_nadrid)).toInt();
    liste_ = sales::reklamationKontakte(e.database(), kunde);
    QStringList texte;
    QVariantList werte;
    for (const ReklamationKontakt& k : liste_) {
        texte << k.text.trimmed();
        werte << k.adrid;
    }
    kontakte->setRowSource(texte, werte);
    teamZeigen();
}

// Rebuilds the list from the editor's team rows. clear() deletes the old items, so the earlier
// selection is lost. Both buttons follow the form's read-only state at each call, so a refresh of
// the page updates them as well.
void ReklamationSeite::teamZeigen() {
    team->clear();
    for (const Teammitglied& m : sales::reklamationsteam(kontext_.edit)) {
        auto* i = new QTreeWidgetItem(team, {m.nachname, m.vorname});
        i->setData(0, Qt::UserRole, m.beaid);
    }
    team->header()->resizeSections(QHeaderView::ResizeToContents);
    const bool aendern = !kontext_.form.lreadonly();
    hinzufuegen->setEnabled(aendern);
    entfernen->setEnabled(aendern);
}

// The first and later activations are treated alike, so the flag is not used.
void ReklamationSeite::aktivieren(bool) { auffrischen(); }

// Selects the contact whose address id is stored in the side record, then shows the team. With no
// match the index stays -1 and the combo has no selection. The loop runs to the end, so for ids 7,
// 9, 7 and a stored 7 the last match, index 2, is taken.
void ReklamationSeite::auffrischen() {
    const qint64 gewaehlt = kontext_.edit.zusatz().value(n(Z::adz_n8dadrid)).toInt();
    int index = -1;
    for (int i = 0; i < liste_.size(); ++i)
        if (liste_.at(i).adrid == gewaehlt)
            index = i;
    kontakte->setCurrentIndex(index);
    teamZeigen();
}

}  // namespace mivo::sales::forms
