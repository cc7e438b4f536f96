/*
 * Builds the notes window and hands it to the form as its sub-window. The constructor fills one
 * text member in one of two ways: editable notes get a box bound to a cursor in the document's
 * session, others a plain read-only box. The edited text therefore belongs to the session and not
 * to the window, which deletes itself when closed.
 */
#include "sales/leasing/forms/LeihHinweisFenster.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::sales::leasing::forms {

namespace N = mivo::fields::notizen;

LeihHinweisFenster::LeihHinweisFenster(const LeihHinweise& h, ui::StandardForm2& form, SalesDocument& doc, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("WichtigeHinweise"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(h.titel());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QFont schrift(QStringLiteral("Arial"), 9);
    schrift.setBold(true);
    if (h.bearbeitbar()) {
        db::DataSession& s = doc.session();
        const QString alias = QString::fromLatin1(kHinweisAlias);
        db::Cursor* notiz = s.cursor(alias);
        // A note edited before stays in its buffer; another note replaces it.
        if (!notiz || notiz->id() != h.notizId) {
            // Only a cursor without pending changes is closed here, so unsaved text is kept. The
            // table is opened again only when the alias is free.
            if (notiz && !notiz->hasPendingChanges())
                s.close(alias);
            if (!s.isOpen(alias))
                notiz = &s.openTable(QString::fromUtf8(N::kTable), alias, db::OpenSpec::byKey(QString::fromUtf8(N::not_nid), h.notizId));
        }
        notiz->first();
        auto* box = new ui::BaseEdit(this);
        box->setReadOnly(form.lreadonly());
        // The box is also the context object, so the connection ends with it.
        connect(box, &ui::BaseEdit::textChanged, box, [box] { box->confirm(); });
        form.binder().bind(*box, alias, QString::fromUtf8(N::not_text));
        text_ = box;
    } else {
        text_ = new QPlainTextEdit(this);
        text_->setReadOnly(true);
        text_->setPlainText(h.text);
    }
    text_->setObjectName(QStringLiteral("hinweis"));
    text_->setFont(schrift);
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; color: black; }"));
    l->addWidget(text_);
}

void hinweiseZeigen(ui::StandardForm2& form, SalesDocument& doc, QWidget* rahmen) {
    const LeihHinweise h = leihHinweise(doc);
    if (h.anzahl == 0) {
        form.setSubform(nullptr);
        return;
    }
    auto* fenster = new LeihHinweisFenster(h, form, doc, &form);
    fenster->setWindowIcon(form.windowIcon());
    const int breite = rahmen ? rahmen->width() : form.width();
    fenster->setFixedSize(breite, 150);
    // The window is a top-level one and moves in screen coordinates, hence mapToGlobal. In a frame
    // 600 high its top lies at 450, and 450 + 150 meets the frame's lower edge.
    if (rahmen)
        fenster->move(rahmen->mapToGlobal(QPoint(0, rahmen->height() - 150)));
    form.setSubform(fenster);
    if (form.isVisible())
        fenster->show();
}

}  // namespace mivo::sales::leasing::forms
