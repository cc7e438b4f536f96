/*
 * Gives the project pages their common look and their link to the enclosing form, which is found
 * by climbing the widget parents. No state is kept here, so the form and the read-only answer are
 * worked out afresh on each call.
 */
#include "office/forms/ProjektSeitenHilfe.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "office/projects/Projekt.h"
#include "platform/db/Decimal.h"
#include "ui/base/StandardForm2.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace mivo::office::forms {

// 1234.5 becomes "1234,50".
QString betragText(const db::Decimal& betrag) { return betrag.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

ui::StandardForm2* projektFormular(QWidget* seite) {
    for (QWidget* w = seite; w; w = w->parentWidget())
        if (auto* form = qobject_cast<ui::StandardForm2*>(w))
            return form;
    return nullptr;
}

bool projektLesend(QWidget* seite, const projects::Projekt& projekt) {
    const ui::StandardForm2* form = projektFormular(seite);
    return projekt.lreadonly || (form && form->lreadonly());
}

QTreeWidget* projektListe(QWidget* parent, const QStringList& spalten) {
    auto* liste = new QTreeWidget(parent);
    liste->setHeaderLabels(spalten);
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->header()->setStretchLastSection(true);
    return liste;
}

// Only std::exception is caught; anything else passes through. What the action did before it threw
// stays done, so a caller that shows the changed data has to read it again.
bool geschuetzt(const QString& titel, const std::function<void()>& aktion) {
    try {
        aktion();
        return true;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, titel);
        return false;
    }
}

}  // namespace mivo::office::forms

#include <QToolButton>

namespace mivo::office::forms {

QToolButton* suchKnopf(QWidget* parent, const QString& hinweis) {
    auto* knopf = new QToolButton(parent);
    knopf->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    if (knopf->icon().isNull())
        knopf->setText(QStringLiteral("…"));
    knopf->setToolTip(hinweis);
    // Keeps the button out of the tab order, while a click still takes the focus, so the box being
    // edited is left before the click arrives.
    knopf->setFocusPolicy(Qt::ClickFocus);
    return knopf;
}

}  // namespace mivo::office::forms
