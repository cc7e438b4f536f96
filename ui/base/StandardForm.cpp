#include "ui/base/StandardForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/SessionOptions.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "platform/expr/ConfigScript.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/ObjectPropertyTarget.h"
#include "schema/Fields.h"
#include "ui/base/FormGeometryStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcUiBase, "mivo.ui.base")

namespace mivo::ui {

const QString StandardForm::kEscapeQuestion =
    QStringLiteral("Wollen Sie die Ausführung des Formulars wirklich abbrechen ?");

namespace {
db::Database& databaseOf(const FormSetup& setup) {
    if (setup.sharedSession)
        return setup.sharedSession->database();
    db::Database* db = setup.database ? setup.database : frame::appContext().tenant.database;
    if (!db)
        throw std::runtime_error("Keine Mandantendatenbank geöffnet.");
    return *db;
}

db::DataSession* sessionFor(const FormSetup& setup, std::unique_ptr<db::DataSession>& own) {
    if (setup.sharedSession)
        return setup.sharedSession;
    own = std::make_unique<db::DataSession>(databaseOf(setup));
    frame::attachStandardHooks(*own, frame::appContext().user.nuserlogin);
    return own.get();
}
}  // namespace

StandardForm::StandardForm(const FormSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup), session_(sessionFor(setup_, ownSession_)), binder_(*session_) {
    if (ownSession_) {
        try {
            frame::applySessionOptions(session_->database(), frame::appContext().session);
        } catch (const std::exception& e) {
            qCWarning(lcUiBase) << "session options:" << e.what();
        }
    }
    setWindowTitle(QStringLiteral("mivo"));
    setSizeGripEnabled(false);
}

StandardForm::~StandardForm() = default;

qint64 StandardForm::neuer_datensatz(const QString& alias, const QString& idField, bool lrecycle,
                                     const QString& realTable, bool lnocheckexist) {
    return frame::neuer_datensatz(*session_, alias, idField, lrecycle, realTable, lnocheckexist);
}

void StandardForm::setSubform(QWidget* form) {
    if (subform_ && subform_ != form)
        subform_->close();
    subform_ = form;
}

QString StandardForm::formName() const {
    return setup_.formName.isEmpty() ? objectName() : setup_.formName;
}

namespace {
// The tenant's script of a form; empty when it has none (or the tenant has no such table).
QString tenantConfigScript(db::Database& db, const QString& form) {
    namespace F = mivo::fields;
    if (!db.catalog() || !db.catalog()->table(QString::fromLatin1(F::uiconfig::kTable)))
        return {};
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", F::uiconfig::uic_cform);
    spec.params = {form.left(50).trimmed()};
    spec.readOnly = true;
    db::DataSession s(db);
    db::Cursor& c = s.openTable(F::uiconfig::kTable, {}, spec);
    return c.first() ? c.value(F::uiconfig::uic_cbefehl).toString() : QString();
}

QString runScript(const QString& text, QObject* form) {
    try {
        const expr::ConfigScript script = expr::ConfigScript::compile(text);
        expr::ObjectPropertyTarget target(form);
        const expr::RunResult r = script.run(target);
        return r.ok ? QString() : r.message;
    } catch (const expr::ExprError& e) {
        return e.text();
    }
}
}  // namespace

bool StandardForm::runconfig() {
    if (formName().isEmpty())
        return true;
    const QString folder = frame::appContext().paths.cconfigpath;
    const QString file = folder.isEmpty() ? QString() : QDir(folder).filePath(formName() + QStringLiteral(".cfg"));
    QString source;
    QString failure;
    if (!file.isEmpty() && QFile::exists(file)) {
        source = file;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            failure = QStringLiteral("Die Datei kann nicht gelesen werden.");
        else
            failure = runScript(QString::fromUtf8(f.readAll()), this);
    } else {
        if (!tenantScript_) {
            try {
                tenantScript_ = tenantConfigScript(session_->database(), formName());
            } catch (const std::exception& e) {
                qCWarning(lcUiBase) << "uiconfig:" << e.what();
                tenantScript_ = QString();
            }
        }
        if (tenantScript_->trimmed().isEmpty())
            return true;
        source = QStringLiteral("uiconfig: ") + formName();
        failure = runScript(*tenantScript_, this);
    }
    if (failure.isEmpty())
        return true;
    qCWarning(lcUiBase) << "config" << source << failure;
    if (!configFailedShown_) {
        configFailedShown_ = true;
        frame::basemsgbox(QStringLiteral("In der Config Datei \"%1\" ist ein Fehler aufgetreten!\nFehler: %2")
                              .arg(source, failure),
                          frame::IconStop, QStringLiteral("Config"));
    }
    return false;
}

void StandardForm::restoreGeometryOnce() {
    if (geometryRestored_)
        return;
    geometryRestored_ = true;
    if (!formGeometryKept())
        return;
    try {
        FormGeometryStore store(session_->database());
        if (const auto r = store.load(frame::appContext().user.nuserlogin, formName(), setup_.typeCode)) {
            QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
            setGeometry(clampToScreen(*r, screen ? screen->availableGeometry() : QRect()));
            geometryFromStore_ = true;
        }
    } catch (const std::exception& e) {
        qCWarning(lcUiBase) << "formsize:" << e.what();
    }
}

void StandardForm::showEvent(QShowEvent* event) {
    restoreGeometryOnce();
    QDialog::showEvent(event);
    runconfig();
}

bool StandardForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        runconfig();
    const bool result = QDialog::event(event);
    // A closed form lets go of the focus while its parts still live: the focused box's leave
    // handlers must not run later from the destructor, when the form's data is gone.
    if (event->type() == QEvent::Hide) {
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
        if (QWidget* remembered = focusWidget())  // the box that would take the focus back
            remembered->clearFocus();
    }
    return result;
}

void StandardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (noescape)
            return;
        if (frame::basemsgbox(kEscapeQuestion, frame::ButtonsYesNo | frame::IconQuestion,
                              QStringLiteral("Abbrechen")) == frame::ResultYes)
            escapeConfirmed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StandardForm::reject() {
    // Programmatic reject() takes the same path as the close box.
    if (!finishing_)
        closeBoxRequested();
}

void StandardForm::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        event->accept();
        return;
    }
    event->ignore();
    closeBoxRequested();
}

void StandardForm::escapeConfirmed() {
    finish(QDialog::Rejected);
}

void StandardForm::closeBoxRequested() {
    finish(QDialog::Rejected);
}

void StandardForm::unloadForm() {
    if (!formGeometryKept())
        return;
    try {
        FormGeometryStore(session_->database()).save(frame::appContext().user.nuserlogin, formName(), setup_.typeCode,
                                                     geometry());
    } catch (const std::exception& e) {
        qCWarning(lcUiBase) << "formsize:" << e.what();
    }
}

void StandardForm::finish(int result) {
    if (finishing_)
        return;
    finishing_ = true;
    if (!unloaded_) {
        unloaded_ = true;
        unloadForm();
    }
    lformunload = true;
    QDialog::done(result);
}

}  // namespace mivo::ui
