#include "ui/base/StandardForm2.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/SaveAll.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcUiBase)

namespace mivo::ui {

namespace {
// The status bar of the main window the form belongs to (its own parent chain first, else the
// shown main window); null when there is none.
QStatusBar* mainStatusBar(QWidget* form) {
    for (QWidget* w = form->parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
            return main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// Watches the application's input until the user's first key, click or wheel turn in `form`
// (its own window, not a dialog it opens), then calls `first` once and stops watching.
class ErsteEingabe : public QObject {
public:
    ErsteEingabe(QWidget* form, std::function<void()> first) : QObject(form), form_(form), first_(std::move(first)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            break;
        default:
            return false;
        }
        const auto* w = qobject_cast<const QWidget*>(watched);
        if (!w || w->window() != form_)
            return false;
        qApp->removeEventFilter(this);
        if (first_)
            std::exchange(first_, {})();
        return false;
    }

private:
    QWidget* form_;
    std::function<void()> first_;
};
}  // namespace

// One buffered row with edits: where it stands and what it holds.
struct StandardForm2::Geoeffnet {
    struct Zeile {
        QString alias;
        int record = 0;
        bool deleted = false;
        std::vector<db::Value> values;
        bool operator==(const Zeile&) const = default;
    };
    std::vector<Zeile> zeilen;

    static Geoeffnet von(const db::DataSession& session) {
        Geoeffnet g;
        for (const QString& alias : session.aliases()) {
            const db::Cursor* c = session.cursor(alias);
            if (!c || c->kind() != db::CursorKind::Table)
                continue;
            for (int r : c->modifiedRows()) {
                const db::CursorRow& row = c->rowAt(r);
                g.zeilen.push_back({alias.toLower(), row.recordNumber, row.deleted, row.values});
            }
        }
        return g;
    }
};

void StandardForm2::geoeffnetMerken() {
    geoeffnet_ = std::make_shared<const Geoeffnet>(Geoeffnet::von(session()));
}

bool StandardForm2::echtGeaendert() {
    if (!session().hasPendingChanges())
        return false;
    // A dialog in its caller's session: the caller's edits are pending changes of the dialog too.
    // A form on its own service's session (a document editor) is the one that filled it.
    const bool desAufrufers = sharesCallerSession() && !setup().serviceSession;
    return !geoeffnet_ || desAufrufers || Geoeffnet::von(session()).zeilen != geoeffnet_->zeilen;
}

const QString StandardForm2::kCancelQuestion = QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?");

StandardForm2::StandardForm2(const FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    auto* outer = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(title_);
    // The controls sit in a scrolled holder: on a screen lower than the form needs, the window
    // fits the screen and its parts scroll, the button row stays in view.
    rollbereich_ = new Rollbereich(this);
    rollbereich_->setObjectName(QStringLiteral("formInhalt"));
    auto* inhalt = new QWidget(rollbereich_);
    inhalt->setObjectName(QStringLiteral("inhalt"));
    rollbereich_->setInhalt(inhalt);
    content_ = new QVBoxLayout(inhalt);
    content_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(rollbereich_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    previous_ = new BaseButton(QStringLiteral("<"), this);
    previous_->setObjectName(QStringLiteral("vorheriger"));
    previous_->setToolTip(QStringLiteral("Speichern und vorherigen Eintrag öffnen"));
    next_ = new BaseButton(QStringLiteral(">"), this);
    next_->setObjectName(QStringLiteral("naechster"));
    next_->setToolTip(QStringLiteral("Speichern und nächsten Eintrag öffnen"));
    for (BaseButton* b : {previous_, next_}) {
        b->setAutoDefault(false);  // Enter stays OK's
        b->setVisible(false);
        buttons->addWidget(b);
    }
    ok_ = new BaseButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Basebutton1"));
    ok_->setToolTip(QStringLiteral("Speichern und schließen"));
    cancel_ = new BaseButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("Basebutton2"));
    cancel_->setToolTip(QStringLiteral("Schließen ohne zu speichern"));
    cancel_->setAlwaysEnabled(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelClick(); });
    for (auto [b, schritt] : {std::pair{previous_, -1}, std::pair{next_, 1}})
        connect(b, &QPushButton::clicked, this, [this, schritt = schritt] {
            const db::Cursor* c = mainAlias_.isEmpty() ? nullptr : session().cursor(mainAlias_);
            const qint64 id = c ? c->id() : 0;
            // The form may be gone once it is finished.
            const std::function<void(qint64, int)> weiter = weiter_;
            // Read-only, nothing is stored; otherwise the move happens only once OK's save went through.
            bool weg = true;
            if (readOnly_) {
                releaseLock();
                finish(QDialog::Accepted);
            } else {
                weg = okClick();
            }
            if (weg && weiter)
                weiter(id, schritt);
        });
}

void StandardForm2::showRecordButtons(std::function<void(qint64 id, int schritt)> weiter) {
    weiter_ = std::move(weiter);
    previous_->setVisible(true);
    next_->setVisible(true);
}

void StandardForm2::enterOhneKnopf() {
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
}

StandardForm2::~StandardForm2() {
    releaseLock();
}

void StandardForm2::showEvent(QShowEvent* event) {
    StandardForm::showEvent(event);
    // The first window is as high as its parts need, within the screen; a stored size is kept.
    if (!event->spontaneous() && !hoeheAngepasst_ && !geometryFromStore()) {
        hoeheAngepasst_ = true;
        rollbereich_->fensterHoeheAnpassen(*this);
    }
}

bool StandardForm2::frame_lreadonly() {
    return frame::appContext().nav.lreadonly;
}

bool StandardForm2::openMainRecord(const QString& alias, const QString& idField, qint64 nid, const QString& notFound) {
    if (nid > 0) {
        db::Cursor& c = session().openTable(alias, alias, db::OpenSpec::byKey(idField, nid));
        if (!c.first()) {
            frame::basemsgbox(notFound, frame::IconStop);
            return false;
        }
    } else {
        neuer_datensatz(alias, idField);
    }
    setMainCursor(alias);
    return true;
}

bool StandardForm2::init(bool readOnly) {
    readOnly_ = readOnly;
    db::Cursor* main = mainAlias_.isEmpty() ? nullptr : session().cursor(mainAlias_);
    if (!readOnly_ && autosperr && main && main->table() && setup().locks && setup().lockDialog) {
        const qint64 id = main->eof() ? 0 : main->id();
        const bool stored = main->position() >= 0 && !main->eof() && !main->rowAt(main->position()).appended;
        if (id > 0 && stored) {
            const frame::SperrenResult r = claimRecord(*main, id);
            if (!r.open) {
                hide();
                return false;
            }
            readOnly_ = r.readOnly;
            statusText_ = r.statusText;
            if (r.locked) {
                lockedTable_ = main->table()->name;
                lockedId_ = id;
                watchLock();
            }
        }
    }
    if (readOnly_) {
        reinitReadOnly(this, true);
        ok_->setEnabled(false);
    }
    binder().refresh();
    // What the opening filled in is no change of the user's; what the opening still does
    // before the user's first input (activation, pages shown) is not either.
    geoeffnetMerken();
    if (!ersteEingabe_)
        ersteEingabe_ = new ErsteEingabe(this, [this] { geoeffnetMerken(); });
    return true;
}

frame::SperrenResult StandardForm2::claimRecord(const db::Cursor& cursor, qint64 id) {
    frame::SperrenRequest request;
    request.table = cursor.table()->name;
    request.keyField = cursor.table()->keyField;
    request.recordId = id;
    request.readOnly = cursor.readOnly();
    try {
        return frame::sperren(*setup().locks, request, *setup().lockDialog);
    } catch (const std::exception& e) {
        // Without a working lock the record is not opened for editing.
        qCWarning(lcUiBase) << "lock:" << e.what();
        frame::basemsgbox(QStringLiteral("Der Datensatz konnte nicht gesperrt werden.\n%1").arg(frame::userErrorMessage(e)),
                          frame::IconStop);
    }
    frame::SperrenResult refused;
    refused.open = false;
    return refused;
}

void StandardForm2::watchLock() {
    lostToken_ = setup().locks->addLostHandler([this](const QString& table, qint64 recordId) {
        if (recordId == lockedId_ && table == frame::RecordLocks::lockTableName(lockedTable_))
            onLockLost();
    });
}

void StandardForm2::onLockLost() {
    setup().locks->removeLostHandler(lostToken_);
    lostToken_ = 0;
    lockedId_ = 0;  // held by someone else now: nothing to release
    lockLost_ = true;
    readOnly_ = true;
    reinitReadOnly(this, true);
    ok_->setEnabled(false);
    frame::basemsgbox(frame::lockLostMessage(), frame::IconExclamation, QStringLiteral("Sperre"));
}

void StandardForm2::releaseLock() {
    if (lostToken_ && setup().locks) {
        setup().locks->removeLostHandler(lostToken_);
        lostToken_ = 0;
    }
    if (lockedId_ <= 0 || !setup().locks)
        return;
    try {
        setup().locks->release(lockedTable_, lockedId_);
    } catch (const std::exception& e) {
        qCWarning(lcUiBase) << "lock release:" << e.what();
    }
    lockedId_ = 0;
}

bool StandardForm2::saveall() {
    if (setup().locks) {
        // A broken lock connection is noticed here at the latest; a lost lock turns the form
        // read-only and tells the user (once).
        const bool knownLost = lockLost_;
        setup().locks->checkConnection();
        if (lockLost_) {
            if (knownLost)
                frame::basemsgbox(frame::lockLostMessage(), frame::IconStop, QStringLiteral("Speichern"));
            return false;
        }
    }
    frame::SaveContext context;
    context.userId = frame::appContext().user.nuserlogin;
    context.changedReally = lchangedreally();
    SaveAllOutcome out;
    for (int attempt = 1;; ++attempt) {
        out = saveAllTables(session(), context);
        if (out.result.ok)
            break;
        if (!out.result.conflicts.empty()) {
            frame::basemsgbox(QStringLiteral("Die Änderungen wurden nicht gespeichert.\n%1").arg(out.result.conflictText()),
                              frame::IconStop, QStringLiteral("Speichern"));
            return false;
        }
        // Any other failure goes to the error handler: it logs it and offers a repeat where one
        // can help (locks, the network); the edits stay in the buffers either way.
        frame::ErrorInfo info = out.failure;
        info.routine = QStringLiteral("SPEICHERN");
        info.programFile = QStringLiteral("Speichern");
        info.line = 0;
        if (attempt >= frame::maxOperationAttempts)
            info.retryAllowed = false;
        if (frame::errhand(info) != frame::ErrorReaction::Retry)
            return false;
    }
    if (out.anyChanges)
        gespeichertMelden(out.newEntry, out.newEntryId);
    binder().refresh();
    return true;
}

// The navigator serves these requests when its window is active again.
void StandardForm2::gespeichertMelden(bool neuerEintrag, qint64 id) {
    laktualisieren = true;
    lsaved = true;
    if (neuerEintrag)
        lneuereintrag = true;
    frame::requestListAfterSave(neuerEintrag, id);
}

bool StandardForm2::okClick() {
    if (!ok_->isEnabled() || readOnly_)
        return false;
    if (!beforeSave() || !saveall())
        return false;
    afterSave();
    // Only once the edits are stored; the release may wait on the lock connection.
    QStatusBar* status = lockedId_ > 0 ? mainStatusBar(this) : nullptr;
    if (status)
        status->showMessage(QStringLiteral("Sperre wird aufgehoben"));
    releaseLock();
    if (status)
        status->clearMessage();
    finish(QDialog::Accepted);
    return true;
}

bool StandardForm2::cancelClick() {
    const QString folder = frame::appContext().paths.cdefpath;
    if (!folder.isEmpty() && !QDir::setCurrent(folder)) {
        frame::basemsgbox(QStringLiteral("Es konnte nicht in das Verzeichnis %1 gewechselt werden, bitte prüfen Sie Ihre "
                                         "Netzwerkverbindung")
                              .arg(folder),
                          frame::IconStop);
        return false;
    }
    if (!readOnly_ && echtGeaendert()) {
        const int answer = frame::basemsgbox(kCancelQuestion, frame::ButtonsYesNo | frame::IconQuestion,
                                             QStringLiteral("Abbrechen"), 15);
        if (answer != frame::ResultYes)
            return false;  // No or no answer: form, edits and lock stay
    }
    revertAndClose();
    return true;
}

void StandardForm2::revertAndClose() {
    beforeRevert();
    session().revertAll();
    laktualisieren = false;
    if (!lsaved)
        lneuereintrag = false;
    releaseLock();
    finish(QDialog::Rejected);
}

void StandardForm2::escapeConfirmed() {
    revertAndClose();
}

void StandardForm2::closeBoxRequested() {
    if (cancel_->isHidden() || !cancel_->isEnabled())
        return;  // the form decides when it may be left
    cancelClick();
}

void StandardForm2::unloadForm() {
    StandardForm::unloadForm();
    releaseLock();
    emit frame::appEvents().entryFormClosed();
}

}  // namespace mivo::ui
