/*
 * Lists assembly entries in a table and writes edited texts back. The constructor loads the
 * entries once and fills table row r from eintraege_[r]; speichern depends on this pairing, so the
 * rows must not be sorted or moved on their own. The loaded texts also serve as the base for
 * telling which rows have changed.
 */
#include "production/dayplan/forms/MontageplanForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace M = mivo::fields::montageplan;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
// An invalid date gives an empty cell.
QString tag(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
constexpr int kBezeichnung = 0;

}  // namespace

MontageplanForm::MontageplanForm(const ui::FormSetup& setup, const QString& dfert, const QString& dfert2, QWidget* parent)
    : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("montageplan"));
    setWindowTitle(QStringLiteral("Montageplanung"));
    // Loaded before the table is built, since the number of entries sets its row count.
    eintraege_ = montageeintraege(session().database(), montagefenster(dfert, dfert2));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QFormLayout;
    // Adds one read-only line that shows the text as passed in, without parsing it. The order of
    // the calls is the order on the form.
    const auto feld = [this, kopf](const char* name, const QString& caption, const QString& wert) {
        auto* e = new QLineEdit(wert, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        kopf->addRow(new ui::BaseLabel(caption, this), e);
        return e;
    };
    beginn = feld("dfert", QStringLiteral("gepl.Fertigungsbeginn"), dfert);
    spaetester = feld("dfert2", QStringLiteral("spät.Fertigungsbeginn"), dfert2);
    haupt->addLayout(kopf);
    const QStringList spalten{QStringLiteral("Bezeichnung"), QStringLiteral("Auftrag"), QStringLiteral("Mitarbeiter"),
                              QStringLiteral("Start"),       QStringLiteral("Ende"),    QStringLiteral("Tagespläne")};
    liste = new QTableWidget(int(eintraege_.size()), int(spalten.size()), this);
    liste->setObjectName(QStringLiteral("eintraege"));
    liste->setHorizontalHeaderLabels(spalten);
    liste->verticalHeader()->hide();
    for (int r = 0; r < int(eintraege_.size()); ++r) {
        const Montageeintrag& e = eintraege_[std::size_t(r)];
        QStringList tage;
        // A day plan appears as its date, followed by the work step when it has one.
        for (const Montagetag& t : e.tagplaene)
            tage << (t.arbeitsschritt.isEmpty() ? tag(t.datum) : tag(t.datum) + u' ' + t.arbeitsschritt);
        const QStringList werte{e.bezeichnung, e.auftrag, e.mitarbeiter, tag(e.start), tag(e.ende), tage.join(QStringLiteral(", "))};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            // Only the text column can be edited, because speichern reads back no other.
            if (c != kBezeichnung)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            liste->setItem(r, c, item);
        }
    }
    liste->resizeColumnsToContents();
    haupt->addWidget(liste, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    sichern = new ui::BaseButton(QStringLiteral("Speichern"), this);
    sichern->setObjectName(QStringLiteral("speichern"));
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    unten->addWidget(sichern);
    unten->addWidget(ok);
    haupt->addLayout(unten);
    connect(sichern, &QPushButton::clicked, this, [this] { speichern(); });
    // OK closes the form only after a successful save, whereas "Speichern" leaves it open either
    // way.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    resize(820, 420);
}

bool MontageplanForm::speichern() {
    // Nothing to save counts as success, so OK can still close the form. It also avoids an empty
    // IN list below.
    if (eintraege_.empty())
        return true;
    QVariantList ids;
    for (const Montageeintrag& e : eintraege_)
        ids << e.id;
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} IN (", M::mop_nid) + db::placeholders(ids.size()) + u')';
    spec.params = ids;
    db::Cursor& c = session().openTable(n(M::kTable), n(M::kTable), spec);
    for (int r = 0; r < int(eintraege_.size()); ++r) {
        Montageeintrag& e = eintraege_[std::size_t(r)];
        // Trimming comes before the cut: a text of 60 characters keeps its first 50, and added
        // outer blanks alone do not count as a change. The item exists because the constructor
        // fills each cell.
        const QString text = liste->item(r, kBezeichnung)->text().trimmed().left(50);
        if (text == e.bezeichnung || !c.locateById(e.id))
            continue;
        c.setValue(n(M::mop_cbez), db::Value(text));
    }
    const db::CommitResult ergebnis = session().commitAll();
    // The cursor is closed after success and failure alike, so that the next save can open the
    // table under the same name.
    session().close(n(M::kTable));
    if (!ergebnis) {
        frame::basemsgbox(ergebnis.error, frame::IconExclamation, QStringLiteral("Montageplanung"));
        return false;
    }
    // The base moves on only after a successful commit. After a failure the edited texts still
    // differ from it, so another click tries them again.
    for (int r = 0; r < int(eintraege_.size()); ++r)
        eintraege_[std::size_t(r)].bezeichnung = liste->item(r, kBezeichnung)->text().trimmed().left(50);
    return true;
}

}  // namespace mivo::production::dayplan::forms
