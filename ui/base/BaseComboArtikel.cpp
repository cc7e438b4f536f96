/*
 * Lets the user pick one article by number, by name, from a picker window or from a short list
 * when a search offers several hits. Each of these ways ends in setSelectedID, which writes the
 * bound field, reloads both boxes through show and emits userChanged. refreshFromCursor runs the
 * other way, from the bound field into the boxes, and emits nothing. The id in selectedId_ is what
 * both directions share; 0 stands for no article and leaves the boxes empty.
 */
#include "ui/base/BaseComboArtikel.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/Textmasse.h"
#include "ui/base/LookupConfig.h"
#include "ui/base/LookupListPicker.h"
#include "ui/base/LookupSearch.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace mivo::ui {

namespace A = mivo::fields::artikel;

namespace {

// The articles the chooser offers, as a lookup configuration (for the picker and "Ansehen").
LookupConfig articleConfig(db::Database& db) {
    LookupSettings s;
    s.ntype = 2;
    s.canzeigefeld = QString::fromLatin1(A::art_ckbez);
    s.cnummerfeld = QString::fromLatin1(A::art_nnr);
    return configureLookup(db, s);
}

}  // namespace

BaseComboArtikel::BaseComboArtikel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("txt_nnr"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txt_cname"));
    searchButton_ = new TextKnopf(QStringLiteral("Suchen"), this);
    openButton_ = new TextKnopf(QStringLiteral("Ansehen"), this);
    layout->addWidget(number_, 0, 0);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(searchButton_, 0, 2);
    layout->addWidget(openButton_, 0, 3);
    layout->setColumnStretch(1, 1);

    // editingFinished also fires when the user merely passes through the box, so the modified flag
    // decides whether there is something to search. Loading an article through show resets that
    // flag; without the test each pass would search the shown article again.
    connect(number_, &QLineEdit::editingFinished, this, [this] {
        if (number_->isModified())
            searchNumber();
    });
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        if (name_->isModified())
            searchName();
    });
    connect(searchButton_, &QPushButton::clicked, this, &BaseComboArtikel::suchen);
    connect(openButton_, &QPushButton::clicked, this, &BaseComboArtikel::oeffnen);
}

// Made on the first call and kept in a mutable member, which is why a const getter can add a
// widget. take tests list_ directly instead of calling this, so a search with one hit creates no
// list.
QListWidget* BaseComboArtikel::resultList() const {
    if (list_)
        return list_;
    // Below the boxes, hidden until a search offers several revisions.
    auto* self = const_cast<BaseComboArtikel*>(this);
    list_ = new QListWidget(self);
    list_->setObjectName(QStringLiteral("lstErgebnis"));
    list_->hide();
    static_cast<QGridLayout*>(self->layout())->addWidget(list_, 1, 0, 1, 4);
    // The list is hidden here because setSelectedID does not touch it.
    connect(list_, &QListWidget::itemActivated, self, [self](QListWidgetItem* item) {
        self->list_->hide();
        self->setSelectedID(item->data(Qt::UserRole).toLongLong());
    });
    return list_;
}

// The database of the bound cursor comes first, then that of the tenant. The result can be null,
// so callers test it.
db::Database* BaseComboArtikel::database() const {
    if (db::Cursor* c = BoundControl::cursor())
        return &c->session().database();
    return frame::appContext().tenant.database;
}

void BaseComboArtikel::SetPosition(QWidget* lookup, QWidget* numberBox) {
    QRect area;
    for (QWidget* w : {lookup, numberBox})
        if (w) {
            // Both places are mapped into the parent's coordinates, so that parent must be an
            // ancestor of the two widgets. A box at x 100, 200 wide, and one at x 310, 80 wide,
            // give an area from x 100 with width 290.
            area = area.united(QRect(w->mapTo(parentWidget() ? parentWidget() : w, QPoint(0, 0)), w->size()));
            w->hide();
        }
    // With two null widgets the area stays invalid and the chooser keeps its geometry.
    if (area.isValid())
        setGeometry(area);
}

void BaseComboArtikel::searchNumber() {
    if (db::Database* db = database())
        take(searchArticleChoice(*db, ArticleField::Number, number_->text()));
}

void BaseComboArtikel::searchName() {
    if (db::Database* db = database())
        take(searchArticleChoice(*db, ArticleField::Name, name_->text()));
}

void BaseComboArtikel::take(const ArticleChoice& choice) {
    // Hits of the previous search go first, whatever the new search brings.
    if (list_) {
        list_->clear();
        list_->hide();
    }
    if (choice.chosen != 0) {
        setSelectedID(choice.chosen);
        return;
    }
    // No clear choice and nothing to choose between: the typed text is dropped and the current
    // article is shown again.
    if (choice.hits.size() < 2) {
        show(selectedId_);
        return;
    }
    QListWidget* list = resultList();
    for (const ArticleHit& h : choice.hits) {
        // The three-argument arg fills its markers in one pass, so a "%2" inside an article number
        // stays as it is.
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(h.number, h.revision, h.name), list);
        item->setData(Qt::UserRole, h.id);
    }
    list->setCurrentRow(0);
    list->show();
}

void BaseComboArtikel::setSelectedID(qint64 id) {
    // Taking the same article again leaves `changed` alone but still writes the field, reloads the
    // boxes and emits the signal. A listener must therefore expect userChanged without a new id.
    if (id != selectedId_) {
        changed = true;
        markChangedReally(this);
    }
    selectedId_ = id;
    if (isBound())
        writeBoundValue(db::Value(id));
    show(id);
    emit userChanged();
}

void BaseComboArtikel::show(qint64 id) {
    QString number, name;
    // Without a database, with id 0 or when no row is found, both texts stay empty and so clear
    // the boxes and the label.
    if (db::Database* db = database(); db && id != 0) {
        QSqlQuery q = db->exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez, A::kTable, A::art_nid),
                               {id});
        if (q.next()) {
            number = q.value(0).toString().trimmed();
            name = q.value(1).toString().trimmed();
        }
    }
    number_->setText(number);
    number_->setModified(false);
    name_->setText(name);
    name_->setModified(false);
    if (lblbezeichnung)
        lblbezeichnung->setText(name);
}

void BaseComboArtikel::refreshFromCursor() {
    selectedId_ = boundValue().toInt();
    show(selectedId_);
    db::Cursor* c = BoundControl::cursor();
    // An unbound chooser counts as being on a row; a bound one needs a cursor that is not at its
    // end. "Ansehen" is left out of the loop below and keeps its state.
    const bool onRow = !isBound() || (c && !c->eof());
    for (QWidget* w : {static_cast<QWidget*>(number_), static_cast<QWidget*>(name_), static_cast<QWidget*>(searchButton_)})
        w->setEnabled(onRow && !readOnly_);
}

void BaseComboArtikel::suchen() {
    db::Database* db = database();
    if (!db || readOnly_)
        return;
    const LookupSearch search(*db, articleConfig(*db));
    LookupPickRequest request;
    request.ntype = 2;
    request.parent = window();
    // An installed picker takes precedence; otherwise a list opens with the typed name as its
    // search text. A cancelled pick changes nothing.
    const auto pick = lookupPicker() ? lookupPicker()(request) : pickFromList(search, name_->text(), window());
    if (pick && pick->id > 0)
        setSelectedID(pick->id);
}

void BaseComboArtikel::oeffnen() {
    db::Database* db = database();
    if (!db)
        return;
    const LookupRightsCheck rights =
        rights_ ? rights_ : LookupRightsCheck([](const QString& key, int right) { return frame::berechtigung(key, right); });
    LookupOpenDecision d = decideLookupOpen(*db, articleConfig(*db), selectedId_, false, rights);
    if (!d.open) {
        frame::basemsgbox(d.message, frame::IconExclamation);
        return;
    }
    // The article form reads the registry key of the article list while it opens.
    QString& key = frame::appContext().nav.akt_ckey;
    // This has to be a copy: `key` refers to the shared value itself, which is overwritten in the
    // next step and put back after the call.
    const QString before = key;
    key = QStringLiteral("S1_0");
    openLookupEntry(d.call);
    key = before;
    // The number or name may have been edited in the form, so both are read again.
    show(selectedId_);
}

void BaseComboArtikel::applyReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    number_->setReadOnly(readOnly);
    name_->setReadOnly(readOnly);
    searchButton_->setEnabled(!readOnly);
    openButton_->setEnabled(true);
}

}  // namespace mivo::ui
