#include "ui/base/entryparts/Notes.h"

#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QDate>

namespace mivo::ui {

namespace N = mivo::fields::notizen;

namespace {
QString f(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Notes::Notes(db::DataSession& session, Kind kind, qint64 documentId, qint64 customerId)
    : kind_(kind), documentId_(documentId), customerId_(customerId) {
    cursor_ = session.cursor(alias());
    if (!cursor_) {
        db::OpenSpec spec;
        spec.keyFields = {f(kind == Kind::Sales ? N::not_naufid : N::not_nbesid)};
        spec.params = {documentId};
        cursor_ = &session.openTable(f(N::kTable), alias(), spec);
    }
    cursor_->setOrder(QStringLiteral("%1,%2").arg(f(N::not_datum), f(N::not_nid)));
}

void Notes::newNote(const QString& text) {
    db::Cursor& c = *cursor_;
    c.appendWithDefaults();
    if (kind_ == Kind::Sales) {
        c.setValue(f(N::not_naufid), db::Value(documentId_));
        c.setValue(f(N::not_nadrid), db::Value(customerId_));
    } else {
        c.setValue(f(N::not_nbesid), db::Value(documentId_));
        c.setValue(f(N::not_nadrid), db::Value(qint64(0)));
    }
    c.setValue(f(N::not_cuserkz), db::Value(frame::appContext().user.cuserkz));
    c.setValue(f(N::not_datum), db::Value(QDate::currentDate()));
    if (!text.isEmpty())
        c.setValue(f(N::not_text), db::Value::memo(text));
}

bool Notes::deleteCurrent() {
    db::Cursor& c = *cursor_;
    if (c.eof() || c.bof() || c.isDeleted())
        return false;
    c.markDeleted();
    c.first();
    return true;
}

bool Notes::findNext(const QString& term) {
    db::Cursor& c = *cursor_;
    const QString folded = db::foldCase(term.trimmed());
    if (folded.isEmpty() || c.rowCount() == 0)
        return false;
    const int text = c.fieldIndex(f(N::not_text));
    const int start = c.position() < 0 ? 0 : c.position();
    for (int step = 1; step <= c.rowCount(); ++step) {
        const int r = (start + step) % c.rowCount();
        if (c.rowAt(r).deleted)
            continue;
        if (db::foldCase(c.value(r, text).toString()).contains(folded)) {
            c.go(r);
            return true;
        }
    }
    return false;
}

int Notes::liveCount() const {
    int n = 0;
    for (int r = 0; r < cursor_->rowCount(); ++r)
        n += cursor_->rowAt(r).deleted ? 0 : 1;
    return n;
}

}  // namespace mivo::ui
