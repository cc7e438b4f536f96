/*
 * Edits the report records in a grid bound directly to the session's report cursor. aktivieren()
 * builds the columns from the cursor's fields, the buttons change the cursor through the cad
 * functions and then refresh the grid, and schreiben() commits what has collected there. The
 * report kind is stored as a number, which ArtDelegate translates to text and back.
 */
#include "exchange/forms/LogikalSeite.h"

#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "exchange/cad/LogikalReports.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

namespace RL = mivo::fields::reports_logikal;

// Pairs a stored kind number with its label; display and editor both read kArten, so a new kind
// needs just one entry there.
struct Reportart {
    int nummer;
    const char* text;
};
constexpr Reportart kArten[] = {{1, "Bestellung"}, {2, "Beschichtung"}, {3, "Kein"}};

// The report kind column: shows the kind's text, stores its number.
class ArtDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        // A number without an entry in kArten falls through to the base class and appears as the
        // plain number. For example, 2 shows "Beschichtung" while 7 shows "7".
        for (const Reportart& a : kArten)
            if (value.toInt() == a.nummer)
                return QString::fromUtf8(a.text);
        return QStyledItemDelegate::displayText(value, locale);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        // The number goes in as item data, which setEditorData() searches and setModelData()
        // writes back.
        for (const Reportart& a : kArten)
            c->addItem(QString::fromUtf8(a.text), a.nummer);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* c = static_cast<QComboBox*>(editor);
        // findData() gives -1 for an unknown number, which leaves the box without a selection
        // instead of suggesting a wrong kind.
        c->setCurrentIndex(c->findData(index.data(Qt::EditRole).toInt()));
    }
    // The base class would store the combo box's text; the column needs the number kept as item
    // data.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
};

}  // namespace

LogikalSeite::LogikalSeite(db::DataSession& session, QWidget* parent) : masters::settings::forms::SyseinstSeite(parent), session_(session) {
    auto* l = new QVBoxLayout(this);
    grid = new ui::BaseGrid(this, false);
    grid->setObjectName(QStringLiteral("reports"));
    grid->verticalHeader()->setDefaultSectionSize(25);
    l->addWidget(grid, 1);
    l->addWidget(new QLabel(QStringLiteral("Status: 1=Profil, 2=Artikel, 3=Dichtungsrahmen, 4=Glass"), this));
    auto* k = new QHBoxLayout;
    aktualisierenKnopf = new ui::BaseButton(QStringLiteral("Reports aktualisieren"), this);
    neuKnopf = new ui::BaseButton(QStringLiteral("Neu"), this);
    eintragenKnopf = new ui::BaseButton(QStringLiteral("Ausdrucke eintragen"), this);
    loeschenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    for (ui::BaseButton* b : {aktualisierenKnopf, neuKnopf, eintragenKnopf, loeschenKnopf})
        k->addWidget(b);
    k->addStretch(1);
    l->addLayout(k);
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] { aktualisieren(); });
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(eintragenKnopf, &QPushButton::clicked, this, [this] { eintragen(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
}

// Runs on every activation, whatever the argument, and builds the column list anew from the
// cursor's current fields.
void LogikalSeite::aktivieren(bool) {
    db::Cursor& c = exchange::cad::logikalReports(session_);
    std::vector<ui::GridColumn> spalten;
    // Remembers where the kind column lands, as its place depends on the cursor's field order; -1
    // means the cursor has no such field.
    int artSpalte = -1;
    for (const db::FieldMeta& f : c.fields()) {
        ui::GridColumn g;
        g.field = f.name;
        g.caption = f.caption.isEmpty() ? f.name : f.caption;
        // These two fields are shown as check boxes.
        g.tick = f.name == QLatin1String(RL::rel_lsichtbar) || f.name == QLatin1String(RL::rel_lmdb);
        if (f.name == QLatin1String(RL::rel_nreptyp))
            artSpalte = int(spalten.size());
        spalten.push_back(g);
    }
    grid->setRecordSource(session_, c.alias(), spalten);
    // The delegate belongs to the grid and survives a new record source, so the check stops later
    // activations from creating another one.
    if (artSpalte >= 0 && !grid->itemDelegateForColumn(artSpalte))
        grid->setItemDelegateForColumn(artSpalte, new ArtDelegate(grid));
    grid->AutoFit();
}

void LogikalSeite::aktualisieren() {
    // The returned text is both result and message: empty shows nothing, kAktualisiert counts as
    // success, and other texts appear as a warning.
    const QString m = exchange::cad::reportsAktualisieren(session_);
    grid->refresh();
    if (!m.isEmpty())
        frame::basemsgbox(m, m == exchange::cad::kAktualisiert ? frame::IconInformation : frame::IconExclamation, QStringLiteral("mivo"));
}

void LogikalSeite::neu() {
    exchange::cad::reportNeu(session_);
    // The record was added to the cursor behind the grid's back, so the grid has to be told to
    // reread it.
    grid->refresh();
}

void LogikalSeite::loeschen() {
    exchange::cad::reportLoeschen(session_);
    grid->refresh();
}

void LogikalSeite::eintragen() {
    QString fehler;
    // A negative result means failure, with the reason in fehler; zero still counts as success.
    if (exchange::cad::ausdruckeEintragen(session_, &fehler) < 0) {
        frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("mivo"));
        return;
    }
    frame::basemsgbox(exchange::cad::kAusdruckeEingetragen);
}

// Returns an empty string on success and otherwise the text of the error, with a general sentence
// if the commit gives none.
QString LogikalSeite::schreiben() {
    frame::SaveContext sc;
    // Messages are switched off because the caller receives the error as the return value.
    sc.showMessages = false;
    db::CommitResult r;
    if (!frame::mivo_tblupdate(session_, exchange::cad::logikalReports(session_).alias(), true, false, sc, &r))
        return r.error.isEmpty() ? QStringLiteral("Die Reports konnten nicht gespeichert werden.") : r.error;
    return {};
}

}  // namespace mivo::exchange::forms
