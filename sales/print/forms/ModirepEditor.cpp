/*
 * Lets the user edit a layout file as plain text in a modal dialog, preview it and save it.
 * Preview and save both work on the text as it stands in the editor, and hand it to
 * vorlageVorschau() or vorlageSpeichern() together with the path. vorlageBearbeiten() is the way
 * in, and runs a replacement instead of the dialog if one has been set.
 */
#include "sales/print/forms/ModirepEditor.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/Services.h"
#include "sales/print/ModirepListe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::sales::print {
namespace {

const QString kTitel = QStringLiteral("Druckformular bearbeiten");

// One replacement for the whole process, kept in a function-local static so that it exists from
// its first use. Empty means the built-in dialog is used.
std::function<void(QWidget*, const QString&)>& editorQuelle() {
    static std::function<void(QWidget*, const QString&)> editor;
    return editor;
}

}  // namespace

ModirepEditor::ModirepEditor(const QString& pfad, QWidget* parent) : QDialog(parent), pfad_(pfad) {
    setObjectName(QStringLiteral("modirep_editor"));
    setWindowTitle(kTitel + QStringLiteral(" - ") + QFileInfo(pfad).fileName());
    setModal(true);
    text_ = new QPlainTextEdit(this);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile file(pfad);
    // A file that cannot be opened leaves the editor empty without a message, which is how a
    // layout that does not exist yet is started.
    if (file.open(QIODevice::ReadOnly))
        text_->setPlainText(QString::fromUtf8(file.readAll()));

    auto* vorschauKnopf = new QPushButton(QStringLiteral("Vorschau"), this);
    auto* speichernKnopf = new QPushButton(QStringLiteral("Speichern"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    connect(vorschauKnopf, &QPushButton::clicked, this, [this] { vorschau(); });
    connect(speichernKnopf, &QPushButton::clicked, this, [this] { speichern(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vorschauKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(speichernKnopf);
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(knoepfe);
    resize(900, 700);
}

bool ModirepEditor::speichern() {
    QString fehler;
    if (!vorlageSpeichern(pfad_, text_->toPlainText().toUtf8(), fehler)) {
        frame::basemsgbox(QStringLiteral("Die Vorlage wurde nicht gespeichert.\n%1").arg(fehler), frame::IconStop, kTitel);
        return false;
    }
    // Only a successful save resets the modified mark; after a failure the text stays in the
    // editor and still counts as changed.
    text_->document()->setModified(false);
    return true;
}

bool ModirepEditor::vorschau() {
    QString fehler;
    // Renders the unsaved text, so a change can be looked at before it is written to the file.
    const auto doc = vorlageVorschau(pfad_, text_->toPlainText().toUtf8(), fehler);
    if (!doc) {
        frame::basemsgbox(QStringLiteral("Die Vorschau ist nicht möglich.\n%1").arg(fehler), frame::IconStop, kTitel);
        return false;
    }
    output::PrintContext context;
    context.programFolder = frame::appContext().paths.cdefpath;
    output::previewService().show(*doc, context);
    return true;
}

void vorlageBearbeiten(QWidget* parent, const QString& pfad) {
    if (editorQuelle()) {
        editorQuelle()(parent, pfad);
        return;
    }
    // The dialog lives on the stack and exec() blocks, so control returns to the caller only once
    // the editor is closed.
    ModirepEditor editor(pfad, parent);
    editor.exec();
}

// Passing an empty function brings the built-in dialog back.
void setzeVorlagenEditor(std::function<void(QWidget*, const QString&)> editor) { editorQuelle() = std::move(editor); }

}  // namespace mivo::sales::print
