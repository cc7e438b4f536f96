#include "ui/base/BaseCombo.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/FieldText.h"

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace mivo::ui {

namespace {
// Until its first focus or key the box's text holds a completer that offers nothing (so that Qt
// makes none), one for all such boxes; then it gets the one Qt makes for an editable box.
QCompleter* platzhalter() {
    static QPointer<QCompleter> einer;
    if (!einer)
        einer = new QCompleter(qApp);
    return einer;
}

class ErsteEingabe : public QObject {
public:
    explicit ErsteEingabe(QComboBox& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
        box.lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            einsetzen(watched == &box_ && event->type() == QEvent::FocusIn);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void einsetzen(bool fokusKommt) {
        box_.removeEventFilter(this);
        QLineEdit* text = box_.lineEdit();
        if (text) {
            text->removeEventFilter(this);
            if (text->completer() == platzhalter()) {
                auto* c = new QCompleter(box_.model(), text);
                c->setCaseSensitivity(Qt::CaseInsensitive);
                c->setCompletionMode(QCompleter::InlineCompletion);
                c->setCompletionColumn(box_.modelColumn());
                box_.setCompleter(c);
                // The text box ties itself to its completer when it takes the focus, which it
                // is about to: not twice.
                if (fokusKommt && text->hasFocus())
                    QObject::disconnect(c, nullptr, text, nullptr);
            }
        }
        deleteLater();
    }

    QComboBox& box_;
};

constexpr int kCursorRole = Qt::UserRole + 1;
constexpr int kColumnsRole = Qt::UserRole + 2;
constexpr int kTypeAheadPauseMs = 1000;  // a longer pause starts a new search text
}  // namespace

BaseCombo::BaseCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { chosen(i); });
}

void BaseCombo::setRowSource(const QStringList& texts, const QVariantList& values) {
    sourceSession_ = nullptr;
    columns_.clear();
    refreshing_ = true;
    clear();
    hasValues_ = !values.isEmpty();
    for (int i = 0; i < texts.size(); ++i)
        addItem(texts[i], hasValues_ && i < values.size() ? values[i] : QVariant(i + 1));
    refreshing_ = false;
    rowsChanged();
    refreshFromCursor();
}

void BaseCombo::setRowSource(db::DataSession& session, const QString& alias, const QString& displayField,
                             const QString& valueField) {
    setRowSource(session, alias, QStringList{displayField}, valueField);
}

void BaseCombo::setRowSource(db::DataSession& session, const QString& alias, const QStringList& columns,
                             const QString& valueField) {
    sourceSession_ = &session;
    sourceAlias_ = alias;
    columns_ = columns;
    valueField_ = valueField;
    requeryRows();
}

void BaseCombo::requeryRows() {
    if (!sourceSession_)
        return;
    db::Cursor* c = sourceSession_->cursor(sourceAlias_);
    refreshing_ = true;
    clear();
    hasValues_ = !valueField_.isEmpty();
    if (c) {
        const int keep = c->position();
        std::vector<int> shown;
        for (const QString& name : columns_)
            shown.push_back(c->fieldIndex(name));
        const int v = hasValues_ ? c->fieldIndex(valueField_) : -1;
        for (int r = 0; r < c->rowCount(); ++r) {
            if (!c->isVisible(r))
                continue;
            QStringList texts;
            for (int d : shown)
                texts << (d >= 0 ? formatFieldValue(c->fields()[std::size_t(d)], c->value(r, d)).trimmed() : QString());
            QVariant data = v >= 0 ? c->value(r, v).toVariant() : QVariant(count() + 1);
            addItem(texts.value(0), data);
            setItemData(count() - 1, r, kCursorRole);
            setItemData(count() - 1, texts, kColumnsRole);
        }
        c->go(keep);
    }
    refreshing_ = false;
    rowsChanged();
    refreshFromCursor();
}

bool BaseCombo::Init() {
    switch (RowSourceType) {
    case 0:
        sourceSession_ = nullptr;
        columns_.clear();
        clear();
        return true;
    case 1: {
        QStringList texts = RowSource.split(QLatin1Char(','));
        for (QString& t : texts)
            t = t.trimmed();
        if (RowSource.trimmed().isEmpty())
            texts.clear();
        setRowSource(texts);
        return true;
    }
    case 2:
    case 6: {
        db::DataSession* session = sourceSession_ ? sourceSession_ : boundSession();
        QString alias = RowSource.trimmed();
        QStringList fields;
        if (RowSourceType == 6) {
            const int dot = alias.indexOf(QLatin1Char('.'));
            fields = dot > 0 ? alias.mid(dot + 1).split(QLatin1Char(',')) : QStringList();
            alias = dot > 0 ? alias.left(dot) : QString();
            for (QString& f : fields)
                f = f.trimmed();
        }
        db::Cursor* c = session ? session->cursor(alias) : nullptr;
        if (!c) {
            frame::basemsgbox(QStringLiteral("Die Datenquelle \"%1\" der Auswahlliste ist nicht geöffnet.").arg(RowSource),
                              frame::IconExclamation);
            return false;
        }
        if (RowSourceType == 2)
            for (int i = 0; i < std::max(1, ColumnCount) && i < int(c->fields().size()); ++i)
                fields << c->fields()[std::size_t(i)].name;
        for (const QString& f : fields)
            if (c->fieldIndex(f) < 0) {
                frame::basemsgbox(QStringLiteral("Das Feld \"%1\" gibt es in \"%2\" nicht.").arg(f, alias),
                                  frame::IconExclamation);
                return false;
            }
        setRowSource(*session, alias, fields, BoundColumn > 0 ? fields.value(BoundColumn - 1) : QString());
        return true;
    }
    default:
        // Statements, queries, files and the like would run or read what the text names.
        frame::basemsgbox(QStringLiteral("Diese Art der Datenquelle (%1) wird für Auswahllisten nicht unterstützt.")
                              .arg(RowSourceType),
                          frame::IconExclamation);
        return false;
    }
}

QStringList BaseCombo::rowColumns(int index) const {
    const QVariant columns = itemData(index, kColumnsRole);
    return columns.isValid() ? columns.toStringList() : QStringList{itemText(index)};
}

int BaseCombo::match(const QString& typed) const {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return -1;
    const bool digits = t.front().isDigit();
    for (int i = 0; i < count(); ++i) {
        QString key;
        if (digits && numberfield == 0 && hasValues_ && columns_.isEmpty())
            key = itemData(i).toString();
        else
            key = rowColumns(i).value((digits && numberfield > 0 ? numberfield : matchfield) - 1);
        if (key.trimmed().startsWith(t, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void BaseCombo::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!searchok || isEditable() || !plain || (event->key() != Qt::Key_Backspace && (text.isEmpty() || !text.front().isPrint()))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (!sinceKey_.isValid() || sinceKey_.elapsed() > kTypeAheadPauseMs)
        typed_.clear();
    sinceKey_.start();
    if (event->key() == Qt::Key_Backspace)
        typed_.chop(1);
    else
        typed_ += text;
    const int found = match(typed_);
    if (found >= 0 && found != currentIndex()) {
        setCurrentIndex(found);
        chosen(found);
    }
    event->accept();
}

void BaseCombo::chosen(int index) {
    if (refreshing_ || index < 0)
        return;
    const db::FieldMeta* f = fieldMeta();
    if (f) {
        const bool number = f->type != db::FieldType::Character && f->type != db::FieldType::Memo;
        if (!hasValues_ && number)
            writeBoundValue(db::Value(index + 1));
        else if (hasValues_)
            writeBoundValue(db::fromVariant(itemData(index)));
        else
            writeBoundValue(db::Value(itemText(index)));
    }
    if (sourceSession_) {
        if (db::Cursor* c = sourceSession_->cursor(sourceAlias_))
            c->go(itemData(index, kCursorRole).toInt());
    }
    changed = true;
    markChangedReally(this);
    emit userChanged();
}

void BaseCombo::refreshFromCursor() {
    const db::FieldMeta* f = fieldMeta();
    if (!f)
        return;
    const db::Value v = boundValue();
    int index = -1;
    const bool number = f->type != db::FieldType::Character && f->type != db::FieldType::Memo;
    if (!hasValues_ && number)
        index = int(v.toInt()) - 1;
    else
        for (int i = 0; i < count() && index < 0; ++i)
            if (hasValues_ ? db::fromVariant(itemData(i)) == v : itemText(i).trimmed() == v.toString().trimmed())
                index = i;
    refreshing_ = true;
    setCurrentIndex(index < count() ? index : -1);
    refreshing_ = false;
}

void editierbarMachen(QComboBox& box) {
    if (box.isEditable())
        return;
    // setEditable(true) builds the list's popup at once; a line set directly leaves it to its
    // first opening, with the same look then.
    auto* text = new QLineEdit(&box);
    text->setPalette(box.palette());
    text->setCompleter(platzhalter());
    box.setLineEdit(text);
    new ErsteEingabe(box);
}

}  // namespace mivo::ui
