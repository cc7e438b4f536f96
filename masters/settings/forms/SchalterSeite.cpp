#include "masters/settings/forms/SchalterSeite.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/Schalterstand.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace mivo::masters::settings::forms {

namespace {

const QString kAlias = QStringLiteral("curSettings");
enum Spalte { Nr, Auswahl, BereichSpalte, Bez, Tag };

db::Cursor& katalogCursor(db::DataSession& session, const std::vector<Schalter>& zeilen) {
    using db::FieldType;
    db::Cursor& c = session.createCursor(kAlias, {{QStringLiteral("cur_nid"), FieldType::Integer, 10, 0, {}, {}},
                                                  {QStringLiteral("cur_lauswahl"), FieldType::Logical, 1, 0, {}, {}},
                                                  {QStringLiteral("cur_cbez"), FieldType::Character, 240, 0, {}, {}},
                                                  {QStringLiteral("cur_ctag"), FieldType::Character, 100, 0, {}, {}},
                                                  {QStringLiteral("cur_cbereich"), FieldType::Character, 30, 0, {}, {}},
                                                  {QStringLiteral("cur_nsort"), FieldType::Integer, 10, 0, {}, {}},
                                                  {QStringLiteral("cur_mnot"), FieldType::Memo, 0, 0, {}, {}}});
    for (const Schalter& s : zeilen) {
        c.append();
        c.setValue(QStringLiteral("cur_nid"), db::Value(s.nr));
        c.setValue(QStringLiteral("cur_lauswahl"), db::Value(s.ein));
        c.setValue(QStringLiteral("cur_cbez"), db::Value(s.bez));
        c.setValue(QStringLiteral("cur_ctag"), db::Value(s.tag));
        c.setValue(QStringLiteral("cur_cbereich"), db::Value(s.bereich));
        c.setValue(QStringLiteral("cur_nsort"), db::Value(s.sort));
        c.setValue(QStringLiteral("cur_mnot"), db::Value(s.notiz));
    }
    c.first();
    return c;
}

}  // namespace

SchalterSeite::SchalterSeite(db::DataSession& session, std::vector<Schalter>& zeilen, const QString& ohneAufAlle, int nrBreite,
                             QWidget* parent)
    : QWidget(parent), session_(session), zeilen_(zeilen), ohneAufAlle_(ohneAufAlle), nrBreite_(nrBreite) {
    setObjectName(QStringLiteral("schalterseite"));
    katalogCursor(session_, zeilen_);

    reiter = new QTabBar(this);
    QFont klein = reiter->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    reiter->setFont(klein);
    reiter->setExpanding(false);
    for (const Bereich& b : bereiche(zeilen_))
        reiter->addTab(b.name.trimmed());

    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suche"));
    suchen = new ui::BaseButton(QStringLiteral("Suchen"), this);
    suchen->setAlwaysEnabled(true);
    suchen->setAutoDefault(false);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Suche:"), this));
    zeile->addWidget(suche, 1);
    zeile->addWidget(suchen);

    grid = new ui::BaseGrid(this, false);
    grid->setObjectName(QStringLiteral("gridsettings"));
    grid->lSortable = false;
    grid->setRecordSource(session_, kAlias,
                          {{QStringLiteral("nr"), QStringLiteral("cur_nid"), QStringLiteral("Nr."), false},
                           {QStringLiteral("auswahl"), QStringLiteral("cur_lauswahl"), QStringLiteral(" "), true},
                           {QStringLiteral("bereich"), QStringLiteral("cur_cbereich"), QStringLiteral("Bereich"), false},
                           {QStringLiteral("bez"), QStringLiteral("cur_cbez"), QStringLiteral("Bezeichnung"), false},
                           {QStringLiteral("tag"), QStringLiteral("cur_ctag"), QStringLiteral("Tag"), false}});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);  // only the check box takes input
    grid->verticalHeader()->hide();
    // The areas in full ("Lagerverwaltung" is wider than the column's 100 points).
    const int rand = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
    for (const Schalter& z : zeilen_)
        bereichBreite_ = std::max(bereichBreite_, grid->fontMetrics().horizontalAdvance(z.bereich.trimmed()) + rand);

    bemerkung = new QPlainTextEdit(this);
    bemerkung->setObjectName(QStringLiteral("bemerkung"));
    bemerkung->setReadOnly(true);
    bemerkung->setMaximumHeight(70);

    auto* l = new QVBoxLayout(this);
    l->addWidget(reiter);
    l->addLayout(zeile);
    l->addWidget(grid, 1);
    l->addWidget(new QLabel(QStringLiteral("Bemerkung"), this));
    l->addWidget(bemerkung);

    connect(reiter, &QTabBar::currentChanged, this, [this] { setdisplaysettings(); });
    connect(suchen, &QPushButton::clicked, this, [this] { setdisplaysettings(); });
    connect(suche, &QLineEdit::returnPressed, this, [this] { setdisplaysettings(); });
    connect(grid, &ui::BaseGrid::rowChanged, this, [this] { notizZeigen(); });
    connect(grid->cursorModel(), &ui::CursorTableModel::userEdited, this, [this](int zeile) { tickGesetzt(zeile); });
    setdisplaysettings();
}

void SchalterSeite::setdisplaysettings() {
    const bool entwicklung = frame::appContext().run.lentwicklung;
    const QString bereich = reiter->currentIndex() >= 0 ? reiter->tabText(reiter->currentIndex()) : QString();
    gezeigt_ = sichtbareZeilen(zeilen_, bereich, suche->text(), entwicklung, ohneAufAlle_);
    ui::CursorTableModel* model = grid->cursorModel();
    std::vector<bool> zeigen(zeilen_.size(), false);
    for (int i : gezeigt_)
        zeigen[std::size_t(i)] = true;
    for (int i = 0; i < int(zeilen_.size()); ++i)
        if (const int r = model->modelRow(i); r >= 0)
            grid->setRowHidden(r, !zeigen[std::size_t(i)]);
    grid->setColumnHidden(BereichSpalte, bereich != kBereichAlle);
    grid->setColumnHidden(Tag, !entwicklung);
    grid->setColumnWidth(Nr, nrBreite_);
    grid->setColumnWidth(Auswahl, 30);
    grid->setColumnWidth(BereichSpalte, bereichBreite_);
    // The caption takes the rest of the width, so that no row needs scrolling sideways.
    const int andere = nrBreite_ + 30 + (bereich == kBereichAlle ? bereichBreite_ : 0) + (entwicklung ? grid->columnWidth(Tag) : 0);
    grid->setColumnWidth(Bez, std::max(100, grid->viewport()->width() - andere));
    db::Cursor* c = session_.cursor(kAlias);
    if (!gezeigt_.empty() && c) {
        c->go(gezeigt_.front());
        grid->syncToCursor();
    } else {
        grid->clearSelection();
    }
    notizZeigen();
}

void SchalterSeite::ticksUebernehmen() {
    const db::Cursor* c = session_.cursor(kAlias);
    if (!c)
        return;
    const int feld = c->fieldIndex(QStringLiteral("cur_lauswahl"));
    for (int i = 0; i < int(zeilen_.size()) && i < c->rowCount(); ++i)
        zeilen_[std::size_t(i)].ein = c->value(i, feld).toBool();
}

void SchalterSeite::tickGesetzt(int zeile) {
    if (zeile >= 0 && zeile < int(zeilen_.size()) && !gespeichert(zeilen_[std::size_t(zeile)])) {
        // A row without a key has nowhere to be stored: it stays off rather than pretend.
        if (db::Cursor* c = session_.cursor(kAlias))
            c->setValue(zeile, c->fieldIndex(QStringLiteral("cur_lauswahl")), db::Value(false));
        grid->cursorModel()->refresh();
        setdisplaysettings();
        frame::basemsgbox(QStringLiteral("Diese Einstellung hat keinen Schlüssel und kann nicht gespeichert werden."),
                          frame::IconInformation, QStringLiteral("Einstellungen"));
    }
    ticksUebernehmen();
}

std::vector<int> SchalterSeite::gezeigt() const { return gezeigt_; }

void SchalterSeite::setzen(int zeile, bool ein) {
    db::Cursor* c = session_.cursor(kAlias);
    const int r = grid->cursorModel()->modelRow(zeile);
    if (!c || r < 0)
        return;
    grid->cursorModel()->setData(grid->cursorModel()->index(r, Auswahl), ein ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void SchalterSeite::notizZeigen() {
    const db::Cursor* c = session_.cursor(kAlias);
    const bool da = c && !gezeigt_.empty() && c->position() >= 0 &&
                    std::find(gezeigt_.begin(), gezeigt_.end(), c->position()) != gezeigt_.end();
    bemerkung->setPlainText(da ? c->value(QStringLiteral("cur_mnot")).toString() : QString());
}

void SchalterSeite::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setdisplaysettings();
}

}  // namespace mivo::masters::settings::forms
