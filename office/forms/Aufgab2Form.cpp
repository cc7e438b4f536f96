/*
 * Edits one row of the task table through a cursor in the form's session. The constructor either
 * opens an existing row or appends a new one, and then binds two text controls to it. Neither
 * button saves: OK leaves the edits in the cursor and Cancel reverts them.
 */
#include "office/forms/Aufgab2Form.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace T = mivo::fields::aufgaben;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

// A `nid` above 0 opens that row; otherwise a new row is made and `nadrid` and `typ` are written
// to it. For an existing row those two are not used.
Aufgab2Form::Aufgab2Form(const ui::FormSetup& setup, qint64 nid, int typ, qint64 nadrid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("aufgab2"));
    setWindowTitle(QStringLiteral("Tätigkeiten"));
    db::DataSession& s = session();
    if (nid > 0) {
        // One cursor per line, so that lines edited one after another stay pending side by side.
        alias_ = QStringLiteral("aufgab2_%1").arg(nid);
        db::Cursor& c = s.openTable(n(T::kTable), alias_, db::OpenSpec::byKey(n(T::auf_nid), nid));
        if (!c.first() || c.eof()) {
            frame::basemsgbox(QStringLiteral("Datensatz nicht gefunden"), frame::IconStop, QStringLiteral("Tätigkeiten"));
            // Leaves before the controls are built: geoeffnet() stays false and both control
            // pointers stay null, so callers must ask geoeffnet() first.
            return;
        }
        id_ = nid;
    } else {
        int k = 1;
        // Takes the first free number: with aufgab2_neu1 still open the next new line gets
        // aufgab2_neu2, so several new lines can wait side by side.
        while (s.isOpen(QStringLiteral("aufgab2_neu%1").arg(k)))
            ++k;
        alias_ = QStringLiteral("aufgab2_neu%1").arg(k);
        // Opened without rows; neuer_datensatz() then supplies the row and its id, and only after
        // that can the fields be set.
        s.openTable(n(T::kTable), alias_, db::OpenSpec::none());
        id_ = frame::neuer_datensatz(s, alias_, n(T::auf_nid));
        db::Cursor& c = *s.cursor(alias_);
        c.setValue(n(T::auf_nadrid), db::Value(nadrid));
        c.setValue(n(T::auf_ntyp), db::Value(typ));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ui::BaseLabel(QStringLiteral("Tätigkeit"), this));
    taetigkeit = new ui::BaseTextBox(this);
    taetigkeit->setObjectName(n(T::auf_cbetreff));
    taetigkeit->setMaxLength(80);
    binder().bind(*taetigkeit, alias_, n(T::auf_cbetreff));
    layout->addWidget(taetigkeit);
    layout->addWidget(new ui::BaseLabel(QStringLiteral("Beschreibung"), this));
    beschreibung = new ui::BaseEdit(this);
    beschreibung->setObjectName(n(T::auf_mmemo));
    binder().bind(*beschreibung, alias_, n(T::auf_mmemo));
    layout->addWidget(beschreibung, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &Aufgab2Form::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &Aufgab2Form::abbrechenClick);
    layout->addWidget(knoepfe);
    binder().refresh();
    resize(480, 320);
    // Set last, so it is true only for a completely built form.
    geoeffnet_ = true;
}

// Both controls are confirmed before the form closes, so that the text in them is taken over.
void Aufgab2Form::okClick() {
    taetigkeit->confirm();
    beschreibung->confirm();
    finish(QDialog::Accepted);
}

void Aufgab2Form::abbrechenClick() {
    // The cursor is looked up by name again, and nothing is reverted when it is no longer open.
    if (db::Cursor* c = session().cursor(alias_))
        c->revert();
    finish(QDialog::Rejected);
}

}  // namespace mivo::office::forms
