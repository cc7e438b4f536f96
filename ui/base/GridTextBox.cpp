#include "ui/base/GridTextBox.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/LookupListPicker.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/LookupSearch.h"

#include <QToolButton>

namespace mivo::ui {

namespace {
constexpr int kButtonWidth = 24;
}

GridTextBox::GridTextBox(QWidget* parent) : BaseTextBox(parent) {
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("…"));
    button_->setToolTip(QStringLiteral("Suchen"));
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::NoFocus);  // the box keeps the focus and its edit
    button_->hide();
    connect(button_, &QToolButton::clicked, this, [this] { lookup(); });
}

GridTextBox::~GridTextBox() = default;

void GridTextBox::placeButton() {
    button_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
    setTextMargins(0, 0, button_->isVisible() ? kButtonWidth : 0, 0);
}

void GridTextBox::focusInEvent(QFocusEvent* event) {
    BaseTextBox::focusInEvent(event);
    if (isReadOnly() || settings.ntype == 0)
        return;
    button_->show();
    placeButton();
}

void GridTextBox::focusOutEvent(QFocusEvent* event) {
    button_->hide();
    placeButton();
    BaseTextBox::focusOutEvent(event);
}

void GridTextBox::resizeEvent(QResizeEvent* event) {
    BaseTextBox::resizeEvent(event);
    placeButton();
}

bool GridTextBox::lookup() {
    if (isReadOnly())
        return false;
    db::Database* db = nullptr;
    if (db::Cursor* c = BoundControl::cursor())
        db = &c->session().database();
    else
        db = frame::appContext().tenant.database;
    if (!db)
        return false;
    if (!search_ || configuredType_ != settings.ntype) {
        search_ = std::make_unique<LookupSearch>(*db, configureLookup(*db, settings));
        configuredType_ = settings.ntype;
    }
    if (!search_->config().valid()) {
        frame::basemsgbox(search_->config().error, frame::IconExclamation);
        return false;
    }
    LookupPickRequest request;
    request.ntype = settings.ntype;
    request.subtype = settings.subtype;
    request.parent = window();
    const std::optional<LookupPick> pick =
        lookupPicker() ? lookupPicker()(request) : pickFromList(*search_, text(), window());
    if (!pick || pick->id <= 0)
        return false;
    const std::optional<LookupRow> row = search_->find(pick->id);
    if (!row)
        return false;
    const QString chosen = !settings.cnummerfeld.trimmed().isEmpty() && !row->number.trimmed().isEmpty()
                               ? row->number.trimmed()
                               : row->shown.trimmed();
    setFocus(Qt::OtherFocusReason);
    setText(chosen);
    return confirm();
}

}  // namespace mivo::ui
