/*
 * Builds the notes page and passes its button clicks on to notes_. The constructor binds the
 * general note through the form's binder and gives the grid the same session that notes_ was built
 * with. After that, adding, deleting and searching act on notes_ first and bring the grid up to
 * date afterwards. Printing needs a function handed in through setReportRunner, which is held once
 * for the whole program and not per page.
 */
#include "ui/base/Notizen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::ui {

namespace N = mivo::fields::notizen;

namespace {
// A static inside a function is built on the first call, so a registration made while other files'
// statics are still being set up finds it ready.
std::function<void(db::Cursor&)>& reportRunner() {
    static std::function<void(db::Cursor&)> runner;
    return runner;
}
}  // namespace

void Notizen::setReportRunner(std::function<void(db::Cursor&)> runner) { reportRunner() = std::move(runner); }

namespace {
// The lambda looks at the runner when it is called, so one registered after this declaration was
// built still counts.
const hooks::Declaration kHooks("ui::Notizen", {{"reportRunner", [] { return static_cast<bool>(reportRunner()); }}});
}  // namespace

Notizen::Notizen(StandardForm2& form, Notes::Kind kind, const QString& alias, const QString& memoField,
                 qint64 documentId, qint64 customerId, QWidget* parent)
    : QWidget(parent), form_(form), notes_(form.session(), kind, documentId, customerId) {
    setObjectName(kind == Notes::Kind::Sales ? QStringLiteral("notizen") : QStringLiteral("notizen_bestell"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Allgemein"), this));
    allgemein_ = new BaseEdit(this);
    allgemein_->setObjectName(QStringLiteral("edtAllgemein"));
    layout->addWidget(allgemein_);
    form.binder().bind(*allgemein_, alias, memoField);

    grid_ = new BaseGrid(this);
    grid_->setObjectName(QStringLiteral("grdNotizen"));
    layout->addWidget(grid_);
    grid_->setRecordSource(form.session(), Notes::alias(),
                           {{{}, QString::fromLatin1(N::not_cuserkz), QStringLiteral("User"), false},
                            {{}, QString::fromLatin1(N::not_datum), QStringLiteral("Datum"), false},
                            {{}, QString::fromLatin1(N::not_text), QStringLiteral("Text"), false},
                            {{}, QString::fromLatin1(N::not_wichtig), QStringLiteral("Wichtig"), true}});

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& text, auto slot) { return addRowButton(buttons, this, text, slot); };
    button(QStringLiteral("Neue Notiz"), &Notizen::neueNotiz);
    button(QStringLiteral("Notiz löschen"), &Notizen::notizLoeschen);
    search_ = new QLineEdit(this);
    buttons->addWidget(search_);
    button(QStringLiteral("Notiz suchen"), [this] { notizSuchen(); });
    button(QStringLiteral("Drucken"), &Notizen::drucken);
    layout->addLayout(buttons);
    // Stands at the end because findChildren sees just the buttons that exist by then. On a
    // read-only form this also covers searching and printing.
    if (form.lreadonly())
        for (BaseButton* b : findChildren<BaseButton*>())
            b->setEnabled(false);
}

void Notizen::neueNotiz() {
    notes_.newNote();
    grid_->refresh();
}

void Notizen::notizLoeschen() {
    if (notes_.deleteCurrent())
        grid_->refresh();
}

bool Notizen::notizSuchen() {
    const bool found = notes_.findNext(search_->text());
    // Runs after a failed search too, so the grid shows the cursor's row in both cases.
    grid_->syncToCursor();
    return found;
}

void Notizen::drucken() {
    // Saving comes first; if saveall returns false, nothing is printed and no further message
    // comes from here.
    if (!form_.saveall())
        return;
    if (notes_.liveCount() == 0) {
        frame::basemsgbox(QStringLiteral("Es liegen keine Notizen vor"), frame::IconInformation,
                          QStringLiteral("Keine Daten"));
        return;
    }
    // An empty std::function throws when called, so the missing runner is reported before the call
    // below.
    if (!reportRunner()) {
        frame::nichtVerfuegbar("reportRunner", QStringLiteral("Der Druck der Notizen ist nicht verfügbar."),
                               frame::IconInformation, QStringLiteral("Nicht verfügbar"));
        return;
    }
    reportRunner()(notes_.cursor());
}

}  // namespace mivo::ui
