#pragma once

#include "ui/base/BoundControl.h"
#include "ui/base/PriceMask.h"

#include <QDate>
#include <QLineEdit>

namespace mivo::ui {

// The text box of every form: typed entry and German display per field type, the date and
// time checks, price masking by the user's rights and the field's width.
class BaseTextBox : public QLineEdit, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(bool istime MEMBER istime)
    Q_PROPERTY(bool lnichtdatum MEMBER lnichtdatum)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(bool checkdefault MEMBER checkdefault)
    Q_PROPERTY(QString Tag MEMBER tag)
    Q_PROPERTY(QString controlsource2 MEMBER controlsource2)

public:
    explicit BaseTextBox(QWidget* parent = nullptr);

    bool istime = false;       // "##:##" mask, refuses what is no time of day
    bool lnichtdatum = false;  // no past-date hint
    bool checkdefault = false; // coloured when left with another value than at creation
    QString tag;
    // Alias of a feature cursor (`curmerkmale`): the shown text also goes into `wert` of its
    // row whose `mer_nid` equals the Tag.
    QString controlsource2;

    // For a box without binding: the type its text is parsed as (default C without width).
    void setFieldType(const db::FieldMeta& field);
    void setPriceKind(PriceKind kind);
    // Entry shorter than the field takes (0: the field's width); kept across refreshes.
    void setInputLimit(int characters);
    PriceKind priceKind() const { return priceKind_; }
    bool priceHidden() const { return priceAccess_.hidden; }

    bool locked() const { return locked_; }
    void setLocked(bool locked);

    // The field the box parses its text as: the bound one, else the type set for the box.
    const db::FieldMeta& effectiveField() const;

    // The value the box holds (parsed from the shown text for an unbound box).
    db::Value value() const;
    // Sets the value (writing the bound field) and shows it.
    void setValue(const db::Value& value);

    // Leaving or confirming the box: parses, checks, writes the field. False when the entry
    // is refused; the box then keeps its text (and the focus). Messages go through the
    // message service.
    bool confirm();

    bool lChanged() const { return changed_; }
    bool lChangedReally() const { return changedReally_; }
    const db::Value& oldValue() const { return oldValue_; }
    // The value the box held before its last accepted change: what an editingFinished handler
    // restores when it refuses the entry (the field already holds it then).
    const db::Value& previousValue() const { return previousValue_; }

    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override;

    // Today as the date checks see it (tests fix it).
    static void setToday(const QDate& today);

signals:
    void userChanged();

protected:
    // A box's own check of the typed text, before it is parsed and written: false refuses the
    // entry (the check tells the user why); the box keeps the text and the focus.
    virtual bool entryAccepted(const QString& typed) {
        (void)typed;
        return true;
    }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(const db::Value& value);
    void startEditing();
    void applyWidth();
    void writeControlSource2(const QString& shown);

    db::FieldMeta ownField_;
    int inputLimit_ = 0;
    db::Value localValue_;
    db::Value oldValue_;
    db::Value previousValue_;
    db::Value initialValue_;
    bool initialSet_ = false;
    bool changed_ = false;
    bool changedReally_ = false;
    bool locked_ = false;
    bool formReadOnly_ = false;
    bool editing_ = false;
    PriceKind priceKind_ = PriceKind::None;
    PriceAccess priceAccess_;
};

}  // namespace mivo::ui
