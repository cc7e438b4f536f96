#include "ui/base/BaseAnhang.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/os/FileSystemKind.h"
#include "ui/base/BaseButton.h"
#include "ui/base/StandardForm.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::ui {

namespace {
std::function<QStringList(QWidget*, const QString&)>& chooser() {
    static std::function<QStringList(QWidget*, const QString&)> c = [](QWidget* parent, const QString& start) {
        return frame::dateienOeffnen(parent, QStringLiteral("Dateien hinzufügen"), start);
    };
    return c;
}
std::function<bool(const QString&)>& opener() {
    static std::function<bool(const QString&)> o = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return o;
}
std::function<QString(const QString&)>& scanService() {
    static std::function<QString(const QString&)> s;
    return s;
}
const hooks::Declaration kHooks("ui::BaseAnhang", {{"scanner", [] { return static_cast<bool>(scanService()); }}});
const QString kTitle = QStringLiteral("Anhänge");
}  // namespace

// --- file list ------------------------------------------------------------------------------

BaseAnhangList::BaseAnhangList(QWidget* parent) : QListWidget(parent) {
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { emit opened(row(item)); });
}

void BaseAnhangList::setFiles(const std::vector<Attachment>& files) {
    clear();
    paths_.clear();
    for (const Attachment& a : files) {
        auto* item = new QListWidgetItem(Attachments::displayName(a), this);
        item->setToolTip(a.path);
        if (!a.present)
            item->setForeground(Qt::gray);
        paths_ << a.path;
    }
}

QString BaseAnhangList::FileName() const {
    const int r = currentRow();
    return r >= 0 && r < paths_.size() ? paths_.at(r) : QString();
}

void BaseAnhangList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void BaseAnhangList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void BaseAnhangList::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(paths);
    }
}

// --- panel ----------------------------------------------------------------------------------

void BaseAnhang::setFileChooser(std::function<QStringList(QWidget*, const QString&)> c) { chooser() = std::move(c); }
void BaseAnhang::setFileOpener(std::function<bool(const QString&)> o) { opener() = std::move(o); }
void BaseAnhang::setScanner(std::function<QString(const QString&)> scanner) { scanService() = std::move(scanner); }

BaseAnhang::BaseAnhang(StandardForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("baseanhang"));
    auto* layout = new QVBoxLayout(this);
    view_ = new BaseAnhangList(this);
    layout->addWidget(view_);
    preview_ = new QLabel(this);
    preview_->hide();
    layout->addWidget(preview_);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& text, auto slot) { return addRowButton(buttons, this, text, slot); };
    add_ = button(QStringLiteral("Hinzufügen"), &BaseAnhang::hinzufuegen);
    button(QStringLiteral("Öffnen"), [this] { oeffnen(view_->currentRow()); });
    button(QStringLiteral("Umbenennen"), [this] { umbenennen(view_->currentRow()); });
    remove_ = button(QStringLiteral("Entfernen"), [this] { entfernen(view_->currentRow()); });
    button(QStringLiteral("Scannen"), &BaseAnhang::scannen);
    layout->addLayout(buttons);
    connect(view_, &BaseAnhangList::opened, this, &BaseAnhang::oeffnen);
    connect(view_, &BaseAnhangList::filesDropped, this, &BaseAnhang::addFiles);
    connect(view_, &QListWidget::currentRowChanged, this, &BaseAnhang::showPreview);
}

void BaseAnhang::setControlSource(const QString& source) {
    const int dot = source.indexOf(QLatin1Char('.'));
    alias_ = dot > 0 ? source.left(dot) : QString();
    field_ = dot > 0 ? source.mid(dot + 1) : QString();
    property_ = dot > 0 ? QString() : source;
    // A form property is shown only: nothing is added to or taken from it here.
    add_->setVisible(property_.isEmpty());
    remove_->setVisible(property_.isEmpty());
    view_->setAcceptDrops(property_.isEmpty());
    reload();
}

void BaseAnhang::reload() {
    QString text;
    if (!property_.isEmpty()) {
        text = form_.property(property_.toUtf8().constData()).toString();
    } else if (db::Cursor* c = form_.session().cursor(alias_); c && c->hasField(field_) && !c->eof()) {
        text = c->value(field_).toString();
    }
    list_.setText(text);
    view_->setFiles(list_.entries());
}

void BaseAnhang::store() {
    view_->setFiles(list_.entries());
    if (!property_.isEmpty())
        return;
    db::Cursor* c = form_.session().cursor(alias_);
    if (!c || !c->hasField(field_) || c->eof())
        return;
    if (c->value(field_).toString() != list_.text()) {
        c->setValue(field_, db::Value::memo(list_.text()));
        form_.setLchangedreally(true);
    }
}

void BaseAnhang::addFiles(const QStringList& paths) {
    if (!property_.isEmpty() || paths.isEmpty())
        return;
    if (auto* entry = qobject_cast<StandardForm2*>(&form_); entry && entry->lreadonly())
        return;
    QStringList errors;
    QStringList stored;
    for (const QString& p : paths) {
        QString error;
        const QString copy = list_.add(p, &error);
        if (copy.isEmpty())
            errors << error;
        else
            stored << copy;
    }
    const int added = int(stored.size());
    store();
    if (elo && added > 0)
        fileInArchive(stored);
    if (!errors.isEmpty())
        frame::basemsgbox(errors.join(QLatin1Char('\n')), frame::IconExclamation, kTitle);
    if (added > 0 && os::fileSystemKind(list_.folder()) == os::FileSystemKind::Local)
        frame::basemsgbox(QStringLiteral("Die Dateien wurden auf ein lokales Laufwerk kopiert (%1) und sind von "
                                         "anderen Arbeitsplätzen aus nicht erreichbar.").arg(list_.folder()),
                          frame::IconExclamation, kTitle);
}

void BaseAnhang::fileInArchive(const QStringList& copies) {
    qint64 documentId = 0;
    if (db::Cursor* c = form_.session().cursor(alias_); c && c->table() && !c->eof())
        documentId = c->value(c->table()->keyField).toInt();
    QStringList refused;
    for (const QString& copy : copies) {
        QString why;
        if (eloablage(documentId, copy, 0, &why))
            continue;
        if (isArchiveUnavailable(why)) {
            refused = {why};  // said once for all files
            break;
        }
        refused << QStringLiteral("%1: %2").arg(QFileInfo(copy).fileName(), why);
    }
    if (!refused.isEmpty())
        frame::basemsgbox(refused.join(QLatin1Char('\n')), frame::IconExclamation, kTitle);
}

void BaseAnhang::hinzufuegen() {
    const QString start = frame::getsetting(QStringLiteral("zeichnungen"), QString()).toString();
    addFiles(chooser()(this, start));
}

bool BaseAnhang::oeffnen(int row) {
    if (row < 0 || row >= int(list_.entries().size()))
        return false;
    const QString path = list_.entries()[std::size_t(row)].path;
    if (!QFileInfo::exists(path)) {
        frame::basemsgbox(QStringLiteral("Die Datei \"%1\" ist zurzeit nicht erreichbar.").arg(path),
                          frame::IconExclamation, kTitle);
        return false;
    }
    return opener()(path);
}

bool BaseAnhang::umbenennen(int row, const QString& given) {
    if (row < 0 || row >= int(list_.entries().size()))
        return false;
    QString name = given;
    if (name.isEmpty())
        name = frame::input(kTitle, QStringLiteral("Neuer Dateiname:"),
                            QFileInfo(list_.entries()[std::size_t(row)].path).fileName()).toString();
    if (name.isEmpty())
        return false;
    QString error;
    if (!list_.rename(row, name, &error)) {
        frame::basemsgbox(error, frame::IconExclamation, kTitle);
        return false;
    }
    store();
    return true;
}

bool BaseAnhang::entfernen(int row) {
    if (!property_.isEmpty() || !list_.remove(row))
        return false;
    store();
    return true;
}

void BaseAnhang::scannen() {
    if (scanService()) {
        if (!property_.isEmpty())
            return;
        // The scan lands in the entry's folder and is listed like an added file.
        QDir().mkpath(list_.folder());
        if (const QString datei = scanService()(list_.folder()); !datei.isEmpty())
            addFiles({datei});
        return;
    }
    frame::nichtVerfuegbar("scanner", QStringLiteral("Das Scannen ist an diesem Arbeitsplatz nicht verfügbar."),
                           frame::IconInformation, kTitle);
}

void BaseAnhang::showPreview() {
    preview_->clear();
    preview_->setVisible(false);
    const int row = view_->currentRow();
    if (!preview || row < 0 || row >= int(list_.entries().size()))
        return;
    QImageReader reader(list_.entries()[std::size_t(row)].path);
    reader.setScaledSize(reader.size().scaled(240, 240, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return;
    preview_->setPixmap(QPixmap::fromImage(image));
    preview_->setVisible(true);
}

void BaseAnhang::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reload();
}

}  // namespace mivo::ui
