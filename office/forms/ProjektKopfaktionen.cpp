/*
 * Puts "Fix" and five action buttons into a small grid and runs each button along one shared path.
 * neuerKnopf registers a button together with whether it needs write access; a click runs the
 * action guarded, then refreshes the block and emits gehandelt. aktualisieren works out the
 * read-only state anew each time, also whenever the block is shown. The binder is the form's when
 * both share one session, otherwise the block's own.
 */
#include "office/forms/ProjektKopfaktionen.h"

#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektKopfbefehle.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/StandardForm2.h"

#include <QDateTime>
#include <QGridLayout>
#include <QPushButton>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;
namespace A = mivo::fields::auftrag;

ProjektKopfaktionen::ProjektKopfaktionen(pj::Projekt& projekt, QWidget* parent)
    : QWidget(parent), projekt_(projekt), eigenerBinder_(projekt.session()), binder_(&eigenerBinder_) {
    setObjectName(QStringLiteral("kopfaktionen"));
    // In the form, the form's binder (in the project's session) carries "Fix".
    if (ui::StandardForm2* form = projektFormular(parent); form && &form->session() == &projekt.session())
        binder_ = &form->binder();
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    fix_ = new ui::BaseCheckBox(QStringLiteral("Fix"), this);
    fix_->setObjectName(QString::fromLatin1(A::auf_lfix));
    // Click focus keeps the box out of the Tab order.
    fix_->setFocusPolicy(Qt::ClickFocus);
    binder_->bind(*fix_, QString::fromLatin1(pj::Projekt::kAuftrag), QString::fromLatin1(A::auf_lfix));
    g->addWidget(fix_, 0, 0);
    neuerKnopf(QStringLiteral("Drucken"), false, [this] { return pj::projektDrucken(projekt_); });
    neuerKnopf(QStringLiteral("Bestellungen"), true, [this] { return pj::projektEinkauf(projekt_, 0); });
    neuerKnopf(QStringLiteral("Preisanfragen"), true, [this] { return pj::projektEinkauf(projekt_, 1); });
    neuerKnopf(QStringLiteral("Material"), false, [this] { return pj::projektMaterial(projekt_); });
    neuerKnopf(QStringLiteral("Wiedervorlage"), false, [this] { return pj::projektWiedervorlage(projekt_, QDateTime::currentDateTime()) > 0; });
    // Two columns: "Fix" above "Drucken", the others beside.
    const QStringList reihe = {QStringLiteral("Drucken"), QStringLiteral("Bestellungen"), QStringLiteral("Preisanfragen"),
                               QStringLiteral("Material"), QStringLiteral("Wiedervorlage")};
    // Cells fill downwards, three to a column, and the offset of 1 leaves cell 0 to "Fix".
    // "Drucken" (i = 0) lands in row 1, column 0; "Preisanfragen" (i = 2) in row 0, column 1;
    // "Wiedervorlage" (i = 4) in row 2, column 1.
    for (int i = 0; i < reihe.size(); ++i)
        g->addWidget(knoepfe_.value(reihe[i]), (i + 1) % 3, (i + 1) / 3);
}

// The caption is also the key of both hashes and the tail of the object name, so it must be unique
// and match the text used for the layout and in knopf().
void ProjektKopfaktionen::neuerKnopf(const QString& text, bool nurBeschreibbar, std::function<bool()> aktion) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QStringLiteral("cmd") + text);
    knoepfe_.insert(text, b);
    nurBeschreibbar_.insert(text, nurBeschreibbar);
    connect(b, &QPushButton::clicked, this, [this, text, aktion = std::move(aktion)] {
        // The action's result is dropped: refresh and signal follow a false result too, since the
        // action may already have changed the project before it stopped.
        geschuetzt(text, [&] { aktion(); });
        aktualisieren();
        emit gehandelt();
    });
}

void ProjektKopfaktionen::aktualisieren() {
    binder_->refresh();
    const bool lesend = projektLesend(this, projekt_);
    fix_->setEnabled(!lesend);
    // Only buttons registered as needing write access go off in a read-only project; the others
    // stay usable.
    for (auto it = knoepfe_.cbegin(); it != knoepfe_.cend(); ++it)
        it.value()->setEnabled(!(lesend && nurBeschreibbar_.value(it.key())));
}

void ProjektKopfaktionen::showEvent(QShowEvent* event) {
    aktualisieren();
    QWidget::showEvent(event);
}

}  // namespace mivo::office::forms
