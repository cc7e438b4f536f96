/*
 * Shows a document's notes in a `ui::Notizen` control and answers whether the document has any.
 * Activation first makes the controls usable again and then refreshes the grid. `belegHatNotizen`
 * needs no page: it looks at the remark, then at an open notes cursor, and last at the database.
 */
#include "sales/documents/forms/BelegNotizenSeite.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/Notizen.h"
#include "ui/base/StandardForm2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
namespace A = mivo::fields::auftrag;
namespace N = mivo::fields::notizen;
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

BelegNotizenSeite::BelegNotizenSeite(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    // Without a current document row the customer id is 0, so the page can still be built.
    const qint64 kunde = kontext.doc.auftrag().eof() ? 0 : kontext.doc.auftrag().value(n(A::auf_nadrid)).toInt();
    notizen_ = new ui::Notizen(kontext.form, ui::Notes::Kind::Sales, QString::fromLatin1(SalesDocument::kAuftrag), n(A::auf_mbem),
                               kontext.doc.aufnid, kunde, this);
    flach()->addWidget(notizen_);
}

void BelegNotizenSeite::freigeben() {
    // Notes are kept on a read-only document too: every control but the check boxes usable.
    notizen_->setEnabled(true);
    notizen_->setVisible(true);
    // The search is recursive, so editors nested inside other controls are reached too. Enabling
    // alone is not enough: the three editor classes each carry their own read-only flag, which is
    // cleared separately.
    for (QWidget* w : notizen_->findChildren<QWidget*>()) {
        if (qobject_cast<QCheckBox*>(w))
            continue;
        w->setEnabled(true);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(false);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setReadOnly(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setReadOnly(false);
    }
}

void BelegNotizenSeite::aktivieren(bool) {
    freigeben();
    auffrischen();
}

void BelegNotizenSeite::auffrischen() { notizen_->grid()->refresh(); }

bool belegHatNotizen(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    if (!a.eof() && !a.value(n(A::auf_mbem)).toString().trimmed().isEmpty())
        return true;
    if (const db::Cursor* c = doc.session().cursor(ui::Notes::alias())) {
        // Once the session has the notes cursor, its rows alone decide. With three rows of which
        // none is visible the answer is false, and the table is not asked.
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r))
                return true;
        return false;
    }
    db::Database& database = doc.session().database();
    // The text ends in AND because the `liveRows` condition is appended at each call; only the
    // fixed part is kept.
    static const QString sql = db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND ", N::kTable, N::not_naufid);
    return database.read(sql + db::liveRows(database), {doc.aufnid}, [](QSqlQuery& q) { return q.next(); });
}

}  // namespace mivo::sales::forms
